// GIF sprites on the engine's frame loop: which frame shows when, how often it plays, and what the
// caches hold afterwards.
#include "Component/extend/gif/CacheGif.h"
#include "Component/extend/gif/InstantGif.h"
#include "engine/render/image.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "gif_fixtures.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

using namespace gif_fixtures;
using testing_support::EngineDriver;

namespace {

/// Three 100 ms frames: red, green, blue.
std::string threeColours() {
    // The 100 ms come from the default delay of Frame, 10 hundredths, which lies above the 50 ms
    // floor; one pass takes 300 ms.
    Spec spec;
    spec.frames = {solid(0, 0, 4, 4, RED), solid(0, 0, 4, 4, GREEN), solid(0, 0, 4, 4, BLUE)};
    return writeGif("three.gif", spec);
}

// A missing texture or a failed read gives transparent black. The tests expect opaque colours, so
// this shows up as a failed comparison and not as a crash.
engine::Color4B centreOf(engine::Texture2D* texture) {
    engine::RefPtr<engine::Image> pixels = texture ? texture->readPixels() : nullptr;
    return pixels ? pixels->getPixel(2, 2) : engine::Color4B(0, 0, 0, 0);
}

class GifSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without a
        // working GL context.
        ASSERT_TRUE(driver.glReady());
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        driver.step();
    }

    /// Steps 20 ms frames for `ms` milliseconds, recording each change of the shown frame.
    void play(GifBase* gif, int ms, std::vector<int>& shown) {
        for (int t = 0; t < ms; t += 20) {
            driver.step(1, 0.02f);
            int index = gif->getCurrentFrameIndex();
            // Only changes are recorded, so {0, 1, 2} means that each frame showed once, for
            // however many steps. The index is read after a step, so the list starts with the
            // frame visible 20 ms after the call and not with the one before it.
            if (shown.empty() || shown.back() != index)
                shown.push_back(index);
        }
    }

    // Members are destroyed in reverse order, so the scene is let go while the driver still
    // exists. Swapping the two declarations would reverse that.
    EngineDriver driver;
    engine::RefPtr<engine::Scene> scene;
};

} // namespace

TEST_F(GifSpriteTest, CachedGifPlaysItsRepeatCountThenStopsOnTheLastFrameAndCallsBackOnce) {
    CacheGif* gif = CacheGif::create(threeColours(), 2);
    ASSERT_NE(gif, nullptr);
    int calls = 0;
    gif->setLastFrameCallBack([&](GifBase* sender) {
        EXPECT_EQ(sender, gif);
        ++calls;
    });
    scene->addChild(gif);
    EXPECT_EQ(gif->getContentSize(), engine::Size(4, 4));
    EXPECT_EQ(gif->getTotaolFrames(), 3);

    std::vector<int> shown;
    // Two plays take 600 ms. The other 600 ms leave room for a third play or a second callback,
    // either of which would make the checks below fail.
    play(gif, 1200, shown);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gif->isLastFrame());
    EXPECT_EQ(centreOf(gif->getTexture()), engine::Color4B(0, 0, 255, 255));
}

TEST_F(GifSpriteTest, InstantGifRedrawsItsTextureAsFramesChange) {
    InstantGif* gif = InstantGif::create(threeColours(), 1);
    ASSERT_NE(gif, nullptr);
    int calls = 0;
    gif->setLastFrameCallBack([&](GifBase*) { ++calls; });
    scene->addChild(gif);
    // The first frame is in the texture as soon as the sprite is made, before the engine has taken
    // a step.
    EXPECT_EQ(centreOf(gif->getTexture()), engine::Color4B(255, 0, 0, 255));

    driver.step(6, 0.02f); // 120 ms: the green frame
    EXPECT_EQ(gif->getCurrentFrameIndex(), 1);
    EXPECT_EQ(centreOf(gif->getTexture()), engine::Color4B(0, 255, 0, 255));

    std::vector<int> shown;
    // Playing goes on from the 120 ms above, so the list begins with frame 1. The 600 ms run well
    // past the end of the only play at 300 ms.
    play(gif, 600, shown);
    EXPECT_EQ(shown, (std::vector<int>{1, 2})) << "one play, then it stays on the last frame";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(centreOf(gif->getTexture()), engine::Color4B(0, 0, 255, 255));
}

TEST_F(GifSpriteTest, ZeroRepeatPlaysForEver) {
    CacheGif* gif = CacheGif::create(threeColours(), 0);
    ASSERT_NE(gif, nullptr);
    int calls = 0;
    gif->setLastFrameCallBack([&](GifBase*) { ++calls; });
    scene->addChild(gif);
    std::vector<int> shown;
    play(gif, 1500, shown);
    // 1500 ms hold five passes of three frames, and each frame adds one entry because its
    // neighbours always differ.
    EXPECT_EQ(shown.size(), 15u);
    EXPECT_EQ(calls, 0);
}

TEST_F(GifSpriteTest, AStallLongerThanASecondIsSkipped) {
    CacheGif* gif = CacheGif::create(threeColours(), 1);
    ASSERT_NE(gif, nullptr);
    scene->addChild(gif);
    driver.step(1, 0.02f);
    ASSERT_EQ(gif->getCurrentFrameIndex(), 0);
    // The 1.5 s must not count at all: 20 ms + 100 ms then makes 120 ms, which is frame 1. If they
    // counted, the single play would be over and the last frame, 2, would show.
    gif->update(1.5f);
    EXPECT_EQ(gif->getCurrentFrameIndex(), 0);
    gif->update(0.1f); // 120 ms in all
    EXPECT_EQ(gif->getCurrentFrameIndex(), 1);
}

TEST_F(GifSpriteTest, SingleFrameGifShowsItsFrameAndNeverUpdates) {
    Spec spec;
    spec.frames = {solid(0, 0, 4, 4, GREEN)};
    std::string path = writeGif("single.gif", spec);
    // Made one at a time: a sprite not yet in the scene goes with the next frame's pool.
    std::function<GifBase*()> makers[] = {[&]() -> GifBase* { return CacheGif::create(path, 1); },
                                          [&]() -> GifBase* { return InstantGif::create(path, 1); }};
    for (auto& make : makers) {
        GifBase* gif = make();
        // A callback for a single frame would mean the update ran: it would reach the last frame.
        ASSERT_NE(gif, nullptr);
        int calls = 0;
        gif->setLastFrameCallBack([&](GifBase*) { ++calls; });
        scene->addChild(gif);
        // 30 steps make 600 ms, six times the delay of the frame, so an update that did run would
        // have had time to reach the callback.
        driver.step(30, 0.02f);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(centreOf(gif->getTexture()), engine::Color4B(0, 255, 0, 255));
    }
}

TEST_F(GifSpriteTest, UnusableFilesGiveNoSprite) {
    // Eight bytes: the signature and the width, with the rest of the screen description cut off.
    std::string damaged = writeFile("damaged.gif", {'G', 'I', 'F', '8', '9', 'a', 4, 0});
    EXPECT_EQ(CacheGif::create(damaged, 1), nullptr);
    EXPECT_EQ(InstantGif::create(damaged, 1), nullptr);
    EXPECT_EQ(CacheGif::create("/nonexistent/none.gif", 1), nullptr);
}

TEST_F(GifSpriteTest, SpritesTakeTheirFramesAndTexturesOutOfTheCachesWhenTheyGo) {
    std::string path = threeColours();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    {
        engine::RefPtr<CacheGif> first = CacheGif::create(path, 1);
        // Both sprites are made from the same path and so share the cached names path_0 to path_2.
        // The entries must outlive the first sprite and go with the second.
        engine::RefPtr<CacheGif> second = CacheGif::create(path, 1);
        ASSERT_TRUE(first && second);
        ASSERT_NE(frames.getSpriteFrameByName(path + "_2"), nullptr);
        // The pool still holds a reference to each new sprite. Without this turn of the main loop,
        // clearing first would not destroy it, and the next check would prove nothing.
        engine::Director::getInstance()->mainLoop(0); // the pool lets go of both
        first = nullptr;
        EXPECT_NE(frames.getSpriteFrameByName(path + "_2"), nullptr) << "the second sprite still uses them";
    }
    EXPECT_EQ(frames.getSpriteFrameByName(path + "_0"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName(path + "_2"), nullptr);
    EXPECT_EQ(textures.getTextureForKey(path + "_2"), nullptr);

    std::string instantKey;
    {
        engine::RefPtr<InstantGif> gif = InstantGif::create(path, 1);
        ASSERT_TRUE(gif);
        // The GIF has three frames, yet the name for index 7 finds a texture: this kind of sprite
        // redraws one texture and does not keep one per frame.
        instantKey = gif->getGifFrameName(7);
        // rfind with position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(instantKey.rfind("_instant_", 0), 0u) << instantKey;
        EXPECT_NE(textures.getTextureForKey(instantKey), nullptr);
        engine::Director::getInstance()->mainLoop(0);
    }
    EXPECT_EQ(textures.getTextureForKey(instantKey), nullptr);
}
