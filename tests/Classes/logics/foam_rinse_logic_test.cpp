// Foam lands only over opaque pixels of the bone picture (the picture's edges read as transparent), at
// the member's pace; rinsing takes crossed bubbles away on its timer, at most its number per tick.
#include "logic_fixture.h"

#include "Component/effect/MyLogic/MyRinseLogics.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/FoamLogics.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/RinseLogics.h"
#include "engine/scene/sprite.h"

using namespace logics_test;

class FoamRinseTest : public LogicFixture {
protected:
    Logic_3* foam(const std::string& name = "Logic_3") {
        auto* logic = make<Logic_3>(name);
        foamBean = bean("cheek", "logic_bubble.png");
        logic->setData(&foamBean);
        return logic;
    }
    /// A bubble of the test picture at a world point, as a foam logic drops it.
    engine::Sprite* bubbleAt(engine::Vec2 p) {
        engine::Sprite* bubble = engine::Sprite::create("logic_bubble.png");
        bubble->setPosition(p);
        content->addChild(bubble);
        return bubble;
    }
    ToolBean foamBean;
};

TEST_F(FoamRinseTest, PixelTestAnswersTheAlphaOfTheBonePictureAndTransparentAtItsEdges) {
    Logic_3* logic = foam();
    ASSERT_EQ(logic->pixelWidth, 64);
    ASSERT_EQ(logic->pixelHeight, 48);
    EXPECT_FLOAT_EQ(logic->boneRect.getMinX(), 68);
    EXPECT_FLOAT_EQ(logic->boneRect.getMinY(), 126);
    EXPECT_TRUE(logic->isInRect({70, 150}));
    EXPECT_TRUE(logic->isInRect({99.5f, 173.5f}));
    EXPECT_FALSE(logic->isInRect({101, 150})); // the transparent half
    EXPECT_FALSE(logic->isInRect({60, 150}));  // outside the picture
    // The lower and right edges fall one past the copy: read as transparent, never out of bounds.
    EXPECT_FALSE(logic->isInRect({80, 126}));
    EXPECT_TRUE(logic->isInRect({80, 126.5f}));
    auto* solid = make<Logic_3>("Logic_3");
    ToolBean nose = bean("nose", "logic_bubble.png");
    solid->setData(&nose);
    EXPECT_TRUE(solid->isInRect({331, 150}));
    EXPECT_FALSE(solid->isInRect({332, 150}));
}

TEST_F(FoamRinseTest, FoamLandsOnOpaquePixelsAtMostOncePer20MillisecondsAndReportsEachRelease) {
    listen();
    Logic_3* logic = foam();
    logic->touchDown({70, 150});
    logic->touchMove({120, 150}, {121, 150}); // transparent: nothing
    EXPECT_TRUE(logic->getLogicResults().empty());
    logic->touchMove({80, 150}, {81, 150});
    logic->touchMove({82, 150}, {83, 150}); // within 0.02 s of the first
    ASSERT_EQ(logic->getLogicResults().size(), 1u);
    engine::RefPtr<engine::Node> bubble = logic->getLogicResults()[0];
    EXPECT_EQ(bubble->getParent(), content);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(80, 150));
    frame(3);
    logic->touchMove({84, 150}, {85, 150});
    EXPECT_EQ(logic->getLogicResults().size(), 2u);
    logic->touchEnd({85, 150});
    EXPECT_EQ(events("logic_done:cheek"), 1);

    logic->clearResults();
    EXPECT_TRUE(logic->getLogicResults().empty());
    driver->advance(0.4f);
    EXPECT_EQ(bubble->getParent(), nullptr);
}

TEST_F(FoamRinseTest, UnthrottledMemberDropsOnEveryQualifyingMoveAndTheCappedOneStopsAt151) {
    auto* every = foam("Logic_5_ext");
    for (int i = 0; i < 5; ++i)
        every->touchMove({80, 150}, {81, 150});
    EXPECT_EQ(every->getLogicResults().size(), 5u);

    auto* capped = foam("Logic_1_ext");
    for (int i = 0; i < 160; ++i)
        capped->touchMove({80, 150}, {81, 150});
    EXPECT_EQ(capped->getLogicResults().size(), 151u);
}

TEST_F(FoamRinseTest, RinseTakesCrossedBubblesAwayTenPerTickInOrder) {
    // Logic_4 reaches along the 45-degree line through its point: through (200, 270) it passes (80, 150).
    std::vector<engine::RefPtr<engine::Node>> bubbles;
    for (int i = 0; i < 25; ++i)
        bubbles.emplace_back(bubbleAt({80, 150}));
    engine::RefPtr<engine::Node> off = bubbleAt({300, 150});
    bubbles.insert(bubbles.begin() + 5, off);

    auto* rinse = make<Logic_4>("Logic_4");
    rinse->addNode(bubbles);
    rinse->addNode(bubbles); // nothing twice
    ASSERT_EQ(rinse->getLogicResults().size(), 26u);
    rinse->touchDown({200, 270});
    frame();
    EXPECT_EQ(rinse->getLogicResults().size(), 26u); // the first check is one interval later
    driver->advance(0.3f);
    ASSERT_EQ(rinse->getLogicResults().size(), 16u);
    EXPECT_EQ(rinse->getLogicResults()[0].get(), off.get());
    EXPECT_EQ(rinse->getLogicResults()[1].get(), bubbles[11].get());
    driver->advance(0.3f);
    EXPECT_EQ(rinse->getLogicResults().size(), 6u);
    rinse->touchEnd({200, 270});
    driver->advance(1.0f);
    EXPECT_EQ(rinse->getLogicResults().size(), 6u); // no checks after release
    EXPECT_EQ(bubbles[0]->getParent(), nullptr);    // shrunk and removed
    EXPECT_EQ(off->getParent(), content);
}

TEST_F(FoamRinseTest, FoamFromAFoamLogicRinsesOffAndTheTakingRinseEmptiesTheHandedList) {
    Logic_3* logic = foam("Logic_5_ext");
    for (float x : {70.f, 75.f, 80.f})
        logic->touchMove({x, 150}, {x + 1, 150});
    ASSERT_EQ(logic->getLogicResults().size(), 3u);
    std::vector<engine::RefPtr<engine::Node>> handed = logic->getLogicResults();

    auto* rinse = make<MyLogic_2>("MyLogic_2");
    rinse->addNode(handed);
    EXPECT_TRUE(handed.empty());
    // Along the line through (200, 275): x = 75 gives y = 150.
    rinse->touchDown({200, 275});
    driver->advance(0.15f);
    rinse->touchMove({200, 275}, {200, 280});
    driver->advance(0.15f);
    rinse->touchEnd({200, 280});
    EXPECT_LT(rinse->getLogicResults().size(), 3u);
    driver->advance(0.3f);
    int left = 0;
    for (auto& bubble : logic->getLogicResults())
        left += bubble->getParent() ? 1 : 0;
    EXPECT_EQ(left, int(rinse->getLogicResults().size()));
}
