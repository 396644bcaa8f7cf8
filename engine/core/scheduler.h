#pragma once
/// Runs per-frame updates and timers for targets (nodes or any other object, named by address), and work
/// posted from other threads. Timers of paused targets do not advance. Adding and removing entries while
/// the scheduler runs is safe: a removed entry does not run again, an added one first runs next frame.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max() - 1;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();

    /// Advances everything by dt seconds (scaled by the time scale).
    void update(float dt);

    /// Calls callback(dt) every frame; lower priority runs first. A target has one update entry.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);

    /// A timer keyed by (target, key); scheduling an existing key changes its interval instead.
    /// interval 0 fires every frame; it fires 1 + repeat times (REPEAT_FOREVER for ever), first after delay
    /// (then every interval).
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    /// Thread-safe. The function runs on the engine thread at the next update, never inside this call;
    /// work posted while the queue drains runs in the pass after.
    void performFunctionInEngineThread(std::function<void()> fn);
    /// Number of posted functions not yet run.
    size_t pendingFunctionCount() const;

    void setTimeScale(float s) { _timeScale = s; }
    float getTimeScale() const { return _timeScale; }

private:
    struct Timer;
    struct UpdateEntry;
    void runTimers(float dt);
    void runUpdates(float dt);
    void runPosted();

    std::vector<std::shared_ptr<UpdateEntry>> _updates; // sorted by priority
    std::vector<std::shared_ptr<Timer>> _timers;
    std::unordered_set<void*> _pausedTargets;
    float _timeScale = 1;
    bool _updating = false;
    uint64_t _sequence = 0;

    mutable std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
};

} // namespace engine
