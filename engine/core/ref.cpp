/*
 * Counts references and deletes an object when its count reaches zero. The pool holds raw
 * pointers, each entry standing for one release still owed, so an object added twice is released
 * twice.
 */
#include "engine/core/ref.h"

#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(_referenceCount > 0, "retain on a dead object");
    ++_referenceCount;
}

void Ref::release() {
    ENGINE_ASSERT(_referenceCount > 0, "release on a dead object");
    // The object may be gone after this line, so nothing here may touch a member afterwards.
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    // Never destroyed: objects still pooled at exit stay reachable instead of being dropped half-way.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::drain() {
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        // Taking the batch out first lets a destructor pool further objects without disturbing the
        // loop; the outer loop then releases those too.
        batch.swap(_objects);
        for (Ref* obj : batch)
            obj->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
