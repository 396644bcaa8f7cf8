#pragma once
/// Plays skeleton animations on numbered tracks. Tracks apply in ascending order, so a higher track
/// overrides what a lower one keys. On one track, setAnimation replaces the current entry and
/// addAnimation queues one to start after it; a replaced entry crossfades into the new one over the mix
/// duration (setMix, or the default mix). A one-shot entry with nothing queued after it ends (and leaves
/// its track) once it has played through; its last pose stays.
///
/// Only properties that an active animation keys are written: a slot colour or a bone value that no
/// playing animation keys keeps whatever was set by hand. Listeners run from dispatchEvents, after the
/// skeleton is posed; a listener may set or clear animations or replace itself.
#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/track_entry.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Skeleton;

class AnimationState {
public:
    explicit AnimationState(SkeletonData* data);

    /// Plays at once, dropping what was queued on the track. Null (one log line) for an unknown animation.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    /// Queues after the last entry of the track: it starts `delay` seconds after that entry's end (its
    /// current loop's end when it loops). On an empty track it starts after `delay` seconds.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* getCurrent(int track) const;
    /// Ends the current entry (end event) and drops the queue; the pose stays as it is.
    void clearTrack(int track);
    void clearTracks();

    void setMix(const std::string& from, const std::string& to, float seconds);
    void setDefaultMix(float seconds) { _defaultMix = seconds; }
    float getDefaultMix() const { return _defaultMix; }
    float getMix(const std::string& from, const std::string& to) const;
    void setTimeScale(float s) { _timeScale = s; }
    float getTimeScale() const { return _timeScale; }

    void setStartListener(TrackEntry::Listener l) { _onStart = TrackEntry::wrap(std::move(l)); }
    void setEndListener(TrackEntry::Listener l) { _onEnd = TrackEntry::wrap(std::move(l)); }
    void setCompleteListener(TrackEntry::CompleteListener l) { _onComplete = TrackEntry::wrap(std::move(l)); }
    void setEventListener(TrackEntry::EventListener l) { _onEvent = TrackEntry::wrap(std::move(l)); }

    /// Advances every track by dt seconds, poses the skeleton and retires finished one-shots.
    void update(float dt, Skeleton& skeleton);
    /// Poses the skeleton at the present times.
    void apply(Skeleton& skeleton) const;
    /// Runs the listeners of what happened since the last call, in order: the entry's, then the state's.
    void dispatchEvents();

private:
    struct Track {
        RefPtr<TrackEntry> current;
        std::deque<RefPtr<TrackEntry>> queue;
        float idle = 0; // seconds spent empty with something queued
    };
    struct Pending {
        enum class Kind { Start, End, Complete, Event } kind;
        RefPtr<TrackEntry> entry;
        int loopCount = 0;
        SkeletonEvent event;
    };
    RefPtr<TrackEntry> makeEntry(int track, const std::string& name, bool loop, const char* caller);
    void setCurrent(Track& track, RefPtr<TrackEntry> entry);
    void scheduleHead(Track& track);
    void collectEvents(TrackEntry* entry);
    void applyEntry(const TrackEntry* entry, float alpha, bool drawOrder, Skeleton& skeleton) const;
    void resetKeyed(const SkeletonAnimationData* anim, Skeleton& skeleton) const;

    RefPtr<SkeletonData> _data;
    std::map<int, Track> _tracks;
    std::map<std::pair<std::string, std::string>, float> _mixes;
    float _defaultMix = 0;
    float _timeScale = 1;
    std::vector<Pending> _pending;
    std::shared_ptr<TrackEntry::Listener> _onStart, _onEnd;
    std::shared_ptr<TrackEntry::CompleteListener> _onComplete;
    std::shared_ptr<TrackEntry::EventListener> _onEvent;
};

} // namespace engine
