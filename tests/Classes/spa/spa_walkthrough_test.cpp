// Every page of the spa at the three frame sizes, before and after its tools are used: the screenshots
// (spa/<size>_p<page>_<before|after>.png under GAME_TEST_SHOTS) are looked at by eye, and the test checks
// that each page's tools stand inside the frame and above the bottom edge, and that nothing the spa names is
// missing from the asset pack.
#include "spa_fixture.h"

#include <string>
#include <tuple>

using engine::Vec2;

namespace spa_test {
namespace {

class SpaWalkthrough : public SpaFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    SpaWalkthrough() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

TEST_P(SpaWalkthrough, EveryPageShowsItsToolsAndTakesThem) {
    startScene();
    const std::string size = std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    for (int p = 1; p <= SpaScene::PAGE_COUNT; ++p) {
        ASSERT_EQ(page(), p);
        shot(size + "_p" + std::to_string(p) + "_before");
        ASSERT_NE(tool(p, 1), nullptr) << "page " << p;
        for (int i = 1; Tool* t = tool(p, i); ++i) {
            game_test::expectToolOnScreen(t, p, i);
            if (!scene->touchTool(t)) {
                driver->tap(toolCentre(t));
                driver->advance(0.5f);
                continue;
            }
            if (p == 8) { // an eye mask goes onto an eye
                pickUp(t, toolCentre(t) + Vec2(0, 150));
                moveResponseTo(t, boneWorld(i == 1 ? "eye_mask1_1" : "eye_mask1_2"));
                moveResponseTo(t, boneWorld(i == 1 ? "eye_mask1_1" : "eye_mask1_2") + Vec2(2, 2));
                release();
                continue;
            }
            useOnFace(t, 5, 5, 55);
        }
        shot(size + "_p" + std::to_string(p) + "_after");
        if (p < SpaScene::PAGE_COUNT)
            nextPage();
    }
    EXPECT_NE(buttonCentre("btn_done"), Vec2(0, 0)) << "the last page finishes";
    for (const std::string& line : driver->logLines()) {
        EXPECT_EQ(line.find("file not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("no sound file"), std::string::npos) << line;
        EXPECT_EQ(line.find("names no bone"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, SpaWalkthrough, game_test::phoneFrameSizes());

} // namespace
} // namespace spa_test
