/*
 * Plays frame animations on a sprite and identifies the visible frame by the x of its texture
 * rectangle. The fixture supplies three frames and a sprite with a rectangle of its own, and
 * animation() combines the frames with a delay, a loop count and the choice to restore. Tests then
 * step the scene by chosen intervals and compare shownX() with the frame due at that time.
 */
#include "action_test_support.h"

#include "engine/actions/actions.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

#include <vector>

using namespace engine;
using actions_test::RunningScene;

namespace {

/// Frames told apart by their rectangles: frame i shows the rectangle at x = 10 i. No GL needed: the
/// texture is never uploaded.
class AnimateTest : public RunningScene {
protected:
    void SetUp() override {
        RunningScene::SetUp();
        texture = adopt(new Texture2D());
        for (int i = 0; i < 3; ++i)
            frames_.push_back(SpriteFrame::create(texture.get(), Rect(10.0f * float(i), 0, 10, 10)));
        sprite = Sprite::create();
        sprite->setTexture(texture.get());
        // x = 99 belongs to none of the frames, so the original picture can be told from 0, 10 and
        // 20.
        sprite->setTextureRect(Rect(99, 0, 10, 10));
        scene->addChild(sprite);
    }
    Animation* animation(float delay, int loops, bool restore) {
        Animation* a = Animation::createWithSpriteFrames(frames_, delay);
        a->setLoops(loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    float shownX() const { return sprite->getTextureRect().origin.x; }

    RefPtr<Texture2D> texture;
    // These pointers own nothing. The tests call animation() before they step any frames, because
    // stepping drains the autorelease pool.
    std::vector<SpriteFrame*> frames_;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLastOne) {
    Animate* play = Animate::create(animation(0.25f, 2, false));
    ASSERT_NE(play, nullptr);
    // Three frames of 0.25 s, played twice: 3 * 0.25 * 2 = 1.5 s.
    EXPECT_EQ(play->getDuration(), 1.5f);
    sprite->runAction(play);
    const float expected[] = {0, 10, 20, 0, 10, 20, 20}; // at 0, 0.25, ... 1.5 s
    // The first step counts as time zero whatever its length, so the samples below fall at exact
    // multiples of 0.25 s. The seventh, at 1.5 s, finds the animation over and the last frame
    // still showing.
    frames(1, 0.125f);
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(shownX(), expected[step]);
        frames(1, 0.25f);
    }
    EXPECT_EQ(shownX(), 20.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    sprite->runAction(Animate::create(animation(0.1f, 1, true)));
    // The first step is time zero and the second reaches 0.15 s, inside the second frame (0.1 to
    // 0.2 s). Two more reach 0.45 s, past the end at 0.3 s.
    frames(2, 0.15f);
    EXPECT_EQ(shownX(), 10.0f);
    frames(2, 0.15f);
    EXPECT_EQ(shownX(), 99.0f);
}

TEST_F(AnimateTest, NegativeLoopsPlayUntilStopped) {
    // The callback fails the test if the sequence ever gets past the endless animation.
    sprite->runAction(
        Sequence::create(Animate::create(animation(0.2f, -1, false)), CallFunc::create([] { FAIL(); })));
    frames(1);
    // One loop lasts 0.6 s. After 16 loops (9.6 s) 0.5 s remain, which falls in the third frame
    // (0.4 to 0.6 s), at x = 20.
    frames(101, 0.1f); // 10.1 s: half a second into the 17th loop
    EXPECT_EQ(shownX(), 20.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    sprite->stopAllActions();
    frames(10, 0.1f);
    EXPECT_EQ(shownX(), 20.0f) << "stopping freezes the frame";
}

TEST_F(AnimateTest, CacheKeepsAnimationsByName) {
    AnimationCache& cache = AnimationCache::getInstance();
    cache.addAnimation(animation(0.15f, -1, false), "water");
    frames(1); // the pool drains: the cache's reference keeps the animation
    Animation* found = cache.getAnimation("water");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getLoops(), Animation::LOOP_FOREVER);
    EXPECT_EQ(found->getFrames().size(), 3u);
    EXPECT_EQ(cache.getAnimation("missing"), nullptr);
    // The cache is a shared instance, so the entry is taken out again before other tests can find
    // it.
    cache.removeAnimation("water");
    EXPECT_EQ(cache.getAnimation("water"), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr) << "no frames";
}

} // namespace
