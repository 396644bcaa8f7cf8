#pragma once
/// A frame animation: sprite frames shown one after another, each for a number of delay units, played a
/// number of loops. Animate plays one on a sprite. The animation cache keeps animations by name for the
/// whole run (until purged); an animation retains its frames and a frame its sprite frame.
#include "engine/actions/action_interval.h"
#include "engine/core/ref.h"

#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrame;

class AnimationFrame : public Ref {
public:
    /// Null when the sprite frame is null.
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits = 1);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    float getDelayUnits() const { return _delayUnits; }

private:
    RefPtr<SpriteFrame> _frame;
    float _delayUnits = 1;
};

class Animation : public Ref {
public:
    /// Loops of LOOP_FOREVER play until the action is stopped.
    static constexpr unsigned LOOP_FOREVER = std::numeric_limits<unsigned>::max();

    static Animation* create();
    /// One frame per sprite frame, one delay unit each; null frames are left out.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    /// A frame showing a whole picture (through the texture cache); false with a log line when the picture
    /// cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& path);
    void addFrame(AnimationFrame* frame);
    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return _frames; }

    /// Seconds per delay unit.
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    /// A negative count plays for ever.
    void setLoops(int loops) { _loops = loops < 0 ? LOOP_FOREVER : unsigned(loops); }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    /// Whether the sprite shows its frame from before the animation again once the animation ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    float getTotalDelayUnits() const;
    /// Seconds of one loop.
    float getLoopDuration() const { return getTotalDelayUnits() * _delayPerUnit; }
    Animation* clone() const;

private:
    std::vector<RefPtr<AnimationFrame>> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

/// Plays an animation on a sprite; on other nodes it only takes its time. Its duration is loops × one
/// loop; an animation that loops for ever makes an endless action. The last frame stays shown at the end,
/// unless the animation restores the original frame.
class Animate : public ActionInterval {
public:
    /// Null (with a log line) when the animation is null or has no frames.
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void step(float dt) override;
    bool isDone() const override;
    bool isEndless() const override;

    Animation* getAnimation() const { return _animation.get(); }
    /// The index of the frame shown last, or -1.
    int getCurrentFrameIndex() const { return _currentFrame; }

private:
    /// Shows the frame due `seconds` into a loop (the last frame when seconds reaches the loop's end).
    void showAtLoopTime(float seconds);

    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    std::vector<float> _frameEnds; // cumulative seconds at which each frame ends, within one loop
    int _currentFrame = -1;
};

/// Animations by name, for the whole run.
class AnimationCache {
public:
    static AnimationCache& getInstance();
    /// Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    /// Null when unknown.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll() { _animations.clear(); }
    size_t size() const { return _animations.size(); }

private:
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> _animations;
};

} // namespace engine
