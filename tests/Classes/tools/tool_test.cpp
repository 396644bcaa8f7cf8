/*
 * Exercises a single Tool: its creation, config data, hit testing, coverage counting, use picture
 * points and the data it hands to its logic. Tests that need a tool in the scene place it with
 * addTool at (320, 480), so the expected world coordinates follow from the picture sizes. hits()
 * sends a touch-down straight to the tool's own hit test, without a dispatcher. Several tests
 * change one condition at a time and undo it before the next, so the order of their steps matters.
 */
#include "Component/runtimeLibs/tool_core/OperateLogic.h"
#include "engine/input/touch.h"
#include "engine/scene/sprite.h"
#include "tool_fixture.h"

using namespace tools_test;
using engine::Rect;
using engine::Vec2;

namespace {

class ToolTest : public ToolFixture {
protected:
    /// A touch-down at p, answered by the tool's own hit test.
    bool hits(Tool* tool, Vec2 p) {
        // The reference keeps the touch alive for the length of the call and frees it when the
        // helper returns.
        engine::RefPtr<engine::Touch> touch = engine::adopt(new engine::Touch());
        touch->setTouchInfo(0, p);
        return tool->toolTouchBegin(touch.get(), nullptr);
    }
};

TEST_F(ToolTest, CreationSetsUpThreePicturesAroundTheCentre) {
    Tool* tool = Tool::create(picture(100, 80), "", "");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getContentSize(), engine::Size(100, 80));
    EXPECT_EQ(tool->getSelectSprite()->getTexture(), nullptr);
    EXPECT_EQ(tool->getUseSprite()->getTexture(), nullptr);
    EXPECT_FALSE(tool->getSelectSprite()->isVisible());
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
    // The centre of the 100 x 80 normal picture, which also gives the tool its content size.
    EXPECT_EQ(tool->getUseSprite()->getPosition(), Vec2(50, 40));
    EXPECT_EQ(tool->getResponsePoint(), Vec2(0.5f, 0.5f));
    // An empty tag does not stay empty: the tool answers "tag" instead.
    tool->setToolTag("");
    EXPECT_EQ(tool->getToolTag(), "tag");

    driver->clearLog();
    // The select and use pictures are given here, so the missing normal picture alone makes
    // creation fail.
    EXPECT_EQ(Tool::create("", picture(60, 40), picture(40, 30)), nullptr);
    EXPECT_TRUE(logged("normal image shold not be nullptr!"));
}

TEST_F(ToolTest, ConfigDataAnswersEmptyForUnknownColumns) {
    Tool* tool = Tool::create(picture(100, 80), "", "");
    EXPECT_EQ(tool->getConfigData("sort"), "");
    EXPECT_FALSE(tool->isContainConfigData("sort"));
    tool->insertConfigData("sort", "a");
    // A second insert under the same key replaces the first value.
    tool->insertConfigData("sort", "b");
    EXPECT_EQ(tool->getConfigData("sort"), "b");
}

TEST_F(ToolTest, HitTestFollowsTheBandsAndVisibility) {
    Tool* tool = addTool(Vec2(320, 480));    // normal picture covers (270..370, 440..520)
    // The 100 x 80 picture is centred on (320, 480), so its lower left corner is (320 - 50, 480 -
    // 40) = (270, 440).
    EXPECT_TRUE(hits(tool, Vec2(270, 440))); // edges count
    EXPECT_FALSE(hits(tool, Vec2(265, 480)));
    EXPECT_EQ(tool->getCurrentTouch(), nullptr);

    // Both parts lie outside the normal picture, which spans x 0 to 100 in tool space, so a hit at
    // -40 or 160 can only come from the part itself. They differ in z order, which decides whether
    // the hit test looks at them.
    auto* lowPart = engine::Sprite::create(picture(20, 20));
    lowPart->setPosition(-40, 0); // left of the normal picture, in tool space
    lowPart->setLocalZOrder(0);
    tool->addSlefChild(lowPart, true);
    auto* bandEdgePart = engine::Sprite::create(picture(20, 20));
    bandEdgePart->setPosition(160, 0);
    bandEdgePart->setLocalZOrder(10);
    tool->addSlefChild(bandEdgePart, true);
    EXPECT_TRUE(hits(tool, tool->convertToWorldSpace(Vec2(-40, 0))));
    EXPECT_FALSE(hits(tool, tool->convertToWorldSpace(Vec2(160, 0)))); // z 10 lies in no band

    tool->setActionLock(true);
    EXPECT_FALSE(hits(tool, Vec2(320, 480)));
    // The lock is lifted first, so that the next miss is due to the hidden parent alone.
    tool->setActionLock(false);
    content->setVisible(false); // a hidden tray page hides its tools
    EXPECT_FALSE(hits(tool, Vec2(320, 480)));
    content->setVisible(true);
}

TEST_F(ToolTest, TheActiveToolsUsePictureIsNoTarget) {
    Tool* tool = addTool(Vec2(320, 480));
    // With the normal picture hidden, only the use picture can answer at this point. The same
    // point hits before enterActive and misses after it.
    tool->getNormalSprite()->setVisible(false);
    tool->getUseSprite()->setVisible(true);
    Vec2 onUse = tool->getUseSprite()->convertToWorldSpace(Vec2(5, 5));
    EXPECT_TRUE(hits(tool, onUse));
    manager->enterActive(tool);
    EXPECT_FALSE(hits(tool, onUse));
}

TEST_F(ToolTest, CoverageCountsTheCellsOfOneStroke) {
    Tool* tool = addTool(Vec2(320, 480));
    std::vector<float> progress;
    tool->setPrecentEnable(true);
    tool->setPrecentRect(Rect(0, 0, 100, 100));
    tool->setPrecentDelegate([&](Tool*, float p) { progress.push_back(p); });
    tool->getUseSprite()->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Moves the use picture to a world point and reports one move, as a drag would.
    auto at = [&](Vec2 world) {
        tool->getUseSprite()->setPosition(tool->convertToNodeSpace(world));
        tool->precentMove();
    };
    // The 100 x 100 rectangle has 100 cells, ten to a row. i = 36 lands on (65, 35), which is
    // column 6 of row 3, so 37 different cells are visited and the last report is 37 / 100.
    for (int i = 0; i < 37; ++i)
        at(Vec2(5 + 10 * (i % 10), 5 + 10 * (i / 10)));
    at(Vec2(5, 5)); // visited already
    EXPECT_EQ(progress.size(), 37u);
    EXPECT_FLOAT_EQ(progress.back(), 0.37f);

    // A point on the right edge is the last column of its row, not the next row's first cell.
    at(Vec2(100, 95));
    // Column 100 / 10 = 10 would give index 9 * 10 + 10 = 100, one past the last cell; kept to
    // column 9 it gives 99. The corner (100, 100) falls in that same cell, so the count rises from
    // 37 to 38 only.
    EXPECT_TRUE(tool->isPrecentCellVisited(99));
    at(Vec2(100, 100));
    EXPECT_EQ(tool->getPrecentCount(), 38);

    // Ending the stroke forgets the visited cells, so (5, 5) counts as new again and reports 1 /
    // 100.
    tool->precentEnd();
    progress.clear();
    at(Vec2(5, 5));
    EXPECT_EQ(progress, std::vector<float>{0.01f});

    tool->setPrecentRect(Rect(10, 10, 0, 0)); // an empty rectangle has no cells
    at(Vec2(10, 10));
    EXPECT_EQ(tool->getPrecentCount(), 1); // count kept, nothing added
}

TEST_F(ToolTest, ResponseAndActionPointsAreFractionsOfTheUsePicture) {
    Tool* tool = addTool(Vec2(320, 480)); // use picture 40 x 30, anchor (0, 0) at the tool's centre
    tool->setResponsePoint(Vec2(0.5f, 1));
    tool->setActionPoint(Vec2(1, 0));
    // The tool's centre plus the fraction of the picture: 320 + 0.5 * 40 = 340 and 480 + 1 * 30 =
    // 510. The action point gives 320 + 40 = 360 and 480 + 0.
    EXPECT_EQ(tool->getReponsePos(), Vec2(340, 510));
    EXPECT_EQ(tool->getActionPos(), Vec2(360, 480));
    tool->setDragPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(tool->getUseSprite()->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(ToolTest, SetLogicDataHandsTheToolsOwnCopyToItsLogic) {
    Tool* tool = addTool(Vec2(320, 480));
    ToolBean bean;
    bean.boneName = "eye";
    // The logic must point at the tool's bean and not at this local one, which is gone when the
    // test returns.
    tool->setLogicData(bean);
    ASSERT_NE(tool->getLogic(), nullptr);
    EXPECT_EQ(tool->getLogic()->getData(), tool->getToolBean());
    EXPECT_EQ(tool->getLogic()->getData()->boneName, "eye");
    EXPECT_EQ(tool->getLogic()->getTool(), tool);
}

} // namespace
