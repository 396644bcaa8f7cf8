/*
 * Runs per-frame callbacks, then timers, then functions posted from other threads, all from
 * update(). Update entries and timers are kept in vectors and matched by target, timers also by
 * key, while one set of paused targets covers both. During an update removals only set a flag, and
 * the flagged entries are erased once both passes are done. Only the posted queue is guarded by a
 * mutex; everything else belongs to the thread that calls update().
 */
#include "engine/core/scheduler.h"

#include <algorithm>

namespace engine {

struct Scheduler::Timer {
    void* target;
    std::string key;
    Callback callback;
    float interval;
    unsigned repeat;
    float delay;
    float elapsed = 0;
    unsigned timesExecuted = 0;
    // True until the first run, which waits for delay instead of interval.
    bool useDelay;
    bool removed = false;
    bool fresh = true; // added during this update: first runs next frame
};

struct Scheduler::UpdateEntry {
    void* target;
    int priority;
    uint64_t sequence;
    Callback callback;
    bool removed = false;
    bool fresh = true;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    for (auto& e : _updates) {
        if (e->target == target && !e->removed) {
            e->callback = std::move(callback);
            if (e->priority != priority) {
                e->removed = true;
                break;
            }
            return;
        }
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->sequence = _sequence++;
    entry->callback = std::move(callback);
    entry->fresh = _updating;
    // The list stays sorted by priority, lowest first, and equal priorities keep their order of
    // arrival: a new 0 among 0, 0, 1 goes in third place.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), entry,
                                [](auto& a, auto& b) { return a->priority < b->priority; });
    _updates.insert(pos, entry);
    if (paused)
        _pausedTargets.insert(target);
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& e : _updates)
        if (e->target == target)
            e->removed = true;
    // While an update runs, the erase is left to its end, and the flag alone keeps the entry from
    // being called again.
    if (!_updating)
        std::erase_if(_updates, [](auto& e) { return e->removed; });
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    // Scheduling a live key again changes only its interval; the callback, repeat count, delay and
    // elapsed time stay as they were.
    for (auto& t : _timers) {
        if (t->target == target && t->key == key && !t->removed) {
            t->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    timer->fresh = _updating;
    _timers.push_back(timer);
    if (paused)
        _pausedTargets.insert(target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& t : _timers)
        if (t->target == target && t->key == key)
            t->removed = true;
    if (!_updating)
        std::erase_if(_timers, [](auto& t) { return t->removed; });
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (auto& t : _timers)
        if (t->target == target && t->key == key && !t->removed)
            return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : _timers)
        if (t->target == target)
            t->removed = true;
    unscheduleUpdate(target);
    if (!_updating)
        std::erase_if(_timers, [](auto& t) { return t->removed; });
    // The pause is forgotten as well, so whatever is scheduled for this target later starts
    // unpaused unless asked otherwise.
    _pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers)
        t->removed = true;
    for (auto& e : _updates)
        e->removed = true;
    if (!_updating) {
        _timers.clear();
        _updates.clear();
    }
    // Functions already posted stay queued; only timers, updates and pauses are cleared.
    _pausedTargets.clear();
}

// Works on the target, not on its entries, so it also holds back anything scheduled for it later.
void Scheduler::pauseTarget(void* target) {
    _pausedTargets.insert(target);
}
void Scheduler::resumeTarget(void* target) {
    _pausedTargets.erase(target);
}
bool Scheduler::isTargetPaused(void* target) const {
    return _pausedTargets.count(target) != 0;
}

void Scheduler::performFunctionInEngineThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_postedMutex);
    _posted.push_back(std::move(fn));
}

size_t Scheduler::pendingFunctionCount() const {
    std::lock_guard<std::mutex> lock(_postedMutex);
    return _posted.size();
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    // From here until the flag is cleared, new entries are marked fresh. This matters for a timer
    // added by an update callback: it is already in the list when runTimers takes its snapshot and
    // would otherwise run in the same frame.
    _updating = true;
    for (auto& e : _updates)
        e->fresh = false;
    for (auto& t : _timers)
        t->fresh = false;
    runUpdates(dt);
    runTimers(dt);
    _updating = false;
    std::erase_if(_updates, [](auto& e) { return e->removed; });
    std::erase_if(_timers, [](auto& t) { return t->removed; });
    // Runs after the flag is cleared, so what a posted function unschedules is erased at once and
    // what it schedules can run in the next update.
    runPosted();
}

void Scheduler::runUpdates(float dt) {
    // Entries may be added while iterating: walk by index over a snapshot of the size.
    std::vector<std::shared_ptr<UpdateEntry>> snapshot = _updates;
    for (auto& e : snapshot) {
        // Checked just before each call, so an entry removed or paused by an earlier callback is
        // skipped in this same frame.
        if (e->removed || e->fresh || _pausedTargets.count(e->target))
            continue;
        Callback cb = e->callback; // the callback may unschedule itself
        cb(dt);
    }
}

void Scheduler::runTimers(float dt) {
    std::vector<std::shared_ptr<Timer>> snapshot = _timers;
    for (auto& t : snapshot) {
        // A paused timer gathers no elapsed time, so it resumes with the wait it had left.
        if (t->removed || t->fresh || _pausedTargets.count(t->target))
            continue;
        t->elapsed += dt;
        // Fire as often as the elapsed time allows, so a long frame does not lose runs.
        for (;;) {
            // A callback may unschedule its own timer, which must also end the catch-up runs.
            if (t->removed)
                break;
            float due = t->useDelay ? t->delay : t->interval;
            if (t->elapsed < due)
                break;
            float fired = t->elapsed;
            // The remainder carries over: with interval 0.5 and a frame of 1.25, the timer fires
            // twice, each time passing 0.5, and keeps 0.25 for the next frame.
            t->elapsed -= due;
            if (t->interval <= 0 && !t->useDelay)
                t->elapsed = 0; // every frame: fire once per frame
            t->useDelay = false;
            // The count excludes the first run: a repeat of 2 gives three runs, a repeat of 0
            // gives one.
            bool last = t->repeat != REPEAT_FOREVER && t->timesExecuted >= t->repeat;
            ++t->timesExecuted;
            // Flagged before the call, so the last run can schedule the same key again and get a
            // new timer.
            if (last)
                t->removed = true;
            Callback cb = t->callback;
            cb(t->interval > 0 ? (due > 0 ? due : fired) : fired);
            // Without this break an interval of 0 would always be due and the loop would not end.
            if (t->interval <= 0)
                break;
        }
    }
}

void Scheduler::runPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        // Swapping the queue out lets the functions run without the lock, so they may post more;
        // those wait for the next update.
        work.swap(_posted);
    }
    for (auto& fn : work)
        fn();
}

} // namespace engine
