// Every page of the make-up table at the three frame sizes, before and after its first tool is used:
// the screenshots (makeup/<size>_p<page>_<before|after>.png under GAME_TEST_SHOTS) are looked at by eye, and
// the test checks that each page's tools stand inside the frame and above the bottom edge, and that no
// picture or sound the scene names is missing from the asset pack.
#include "makeup_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "engine/scene/director.h"

#include <string>
#include <tuple>

using engine::Vec2;

namespace makeup_test {
namespace {

class MakeUpWalkthrough : public MakeUpFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    MakeUpWalkthrough() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

TEST_P(MakeUpWalkthrough, EveryPageShowsItsToolsAndTakesItsFirstTool) {
    startScene();
    const std::string size = std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const Vec2 face(origin.x + visible.width / 2, 640);
    for (int p = 1; p <= MakeUpScene::PAGE_COUNT; ++p) {
        ASSERT_EQ(page(), p);
        shot(size + "_p" + std::to_string(p) + "_before");
        for (int i = 1; Tool* tool = scene->getToolPages()->getTool(p, i); ++i)
            game_test::expectToolOnScreen(tool, p, i);
        Tool* first = scene->getToolPages()->getTool(p, 1);
        ASSERT_NE(first, nullptr) << "page " << p;
        if (scene->touchTool(first)) {
            pickUp(first, face);
            for (int k = 0; k < 16; ++k)
                moveResponseTo(first, face + Vec2(float(k % 4) * 30 - 45, float(k / 4) * 30 - 45));
            release();
        } else {
            driver->tap(toolCentre(first));
            driver->advance(0.5f);
        }
        shot(size + "_p" + std::to_string(p) + "_after");
        if (p < MakeUpScene::PAGE_COUNT)
            nextPage();
    }
    for (const std::string& line : driver->logLines()) {
        EXPECT_EQ(line.find("file not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("no sound file"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, MakeUpWalkthrough, game_test::phoneFrameSizes());

} // namespace
} // namespace makeup_test
