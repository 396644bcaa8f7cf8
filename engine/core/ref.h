#pragma once
/// Intrusive reference counting. An object starts with one reference owned by its creator; `autorelease`
/// hands that reference to the current pool, which releases it at the end of the frame. `RefPtr` holds a
/// reference for as long as it lives. Engine thread only.
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    /// Puts one release into the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

private:
    unsigned _referenceCount = 1;
};

/// Holds one reference to a Ref-derived object.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _ptr(p) {
        if (_ptr)
            _ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._ptr) {}
    RefPtr(RefPtr&& o) noexcept : _ptr(o._ptr) { o._ptr = nullptr; }
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (_ptr)
            _ptr->release();
    }
    RefPtr& operator=(const RefPtr& o) {
        reset(o._ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = _ptr;
            _ptr = o._ptr;
            o._ptr = nullptr;
            if (old)
                old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }
    /// Retains the new object before releasing the old one, so that p may be owned only by the old one.
    void reset(T* p = nullptr) {
        if (p)
            p->retain();
        T* old = _ptr;
        _ptr = p;
        if (old)
            old->release();
    }
    T* get() const { return _ptr; }
    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    bool operator==(const RefPtr& o) const { return _ptr == o._ptr; }
    bool operator==(const T* p) const { return _ptr == p; }

private:
    T* _ptr = nullptr;
};

/// Wraps a freshly made object (reference count 1) without another retain.
template <class T> RefPtr<T> adopt(T* p) {
    RefPtr<T> r;
    if (p) {
        r = p;
        p->release();
    }
    return r;
}

/// Hands the creator's reference of a freshly made object to the autorelease pool; returns the object as
/// its own type, for create functions.
template <class T> T* pooled(T* p) {
    p->autorelease();
    return p;
}

/// The second phase of two-phase creation, for a freshly allocated object (a class whose constructor is
/// private allocates it in its own create function): init it and hand it to the autorelease pool; when
/// init fails, delete it and return null.
template <class T, class... Args> T* initAutoreleased(T* obj, Args&&... args) {
    if (obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

/// Two-phase creation: allocate, init, autorelease; null when init fails.
template <class T, class... Args> T* createAutoreleased(Args&&... args) {
    return initAutoreleased(new T(), std::forward<Args>(args)...);
}

} // namespace engine
