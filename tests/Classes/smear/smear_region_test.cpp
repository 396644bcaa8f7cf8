// Free-standing clipping and colour-region canvases: where the stencil lets paint through, how it is
// aligned, which segment colour a stroke may land on, swapping the segment, and colour look-ups.
#include "Component/smearnode/SmearClipping.h"
#include "Component/smearnode/SmearSegment.h"
#include "tests/Classes/smear/smear_fixture.h"

#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace smear_fixture;

namespace {

// Places a canvas so that world points are its pixel coordinates, with the 8-point brush.
template <class Canvas> Canvas* prepare(Canvas* canvas) {
    // A failed create passes through as null, so the caller's own ASSERT_NE reports it instead of
    // a crash in here.
    if (canvas) {
        // Half the target's size, (32, 24), puts the canvas's bottom left corner at the world's
        // origin. World y runs upward while canvasPixel counts rows from the top, so world y 4
        // lies near pixel row 44.
        canvas->setPosition(TARGET_W / 2.0f, TARGET_H / 2.0f);
        canvas->setPaint("brush8.png", SmearNode::PAINT);
    }
    return canvas;
}

// A stroke across the middle row of the canvas and one along its bottom edge.
void strokeAcross(SmearNode* canvas) {
    // The 8-point brush covers world y 20 to 28 here and 0 to 8 in the next stroke, which are
    // pixel rows 20 to 27 and 40 to 47. Both strokes end 4 points past the right edge, so that the
    // last columns are covered too.
    canvas->draw(Vec2(0, 24), Vec2(TARGET_W + 4, 24));
    canvas->draw(Vec2(0, 4), Vec2(TARGET_W + 4, 4));
}

// Any alpha above 0 counts, however faint. Each call reads the canvas back anew, so it sees the
// strokes drawn up to that moment.
bool painted(const SmearNode* canvas, int x, int y) {
    return canvasPixel(canvas, x, y).a > 0;
}

class SmearRegionTest : public SmearTest {};

TEST_F(SmearRegionTest, ClippingCanvasPaintsWhereTheTopLeftAlignedStencilLetsItThrough) {
    struct Case {
        const char* what;
        const char* stencil;
        bool inverted;
        bool left, right, bottomRight; // painted at (8, 24), (56, 24) and (60, 44)
    };
    // The large stencil is 128x96 with its opaque quarter at x < 64, y < 48, so aligned at the top
    // left it opens the whole target. Centred, it would open just x < 32, y < 24 and fail at (56,
    // 24) and (60, 44); aligned at the bottom left it would open nothing.
    const Case cases[] = {
        {"threshold 0 paints all but the fully transparent", "stencil_faint.png", false, false, true, true},
        {"inverted paints only there", "stencil_faint.png", true, true, false, false},
        {"a larger stencil is aligned at the top left", "stencil_large.png", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmearClipping* canvas = prepare(SmearClipping::create("target.png", c.stencil));
        ASSERT_NE(canvas, nullptr);
        canvas->setInverted(c.inverted);
        EXPECT_EQ(canvas->isInverted(), c.inverted);
        strokeAcross(canvas);
        EXPECT_EQ(painted(canvas, 8, 24), c.left);
        EXPECT_EQ(painted(canvas, 56, 24), c.right);
        EXPECT_EQ(painted(canvas, 60, 44), c.bottomRight);
        // Being painted is not enough: the pixel must be the target's own, (224, 120, 40) at (56,
        // 24), which a shifted or mirrored picture would not give.
        if (c.right)
            expectPixel(canvasPixel(canvas, 56, 24), targetPixel(56, 24));
    }
    // A stencil that cannot be used fails the whole creation, whether it is a missing file or,
    // below, a sprite without a picture.
    EXPECT_EQ(SmearClipping::create("target.png", "no-such-stencil.png"), nullptr);
    EXPECT_EQ(SmearClipping::create(Sprite::create("target.png"), Sprite::create()), nullptr);
}

TEST_F(SmearRegionTest, SegmentCanvasPaintsOnlyTheChosenColour) {
    struct Case {
        const char* what;
        Color4F colour;
        bool left, right; // the segment is red on the left, green on the right
    };
    // The last row pins down how exact the match is: 254 against the segment's 255 in one channel
    // is already another colour, and neither half takes paint.
    const Case cases[] = {
        {"red", Color4F(1, 0, 0, 1), true, false},
        {"green", Color4F(0, 1, 0, 1), false, true},
        {"one 8-bit step off red matches nothing", Color4F(254 / 255.f, 0, 0, 1), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmearSegment* canvas = prepare(SmearSegment::createWithSegment("segment.png", "target.png"));
        ASSERT_NE(canvas, nullptr);
        canvas->setSegmentColor(c.colour);
        strokeAcross(canvas);
        EXPECT_EQ(painted(canvas, 8, 24), c.left);
        EXPECT_EQ(painted(canvas, 56, 24), c.right);
        if (c.left)
            expectPixel(canvasPixel(canvas, 8, 24), targetPixel(8, 24));
    }
    EXPECT_EQ(SmearSegment::createWithSegment("no-such-segment.png", "target.png"), nullptr);
}

TEST_F(SmearRegionTest, NewSegmentTakesEffectAtOnceAndAFailedLoadKeepsTheOld) {
    SmearSegment* canvas = prepare(SmearSegment::createWithSegment("segment.png", "target.png"));
    ASSERT_NE(canvas, nullptr);
    // Chosen once and not set again, so the strokes at the end also show that the choice outlives
    // both the swap and the failed load.
    canvas->setSegmentColor(Color4F(1, 0, 0, 1));
    ASSERT_TRUE(canvas->setSegment("segment_swapped.png"));
    Sprite* swapped = canvas->getSegment();
    EXPECT_EQ(canvas->getPixelColor({8, 24}), Color4F(0, 1, 0, 1)); // the decoded copy is the new one too

    EXPECT_FALSE(canvas->setSegment("no-such-segment.png"));
    EXPECT_TRUE(driver.logContains("SmearSegment::setSegment"));
    EXPECT_EQ(canvas->getSegment(), swapped);
    // The swapped segment has green on the left, so with red chosen x = 8 stays bare and x = 56
    // takes paint. The first segment would give the opposite result.
    strokeAcross(canvas);
    EXPECT_FALSE(painted(canvas, 8, 24));
    EXPECT_TRUE(painted(canvas, 56, 24));
}

TEST_F(SmearRegionTest, PixelColourReadsTheSegmentAndIsTransparentOutsideIt) {
    SmearSegment* canvas = prepare(SmearSegment::createWithSegment("segment.png", "target.png"));
    ASSERT_NE(canvas, nullptr);
    struct Case {
        Vec2 point;
        Color4F expected;
    };
    const Color4F red(1, 0, 0, 1), green(0, 1, 0, 1), none(0, 0, 0, 0);
    // The row is the height minus y: 48 gives row 0, 0 gives row 48, one past the last, and 49
    // gives row -1. The point at x = -0.5 catches a plain cast to int, which would cut it to
    // column 0 and answer red.
    const Case cases[] = {
        {{10, 24}, red},     {{50, 24}, green},      {{10, TARGET_H}, red}, // the top edge is row 0
        {{10, 0}, none}, // the bottom edge is one row below
        {{-0.5f, 10}, none}, {{TARGET_W, 10}, none}, {{10, TARGET_H + 1}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(canvas->getPixelColor(c.point), c.expected);
    }
}

TEST_F(SmearRegionTest, SegmentTargetTurnsFlatColourOffEvenForTheSamePicture) {
    SmearSegment* canvas = prepare(SmearSegment::createWithSegment("segment.png", "target.png"));
    ASSERT_NE(canvas, nullptr);
    canvas->setSegmentColor(Color4F(1, 0, 0, 1));
    canvas->setTargetColor(Color4B(0, 0, 255, 255));
    canvas->draw(Vec2(8, 24));
    expectPixel(canvasPixel(canvas, 8, 24), Color4B(0, 0, 255, 255));

    // Handing over the very texture already in use must still bring the picture back in place of
    // the flat blue.
    canvas->setTarget(canvas->getTarget()->getTexture());
    // The dab covers x 16 to 24, clear of the first one at 4 to 12 and still in the red half, so
    // the pixel read below holds no blue from before.
    canvas->draw(Vec2(20, 24));
    expectPixel(canvasPixel(canvas, 20, 24), targetPixel(20, 24));
}

TEST_F(SmearRegionTest, HandedSegmentSpriteIsHeldAndTheOldOneLetGo) {
    SmearSegment* canvas = prepare(SmearSegment::createWithSegment("segment.png", "target.png"));
    ASSERT_NE(canvas, nullptr);
    // This reference keeps the old sprite alive after the canvas drops it, so its count can still
    // be read. It is taken before the count, which therefore includes it.
    RefPtr<Sprite> old = canvas->getSegment();
    const unsigned oldCount = old->getReferenceCount();
    RefPtr<Sprite> given = Sprite::create("segment_swapped.png");
    const unsigned givenCount = given->getReferenceCount();
    canvas->setSegment(given.get());
    EXPECT_EQ(canvas->getSegment(), given.get());
    EXPECT_EQ(given->getReferenceCount(), givenCount + 1);
    EXPECT_EQ(old->getReferenceCount(), oldCount - 1);
}

} // namespace
