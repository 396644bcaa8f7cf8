// A quad is filled only over the part of its picture that is not zero: the texels of an upload that hold
// anything (and the one beyond them that filtering reads), and of a canvas what was drawn into it. The
// pixels must come out as a whole quad gives them, whatever the sprite's turn, flip, scale or atlas
// rotation, while a stencil keeps the whole quad that it covers.
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace engine;
using engine_test::expectColor;
using engine_test::textureOf;

namespace {

constexpr Color4B BLUE{0, 0, 255, 255}, RED{255, 0, 0, 255}, CLEAR{0, 0, 0, 0};
constexpr int LAST_BITS = 2;

/// A 100 x 80 picture, zero but for a patch of colours at columns 40-59 and rows 10-29 (from the top).
RefPtr<Texture2D> patchPicture() {
    return textureOf(100, 80, [](int x, int y) {
        if (x < 40 || x >= 60 || y < 10 || y >= 30)
            return CLEAR;
        return Color4B(uint8_t(x * 4), uint8_t(y * 8), 128, 255);
    });
}

/// A 256 x 256 ring of colour round the centre (radii 70 to 110), zero inside and outside it: the
/// shape of a figure's hair, whose content rectangle is mostly empty. Two hairs lie off it, one along
/// the last column of a 32-texel cell and one along the first row of another, where filtering reads
/// into the cells beside them.
Color4B ringTexel(int x, int y) {
    if ((x == 31 && y >= 10 && y < 30) || (y == 224 && x >= 10 && x < 30))
        return RED;
    const float dx = float(x) - 128, dy = float(y) - 128, r = std::sqrt(dx * dx + dy * dy);
    if (r < 70 || r > 110)
        return CLEAR;
    return Color4B(uint8_t(x), uint8_t(y), 200, uint8_t(r < 90 ? 255 : 160));
}
RefPtr<Texture2D> ringPicture() {
    return textureOf(256, 256, ringTexel);
}

/// A 256 x 256 disc, opaque to radius 90 and half see-through to 110, zero beyond: a figure whose middle
/// hides what is below it.
constexpr float OPAQUE_RADIUS = 90;
Color4B discTexel(int x, int y) {
    const float dx = float(x) - 128, dy = float(y) - 128, r = std::sqrt(dx * dx + dy * dy);
    if (r > 110)
        return CLEAR;
    const uint8_t a = r <= OPAQUE_RADIUS ? 255 : 128;
    return Color4B(uint8_t(x / 2 * a / 255), uint8_t(y / 2 * a / 255), uint8_t(a / 2), a); // premultiplied
}

double area(const Rect& r) {
    return double(r.size.width) * double(r.size.height);
}

Quad spriteQuad(float x0, float y0, float x1, float y1, Vec2 uvTL, Vec2 uvBL, Vec2 uvTR, Vec2 uvBR) {
    const Color4B white{255, 255, 255, 255};
    return {
        {{x0, y1}, uvTL, white}, {{x0, y0}, uvBL, white}, {{x1, y1}, uvTR, white}, {{x1, y0}, uvBR, white}};
}

/// The rectangle holds `drawn` with at most two texels to spare on each side.
void expectAround(const Rect& r, const Rect& drawn) {
    EXPECT_LE(r.getMinX(), drawn.getMinX());
    EXPECT_LE(r.getMinY(), drawn.getMinY());
    EXPECT_GE(r.getMaxX(), drawn.getMaxX());
    EXPECT_GE(r.getMaxY(), drawn.getMaxY());
    EXPECT_GE(r.getMinX(), drawn.getMinX() - 2);
    EXPECT_GE(r.getMinY(), drawn.getMinY() - 2);
    EXPECT_LE(r.getMaxX(), drawn.getMaxX() + 2);
    EXPECT_LE(r.getMaxY(), drawn.getMaxY() + 2);
}

bool sameQuad(const Quad& a, const Quad& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectCorner(const Vertex& v, Vec2 position, Vec2 uv) {
    EXPECT_NEAR(v.position.x, position.x, 1e-3);
    EXPECT_NEAR(v.position.y, position.y, 1e-3);
    EXPECT_NEAR(v.texCoord.x, uv.x, 1e-5);
    EXPECT_NEAR(v.texCoord.y, uv.y, 1e-5);
}

TEST(ContentRectTest, AnUploadKnowsItsNonZeroTexelsAndTheTexelBeyondThem) {
    testing_support::EngineDriver driver;
    ASSERT_TRUE(driver.glReady());
    RefPtr<Texture2D> patch = patchPicture();
    EXPECT_EQ(patch->getContentRect(), Rect(39, 9, 22, 22));
    EXPECT_FALSE(patch->isBlank());

    // Colour in a texel of zero alpha still counts (an additive glow draws it).
    RefPtr<Texture2D> glow =
        textureOf(8, 8, [](int x, int y) { return x == 0 && y == 7 ? Color4B(9, 0, 0, 0) : CLEAR; });
    EXPECT_EQ(glow->getContentRect(), Rect(0, 6, 2, 2)) << "clamped to the texture";
    RefPtr<Texture2D> empty = textureOf(8, 8, [](int, int) { return CLEAR; });
    EXPECT_TRUE(empty->isBlank());

    // A part uploaded later widens what is known; a whole upload replaces it.
    const std::vector<uint8_t> dot = engine_test::pixelsOf(1, 1, [](int, int) { return RED; });
    ASSERT_TRUE(empty->updateWithData(dot.data(), 5, 2, 1, 1));
    EXPECT_EQ(empty->getContentRect(), Rect(4, 1, 3, 3));
    const std::vector<uint8_t> none = engine_test::pixelsOf(8, 8, [](int, int) { return CLEAR; });
    ASSERT_TRUE(empty->updateWithData(none.data(), 0, 0, 8, 8));
    EXPECT_TRUE(empty->isBlank());
}

TEST(ContentRectTest, ALargeFigureKnowsWhichCellsOfItsRectangleHoldAnything) {
    testing_support::EngineDriver driver;
    ASSERT_TRUE(driver.glReady());
    RefPtr<Texture2D> ring = ringPicture();
    const std::vector<Rect>& cells = ring->getContentCells();
    ASSERT_FALSE(cells.empty());
    auto cellsHolding = [&](int x, int y) {
        return std::count_if(cells.begin(), cells.end(), [&](const Rect& c) {
            return float(x) >= c.getMinX() && float(x) < c.getMaxX() && float(y) >= c.getMinY() &&
                   float(y) < c.getMaxY();
        });
    };
    // Every texel that filtering may read from a coloured one is in exactly one cell; the hole is in none.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            bool nearColour = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nearColour = nearColour || !(ringTexel(x + dx, y + dy) == CLEAR);
            const auto holding = cellsHolding(x, y);
            if (nearColour)
                ASSERT_EQ(holding, 1) << "texel " << x << ", " << y;
            else
                ASSERT_LE(holding, 1) << "texel " << x << ", " << y;
        }
    EXPECT_EQ(cellsHolding(128, 128), 0);
    double inCells = 0;
    for (const Rect& c : cells) {
        EXPECT_TRUE(ring->getContentRect().containsPoint(c.origin)) << "cut to the content rectangle";
        inCells += area(c);
    }
    EXPECT_LT(inCells, 0.85 * area(ring->getContentRect()));

    // Pictures whose rectangle is all there is, and small ones, have no cells.
    EXPECT_TRUE(
        textureOf(256, 256, [](int, int) { return Color4B(9, 9, 9, 128); })->getContentCells().empty());
    EXPECT_TRUE(patchPicture()->getContentCells().empty());
    // A part uploaded later leaves only the rectangle known.
    const std::vector<uint8_t> dot = engine_test::pixelsOf(1, 1, [](int, int) { return RED; });
    ASSERT_TRUE(ring->updateWithData(dot.data(), 128, 128, 1, 1));
    EXPECT_TRUE(ring->getContentCells().empty());
}

TEST(ContentRectTest, AFigureKnowsWhereItIsOpaque) {
    testing_support::EngineDriver driver;
    ASSERT_TRUE(driver.glReady());
    RefPtr<Texture2D> disc = textureOf(256, 256, discTexel);
    const std::vector<Rect>& opaque = disc->getOpaqueCells();
    ASSERT_FALSE(opaque.empty());
    double covered = 0;
    for (size_t i = 0; i < opaque.size(); ++i) {
        const Rect& r = opaque[i];
        covered += area(r);
        // Filtering anywhere inside reads only texels of alpha 255.
        for (int y = int(r.getMinY()) - 1; y <= int(r.getMaxY()); ++y)
            for (int x = int(r.getMinX()) - 1; x <= int(r.getMaxX()); ++x)
                ASSERT_EQ(discTexel(std::clamp(x, 0, 255), std::clamp(y, 0, 255)).a, 255) << x << ", " << y;
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(r.intersectionWithRect(opaque[j]).isEmpty()) << "rectangles " << i << " and " << j;
    }
    EXPECT_GT(covered, 0.25 * 3.14159 * OPAQUE_RADIUS * OPAQUE_RADIUS) << "a good part of the opaque middle";
    // Nothing is known of a picture opaque throughout or of one updated in part.
    EXPECT_TRUE(engine_test::solidTexture(256, 256, BLUE)->getOpaqueCells().empty());
    const std::vector<uint8_t> dot = engine_test::pixelsOf(1, 1, [](int, int) { return RED; });
    ASSERT_TRUE(disc->updateWithData(dot.data(), 0, 0, 1, 1));
    EXPECT_TRUE(disc->getOpaqueCells().empty());
}

TEST(ContentRectTest, QuadsAreCutToTheCellsAlongTheAxesOnly) {
    testing_support::EngineDriver driver;
    ASSERT_TRUE(driver.glReady());
    RefPtr<Texture2D> ring = ringPicture();
    double inCells = 0;
    for (const Rect& c : ring->getContentCells())
        inCells += area(c);
    auto areaOf = [](const std::vector<Quad>& pieces) {
        double sum = 0;
        for (const Quad& q : pieces)
            sum += std::fabs(
                double(q.tr.position.x - q.tl.position.x) * double(q.bl.position.y - q.tl.position.y) -
                double(q.tr.position.y - q.tl.position.y) * double(q.bl.position.x - q.tl.position.x));
        return sum;
    };
    // Upright, flipped, stored a quarter turn round in an atlas: the pieces cover the cells, each
    // showing the texels of its place.
    const Quad quads[] = {spriteQuad(0, 0, 256, 256, {0, 0}, {0, 1}, {1, 0}, {1, 1}),
                          spriteQuad(0, 0, 256, 256, {1, 0}, {1, 1}, {0, 0}, {0, 1}),
                          spriteQuad(0, 0, 256, 256, {0, 1}, {1, 1}, {0, 0}, {1, 0})};
    for (const Quad& q : quads) {
        std::vector<Quad> pieces;
        ASSERT_TRUE(cutQuadToContentCells(q, *ring, pieces));
        EXPECT_NEAR(areaOf(pieces), inCells, 1);
        for (const Quad& piece : pieces) {
            // Where the corner lies in the whole quad, its texture coordinate is the whole quad's there.
            const float s = (piece.tl.position.x - q.tl.position.x) / 256,
                        t = (q.tl.position.y - piece.tl.position.y) / 256;
            const Vec2 expected =
                q.tl.texCoord + (q.tr.texCoord - q.tl.texCoord) * s + (q.bl.texCoord - q.tl.texCoord) * t;
            expectCorner(piece.tl, piece.tl.position, expected);
        }
    }
    // The left half of the picture shows the cells' left halves.
    double leftOfMiddle = 0;
    for (const Rect& c : ring->getContentCells())
        leftOfMiddle += std::max(0.0f, std::min(c.getMaxX(), 128.0f) - c.getMinX()) * c.size.height;
    std::vector<Quad> half;
    ASSERT_TRUE(
        cutQuadToContentCells(spriteQuad(0, 0, 128, 256, {0, 0}, {0, 1}, {0.5f, 0}, {0.5f, 1}), *ring, half));
    EXPECT_NEAR(areaOf(half), leftOfMiddle, 1);

    // Turned by other than quarter turns, or shaded: not cut.
    Quad turned = quads[0];
    turned.tr.position.y += 10;
    turned.br.position.y += 10;
    Quad shaded = quads[0];
    shaded.bl.color = shaded.br.color = RED;
    std::vector<Quad> pieces;
    EXPECT_FALSE(cutQuadToContentCells(turned, *ring, pieces));
    EXPECT_FALSE(cutQuadToContentCells(shaded, *ring, pieces));
    EXPECT_FALSE(cutQuadToContentCells(quads[0], *patchPicture(), pieces)) << "a picture without cells";
}

TEST(ContentRectTest, QuadsAreTrimmedToTheContentHoweverThePictureIsTurned) {
    testing_support::EngineDriver driver;
    ASSERT_TRUE(driver.glReady());
    RefPtr<Texture2D> patch = patchPicture(); // content: u 0.39-0.61, v 0.1125-0.3875
    const float u0 = 0.39f, u1 = 0.61f, v0 = 9 / 80.0f, v1 = 31 / 80.0f;

    // Upright: x follows u, y runs against v (v grows down the picture).
    Quad upright = spriteQuad(0, 0, 100, 80, {0, 0}, {0, 1}, {1, 0}, {1, 1});
    ASSERT_TRUE(trimQuadToContent(upright, *patch));
    expectCorner(upright.tl, {39, 80 - 9}, {u0, v0});
    expectCorner(upright.br, {61, 80 - 31}, {u1, v1});

    // Flipped across: the patch's left edge is on the right.
    Quad flipped = spriteQuad(0, 0, 100, 80, {1, 0}, {1, 1}, {0, 0}, {0, 1});
    ASSERT_TRUE(trimQuadToContent(flipped, *patch));
    expectCorner(flipped.tl, {100 - 61, 80 - 9}, {u1, v0});
    expectCorner(flipped.br, {100 - 39, 80 - 31}, {u0, v1});

    // Stored a quarter turn round in an atlas: u runs down the quad, v along it.
    Quad rotated = spriteQuad(0, 0, 80, 100, {0, 1}, {1, 1}, {0, 0}, {1, 0});
    ASSERT_TRUE(trimQuadToContent(rotated, *patch));
    expectCorner(rotated.tl, {80 - 31, 100 - 39}, {u0, v1});
    expectCorner(rotated.br, {80 - 9, 100 - 61}, {u1, v0});

    // A sub-rectangle beside the patch shows nothing at all.
    Quad beside = spriteQuad(0, 0, 30, 80, {0, 0}, {0, 1}, {0.3f, 0}, {0.3f, 1});
    EXPECT_FALSE(trimQuadToContent(beside, *patch));

    // Left whole: a gradient, repeated texture coordinates, a quad that is not a parallelogram.
    const Quad whole = spriteQuad(0, 0, 100, 80, {0, 0}, {0, 1}, {1, 0}, {1, 1});
    Quad gradient = whole;
    gradient.bl.color = gradient.br.color = RED;
    Quad repeated = spriteQuad(0, 0, 100, 80, {0, 0}, {0, 2}, {2, 0}, {2, 2});
    Quad bent = whole;
    bent.br.position.x += 5;
    for (Quad q : {gradient, repeated, bent}) {
        const Quad before = q;
        EXPECT_TRUE(trimQuadToContent(q, *patch));
        EXPECT_TRUE(sameQuad(q, before));
    }
}

/// Where and how a test sprite is drawn.
struct Placing {
    Vec2 at;
    float rotation, scale;
    bool flipX, flipY;
    uint8_t opacity;
};

class ContentTrimTest : public engine_test::DrawnSceneTest {
protected:
    Sprite* place(Texture2D* texture, const Placing& p) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(p.at);
        sprite->setRotation(p.rotation);
        sprite->setScale(p.scale);
        sprite->setFlippedX(p.flipX);
        sprite->setFlippedY(p.flipY);
        sprite->setOpacity(p.opacity);
        scene->addChild(sprite);
        return sprite;
    }
    /// The frame drawn now, with quads trimmed or whole.
    RefPtr<Image> frame(bool whole) {
        Renderer* renderer = Director::getInstance()->getRenderer();
        renderer->setDrawingWholeQuads(whole);
        renderer->resetGLStateCache(); // draw in full even if nothing moved
        RefPtr<Image> image = driver.capture();
        renderer->setDrawingWholeQuads(false);
        return image;
    }
    /// Every byte of the frame as the whole quads give it, but for the last bit or two where a gradient
    /// is interpolated over other triangles (the GL snaps corners to its sub-pixel grid).
    void expectTrimmedFrameLikeWhole() {
        RefPtr<Image> trimmed = frame(false), whole = frame(true);
        ASSERT_TRUE(trimmed && whole);
        ASSERT_EQ(trimmed->getDataLen(), whole->getDataLen());
        int worst = 0;
        for (size_t i = 0; i < trimmed->getDataLen(); ++i)
            worst = std::max(worst, std::abs(int(trimmed->getData()[i]) - int(whole->getData()[i])));
        EXPECT_LE(worst, LAST_BITS) << "the largest difference of a byte from the whole quads' frame";
    }
};

TEST_F(ContentTrimTest, TrimmedSpritesDrawTheSamePixelsAsWholeOnes) {
    scene->addChild(ColorLayer::create(BLUE));
    RefPtr<Texture2D> patch = patchPicture();
    // Turned, flipped, scaled up past a texel a pixel (linear filtering) and made half see-through.
    const Placing sprites[] = {{{150, 200}, 0, 1, false, false, 255},
                               {{400, 250}, 33, 2.7f, true, false, 255},
                               {{200, 600}, -90, 1.6f, false, true, 128},
                               {{450, 700}, 181, 3.3f, true, true, 200}};
    for (const Placing& p : sprites)
        place(patch.get(), p);
    expectTrimmedFrameLikeWhole();
    expectColor(frame(false)->getPixel(150, 960 - 200), BLUE); // the zero part of the picture
}

TEST_F(ContentTrimTest, AFigureCutToItsCellsDrawsTheSamePixelsAndFillsLess) {
    scene->addChild(ColorLayer::create(BLUE));
    RefPtr<Texture2D> ring = ringPicture();
    // Upright off the pixel grid and scaled, flipped both ways, and turned (which is only trimmed).
    const Placing sprites[] = {{{160.4f, 250.7f}, 0, 1.37f, false, false, 255},
                               {{470, 300}, 0, 0.8f, true, true, 180},
                               {{320, 700}, 33, 1.2f, false, false, 255}};
    for (const Placing& p : sprites)
        place(ring.get(), p);
    expectTrimmedFrameLikeWhole();

    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->setCountingPixels(true);
    frame(false);
    const double cut = renderer->frameStats().blendedScreenPixels;
    frame(true);
    const double whole = renderer->frameStats().blendedScreenPixels;
    renderer->setCountingPixels(false);
    const double layer = 640.0 * 960.0; // the blue one below
    EXPECT_LT(cut - layer, 0.8 * (whole - layer));
}

TEST_F(ContentTrimTest, WhatAnOpaqueFigureHidesIsNotFilledAndThePixelsStayTheSame) {
    // A patterned picture over the whole screen, a see-through one and a label-like quad over part of it,
    // then opaque figures: upright off the pixel grid, flipped and scaled; faded (which hides nothing);
    // and turned (which is not cut along the axes).
    Sprite* below = Sprite::createWithTexture(
        textureOf(320, 480, [](int x, int y) { return Color4B(uint8_t(x), uint8_t(y / 2), 90, 255); }).get());
    below->setPosition(320, 480);
    below->setScale(2);
    scene->addChild(below);
    Sprite* haze = Sprite::createWithTexture(textureOf(64, 64, [](int x, int y) {
                                                 return Color4B(uint8_t(x * 2), 0, uint8_t(y * 2), 128);
                                             }).get());
    haze->setPosition(300, 420);
    haze->setScale(5);
    scene->addChild(haze);
    scene->addChild(GradientLayer::create({200, 40, 40, 160}, {40, 40, 200, 160}), 0); // shaded: not cut
    RefPtr<Texture2D> disc = textureOf(256, 256, discTexel);
    const Placing figures[] = {{{200.3f, 300.6f}, 0, 1.37f, false, false, 255},
                               {{420, 520}, 0, 0.9f, true, false, 255},
                               {{330, 800}, 0, 1, false, false, 200},
                               {{480, 200}, 27, 1, false, false, 255}};
    std::vector<Sprite*> opaque;
    for (const Placing& f : figures) {
        Sprite* sprite = place(disc.get(), f);
        if (f.opacity == 255 && f.rotation == 0)
            opaque.push_back(sprite);
    }
    expectTrimmedFrameLikeWhole();

    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->setCountingPixels(true);
    frame(false);
    const double hiding = renderer->frameStats().screenPixels;
    for (Sprite* sprite : opaque)
        sprite->setOpacity(254);
    frame(false);
    const double notHiding = renderer->frameStats().screenPixels;
    renderer->setCountingPixels(false);
    // The two upright opaque middles hide at least what their covers hold (a good part of each, as
    // above) of the layers below.
    const double middle = 0.25 * 3.14159 * OPAQUE_RADIUS * OPAQUE_RADIUS;
    EXPECT_GT(notHiding - hiding, middle * (1.37 * 1.37 + 0.9 * 0.9));
}

TEST_F(ContentTrimTest, ACanvasKnowsWhatWasDrawnIntoItAndShowsTheSame) {
    scene->addChild(ColorLayer::create(BLUE));
    RenderTexture* canvas = RenderTexture::create(200, 200);
    ASSERT_NE(canvas, nullptr);
    // Placed off the pixel grid: a canvas is sampled nearest, and a pixel centre exactly on a texel edge
    // may take either texel once the quad is cut up otherwise.
    canvas->setPosition(320.3f, 480.6f);
    canvas->setScale(1.37f);
    scene->addChild(canvas);
    EXPECT_TRUE(canvas->getTexture()->isBlank());

    RefPtr<Sprite> stamp = Sprite::createWithTexture(engine_test::solidTexture(10, 10, RED).get());
    auto stampAt = [&](float x, float y) {
        stamp->setPosition(x, y);
        canvas->begin();
        canvas->renderNode(stamp.get());
        canvas->end();
    };
    stampAt(30, 40);
    // Pixels 25-35 by 35-45 (from the bottom row, as GL stores the canvas), a pixel round for the filter.
    expectAround(canvas->getTexture()->getContentRect(), Rect(25, 35, 10, 10));
    expectTrimmedFrameLikeWhole();

    stampAt(150, 120);
    expectAround(canvas->getTexture()->getContentRect(), Rect(25, 35, 130, 90));
    expectTrimmedFrameLikeWhole();

    canvas->clear(0, 0, 0, 0);
    EXPECT_TRUE(canvas->getTexture()->isBlank());
    canvas->clear(0, 1, 0, 1);
    EXPECT_EQ(canvas->getTexture()->getContentRect(), Rect(0, 0, 200, 200));
}

TEST_F(ContentTrimTest, AStencilCoversItsWholeQuadZeroTexelsIncluded) {
    scene->addChild(ColorLayer::create(BLUE));
    Sprite* stencil = Sprite::createWithTexture(patchPicture().get());
    stencil->setPosition(320, 480);
    stencil->setScale(2);
    ClippingNode* clip = ClippingNode::create(stencil); // alpha threshold 1: the quad is the stencil
    clip->addChild(ColorLayer::create(RED));
    scene->addChild(clip);
    RefPtr<Image> image = frame(false);
    // Far from the patch but inside the quad (200 x 160 round the centre).
    expectColor(image->getPixel(320 - 90, 960 - 480 - 70), RED);
    expectColor(image->getPixel(320 + 130, 960 - 480), BLUE); // outside the quad
}

} // namespace
