#pragma once
/// Collects references handed over by Ref::autorelease and releases them when drained. The director
/// drains the pool once at the end of every frame; tests may drain it by hand.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object);
    /// Releases every pooled reference; objects pooled while draining are released too.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

} // namespace engine
