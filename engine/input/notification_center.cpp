#include "engine/input/notification_center.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::~NotificationCenter() {
    std::vector<Observer*> observers;
    observers.swap(_observers);
    for (Observer* o : observers)
        delete o;
}

void NotificationCenter::addObserver(void* target, const std::string& name,
                                     std::function<void(Ref*)> callback) {
    if (!callback) {
        logPrint(LogPriority::Warn, "engine", "NotificationCenter::addObserver: empty callback for \"%s\"",
                 name.c_str());
        return;
    }
    if (hasObserver(target, name))
        return;
    _observers.push_back(new Observer{target, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    for (Observer* o : _observers)
        if (!o->removed && o->target == target && o->name == name)
            o->removed = true;
    purge();
}

int NotificationCenter::removeAllObservers(void* target) {
    int count = 0;
    for (Observer* o : _observers)
        if (!o->removed && o->target == target) {
            o->removed = true;
            ++count;
        }
    purge();
    return count;
}

void NotificationCenter::removeAllObservers() {
    for (Observer* o : _observers)
        o->removed = true;
    purge();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Observers are only marked while a post runs, so the snapshot's pointers stay valid; one added
    // during the post is not in the snapshot and first hears the next post.
    std::vector<Observer*> snapshot = _observers;
    ++_posting;
    for (Observer* o : snapshot)
        if (!o->removed && o->name == name)
            o->callback(object);
    --_posting;
    purge();
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const {
    return std::any_of(_observers.begin(), _observers.end(), [&](const Observer* o) {
        return !o->removed && o->target == target && o->name == name;
    });
}

// Frees removed observers once no post is running. They leave the list before they are freed, because a
// callback's captures may call back into the centre when destroyed.
void NotificationCenter::purge() {
    if (_posting > 0)
        return;
    auto dead = std::stable_partition(_observers.begin(), _observers.end(),
                                      [](const Observer* o) { return !o->removed; });
    std::vector<Observer*> removed(dead, _observers.end());
    _observers.erase(dead, _observers.end());
    for (Observer* o : removed)
        delete o;
}

} // namespace engine
