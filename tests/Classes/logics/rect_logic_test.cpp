// Rectangle logics: wearing a bone picture away on every 42nd hit, fading it with the distance dragged
// inside its rectangle from 0 after each refresh, revealing once per refresh, naming bones exactly,
// reaching beyond the picture, and relaying every touch stage.
#include "logic_fixture.h"

#include "Component/effect/MyLogic/MyRectLogics.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/RectLogics.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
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

TEST_F(RectLogicTest, RevealingActsOncePerRefreshAndExactNamesAndGrownRectanglesChooseTheBones) {
    listen();
    auto* reveal = make<Logic_5>("Logic_5");
    ToolBean b = bean("nose");
    reveal->setData(&b);
    nosePicture()->setOpacity(0);
    for (int i = 0; i < 3; ++i) { // back and forth over the nose
        reveal->touchMove({280, 150}, {320, 150});
        reveal->touchMove({320, 150}, {280, 150});
    }
    EXPECT_EQ(nosePicture()->getOpacity(), 255);
    EXPECT_EQ(events("logic_done:nose"), 1);
    reveal->setData(&b); // a new refresh measures the rectangle again
    reveal->touchMove({280, 150}, {320, 150});
    EXPECT_EQ(events("logic_done:nose"), 2);

    // Listed names are bones by their whole name; a name that only is a part of bone names is none.
    auto* exact = make<MyLogic_3>("MyLogic_3");
    ToolBean listed = bean("{nose,eye}");
    exact->setData(&listed);
    EXPECT_EQ(exact->rectMap.size(), 1u);
    exact->touchMove({100, 400}, {101, 400}); // eye_l: not listed
    exact->touchMove({300, 150}, {301, 150});
    exact->touchMove({300, 150}, {301, 150}); // reported on every such move
    EXPECT_EQ(events("logic_done:eye_l"), 0);
    EXPECT_EQ(events("logic_done:nose"), 4);
    ToolBean plain = bean("nose");
    auto* unbraced = make<MyLogic_3>("MyLogic_3");
    unbraced->setData(&plain);
    EXPECT_TRUE(unbraced->rectMap.empty());

    // Grown by 60 to the left, 20 to the right and 50 up and down: 55 left of the picture is a hit.
    auto* grown = make<MyLogic_e8>("MyLogic_e8");
    grown->setData(&b);
    EXPECT_EQ(grown->isInRect({268 - 55, 150}), "nose");
    EXPECT_EQ(grown->isInRect({332 + 19, 222}), "nose");
    EXPECT_EQ(grown->isInRect({268 - 61, 150}), "no_rect");
    EXPECT_EQ(grown->isInRect({300, 174 + 51}), "no_rect");
    for (int i = 0; i < 16; ++i)
        grown->touchMove({213, 150}, {214, 150});
    EXPECT_EQ(nosePicture()->getOpacity(), 255);
    grown->touchMove({213, 150}, {214, 150}); // the 17th hit
    EXPECT_EQ(nosePicture()->getOpacity(), 204);
}

TEST_F(RectLogicTest, RelayPostsOneEventPerTouchStage) {
    std::vector<std::string> seen;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name :
         {ToolEvents::LOGIC_BEGIN, ToolEvents::LOGIC_MOVE, ToolEvents::LOGIC_DONE, ToolEvents::LOGIC_CLICK}) {
        std::string event = name;
        listeners.emplace_back(
            dispatcher->addCustomEventListener(event, [&seen, event](engine::EventCustom* e) {
                seen.push_back(event + ":" + static_cast<LogicData*>(e->getUserData())->name);
            }));
    }
    auto* relay = make<Logic_7>("Logic_7");
    ToolBean b = bean("anything");
    relay->setData(&b);
    relay->touchDown({0, 0});
    relay->touchMove({0, 0}, {5, 0});
    relay->touchMove({5, 0}, {9, 0});
    relay->touchEnd({9, 0});
    relay->touchClick({9, 0});
    EXPECT_EQ(seen,
              (std::vector<std::string>{"logic_begin:anything", "logic_move:anything", "logic_move:anything",
                                        "logic_done:anything", "logic_click:anything"}));
}
