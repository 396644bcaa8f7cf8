#pragma once
/// A layout's keyframe animation, run as an action on the layout's root node (root->runAction(timeline)).
/// It holds named animations (frame ranges) over one frame axis at the file's frame rate and plays nothing
/// until asked (play, gotoFrameAndPlay). It is never done: it stays on the root until stopped, and advances
/// only while the root runs.
///
/// Frames: play() shows the first frame at once; the next step is time zero (the first frame's events
/// fire, nothing advances, as with every engine action), and each following 1/frameRate seconds (times the
/// time speed) shows the next frame. Reaching the end frame fires the last-frame callback; a looping play
/// then goes on with the start frame, so one pass of a loop lasts end - start + 1 frames.
///
/// Tracks find their nodes by a path of child names when the timeline is first run on a root, and hold
/// them (a node that leaves the tree stays animated but alive until the timeline goes). Position keys are
/// in the file's space: a node the layout pass or the game moved before that keeps the offset.
///
/// Callbacks (last frame, frame events) are copied before they run, so they may clear or replace
/// themselves, play another animation, or remove any node including the root; frames after such a change
/// are not processed in that step. A callback that holds the timeline must clear itself to free it.
#include "engine/actions/action.h"
#include "engine/core/ref.h"
#include "engine/layout/timeline_data.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

/// A frame event keyframe reached by the play head.
struct FrameEvent {
    std::string name;
    int frame = 0;
    Node* node = nullptr; // the node of the event's track (borrowed for the call)
};

class Timeline : public Action {
public:
    using LastFrameCallback = std::function<void()>;
    using FrameEventCallback = std::function<void(const FrameEvent&)>;

    /// Null with a log line when data is null.
    static Timeline* create(std::shared_ptr<const TimelineData> data);

    Timeline* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* root) override;
    void step(float dt) override;

    // ---- playing -------------------------------------------------------------------------------------
    /// Plays the named animation from its start frame. An unknown name logs one line and changes nothing.
    bool play(const std::string& animationName, bool loop);
    /// Plays from startFrame to the last frame of the timeline.
    bool gotoFrameAndPlay(int startFrame, bool loop);
    /// Plays a frame range; false with a log line unless 0 <= startFrame <= endFrame <= getDuration().
    bool gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    /// Shows a frame (clamped to the timeline) and stops there. No callbacks fire.
    void gotoFrameAndPause(int frame);
    /// Holds the play head where it is; resume() goes on from there.
    void pause();
    void resume();
    /// True while a play has not reached its end and is not paused.
    bool isPlaying() const { return _playing && !_paused; }
    bool isLoop() const { return _loop; }

    int getCurrentFrame() const { return _current; }
    int getStartFrame() const { return _start; }
    int getEndFrame() const { return _end; }
    /// The timeline's last frame.
    int getDuration() const { return _data->duration; }
    float getFrameRate() const { return _data->frameRate; }
    /// Multiplies the frame rate (1 normal, 0.5 half speed); negative counts as 0.
    void setTimeSpeed(float speed);
    float getTimeSpeed() const { return _speed; }

    // ---- animations ----------------------------------------------------------------------------------
    bool hasAnimation(const std::string& name) const { return _data->findAnimation(name) != nullptr; }
    /// The named frame range, or null.
    const AnimationInfo* getAnimationInfo(const std::string& name) const {
        return _data->findAnimation(name);
    }
    const std::vector<AnimationInfo>& getAnimations() const { return _data->animations; }
    const std::string& getPath() const { return _data->path; }

    // ---- callbacks -----------------------------------------------------------------------------------
    /// Called each time the play head reaches the end frame (once per pass of a loop). Empty clears it.
    void setLastFrameCallFunc(LastFrameCallback callback) { _lastFrame = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrame = nullptr; }
    bool hasLastFrameCallFunc() const { return bool(_lastFrame); }
    void setFrameEventCallFunc(FrameEventCallback callback) { _frameEvent = std::move(callback); }
    void clearFrameEventCallFunc() { _frameEvent = nullptr; }

private:
    struct Binding {
        const Track* track;
        RefPtr<Node> node;
        Vec2 positionOffset; // where the node sits relative to its position in the file
    };

    explicit Timeline(std::shared_ptr<const TimelineData> data);
    void bind(Node* root);
    bool isBoundTo(Node* root) const;
    void startPlay(int startFrame, int endFrame, bool loop);
    /// Sets every bound track's value at a frame. `jumped`: the frame was reached by a jump (play, goto,
    /// loop), so every track takes its value there; otherwise only the tracks that change there.
    void showFrame(int frame, bool jumped);
    void applyTrack(const Binding& binding, int frame, bool jumped);
    /// Fires the frame's events and, at the end frame, the last-frame callback. False when a callback
    /// changed the play or took the root away, so the step must end.
    bool reachFrame(int frame);
    bool stillPlaying(unsigned generation) const;
    /// Moves the play head past more pending frames than a step plays one by one.
    void jumpAhead();

    std::shared_ptr<const TimelineData> _data;
    std::vector<Binding> _bindings;
    Node* _boundRoot = nullptr; // compared only; the bound nodes are checked to still hang below it
    bool _positioned = false;   // a play or goto chose a frame, to show once the timeline runs
    bool _playing = false;
    bool _paused = false;
    bool _loop = false;
    bool _timeZero = false; // the next step is the first of the play
    int _start = 0, _end = 0, _current = 0;
    float _pendingFrames = 0; // elapsed time not yet turned into frames, in frames
    float _speed = 1;
    unsigned _generation = 0; // bumped by every play or goto, so a step notices a callback's change
    LastFrameCallback _lastFrame;
    FrameEventCallback _frameEvent;
};

} // namespace engine
