#pragma once
/// One animation placed on a track of an AnimationState: its play time, loop flag, the delay after which
/// it starts when queued, the crossfade from the entry it replaced, and listeners of its own. The state
/// holds entries while they are current, queued or mixing out; hold a RefPtr to keep one longer.
#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_data.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class TrackEntry : public Ref {
public:
    using Listener = std::function<void(TrackEntry*)>;
    using CompleteListener = std::function<void(TrackEntry*, int loopCount)>;
    using EventListener = std::function<void(TrackEntry*, const SkeletonEvent&)>;

    int getTrackIndex() const { return _trackIndex; }
    const SkeletonAnimationData* getAnimation() const { return _animation; }
    const std::string& getAnimationName() const { return _animation->name; }
    /// The animation's length in seconds.
    float getDuration() const { return _animation->duration; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    /// Seconds after the previous entry's end (or, on an empty track, after queueing) before it starts.
    float getDelay() const { return _delay; }
    /// Seconds played, counting every loop.
    float getTime() const { return _time; }
    void setTime(float t) { _time = _lastTime = t; }
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float s) { _timeScale = s; }
    /// The crossfade from the replaced entry, in seconds; set before the entry starts to override the mix
    /// table.
    float getMixDuration() const { return _mixDuration; }
    void setMixDuration(float seconds) {
        _mixDuration = seconds;
        _mixDurationSet = true;
    }
    float getMixTime() const { return _mixTime; }
    /// The entry fading out under this one, or null.
    TrackEntry* getMixingFrom() const { return _mixingFrom.get(); }
    /// Times the end of the animation has been reached.
    int getCompletedLoops() const { return _completedLoops; }

    void setStartListener(Listener l) { _onStart = wrap(std::move(l)); }
    void setEndListener(Listener l) { _onEnd = wrap(std::move(l)); }
    void setCompleteListener(CompleteListener l) { _onComplete = wrap(std::move(l)); }
    void setEventListener(EventListener l) { _onEvent = wrap(std::move(l)); }

private:
    friend class AnimationState;
    TrackEntry() = default;
    // Listeners live in shared blocks so that one may replace itself while it runs.
    template <class F> static std::shared_ptr<F> wrap(F f) {
        return f ? std::make_shared<F>(std::move(f)) : nullptr;
    }

    int _trackIndex = 0;
    const SkeletonAnimationData* _animation = nullptr;
    bool _loop = false;
    float _delay = 0;
    float _startAfter = 0; // while queued behind a current entry: that entry's time at which this one starts
    float _time = 0, _lastTime = 0;
    bool _eventsStarted = false;
    float _timeScale = 1;
    float _mixDuration = 0, _mixTime = 0;
    bool _mixDurationSet = false;
    RefPtr<TrackEntry> _mixingFrom;
    int _completedLoops = 0;
    std::shared_ptr<Listener> _onStart, _onEnd;
    std::shared_ptr<CompleteListener> _onComplete;
    std::shared_ptr<EventListener> _onEvent;
};

} // namespace engine
