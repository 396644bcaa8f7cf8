// The smear canvas: stroke stepping, stamping through the canvas's own program (reveal, flat colour,
// erase with hardness, anti-aliased brushes), revealing the whole target, clearing, the coverage grid
// and per-canvas programs.
#include "Component/smearnode/SmearMath.h"
#include "Component/smearnode/SmearNode.h"
#include "Component/smearnode/support/GLProgramUtility.h"
#include "tests/Classes/smear/smear_fixture.h"

#include "engine/render/program_state.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using namespace smear_fixture;

namespace {

// Places a canvas so that world points are its pixel coordinates (Y up).
SmearNode* makeCanvas(const char* brush = "brush8.png") {
    SmearNode* canvas = SmearNode::create("target.png", brush);
    // A failed create is passed on as null, so callers check the result before they use it.
    if (canvas)
        canvas->setPosition(TARGET_W / 2.0f, TARGET_H / 2.0f);
    return canvas;
}

/// True when the canvas shows the target inside [x0, x1) x [row0, row1) (rows from the top) and is
/// transparent everywhere else.
::testing::AssertionResult revealsOnly(const SmearNode* canvas, int x0, int x1, int row0, int row1) {
    RefPtr<Image> image = adopt(canvas->newImage());
    if (!image)
        return ::testing::AssertionFailure() << "no image";
    for (int y = 0; y < TARGET_H; ++y)
        for (int x = 0; x < TARGET_W; ++x) {
            // The box is half-open, so equal bounds such as 0, 0, 0, 0 make it empty and demand a
            // fully transparent canvas.
            bool inside = x >= x0 && x < x1 && y >= row0 && y < row1;
            Color4B want = inside ? targetPixel(x, y) : TRANSPARENT, got = image->getPixel(x, y);
            // One step of difference per channel is allowed for rounding in the blend and the
            // read-back. The first pixel that is further off ends the scan and is named in the
            // failure.
            if (std::abs(got.r - want.r) > 1 || std::abs(got.g - want.g) > 1 ||
                std::abs(got.b - want.b) > 1 || std::abs(got.a - want.a) > 1)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
                       << int(got.b) << "," << int(got.a);
        }
    return ::testing::AssertionSuccess();
}

// A canvas that records the points handed to its stamping instead of stamping them.
class RecordingCanvas : public SmearNode {
public:
    using SmearNode::draw;
    // Declaring this overload hides the base class's other draw overloads, so the using line
    // brings back the two-point one. That one hands its interpolated points to this override by
    // virtual call. Each call replaces the earlier points instead of adding to them.
    void draw(const std::vector<Vec2>& points) override { seen = points; }
    std::vector<Vec2> seen;
};

// Both the length and the step are cut down to whole points, and the step is at least 1. A length
// of 10.7 with step 2.6 counts as 10 and 2, giving stamps at 0, 2, 4, 6 and 8; 10 is left out
// although it lies before the real end. Fractions are still taken of the full 10.7, so stamps stay
// on the line at true distances.
TEST(SmearStepping, StampsAtWholeStepsAndNeverAtTheEnd) {
    struct Case {
        const char* what;
        Vec2 from, to;
        float step;
        std::vector<float> fractions; // of the way from `from` to `to`
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a step of 2.6 advances by 2",
         {0, 0},
         {10.7f, 0},
         2.6f,
         {0, 2 / 10.7f, 4 / 10.7f, 6 / 10.7f, 8 / 10.7f}},
        {"diagonal", {1, 1}, {4, 5}, 2, {0, 2 / 5.f, 4 / 5.f}},
        {"same point", {3, 3}, {3, 3}, 1, {}},
        {"shorter than one point", {0, 0}, {0.9f, 0.3f}, 1, {}},
        {"a step below one counts as one", {0, 0}, {0, 3.5f}, 0.2f, {0, 1 / 3.5f, 2 / 3.5f}},
        {"a zero step counts as one", {0, 0}, {2, 0}, 0, {0, 0.5f}},
        {"a non-finite end gives nothing", {0, 0}, {nan, 4}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vec2> points = smearMath::interpolate(c.from, c.to, c.step);
        // The sizes must match before the loop, which indexes both lists with the same counter.
        ASSERT_EQ(points.size(), c.fractions.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.from.x + (c.to.x - c.from.x) * c.fractions[i], 1e-4);
            EXPECT_NEAR(points[i].y, c.from.y + (c.to.y - c.from.y) * c.fractions[i], 1e-4);
        }
    }
}

class SmearCanvasTest : public SmearTest {};

TEST_F(SmearCanvasTest, SegmentStepIsAQuarterOfTheScaledBrushWidth) {
    // The canvas is built with new and init because SmearNode::create would make a plain SmearNode
    // that stamps instead of recording.
    RefPtr<RecordingCanvas> canvas = adopt(new RecordingCanvas());
    ASSERT_TRUE(canvas->init(Sprite::create("target.png"), Sprite::create("brush13.png")));
    canvas->getPaint()->setScaleX(0.8f); // a brush 10.4 wide: step 2.6
    canvas->draw(Vec2(5, 5), Vec2(15.7f, 5));
    std::vector<float> xs;
    for (const Vec2& p : canvas->seen)
        xs.push_back(p.x);
    // The step 2.6 is cut to 2 and the length 10.7 to 10, so the last stamp is at 5 + 8 = 13 and
    // none falls at 15.
    EXPECT_EQ(xs, (std::vector<float>{5, 7, 9, 11, 13}));

    // 13 x 0.1 / 4 = 0.325 is raised to 1, so the 10.7 points of the stroke give ten stamps, at 0
    // to 9.
    canvas->getPaint()->setScaleX(0.1f); // step 0.325: one stamp per point
    canvas->draw(Vec2(0, 0), Vec2(0, 10.7f));
    EXPECT_EQ(canvas->seen.size(), 10u);
}

TEST_F(SmearCanvasTest, StampRevealsTheTargetUnderTheBrushOnly) {
    SmearNode* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getPixelsWide(), TARGET_W);
    EXPECT_EQ(canvas->getPixelsHigh(), TARGET_H);
    canvas->draw(Vec2(20, 20)); // brush covers x 16..23 and y 16..23 (Y up): rows 24..31 from the top
    // Rows are counted from the top of the 48-point canvas, so y 16 to 24 turns into rows 48 - 24
    // = 24 to 48 - 16 = 32.
    EXPECT_TRUE(revealsOnly(canvas, 16, 24, 24, 32));
}

TEST_F(SmearCanvasTest, DrawSelfRevealsTheWholePictureUprightWhereverTheCanvasIs) {
    Node* parent = Node::create();
    // The parent's move and scale would shift or enlarge a stamp placed by world coordinates
    // without mapping them back; a full reveal must not depend on them.
    parent->setPosition(300, 120);
    parent->setScale(2.5f);
    SmearNode* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    parent->addChild(canvas);
    canvas->drawSelf();
    EXPECT_TRUE(revealsOnly(canvas, 0, TARGET_W, 0, TARGET_H));
}

TEST_F(SmearCanvasTest, PointsOnTheEdgeAreStampedAndPointsBeyondAreNot) {
    SmearNode* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    // The 8-point brush centred on (64, 48) reaches from 60 to 68 and from 44 to 52. Only the
    // quarter on the canvas remains: the last four columns and the top four rows.
    canvas->draw(Vec2(TARGET_W, TARGET_H)); // the top-right corner
    EXPECT_TRUE(revealsOnly(canvas, TARGET_W - 4, TARGET_W, 0, 4));

    SmearNode* other = makeCanvas();
    // A brush centred 0.01 beyond an edge would still overlap the canvas, so an empty result shows
    // that points are dropped by their centre, not merely clipped.
    other->draw(std::vector<Vec2>{{TARGET_W + 0.01f, 20}, {20, TARGET_H + 0.01f}, {-0.01f, 20}});
    EXPECT_TRUE(revealsOnly(other, 0, 0, 0, 0));
}

// An erase stamp multiplies what is there by one minus the hardness: 255 x 0.75 = 191, and a
// second stamp on the same spot leaves 143. The last case stands apart from this: hardness 1.0 set
// after the type expects the alpha to stay 255, while choosing ERASE without a hardness call
// expects 0.
TEST_F(SmearCanvasTest, EraseKeepsOneMinusHardnessAndTheLastCallWins) {
    struct Case {
        const char* what;
        // The order of the two setters is part of the case; the comma operator runs them from left
        // to right.
        std::function<void(SmearNode*)> setUp;
        int stamps;
        int alpha; // under the brush; the rest stays 255
    };
    const Case cases[] = {
        {"hardness 0.25 takes a quarter",
         [](SmearNode* c) { c->setPaintType(SmearNode::ERASE), c->setPaintHardness(0.25f); }, 1, 191},
        {"twice", [](SmearNode* c) { c->setPaintType(SmearNode::ERASE), c->setPaintHardness(0.25f); }, 2,
         143},
        {"hardness before type",
         [](SmearNode* c) { c->setPaintHardness(0.25f), c->setPaintType(SmearNode::ERASE); }, 1, 191},
        {"full hardness takes everything", [](SmearNode* c) { c->setPaintType(SmearNode::ERASE); }, 1, 0},
        {"hardness 1.0 after the type keeps the revealed alpha",
         [](SmearNode* c) { c->setPaintType(SmearNode::ERASE), c->setPaintHardness(1.0f); }, 1, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmearNode* canvas = makeCanvas();
        ASSERT_NE(canvas, nullptr);
        // The canvas starts transparent, so it is filled first to give the eraser an alpha of 255
        // to reduce.
        canvas->drawSelf();
        c.setUp(canvas);
        for (int i = 0; i < c.stamps; ++i)
            canvas->draw(Vec2(20, 20));
        // Row 26 from the top is about y = 22, inside the brush's 16 to 24, as is x = 18. The
        // point (40, 10) is clear of it both ways.
        Color4B under = canvasPixel(canvas, 18, 26), outside = canvasPixel(canvas, 40, 10);
        EXPECT_NEAR(under.a, c.alpha, 1);
        EXPECT_NEAR(under.r, targetPixel(18, 26).r * c.alpha / 255, 1); // premultiplied colour goes with it
        EXPECT_EQ(outside.a, 255);
    }
}

TEST_F(SmearCanvasTest, DrawSelfRestoresBrushTypeAndHardness) {
    SmearNode* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    Texture2D* brush = canvas->getPaint()->getTexture();
    canvas->setPaintType(SmearNode::ERASE);
    canvas->setPaintHardness(0.25f);
    // The full reveal has to paint even though the canvas is set to erase at a quarter strength,
    // so the settings are replaced for the draw and must come back afterwards.
    canvas->drawSelf();
    EXPECT_TRUE(revealsOnly(canvas, 0, TARGET_W, 0, TARGET_H));
    EXPECT_EQ(canvas->getPaint()->getTexture(), brush);
    EXPECT_EQ(canvas->getPaintType(), SmearNode::ERASE);
    EXPECT_FLOAT_EQ(canvas->getPaintHardness(), 0.25f);
    canvas->draw(Vec2(20, 20));
    // The getters alone would not show that the drawing state came back too; 255 x 0.75 = 191
    // shows that both erase and hardness are in effect again.
    EXPECT_NEAR(canvasPixel(canvas, 18, 26).a, 191, 1);
    EXPECT_EQ(canvasPixel(canvas, 14, 26).a, 255); // the 8-point brush, not the target, was used
}

TEST_F(SmearCanvasTest, FlatColourHoldsUntilADifferentPictureIsSet) {
    SmearNode* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->setTarget(Color4B(255, 0, 0, 255));
    canvas->setTarget(canvas->getTarget()->getTexture()); // the same picture: still the flat colour
    // The cast picks the texture overload, since a bare nullptr could match several. A null
    // picture is ignored and leaves the flat colour in force.
    canvas->setTarget(static_cast<Texture2D*>(nullptr));
    canvas->draw(Vec2(20, 20));
    expectPixel(canvasPixel(canvas, 18, 26), Color4B(255, 0, 0, 255));

    canvas->setTarget("blue.png");
    canvas->draw(Vec2(40, 20));
    expectPixel(canvasPixel(canvas, 38, 26), Color4B(0, 0, 255, 255));
    // Changing the target affects later stamps only; paint already on the canvas keeps its colour.
    expectPixel(canvasPixel(canvas, 18, 26), Color4B(255, 0, 0, 255));
}

TEST_F(SmearCanvasTest, NullBrushKeepsTheOldBrushAndType) {
    SmearNode* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->drawSelf();
    canvas->setPaintType(SmearNode::ERASE);
    // The type passed along with a rejected brush must be dropped as well, whether the texture is
    // null or the file cannot be loaded. Were PAINT accepted here, the next stamp would reveal
    // instead of erase.
    canvas->setPaint(static_cast<Texture2D*>(nullptr), SmearNode::PAINT);
    canvas->setPaint("no-such-brush.png", SmearNode::PAINT);
    EXPECT_EQ(canvas->getPaintType(), SmearNode::ERASE);
    canvas->draw(Vec2(20, 20));
    EXPECT_EQ(canvasPixel(canvas, 18, 26).a, 0);
    EXPECT_EQ(canvasPixel(canvas, 14, 26).a, 255);
}

TEST_F(SmearCanvasTest, TransparentBrushTexelsNeverStamp) {
    SmearNode* canvas = makeCanvas("half_brush.png");
    ASSERT_NE(canvas, nullptr);
    canvas->draw(Vec2(20, 20));
    // The brush would cover x 16 to 24, but only its left half has opaque texels, so the reveal
    // stops at 20.
    EXPECT_TRUE(revealsOnly(canvas, 16, 20, 24, 32));
}

// Anti-aliasing changes the brush's weighting at once, but the blend mode is only chosen when the
// paint type is set. With a brush alpha of about one half, replacing leaves 128, while blending
// over gives 128 + 255 x 0.5, about 255 again. Code that wants soft edges must therefore call
// setPaintType after setAntiAliasingPaint.
TEST_F(SmearCanvasTest, AntiAliasedBrushWeightsByItsAlphaAndBlendsAtTheNextType) {
    struct Case {
        const char* what;
        bool antiAliased, thenSetType;
        int alpha; // over a canvas already fully revealed
    };
    const Case cases[] = {
        {"hard brush replaces", false, false, 255},
        {"soft colour, still replacing until the type is set again", true, false, 128},
        {"soft colour blended over", true, true, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmearNode* canvas = makeCanvas("soft_brush.png");
        ASSERT_NE(canvas, nullptr);
        canvas->drawSelf();
        canvas->setAntiAliasingPaint(c.antiAliased);
        if (c.thenSetType)
            canvas->setPaintType(SmearNode::PAINT);
        canvas->draw(Vec2(20, 20));
        EXPECT_NEAR(canvasPixel(canvas, 18, 26).a, c.alpha, 2);
    }
}

TEST_F(SmearCanvasTest, ValuesOutsideTheUnitRangeAreReportedAndKept) {
    SmearNode* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    // The value is logged but not clamped, so the getter returns 1.5. The check looks for the
    // message text as spelled, so the log and the test must change together.
    canvas->setPaintHardness(1.5f);
    EXPECT_TRUE(driver.logContains("Hard value must in [0.0,1.0]"));
    EXPECT_FLOAT_EQ(canvas->getPaintHardness(), 1.5f);
    canvas->bindPaintAlphaValue(2);
    EXPECT_TRUE(driver.logContains("Apha value must in [0.0,1.0]"));
}

TEST_F(SmearCanvasTest, EachCanvasHasItsOwnProgramAndUniforms) {
    SmearNode* a = makeCanvas();
    SmearNode* b = makeCanvas();
    ASSERT_TRUE(a && b);
    ProgramState* stateA = GLProgramUtility::getGLProgramState(a->getPaint());
    ProgramState* stateB = GLProgramUtility::getGLProgramState(b->getPaint());
    ASSERT_TRUE(stateA && stateB);
    EXPECT_NE(stateA->getProgram(), stateB->getProgram());
    EXPECT_NE(GLProgramUtility::generatedUniqueGLProgramKey("SmearShaderName", a),
              GLProgramUtility::generatedUniqueGLProgramKey("SmearShaderName", b));

    // Both canvases exist before the colour is set on one, and b draws after a. If they shared a
    // program state, the red would show up in b's stamp.
    a->setTarget(Color4B(255, 0, 0, 255));
    a->draw(Vec2(20, 20));
    b->draw(Vec2(20, 20));
    expectPixel(canvasPixel(a, 18, 26), Color4B(255, 0, 0, 255));
    expectPixel(canvasPixel(b, 18, 26), targetPixel(18, 26));
}

TEST_F(SmearCanvasTest, ClearSelfEmptiesAndRestoresThePicture) {
    SmearNode* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->drawSelf();
    // The picture is dimmed and blackened first so that the checks below can tell a real reset
    // from untouched defaults.
    canvas->getSprite()->setOpacity(40);
    canvas->getSprite()->setColor(Color3B(0, 0, 0));
    canvas->clearSelf();
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    EXPECT_EQ(canvas->getSprite()->getColor(), Color3B(255, 255, 255));
    EXPECT_TRUE(revealsOnly(canvas, 0, 0, 0, 0));
}

// The 50 x 50 area is split into 5 x 5 cells, numbered along each row from the bottom. A point on
// the far edge is pulled back into the last cell: (50, 5) gives column 4, cell 4, and (25, 50)
// gives column 2, row 4, cell 22. The delegate is called only when a new cell is marked, so five
// updates make three reports.
TEST_F(SmearCanvasTest, CoverageGridCountsEachCellOnce) {
    SmearNode* canvas = makeCanvas();
    ASSERT_NE(canvas, nullptr);
    std::vector<float> reported;
    canvas->setPercentDelegate([&](float share) { reported.push_back(share); });
    canvas->setPercentRect(Rect(0, 0, 50, 50));
    EXPECT_FLOAT_EQ(canvas->getPerCellSize().width, 10);
    canvas->updateDrawStatus(Vec2(5, 5));   // cell 0
    canvas->updateDrawStatus(Vec2(6, 6));   // cell 0 again
    canvas->updateDrawStatus(Vec2(50, 5));  // the right edge: last cell of the first row
    canvas->updateDrawStatus(Vec2(25, 50)); // the top edge: last row
    canvas->updateDrawStatus(Vec2(51, 5));  // outside
    EXPECT_EQ(reported, (std::vector<float>{1 / 25.f, 2 / 25.f, 3 / 25.f}));
    const std::vector<bool>& cells = canvas->getPercentCells();
    EXPECT_TRUE(cells[0] && cells[4] && cells[22]);
    // Without the pull-back, (50, 5) would count as column 5 and mark this cell, the first of the
    // second row.
    EXPECT_FALSE(cells[5]);

    canvas->setPercentRect(Rect(0, 0, 0, 40)); // no area: nothing to mark
    canvas->updateDrawStatus(Vec2(0, 10));
    // The count is still the 3 from the earlier area: neither the empty rectangle nor the update
    // on its edge changed it.
    EXPECT_EQ(canvas->getPrecentCount(), 3);
}

TEST_F(SmearCanvasTest, CreateFailsWithoutItsPictures) {
    EXPECT_EQ(SmearNode::create("no-such-target.png", "brush8.png"), nullptr);
    EXPECT_EQ(SmearNode::create("target.png", "no-such-brush.png"), nullptr);
    // The sprite argument selects the sprite overload, where a null target must fail just like a
    // file that cannot be loaded.
    EXPECT_EQ(SmearNode::create(nullptr, Sprite::create("brush8.png")), nullptr);
}

} // namespace
