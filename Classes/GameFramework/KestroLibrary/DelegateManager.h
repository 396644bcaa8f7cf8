#pragma once
/// A registry of listeners of one interface, used as a base class by the object that owns it. Listeners are
/// kept by address (the key is the pointer read as a signed integer) and called in ascending key order. The
/// registry borrows its listeners: it never deletes them, and a listener removes itself before it dies.
/// Engine thread only.
#include <cstdint>
#include <map>
#include <vector>

template <class T> class DelegateManager {
public:
    DelegateManager() = default;
    ~DelegateManager() = default;

    /// Adding a listener that is already there changes nothing.
    void addDelegate(T* listener) {
        if (listener)
            _delegates.emplace(keyOf(listener), listener);
    }
    void removeDelegate(T* listener) { _delegates.erase(keyOf(listener)); }
    void clearDelegates() { _delegates.clear(); }

    /// The listeners in key order.
    std::vector<T*> getStoredDelegates() const {
        std::vector<T*> listeners;
        listeners.reserve(_delegates.size());
        for (const auto& entry : _delegates)
            listeners.push_back(entry.second);
        return listeners;
    }

    /// Calls member on every listener with its own copies of the arguments. The listeners are those
    /// registered when the dispatch starts: one added by a handler hears the next event, not this one, and
    /// one removed by a handler is not called afterwards (it may already be gone).
    template <class Member, class... Args> void dispatchDelegateEvent(Member member, const Args&... args) {
        const std::vector<std::pair<long, T*>> snapshot(_delegates.begin(), _delegates.end());
        for (const auto& [key, listener] : snapshot) {
            auto found = _delegates.find(key);
            if (found == _delegates.end() || found->second != listener)
                continue;
            (listener->*member)(args...);
        }
    }

private:
    static long keyOf(const T* listener) {
        return static_cast<long>(reinterpret_cast<std::intptr_t>(listener));
    }

    std::map<long, T*> _delegates;
};
