// Painting on bone canvases: a stroke reveals the target under the brush, the canvas joins the results
// from the second stroke, clearing fades it to nothing, paint follows the bone's animation on screen,
// the chocolate tool paints only inside its stencil, and the eraser rubs a covering picture away.
#include "logic_fixture.h"

#include "Component/effect/MyLogic/MyPaintingLogics.h"
#include "Component/effect/MyLogic/RemoverLogic.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/EraseLogics.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"
#include "Component/smearnode/SmearBone.h"
#include "Component/smearnode/SmearClippingBone.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/bone.h"

using namespace logics_test;

namespace {
const engine::Vec2 NOSE{300, 150}, CHEEK{100, 150}, CHOC{300, 650};

void expectNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}
} // namespace

class PaintingLogicTest : public LogicFixture {};

TEST_F(PaintingLogicTest, StrokeRevealsTheTargetUnderTheBrushOnlyAndClearingFadesItAway) {
    auto* logic = make<Logic_1>("Logic_1");
    ToolBean b = bean("nose");
    logic->setData(&b);

    logic->touchDown(NOSE); // makes the canvas: the bone's display from now on
    SmearBone* canvas = logic->m_pSmearBone;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(model->getBone("nose")->getDisplayRenderNode(), canvas);
    EXPECT_TRUE(logic->getLogicResults().empty());
    logic->touchMove({280, 150}, {320, 150});
    logic->touchEnd({320, 150});

    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 150}), BLUE);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {283, 152}), BLUE);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 165}), CLEAR); // beyond the 8-point brush
    expectNear(canvasPixelAtWorld(canvas, NOSE, {330, 150}), CLEAR); // past the stroke's end

    // A second logic on the same bone shares the canvas; the second stroke lists it.
    auto* other = make<Logic_1>("Logic_1");
    other->setData(&b);
    other->touchDown(NOSE);
    EXPECT_EQ(other->m_pSmearBone, canvas);
    ASSERT_EQ(other->getLogicResults().size(), 1u);

    other->clearResults();
    EXPECT_TRUE(other->getLogicResults().empty());
    driver->advance(0.15f);
    EXPECT_LT(canvas->getSprite()->getOpacity(), 255); // fading, not cleared yet
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 150}), BLUE);
    driver->advance(0.25f);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 150}), CLEAR);
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    EXPECT_FALSE(canvas->isRunning());
}

TEST_F(PaintingLogicTest, PaintFollowsTheAnimatedBoneOnScreen) {
    auto* logic = make<Logic_1>("Logic_1");
    ToolBean b = bean("cheek");
    logic->setData(&b);
    logic->touchDown(CHEEK);
    logic->touchMove({90, 150}, {110, 150});
    logic->touchEnd({110, 150});
    driver->capture();
    expectNear(driver->pixelAtDesign({100, 150}), BLUE);

    model->getAnimation()->play("slide");
    driver->advance(1.1f); // the bone is 100 points further right
    driver->capture();
    expectNear(driver->pixelAtDesign({200, 150}), BLUE);
    EXPECT_NE(driver->pixelAtDesign({100, 150}).b, 255);
}

TEST_F(PaintingLogicTest, ChocolateToolPaintsOnlyInsideItsStencil) {
    auto* logic = make<Logic_SmearClippingBone>("Logic_SmearClippingBone");
    ToolBean b = bean("choc", "choc");
    logic->setData(&b);
    SmearClippingBone* canvas = logic->canvas;
    ASSERT_NE(canvas, nullptr);
    // At first the whole target shows inside the stencil's left half.
    expectNear(canvasPixelAtWorld(canvas, CHOC, {280, 650}), GREEN);
    expectNear(canvasPixelAtWorld(canvas, CHOC, {320, 650}), CLEAR);

    canvas->clearSelf();
    logic->setTarget(pictureFolder() + "content/chocolate/choc/1.png");
    logic->touchDown({272, 650});
    logic->touchMove({272, 650}, {330, 650});
    logic->touchEnd({330, 650});
    expectNear(canvasPixelAtWorld(canvas, CHOC, {285, 650}), GREEN);
    expectNear(canvasPixelAtWorld(canvas, CHOC, {295, 648}), GREEN);
    expectNear(canvasPixelAtWorld(canvas, CHOC, {305, 650}), CLEAR);
    expectNear(canvasPixelAtWorld(canvas, CHOC, {325, 650}), CLEAR);
    expectNear(canvasPixelAtWorld(canvas, CHOC, {285, 670}), CLEAR); // outside the brush
}

TEST_F(PaintingLogicTest, EraserCoversItsBoneAndTheStrokeRubsThePictureAway) {
    auto* eraser = make<Logic_Eraser>("Logic_Eraser");
    ToolBean b = bean("nose");
    eraser->setData(&b);
    ASSERT_EQ(eraser->canvases.size(), 1u);
    SmearBone* canvas = eraser->canvases[0].get();
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 150}), BLUE);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 170}), BLUE);

    eraser->touchDown({280, 150});
    eraser->touchMove({280, 150}, {320, 150});
    eraser->touchEnd({320, 150});
    EXPECT_EQ(canvasPixelAtWorld(canvas, NOSE, {300, 150}).a, 0);
    EXPECT_EQ(canvasPixelAtWorld(canvas, NOSE, {285, 151}).a, 0);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 170}), BLUE); // off the path

    // The same plain name in a Logic_11 covers nothing; a braced one finds the eraser's canvas.
    auto* plain = make<Logic_11>("Logic_11");
    plain->setData(&b);
    EXPECT_TRUE(plain->canvases.empty());
    ToolBean braced = bean("{nose}");
    auto* listed = make<Logic_11>("Logic_11");
    listed->setData(&braced);
    ASSERT_EQ(listed->canvases.size(), 1u);
    EXPECT_EQ(listed->canvases[0].get(), canvas);
    EXPECT_TRUE(listed->boneNames.empty());
}

TEST_F(PaintingLogicTest, APickedColourReachesTheRunningStrokeOnlyForTheRetargetingMembers) {
    // The scene picks colour 3 after the stroke's touch-down, as its tool-begin callback does.
    struct Case {
        const char* logic;
        engine::Color4B runningStroke;
    };
    for (const Case& c : {Case{"Logic_10", BLUE}, Case{"Logic_12", BLUE}, Case{"MyLogic_4", GREEN}}) {
        SCOPED_TRACE(c.logic);
        model->getBone("nose")->addDisplay("logic_solid.png", 0); // a fresh bone picture, no canvas
        model->getBone("nose")->changeDisplayWithIndex(0, true);
        auto* logic = make<Logic_MakeUp>(c.logic);
        ToolBean b = bean("nose", "lip");
        logic->setData(&b);
        auto* painter = dynamic_cast<Logic_10*>(logic);
        ASSERT_NE(painter, nullptr);
        EXPECT_EQ(painter->m_sDaubTargetPath, "makeup/lip/1.png");
        SmearBone* canvas = painter->m_pSmearBone;
        ASSERT_NE(canvas, nullptr);

        logic->touchDown({280, 150});
        logic->updateIndex(3);
        logic->touchMove({280, 150}, {290, 150});
        logic->touchEnd({290, 150});
        expectNear(canvasPixelAtWorld(canvas, NOSE, {284, 150}), c.runningStroke);

        logic->touchDown({310, 150}); // the next stroke has the new colour in every member
        logic->touchMove({310, 150}, {320, 150});
        logic->touchEnd({320, 150});
        expectNear(canvasPixelAtWorld(canvas, NOSE, {314, 150}), GREEN);
        expectNear(canvasPixelAtWorld(canvas, NOSE, {284, 150}), c.runningStroke); // paint stays
    }
}

TEST_F(PaintingLogicTest, TimedEraserDeepensAlongTheLastSegmentWhileHeldAndStopsAtRelease) {
    listen();
    auto* logic = make<Logic_2>("Logic_2");
    ToolBean b = bean("nose");
    logic->setData(&b);
    SmearBone* canvas = logic->m_pSmearBone;
    ASSERT_NE(canvas, nullptr);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 150}), BLUE); // the whole picture shows

    logic->touchDown({300, 150});
    EXPECT_EQ(events("logic_begin:nose"), 1);
    driver->advance(0.3f);
    EXPECT_EQ(canvasPixelAtWorld(canvas, NOSE, {300, 150}).a, 255); // no segment yet: nothing erased

    logic->touchMove({296, 150}, {304, 150});
    driver->advance(0.06f);
    const int once = canvasPixelAtWorld(canvas, NOSE, {300, 150}).a;
    EXPECT_LT(once, 255);
    driver->advance(0.5f);
    const int held = canvasPixelAtWorld(canvas, NOSE, {300, 150}).a;
    EXPECT_LT(held, once);
    EXPECT_EQ(canvasPixelAtWorld(canvas, NOSE, {300, 170}).a, 255); // off the segment

    logic->touchEnd({304, 150});
    EXPECT_EQ(events("logic_done:nose"), 1);
    driver->advance(0.5f);
    EXPECT_EQ(canvasPixelAtWorld(canvas, NOSE, {300, 150}).a, held);
}

TEST_F(PaintingLogicTest, RemoverTakesPaintOffOnlyOnceThePaintingLogicHasMadeTheCanvas) {
    listen();
    auto* remover = make<Logic_11_Remover>("Logic_11_Remover");
    ToolBean removerBean = bean("");
    remover->setData(&removerBean);
    remover->boneNames = {"nose"}; // as the scene fills it for the tool page
    remover->touchDown({300, 150});
    EXPECT_TRUE(remover->canvases.empty());
    EXPECT_EQ(events("logic_begin:"), 1); // the remover's empty boneName
    remover->touchEnd({300, 150});

    auto* painter = make<Logic_1>("Logic_1");
    ToolBean b = bean("nose");
    painter->setData(&b);
    painter->touchDown({280, 150});
    painter->touchMove({280, 150}, {320, 150});
    painter->touchEnd({320, 150});
    SmearBone* canvas = painter->m_pSmearBone;
    ASSERT_NE(canvas, nullptr);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {310, 150}), BLUE);

    remover->touchDown({300, 150});
    ASSERT_EQ(remover->canvases.size(), 1u);
    EXPECT_TRUE(remover->boneNames.empty());
    remover->touchMove({300, 150}, {320, 150});
    remover->touchEnd({320, 150});
    EXPECT_EQ(canvasPixelAtWorld(canvas, NOSE, {310, 150}).a, 0);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {285, 150}), BLUE); // left of the remover's stroke
    EXPECT_EQ(events("logic_done:"), 2);
}

TEST_F(PaintingLogicTest, AClearingStartedDuringAnEarlierOneStillFadesTheNextStrokeInFull) {
    auto* logic = make<Logic_9>("Logic_9"); // clears at every release
    ToolBean b = bean("nose");
    logic->setData(&b);
    logic->touchDown(NOSE); // makes the canvas
    SmearBone* canvas = logic->m_pSmearBone;
    ASSERT_NE(canvas, nullptr);
    auto stroke = [&] {
        logic->touchDown(NOSE);
        logic->touchMove({280, 150}, {320, 150});
        logic->touchEnd({320, 150});
    };
    stroke();
    driver->advance(0.1f);
    stroke(); // released while the first clearing still runs
    driver->advance(0.6f);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 150}), CLEAR);

    // Nothing of the earlier clearings is left over to cut the next one short.
    stroke();
    driver->advance(0.15f);
    EXPECT_LT(canvas->getSprite()->getOpacity(), 255);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 150}), BLUE);
    driver->advance(0.25f);
    expectNear(canvasPixelAtWorld(canvas, NOSE, {300, 150}), CLEAR);
    EXPECT_EQ(canvas->getSprite()->getOpacity(), 255);
    EXPECT_FALSE(canvas->isRunning());
}

TEST_F(PaintingLogicTest, TimedEraserStopsWhenASecondFingerCancelsItsUse) {
    const std::string picture = pictureFolder() + "logic_solid.png";
    Tool* tool = Tool::create(picture, picture, picture);
    ASSERT_NE(tool, nullptr);
    tool->setPosition({300, 820});
    tool->setDragPoint({0.5f, 0.5f}); // the response point is under the finger
    tool->setDefaultState(manager->addDefaultEffect("none"));
    tool->setBeforeState(manager->addBeforeEffect("none"));
    tool->setUsingState(manager->addUsingEffect("none"));
    tool->setAfterState(manager->addAfterEffect("none"));
    tool->setClickState(manager->addClickEffect("none"));
    tool->setLogicCode(manager->addLogic("Logic_2"));
    tool->setLogicData(bean("nose"));
    content->addChild(tool, 60);
    manager->registerTool(tool);
    auto* logic = dynamic_cast<Logic_2*>(tool->getLogic());
    ASSERT_NE(logic, nullptr);
    SmearBone* canvas = logic->m_pSmearBone;
    ASSERT_NE(canvas, nullptr);

    driver->touchDown(0, {300, 820});
    for (float y = 800; y >= 150; y -= 20) {
        driver->touchMove(0, {300, y});
        frame();
    }
    driver->touchMove(0, {310, 150});
    driver->advance(0.3f); // held still: the last segment is erased deeper
    const int heldAlpha = canvasPixelAtWorld(canvas, NOSE, {305, 150}).a;
    EXPECT_LT(heldAlpha, 255);

    driver->tap({600, 900}, 1); // a second finger cancels the use
    const int cancelledAlpha = canvasPixelAtWorld(canvas, NOSE, {305, 150}).a;
    driver->advance(1.0f);
    EXPECT_EQ(canvasPixelAtWorld(canvas, NOSE, {305, 150}).a, cancelledAlpha);
    EXPECT_GT(cancelledAlpha, 0);
}
