// The drag sprite by touch: a miss flies home at 1920 units a second and gets its z-order back, also when
// it is grabbed again on its way home; a drop that overlaps the target is handed over and stays raised;
// moves are reported only while the sprite overlaps its target.
#include "chocolate_fixture.h"

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "scenes/chocolate/DragSprite.h"

#include <climits>

namespace chocolate_test {
namespace {

using engine::Vec2;

class DragSpriteTest : public ChocolateFixture {
protected:
    void SetUp() override {
        ChocolateFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        // The kitchen stand-in: anything the ingredient must stay in front of.
        backdrop = engine::Node::create();
        layer->addChild(backdrop, 10);
        sprite = DragSprite::create("content/chocolate_make/2.png");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(HOME);
        layer->addChild(sprite, 20);
        sprite->setResponseRect(engine::Rect(300, 200, 100, 100));
        run(scene);
    }

    static constexpr Vec2 HOME{320, 700};
    engine::Layer* layer = nullptr;
    engine::Node* backdrop = nullptr;
    DragSprite* sprite = nullptr;
};

TEST_F(DragSpriteTest, AMissFliesHomeAndGetsItsZOrderBack) {
    driver->drag(HOME, Vec2(120, 500), 8);
    EXPECT_EQ(sprite->getLocalZOrder(), INT_MAX) << "raised while it flies";
    // 283 units away: the flight takes about 0.15 s.
    driver->advance(0.2f);
    EXPECT_NEAR(sprite->getPosition().x, HOME.x, 0.01f);
    EXPECT_NEAR(sprite->getPosition().y, HOME.y, 0.01f);
    EXPECT_EQ(sprite->getLocalZOrder(), 20);
}

TEST_F(DragSpriteTest, AGrabOnTheFlightHomeKeepsTheZOrder) {
    driver->drag(HOME, Vec2(120, 100), 8);
    driver->advance(0.1f); // about a third of the way home
    const Vec2 midway = centreOf(sprite);
    ASSERT_GT(midway.distance(HOME), 50.0f);
    driver->drag(midway, Vec2(600, 900), 8);
    driver->advance(1.0f);
    EXPECT_NEAR(sprite->getPosition().x, HOME.x, 0.01f);
    EXPECT_NEAR(sprite->getPosition().y, HOME.y, 0.01f);
    EXPECT_EQ(sprite->getLocalZOrder(), 20) << "still in front of the kitchen";
    // And once home it is still the child's to drag.
    driver->drag(HOME, Vec2(400, 600), 4);
    EXPECT_EQ(sprite->getLocalZOrder(), INT_MAX);
}

TEST_F(DragSpriteTest, AnOverlappingDropIsHandedOverAndMovesAreReportedOnlyOverTheTarget) {
    int responses = 0;
    std::vector<Vec2> moves;
    sprite->setResponseCallback([&](engine::Ref* sender) {
        EXPECT_EQ(sender, sprite);
        ++responses;
    });
    sprite->setMoveCallback([&](engine::Ref*, Vec2 at) { moves.push_back(at); });
    driver->touchDown(0, HOME);
    driver->touchMove(0, Vec2(320, 600)); // the picture still lies above the target
    EXPECT_TRUE(moves.empty());
    // Only a corner of the picture touches the target: that counts.
    driver->touchMove(0, Vec2(220, 355));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], Vec2(220, 355));
    driver->touchUp(0, Vec2(220, 355));
    driver->advance(0.5f);
    EXPECT_EQ(responses, 1);
    EXPECT_EQ(sprite->getPosition(), Vec2(220, 355)) << "a drop on target stays where it fell";
    EXPECT_EQ(sprite->getLocalZOrder(), INT_MAX);
}

TEST_F(DragSpriteTest, TheHandHintComesEveryFiveSecondsAtHomeAndNotWhileHeld) {
    driver->advance(5.1f);
    ASSERT_NE(sprite->getHintNode(), nullptr);
    EXPECT_EQ(sprite->getHintNode()->getParent(), sprite);
    driver->advance(1.0f);
    EXPECT_EQ(sprite->getHintNode(), nullptr) << "the hand removes itself after its animation";
    driver->touchDown(0, HOME);
    driver->advance(6.0f);
    EXPECT_EQ(sprite->getHintNode(), nullptr);
    driver->touchUp(0, HOME);
}

} // namespace
} // namespace chocolate_test
