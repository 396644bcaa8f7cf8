// Rectangle logics: wearing a bone picture away on every 42nd hit, and fading it with the distance
// dragged inside its rectangle from 0 after each refresh.
#include "logic_fixture.h"

#include "Component/runtimeLibs/tool_effect/OperateLogic/RectLogics.h"
#include "engine/skeleton/bone.h"

using namespace logics_test;

class RectLogicTest : public LogicFixture {
protected:
    engine::Node* nosePicture() const { return model->getBone("nose")->getDisplayRenderNode(); }
};

TEST_F(RectLogicTest, WearLowersThePictureBy51OnEvery42ndHitUntilItIsGone) {
    listen();
    auto* logic = make<Logic_8>("Logic_8");
    ToolBean b = bean("nose");
    logic->setData(&b);
    ASSERT_EQ(logic->rectMap.size(), 1u);
    EXPECT_EQ(logic->isInRect({268, 126}), "nose"); // edges count
    EXPECT_EQ(logic->isInRect({200, 150}), "no_rect");

    for (int i = 0; i < 41; ++i)
        logic->touchMove({300, 150}, {301, 150});
    EXPECT_EQ(nosePicture()->getOpacity(), 255);
    logic->touchMove({300, 150}, {301, 150});
    EXPECT_EQ(nosePicture()->getOpacity(), 204);
    EXPECT_EQ(events("logic_done:nose"), 1);
    for (int i = 0; i < 42 * 6; ++i)
        logic->touchMove({300, 150}, {301, 150});
    EXPECT_EQ(nosePicture()->getOpacity(), 0);
    EXPECT_EQ(events("logic_done:nose"), 5);
}

TEST_F(RectLogicTest, DistanceFadesThePictureFromZeroAfterEachRefresh) {
    listen();
    auto* logic = make<Logic_CalcDistance>("Logic_CalcDistance");
    EXPECT_EQ(logic->movedDistance, 0);
    ToolBean b = bean("nose");
    logic->setData(&b);
    EXPECT_EQ(logic->getMonitorDistance(), 5000);
    for (int i = 0; i < 25; ++i)
        logic->touchMove({270, 150}, {370, 150});
    EXPECT_EQ(logic->movedDistance, 2500);
    EXPECT_EQ(nosePicture()->getOpacity(), 127);
    EXPECT_EQ(events("logic_move:nose"), 25);
    logic->touchMove({200, 150}, {300, 150}); // starts outside: not counted
    EXPECT_EQ(logic->movedDistance, 2500);
    for (int i = 0; i < 25; ++i)
        logic->touchMove({270, 150}, {370, 150});
    EXPECT_TRUE(logic->isLogicDone());
    EXPECT_EQ(nosePicture()->getOpacity(), 0);
    EXPECT_EQ(events("logic_move:nose"), 49);

    logic->setData(&b);
    EXPECT_EQ(logic->movedDistance, 0);
    EXPECT_FALSE(logic->isLogicDone());
}
