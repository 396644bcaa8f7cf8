/*
 * Turns elapsed time into a play head position, bone poses and a list of pending events. play
 * records each bone's present pose and its timeline; update then runs the blend and, once that is
 * over, moves the head through the movement. Moving the head crosses keyframes, which switch
 * displays and gather events, and applyPose samples the timelines and writes the bones. Events
 * wait in _pending until dispatchEvents. _blendFrom and _timelines are parallel to the armature's
 * bone list.
 */
#include "engine/skeleton/armature_animation.h"

#include "engine/core/log.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"

#include <algorithm>

namespace engine {
namespace {
// A long frame may wrap a short looping movement many times; beyond this many wraps the rest is dropped.
constexpr int MAX_LOOPS_PER_UPDATE = 1000;

// Adding 0.5 makes the cast round to nearest: 10 to 20 at t 0.26 is 12.6, stored as 13. The clamp
// keeps the cast in range when t lies outside 0 to 1.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::clamp(lerp(a, b, t) + 0.5f, 0.f, 255.f));
}

BonePose lerpPose(const BonePose& a, const BonePose& b, float t) {
    BonePose p;
    p.x = lerp(a.x, b.x, t);
    p.y = lerp(a.y, b.y, t);
    // Rotation is mixed as a plain number, not by the shortest way round: 350 to 10 at t 0.5 gives
    // 180.
    p.rotation = lerp(a.rotation, b.rotation, t);
    p.scaleX = lerp(a.scaleX, b.scaleX, t);
    p.scaleY = lerp(a.scaleY, b.scaleY, t);
    p.opacity = lerp(a.opacity, b.opacity, t);
    p.color = Color3B(lerpByte(a.color.r, b.color.r, t), lerpByte(a.color.g, b.color.g, t),
                      lerpByte(a.color.b, b.color.b, t));
    return p;
}
} // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : _armature(armature) {}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const MovementData* movement = _armature->getArmatureData()->findMovement(name);
    if (!movement) {
        log("ArmatureAnimation::play: armature \"%s\" has no movement \"%s\"",
            _armature->getArmatureName().c_str(), name.c_str());
        return;
    }
    const auto& bones = _armature->getAllBones();
    _blendFrom.clear();
    _timelines.clear();
    for (const auto& bone : bones) {
        // This pose may itself be part-way through a blend, so interrupting one movement with
        // another carries on from there without a jump.
        _blendFrom.push_back(bone->getTweenPose());
        _timelines.push_back(movement->findBone(bone->getName()));
    }
    _movement = movement;
    _movementID = name;
    _loop = loop < 0 ? movement->loop : loop > 0;
    _playing = true;
    _paused = false;
    _complete = false;
    _frame = 0;
    _blendPos = 0;
    _blendFrames = float(durationTo < 0 ? movement->durationTo : durationTo);
    // Queued before enterMovementAt, so START comes ahead of any event on frame 0.
    _pending.push_back({false, MovementEventType::START, name, {}, 0, 0});
    if (_blendFrames <= 0)
        enterMovementAt(0);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const auto& movements = _armature->getArmatureData()->movements;
    if (index < 0 || index >= int(movements.size())) {
        log("ArmatureAnimation::playWithIndex: armature \"%s\" has no movement %d",
            _armature->getArmatureName().c_str(), index);
        return;
    }
    play(movements[size_t(index)].name, durationTo, loop);
}

void ArmatureAnimation::stop() {
    // resume does not undo this: it clears only _paused, and update also needs _playing.
    _playing = false;
}
void ArmatureAnimation::pause() {
    _paused = true;
}
void ArmatureAnimation::resume() {
    _paused = false;
}

void ArmatureAnimation::gotoAndPlay(int frame) {
    if (!_movement)
        return;
    _blendFrames = 0;
    _frame = std::clamp(float(frame), 0.f, float(_movement->duration));
    _playing = true;
    _paused = false;
    _complete = false;
    applyPose();
}

void ArmatureAnimation::setMovementEventCallFunc(MovementCallback callback) {
    _movementCallback = callback ? std::make_shared<MovementCallback>(std::move(callback)) : nullptr;
}

void ArmatureAnimation::setFrameEventCallFunc(FrameCallback callback) {
    _frameCallback = callback ? std::make_shared<FrameCallback>(std::move(callback)) : nullptr;
}

void ArmatureAnimation::enterMovementAt(float frame) {
    _blendFrames = 0;
    _frame = 0;
    // advanceMovement leaves out the frame it starts from, so keys on frame 0 have to be crossed
    // here.
    crossKeyFrames(0, 0, true);
    advanceMovement(frame);
    applyPose();
}

void ArmatureAnimation::update(float dt) {
    if (!_movement || !_playing || _paused)
        return;
    // A negative product counts as no time, so the head never runs backwards. Half a second at a
    // frame rate of 24 with both speeds 1 gives 12 frames.
    float frames =
        std::max(0.f, dt * _armature->getFileData()->getFrameRate() * _speedScale * _movement->speed);
    if (_blendFrames > 0) {
        _blendPos += frames;
        if (_blendPos < _blendFrames) {
            applyPose();
            return;
        }
        // Time left over from the blend goes into the movement: 8 of 10 blend frames done plus a
        // step of 5 enters at frame 3.
        enterMovementAt(_blendPos - _blendFrames);
        return;
    }
    advanceMovement(frames);
    applyPose();
}

void ArmatureAnimation::advanceMovement(float frames) {
    if (_complete)
        return;
    float duration = float(_movement->duration);
    if (duration <= 0) { // a single pose: a looping one holds it, a one-shot completes at once
        if (!_loop) {
            _complete = true;
            _playing = false;
            _pending.push_back({false, MovementEventType::COMPLETE, _movementID, {}, 0, 0});
        }
        return;
    }
    if (frames <= 0)
        return;
    float from = _frame, to = _frame + frames;
    bool inclusive = false;
    // With duration 10, head 8 and a step of 15, to is 23: keys in (8, 10] are crossed, then [0,
    // 10], then [0, 3], with two LOOP_COMPLETE events, and the head rests on 3. Landing exactly on
    // the duration wraps a looping movement to frame 0.
    for (int wraps = 0; wraps < MAX_LOOPS_PER_UPDATE; ++wraps) {
        if (to < duration) {
            crossKeyFrames(from, to, inclusive);
            _frame = to;
            return;
        }
        crossKeyFrames(from, duration, inclusive);
        if (!_loop) {
            _frame = duration;
            _complete = true;
            _playing = false;
            _pending.push_back({false, MovementEventType::COMPLETE, _movementID, {}, 0, 0});
            return;
        }
        _pending.push_back({false, MovementEventType::LOOP_COMPLETE, _movementID, {}, 0, 0});
        to -= duration;
        from = 0;
        inclusive = true;
    }
    _frame = 0;
}

void ArmatureAnimation::crossKeyFrames(float from, float to, bool inclusive) {
    // Timelines are walked one after another, so the events of one span come grouped by bone. When
    // several display keys are crossed, the last in the timeline wins.
    for (const MovementBoneData& timeline : _movement->bones) {
        Bone* bone = _armature->findBone(timeline.bone);
        if (!bone)
            continue;
        for (const KeyFrame& key : timeline.frames) {
            float f = float(key.frame);
            bool reached = inclusive ? (f >= from && f <= to) : (f > from && f <= to);
            if (!reached)
                continue;
            if (key.hasDisplay && !bone->isIgnoreMovementDisplay())
                bone->changeDisplayWithIndex(key.display, false);
            if (!key.event.empty())
                _pending.push_back(
                    {true, MovementEventType::START, key.event, timeline.bone, key.frame, int(to)});
        }
    }
}

BonePose ArmatureAnimation::sample(const MovementBoneData& timeline, float frame, int& z) const {
    z = 0;
    const auto& keys = timeline.frames;
    if (keys.empty())
        return BonePose();
    size_t i = 0;
    // Finds the last key at or before the frame: keys at 0, 10 and 20 with frame 15 give i = 1
    // and, below, t = 0.5. Before the first key i stays 0.
    while (i + 1 < keys.size() && float(keys[i + 1].frame) <= frame)
        ++i;
    // Z is stepped, not blended: the latest key up to i that sets one holds until another does.
    for (size_t k = 0; k <= i; ++k)
        if (keys[k].hasZ)
            z = keys[k].z;
    if (frame <= float(keys[0].frame) || i + 1 == keys.size())
        return keys[frame <= float(keys[0].frame) ? 0 : i].pose;
    const KeyFrame &a = keys[i], &b = keys[i + 1];
    // The divisor is above zero, because here a.frame <= frame < b.frame.
    float t = (frame - float(a.frame)) / float(b.frame - a.frame);
    return lerpPose(a.pose, b.pose, applyTweenEasing(a.easing, t));
}

void ArmatureAnimation::applyPose() {
    if (!_movement)
        return;
    const auto& bones = _armature->getAllBones();
    bool blending = _blendFrames > 0;
    float blendT = blending ? std::clamp(_blendPos / _blendFrames, 0.f, 1.f) : 1.f;
    for (size_t i = 0; i < bones.size() && i < _timelines.size(); ++i) {
        int z = 0;
        // A blend aims at the movement's frame 0, and a bone without a timeline goes to the
        // default pose. Z is not blended, so it takes its new value as soon as a blending pose is
        // applied.
        BonePose target = _timelines[i] ? sample(*_timelines[i], blending ? 0.f : _frame, z) : BonePose();
        bones[i]->setTweenPose(blending ? lerpPose(_blendFrom[i], target, blendT) : target);
        bones[i]->setTweenZ(z);
    }
}

void ArmatureAnimation::dispatchEvents() {
    if (_pending.empty())
        return;
    std::vector<PendingEvent> events;
    events.swap(_pending); // callbacks may play again and gather new events for the next dispatch
    for (const PendingEvent& e : events) {
        if (e.isFrameEvent) {
            // The callback is read afresh for each event, so one set during this loop receives the
            // remaining events.
            std::shared_ptr<FrameCallback> callback =
                _frameCallback; // survives the callback replacing itself
            if (callback)
                (*callback)(_armature->findBone(e.bone), e.name, e.originFrame, e.currentFrame);
        } else {
            std::shared_ptr<MovementCallback> callback = _movementCallback;
            if (callback)
                (*callback)(_armature, e.type, e.name);
        }
    }
}

} // namespace engine
