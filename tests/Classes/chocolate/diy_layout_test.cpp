// The decorating screen's layout at the three frame sizes: while the item panel is open, it covers
// neither the chocolate nor the open gift box, and the box stands in the middle again once it closes.
#include "diy_fixture.h"
#include "tests/Classes/common/launch_steps.h"

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_animation.h"
#include "scenes/chocolate/ChocolateDiyScene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace chocolate_test {
namespace {

using engine::Vec2;

/// A node's bounding box in world coordinates.
engine::Rect worldBounds(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    engine::Node* parent = node->getParent();
    if (!parent)
        return box;
    const Vec2 a = parent->convertToWorldSpace(box.origin);
    const Vec2 b = parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

class DiyLayout : public DiyFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    DiyLayout() { std::tie(frameWidth, frameHeight) = GetParam(); }

protected:
    void SetUp() override {
        DiyFixture::SetUp();
        startScene();
    }
    /// The open panel's left edge in world coordinates.
    float panelLeft() const { return worldBounds(scene->getRightTable()).getMinX(); }
    void expectClearOfPanel(engine::Node* node, const char* what) {
        ASSERT_TRUE(scene->getRightTable()->isVisible()) << "the panel is open";
        const engine::Rect bounds = worldBounds(node);
        EXPECT_LE(bounds.getMaxX(), panelLeft()) << what << " reaches under the panel";
        EXPECT_GE(bounds.getMinX(), engine::Director::getInstance()->getVisibleOrigin().x)
            << what << " leaves the screen";
    }
};

TEST_P(DiyLayout, TheOpenPanelCoversNeitherTheChocolateNorTheBox) {
    tapTool(1, 1);
    for (long shape = 1; shape <= 4; ++shape) {
        SCOPED_TRACE(shape);
        tapCell(shape);
        expectClearOfPanel(scene->getModel(), "the chocolate");
    }
    shot("layout_shape_panel");
    while (page() < ChocolateDiyScene::BOX_PAGE)
        nextPage();
    tapTool(ChocolateDiyScene::BOX_PAGE, 1); // the chocolate goes into the box, the papers show
    driver->advance(1.2f);
    expectClearOfPanel(scene->getBox(), "the open box");
    shot("layout_box_panel");

    nextPage(); // the papers' panel closes: the box stands in the middle of the screen again
    driver->advance(0.5f);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Rect box = worldBounds(scene->getBox());
    EXPECT_NEAR(box.getMidX(), origin.x + visible.width / 2, 12.0f);
    tapTool(ChocolateDiyScene::CLOSE_PAGE, 1); // the ribbons' panel
    expectClearOfPanel(scene->getBox(), "the open box");
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, DiyLayout, game_test::phoneFrameSizes());

} // namespace
} // namespace chocolate_test
