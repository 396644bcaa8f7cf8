#pragma once
/// Named notifications between objects that do not know each other. Observers are keyed by (target, name);
/// posting is synchronous, and observers may be added or removed while a notification is delivered.
#include "engine/core/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter& getInstance();

    /// Calls callback(object) whenever name is posted. A second add for the same (target, name) is ignored.
    void addObserver(void* target, const std::string& name, std::function<void(Ref*)> callback);
    void removeObserver(void* target, const std::string& name);
    /// Removes every observer of target; returns how many.
    int removeAllObservers(void* target);
    /// Removes every observer of every target (the end of a run, engine/core/teardown.h).
    void removeAllObservers();
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(void* target, const std::string& name) const;

private:
    struct Observer {
        void* target;
        std::string name;
        std::function<void(Ref*)> callback;
        bool removed;
    };
    std::vector<Observer*> _observers;
    int _posting = 0;
    void purge();

public:
    ~NotificationCenter();
};

} // namespace engine
