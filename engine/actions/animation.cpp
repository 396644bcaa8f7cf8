/*
 * Builds frame animations, plays them on sprites and keeps them by name. An Animate turns its
 * animation's frame delays into a sorted table of end times within one loop when it is created.
 * While it runs, a finite Animate goes through the base class step and update, and an endless one
 * keeps its own clock in step. Both paths reduce the time to a position within one loop and hand
 * it to showAtLoopTime, which looks the frame up in the table and changes the sprite only when the
 * index changes.
 */
#include "engine/actions/animation.h"

#include "engine/core/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr const char* TAG = "engine";
}

// ---- AnimationFrame --------------------------------------------------------------------------------

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame) {
        logPrint(LogPriority::Error, TAG, "AnimationFrame::create: null sprite frame");
        return nullptr;
    }
    auto* f = new AnimationFrame();
    f->_frame = frame;
    // Negative delays become zero, which keeps the end times in Animate from decreasing as long as
    // the delay per unit is not negative. The binary search in showAtLoopTime depends on that
    // order.
    f->_delayUnits = std::max(0.0f, delayUnits);
    f->autorelease();
    return f;
}

// ---- Animation -------------------------------------------------------------------------------------

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames)
        if (f)
            a->addSpriteFrame(f);
    a->_delayPerUnit = delayPerUnit;
    a->_loops = loops;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // A null sprite frame makes create log an error and return null, which addFrame then ignores,
    // so the animation stays unchanged.
    addFrame(AnimationFrame::create(frame));
}

bool Animation::addSpriteFrameWithFile(const std::string& path) {
    Texture2D* texture = TextureCache::getInstance().addImage(path);
    if (!texture) {
        logPrint(LogPriority::Error, TAG, "Animation::addSpriteFrameWithFile: cannot load %s", path.c_str());
        return false;
    }
    Size size = texture->getContentSize();
    addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, size.width, size.height)));
    return true;
}

void Animation::addFrame(AnimationFrame* frame) {
    if (frame)
        _frames.emplace_back(frame);
}

float Animation::getTotalDelayUnits() const {
    float units = 0;
    for (auto& f : _frames)
        units += f->getDelayUnits();
    return units;
}

Animation* Animation::clone() const {
    Animation* a = create();
    // Only the list is copied: adding a frame to the clone leaves this animation alone.
    a->_frames = _frames; // frames are not changed after creation, so they are shared
    a->_delayPerUnit = _delayPerUnit;
    a->_loops = _loops;
    a->_restoreOriginalFrame = _restoreOriginalFrame;
    return a;
}

// ---- Animate ---------------------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        logPrint(LogPriority::Error, TAG, "Animate::create: %s",
                 animation ? "animation has no frames" : "null animation");
        return nullptr;
    }
    auto* a = new Animate();
    a->_animation = animation;
    // The end times and the duration are fixed here, while the loop count and the frames are read
    // from the shared animation during play. Finish setting up an animation before making an
    // action of it.
    float loop = animation->getLoopDuration();
    float end = 0;
    // Delays of 1, 2 and 1 units at 0.1 seconds per unit give ends of about 0.1, 0.3 and 0.4.
    for (auto& f : animation->getFrames()) {
        end += f->getDelayUnits() * animation->getDelayPerUnit();
        a->_frameEnds.push_back(end);
    }
    // Rounding must not leave a gap after the last frame.
    a->_frameEnds.back() = loop;
    unsigned loops = animation->getLoops();
    a->initWithDuration(loops == Animation::LOOP_FOREVER ? loop : loop * float(loops));
    a->autorelease();
    return a;
}

Animate* Animate::clone() const {
    // The copy plays the same Animation object, not a clone of it.
    return create(_animation.get());
}

Animate* Animate::reverse() const {
    Animation* reversed = Animation::create();
    const auto& frames = _animation->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        reversed->addFrame(it->get());
    reversed->setDelayPerUnit(_animation->getDelayPerUnit());
    // The unsigned overload is chosen here, so LOOP_FOREVER passes through unchanged.
    reversed->setLoops(_animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

bool Animate::isEndless() const {
    return _animation->getLoops() == Animation::LOOP_FOREVER;
}

bool Animate::isDone() const {
    return !isEndless() && ActionInterval::isDone();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first frame due is set on the sprite even when it is frame 0.
    _currentFrame = -1;
    _originalFrame = nullptr;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite)
        logPrint(LogPriority::Warn, TAG, "Animate::startWithTarget: the target is not a sprite");
    else if (_animation->getRestoreOriginalFrame())
        _originalFrame = sprite->getSpriteFrame();
}

void Animate::stop() {
    // The old frame comes back on an early stop too, not just at the natural end.
    if (auto* sprite = dynamic_cast<Sprite*>(_target); sprite && _originalFrame)
        sprite->setSpriteFrame(_originalFrame.get());
    _originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::step(float dt) {
    if (!isEndless()) {
        ActionInterval::step(dt);
        return;
    }
    // The first step marks time zero and ignores its dt, so the first frame gets its full time.
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    float loop = _frameEnds.back();
    // A loop of no length would make fmod return NaN; the last frame is shown instead.
    showAtLoopTime(loop > 0 ? std::fmod(_elapsed, loop) : loop);
}

void Animate::update(float t) {
    float loop = _frameEnds.back();
    // The end needs its own case: wrapping a time of exactly one loop gives 0 and would show the
    // first frame again.
    if (t >= 1 || loop <= 0) {
        showAtLoopTime(loop);
        return;
    }
    float time = t * _duration;
    // With a loop of 0.5 seconds played 3 times, t = 0.5 is 0.75 seconds in, which is 0.25 seconds
    // into the second loop.
    showAtLoopTime(time - std::floor(time / loop) * loop);
}

void Animate::showAtLoopTime(float seconds) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite)
        return;
    // Finds the first end later than the given time, so a time equal to a frame's end belongs to
    // the next frame. With ends 0.1, 0.3 and 0.4, a time of 0.2 gives index 1, and a frame of zero
    // length is passed over.
    size_t index =
        size_t(std::upper_bound(_frameEnds.begin(), _frameEnds.end(), seconds) - _frameEnds.begin());
    // At the loop's end no later end exists and the search gives the frame count; the last frame
    // is used then.
    index = std::min(index, _frameEnds.size() - 1);
    if (int(index) == _currentFrame)
        return;
    _currentFrame = int(index);
    sprite->setSpriteFrame(_animation->getFrames()[index]->getSpriteFrame());
}

// ---- AnimationCache --------------------------------------------------------------------------------

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null leaves an entry already stored under the name in place.
    if (!animation) {
        logPrint(LogPriority::Error, TAG, "AnimationCache::addAnimation: null animation for %s",
                 name.c_str());
        return;
    }
    _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    // The pointer is borrowed from the cache; a caller that keeps it beyond a removal or
    // replacement must retain it.
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.erase(name);
}

} // namespace engine
