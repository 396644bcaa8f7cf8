#pragma once
/// Plays an armature's movements: samples each bone's keyframes at the play head, blends into a new
/// movement over its durationTo frames, and reports movement events (start, complete, loop complete) and
/// frame events (named keyframes). Owned by its armature and borrows it.
///
/// Callbacks run from dispatchEvents, which the armature calls after it has placed the bones, never inside
/// play(); a callback may play another movement, replace or clear itself or remove the armature.
#include "engine/core/types.h"
#include "engine/skeleton/armature_data.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Armature;
class Bone;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    /// (bone, event name, frame of the keyframe, frame the play head is on)
    using FrameCallback =
        std::function<void(Bone*, const std::string& event, int originFrame, int currentFrame)>;

    explicit ArmatureAnimation(Armature* armature);

    /// Plays a movement. durationTo: frames of blending from the present pose (-1: the movement's own);
    /// loop: -1 the movement's own setting, 0 once, above 0 for ever. Unknown names log and change nothing.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    /// The movement at that index of the armature's data; out of range logs and changes nothing.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    /// Stops playing; the bones keep their pose.
    void stop();
    void pause();
    void resume();
    /// Moves the play head to a frame of the current movement (no events for the skipped frames).
    void gotoAndPlay(int frame);

    void setSpeedScale(float scale) { _speedScale = scale; }
    float getSpeedScale() const { return _speedScale; }
    const std::string& getCurrentMovementID() const { return _movementID; }
    /// A movement is playing (not paused, stopped or complete).
    bool isPlaying() const { return _playing && !_paused; }
    bool isComplete() const { return _complete; }
    /// The play head in frames from the movement's start (0 while blending in).
    float getCurrentFrame() const { return _frame; }

    void setMovementEventCallFunc(MovementCallback callback);
    void setFrameEventCallFunc(FrameCallback callback);

    /// Advances by dt seconds and writes the bones' animation values; events wait for dispatchEvents.
    void update(float dt);
    /// Runs the callbacks of the events gathered since the last call, in the order they happened.
    void dispatchEvents();

private:
    struct PendingEvent {
        bool isFrameEvent = false;
        MovementEventType type = MovementEventType::START;
        std::string name; // movement ID or frame-event name
        std::string bone;
        int originFrame = 0, currentFrame = 0;
    };
    void enterMovementAt(float frame);
    void advanceMovement(float frames);
    /// Keyframes in (from, to] (or [from, to] when inclusive): display changes and frame events.
    void crossKeyFrames(float from, float to, bool inclusive);
    void applyPose();
    BonePose sample(const MovementBoneData& timeline, float frame, int& z) const;

    Armature* _armature;
    const MovementData* _movement = nullptr;
    std::string _movementID;
    float _frame = 0;
    bool _loop = false;
    bool _playing = false, _paused = false, _complete = false;
    float _speedScale = 1;
    // Blending in: from the pose each bone had when play was called, over _blendFrames frames.
    float _blendFrames = 0, _blendPos = 0;
    std::vector<BonePose> _blendFrom;
    std::vector<const MovementBoneData*> _timelines; // per bone of the armature, null when not animated
    std::vector<PendingEvent> _pending;
    std::shared_ptr<MovementCallback> _movementCallback;
    std::shared_ptr<FrameCallback> _frameCallback;
};

} // namespace engine
