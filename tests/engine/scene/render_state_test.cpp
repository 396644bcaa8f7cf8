// What the renderer's batching must not lose: a state change in the middle of a batch draws what came
// before with the old state, uniform values set between two nodes that share one program state reach
// each node, and a texture made mid-frame does not spoil the bound texture. Also: pictures load
// premultiplied and purging the texture cache spares textures in use.
#include "engine/render/image.h"
#include "engine/render/program_state.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Draws small scenes of rectangles and checks pixels and draw call counts, to show where the
// renderer has to break a batch and where it must not. A Hook submits one quad per draw and runs
// one function just before it and another just after, so a test can change state, uniforms or
// textures between quads of one frame. A test adds its nodes to the scene, captures a frame, and
// then reads the results. The last two tests leave batching for image loading and texture cache
// purging.
constexpr Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255};

/// Runs a function in its draw, then draws a flat rectangle of its content size through the renderer.
class Hook : public Node {
public:
    // The colour goes to the vertices as given, so with the default blending a half-transparent
    // blue has to be passed premultiplied, as (0, 0, 128, 128). The node is autoreleased: add it
    // to a parent before the pool is next drained.
    static Hook* create(Rect where, Color4B colour, std::function<void(Renderer&)> before = {}) {
        auto* h = new Hook();
        h->setPosition(where.origin);
        h->setContentSize(where.size);
        h->_colour = colour;
        h->_before = std::move(before);
        h->autorelease();
        return h;
    }
    void setColour(Color4B c) { _colour = c; }
    void setBefore(std::function<void(Renderer&)> f) { _before = std::move(f); }
    BlendFunc blend = BlendFunc::premultiplied();
    // Not owned: the test must keep the texture alive until the frame is drawn. Null means the
    // renderer's white texture, which leaves the vertex colour unchanged.
    Texture2D* texture = nullptr;
    std::function<void(Renderer&)> after;

    // What `_before` sets has to apply to this quad, and what `after` undoes must not be lost to
    // it, even if the quad is still waiting in a batch.
    void draw(Renderer& r, const AffineTransform& t) override {
        if (_before)
            _before(r);
        float w = _contentSize.width, h = _contentSize.height;
        Quad q;
        // Positions count y upwards while texture coordinates count v downwards, so the top
        // corners at y = h take v = 0.
        q.tl = {t.apply({0, h}), {0, 0}, _colour};
        q.bl = {t.apply({0, 0}), {0, 1}, _colour};
        q.tr = {t.apply({w, h}), {1, 0}, _colour};
        q.br = {t.apply({w, 0}), {1, 1}, _colour};
        r.drawQuad(q, texture ? texture : r.whiteTexture(), getProgramState(), blend);
        if (after)
            after(r);
    }

private:
    Color4B _colour;
    std::function<void(Renderer&)> _before;
};

class RenderStateTest : public engine_test::DrawnSceneTest {
protected:
    unsigned drawCalls() const { return Director::getInstance()->getRenderer()->frameStats().drawCalls; }
};

TEST_F(RenderStateTest, UniformValuesSetBetweenTwoNodesSharingAStateReachEachNode) {
    ShaderProgram* tinted = ShaderProgram::createWithSources(
        ShaderProgram::defaultVertexSource(), "precision mediump float;\n"
                                              "varying vec2 v_texCoord;\n"
                                              "varying vec4 v_fragmentColor;\n"
                                              "uniform sampler2D u_texture;\n"
                                              "uniform vec4 u_tint;\n"
                                              "void main() {\n"
                                              "    gl_FragColor = u_tint * v_fragmentColor *\n"
                                              "                   texture2D(u_texture, v_texCoord);\n"
                                              "}\n");
    ASSERT_NE(tinted, nullptr);
    RefPtr<ProgramState> shared = ProgramState::create(tinted);
    // The value is set from inside draw, between the quads; set before the capture, only the last
    // value would be left for both nodes.
    auto tint = [&](float r, float g) {
        return [&shared, r, g](Renderer&) { shared->setUniformVec4("u_tint", r, g, 0, 1); };
    };
    Hook* a = Hook::create(Rect(0, 0, 100, 100), Color4B(255, 255, 255, 255), tint(1, 0));
    Hook* b = Hook::create(Rect(200, 0, 100, 100), Color4B(255, 255, 255, 255), tint(0, 1));
    Hook* c = Hook::create(Rect(400, 0, 100, 100), Color4B(255, 255, 255, 255)); // keeps b's value
    for (Hook* h : {a, b, c}) {
        h->setProgramState(shared.get());
        scene->addChild(h);
    }
    driver.capture();
    EXPECT_EQ(driver.pixelAtDesign({50, 50}), RED);
    EXPECT_EQ(driver.pixelAtDesign({250, 50}), GREEN);
    EXPECT_EQ(driver.pixelAtDesign({450, 50}), GREEN);
    // The tint changes before b, so a goes out alone; c changes nothing, so it joins b. Flushing
    // at every node would give 3.
    EXPECT_EQ(drawCalls(), 2u) << "b and c still share a batch";
}

TEST_F(RenderStateTest, AStateChangeInTheMiddleOfABatchDrawsWhatCameBeforeWithTheOldState) {
    struct Case {
        const char* name;
        std::function<void(Hook*)> change; // applied to the middle one of three rectangles
        // Premultiplied blending gives source + destination × (1 - alpha): 128 over black stays
        // 128, and 128 over 128 gives 128 + 128 × 127/255, about 192. With blending off the middle
        // one replaces what lies below, so both points read 128.
        int middleBlue;                    // where only the middle one covers the black background
        int overlapBlue;                   // where the middle one covers the first one
        unsigned drawCalls;
    };
    const Case cases[] = {
        {"nothing changes: one batch", [](Hook*) {}, 128, 192, 1},
        {"blending switched off", [](Hook* h) { h->blend = BlendFunc::disabled(); }, 128, 128, 3},
        {"scissor around the middle one",
         [](Hook* h) {
             // The scissor is exactly the middle rectangle, x 200 to 500, so it cuts nothing off
             // that one, but it would blank the samples at x = 100 or x = 550 if it leaked into
             // the first or last. Opaque blue reads 255 on either background.
             Rect box = h->getBoundingBox();
             h->setColour(Color4B(0, 0, 255, 255));
             h->setBefore([box](Renderer& r) { r.pushScissor(box); });
             h->after = [](Renderer& r) { r.popScissor(); };
         },
         255, 255, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        // Three overlapping half-transparent blue rectangles over black: each pair overlaps.
        Hook* first = Hook::create(Rect(0, 0, 300, 100), Color4B(0, 0, 128, 128));
        Hook* middle = Hook::create(Rect(200, 0, 300, 100), Color4B(0, 0, 128, 128));
        Hook* last = Hook::create(Rect(400, 0, 200, 100), Color4B(0, 0, 128, 128));
        for (Hook* h : {first, middle, last})
            scene->addChild(h);
        c.change(middle);
        driver.capture();
        EXPECT_EQ(drawCalls(), c.drawCalls);
        // The rectangles cover x 0 to 300, 200 to 500 and 400 to 600, so 100 shows only the first,
        // 250 the first two, 350 only the middle and 550 only the last.
        EXPECT_NEAR(driver.pixelAtDesign({100, 50}).b, 128, 2) << "the first one, whole and as it was";
        EXPECT_NEAR(driver.pixelAtDesign({250, 50}).b, c.overlapBlue, 2) << "the middle one over the first";
        EXPECT_NEAR(driver.pixelAtDesign({350, 50}).b, c.middleBlue, 2);
        EXPECT_NEAR(driver.pixelAtDesign({550, 50}).b, 128, 2) << "the last one, whole and as it was";
    }
}

TEST_F(RenderStateTest, ATextureMadeMidFrameLeavesTheBoundTextureAlone) {
    RefPtr<Texture2D> red = adopt(new Texture2D());
    const uint8_t px[4] = {255, 0, 0, 255};
    red->initWithData(px, 1, 1, true);
    Hook* a = Hook::create(Rect(0, 0, 100, 100), Color4B(255, 255, 255, 255));
    Hook* b = Hook::create(Rect(200, 0, 100, 100), Color4B(255, 255, 255, 255));
    // The upload happens after b's quad and just before c's, which wants the red texture again. If
    // the upload left its own texture bound while the renderer still counted red as bound, c would
    // come out green.
    Hook* c = Hook::create(Rect(400, 0, 100, 100), Color4B(255, 255, 255, 255), [](Renderer&) {
        const uint8_t green[4] = {0, 255, 0, 255};
        RefPtr<Texture2D> made = adopt(new Texture2D()); // like a label making its glyph texture
        made->initWithData(green, 1, 1, true);
    });
    a->texture = b->texture = c->texture = red.get();
    b->blend = BlendFunc::additive(); // a, b and c go out as three batches of the one texture
    for (Hook* h : {a, b, c})
        scene->addChild(h);
    driver.capture();
    EXPECT_EQ(driver.pixelAtDesign({50, 50}), RED);
    EXPECT_EQ(driver.pixelAtDesign({250, 50}), RED);
    EXPECT_EQ(driver.pixelAtDesign({450, 50}), RED);
}

TEST_F(RenderStateTest, PicturesLoadPremultiplied) {
    RefPtr<Image> straight = adopt(new Image());
    // Straight alpha going in; each colour times 128/255 turns 255 into 128 and 64 into 32.
    const uint8_t px[4] = {255, 64, 0, 128};
    ASSERT_TRUE(straight->initWithRawData(px, 1, 1, false));
    std::vector<uint8_t> png = straight->encodePng();
    RefPtr<Image> loaded = adopt(new Image());
    ASSERT_TRUE(loaded->initWithEncodedData(png.data(), png.size(), "memory"));
    EXPECT_TRUE(loaded->hasPremultipliedAlpha());
    EXPECT_EQ(loaded->getPixel(0, 0), Color4B(128, 32, 0, 128));
}

TEST_F(RenderStateTest, PurgingTheTextureCacheSparesTexturesInUse) {
    TextureCache& cache = TextureCache::getInstance();
    auto picture = [](uint8_t r) {
        RefPtr<Image> img = adopt(new Image());
        const uint8_t px[4] = {r, 0, 0, 255};
        img->initWithRawData(px, 1, 1, true);
        return img;
    };
    // Besides the cache, the sprite will hold the first texture and `holder` the second, while
    // nothing holds the third.
    Texture2D* used = cache.addImage(picture(255).get(), "purge/used");
    Texture2D* held = cache.addImage(picture(128).get(), "purge/held");
    cache.addImage(picture(64).get(), "purge/unused");
    Sprite* sprite = Sprite::createWithTexture(used);
    scene->addChild(sprite);
    RefPtr<Texture2D> holder(held);
    driver.step(); // the autorelease pool lets go of what it had

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("purge/used"), used);
    EXPECT_EQ(cache.getTextureForKey("purge/held"), held);
    EXPECT_EQ(cache.getTextureForKey("purge/unused"), nullptr);
    EXPECT_EQ(sprite->getTexture(), used);

    // With both holders gone, the same purge has to drop both entries. After it, `used` and `held`
    // must not be dereferenced.
    sprite->removeFromParent();
    holder = nullptr;
    driver.step();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("purge/used"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("purge/held"), nullptr);
}

} // namespace
