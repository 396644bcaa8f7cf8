// The decorating screen from its first page to the airport at the three frame sizes, by touch: a shape,
// a colour smeared on, a pattern and a sticker, a paper, a ribbon, the box closed by taps and by itself,
// the photo preview, the reward and the switch. The screenshots (diy/<step>_<size>.png under
// GAME_TEST_SHOTS) are looked at by eye; the test checks that every tool stands inside the frame, that the
// decorated chocolate shows in the box (its sticker is seen there), that the reward pays 5 to 10 coins,
// and that nothing the screen names is missing.
#include "diy_fixture.h"
#include "tests/Classes/common/launch_steps.h"
#include "tests/Classes/common/tool_tray.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/KestroLibrary/spine/SpineUtils.h"
#include "depends/component/data/TBXManager.h"
#include "engine/render/texture.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bone.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/chocolate/NailDecoSprite.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace chocolate_test {
namespace {

using engine::Vec2;

class DiyWalkthrough : public DiyFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    DiyWalkthrough() { std::tie(frameWidth, frameHeight) = GetParam(); }

    void expectToolsOnScreen(int p) {
        for (int i = 1; Tool* t = tool(p, i); ++i)
            game_test::expectToolOnScreen(t, p, i);
    }
    Vec2 boneCentre(const char* name) const {
        engine::SkeletonAnimation* box = scene->getBox();
        engine::SkeletonBone* bone = box->findBone(name);
        return bone ? box->convertToWorldSpace(Vec2(bone->getWorldX(), bone->getWorldY())) : Vec2();
    }
    /// Some pixel within `radius` design units of the point has nearly that colour.
    bool showsNear(Vec2 point, engine::Color4B colour, float radius) {
        driver->capture();
        for (float y = -radius; y <= radius; y += 4)
            for (float x = -radius; x <= radius; x += 4) {
                const engine::Color4B c = driver->pixelAtDesign(point + Vec2(x, y));
                if (std::max(
                        {std::abs(c.r - colour.r), std::abs(c.g - colour.g), std::abs(c.b - colour.b)}) <= 24)
                    return true;
            }
        return false;
    }
    bool airportRunning() const {
        return testing_support::firstChildOfType<AirPortScene>(running()) != nullptr;
    }
};

TEST_P(DiyWalkthrough, FromTheFirstShapeToTheAirport) {
    startScene();
    ASSERT_EQ(scene->getToolPages()->getPageCount(), ChocolateDiyScene::PAGE_COUNT);
    shot("p1_start");
    expectToolsOnScreen(1);
    tapTool(1, 1);
    tapCell(2);
    shot("p1_shape2");

    nextPage();
    expectToolsOnScreen(2);
    tapTool(2, 1);
    tapCell(3);
    Tool* bag = tool(2, 1);
    const Vec2 centre = chocolateCentre();
    pickUp(bag, centre);
    for (int k = 0; k < 25; ++k)
        moveResponseTo(bag, centre + Vec2(float(k % 5) * 40 - 80, float(k / 5) * 40 - 80));
    release();
    shot("p2_filled");

    nextPage();
    expectToolsOnScreen(3);
    tapTool(3, 1);
    tapCell(1);
    tapTool(3, 2);
    tapCell(2);
    driver->advance(2.0f);
    shot("p3_decorated");
    // The sticker's colour, to be found again on the chocolate in the box.
    NailDecoSprite* sticker = nullptr;
    for (engine::Node* child : scene->getStickerClip()->getChildren())
        sticker = sticker ? sticker : dynamic_cast<NailDecoSprite*>(child);
    ASSERT_NE(sticker, nullptr);
    driver->capture();
    const engine::Color4B stickerColour = driver->pixelAtDesign(centreOf(sticker));

    nextPage();
    expectToolsOnScreen(4);
    tapTool(4, 1);
    EXPECT_TRUE(scene->isBoxShown());
    EXPECT_FALSE(scene->getModel()->isVisible());
    engine::Texture2D* picture = SpineUtils::getRegisteredTexture("LD/3");
    ASSERT_NE(picture, nullptr) << "the chocolate's picture went into the box";
    EXPECT_GT(picture->getPixelsWide(), 0);
    tapCell(2);
    driver->advance(1.5f);
    shot("p4_box_paper3");
    EXPECT_TRUE(showsNear(boneCentre("LD/3"), stickerColour, 40)) << "the sticker is on the boxed chocolate";

    nextPage();
    expectToolsOnScreen(5);
    tapTool(5, 1);
    tapCell(3);
    shot("p5_ribbon3");
    const engine::Rect bounds = scene->getBox()->getBoundingBox();
    const Vec2 box =
        scene->getBox()->getParent()->convertToWorldSpace(Vec2(bounds.getMidX(), bounds.getMidY()));
    driver->tap(box);
    driver->advance(1.2f);
    EXPECT_EQ(scene->getCloseStep(), 2);
    shot("p5_one_tap");

    nextPage(); // closes the rest by itself: "4", "5", "6"
    driver->advance(4.0f);
    shot("p6_closed");
    ASSERT_NE(buttonCentre("btn_done"), Vec2(0, 0));
    const int coins = TBXManager::getInstance()->getTotalCoin();
    driver->tap(buttonCentre("btn_done")); // the photo preview
    driver->advance(1.5f);
    shot("p6_preview");
    nextPage(); // the reward pop-up
    driver->advance(1.5f);
    shot("p6_reward");
    engine::Node* get = find("btn_get");
    ASSERT_NE(get, nullptr);
    driver->tap(centreOf(get));
    driver->advance(3.0f);
    const int paid = TBXManager::getInstance()->getTotalCoin() - coins;
    EXPECT_GE(paid, 5);
    EXPECT_LE(paid, 10 + 2 + 3); // the reward, the tapped coins of "done" and a first pick still flying
    driver->advance(3.0f);
    EXPECT_TRUE(airportRunning());
    expectNoMissingAssets();
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, DiyWalkthrough, game_test::phoneFrameSizes());

} // namespace
} // namespace chocolate_test
