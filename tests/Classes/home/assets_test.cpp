// Every picture, layout, sound and glyph that the home screen, the map and its pop-ups name is in the
// built asset pack: visiting each screen logs no missing file and no glyph the font lacks.
#include "home_fixture.h"

#include "engine/io/settings_store.h"
#include "engine/scene/scene.h"
#include "scenes/home/HomeScene.h"
#include "scenes/map/CallLayer.h"
#include "scenes/map/MapScene.h"
#include "scenes/map/MessageLayer.h"
#include "scenes/map/RatingGuideLayer.h"
#include "scenes/map/SettingLayer.h"

namespace home_test {
namespace {

class AssetsTest : public HomeFixture {
protected:
    std::vector<std::string> problems() const {
        std::vector<std::string> found;
        for (const std::string& line : driver->logLines())
            for (const char* sign : {"not found", "missing asset", "cannot load glyph", "cannot be loaded"})
                if (line.find(sign) != std::string::npos)
                    found.push_back(line);
        return found;
    }
};

TEST_F(AssetsTest, TheScreensFindEveryAssetAndGlyph) {
    driver->setDrawing(true);
    run(HomeScene::createScene());
    driver->advance(1.0f);

    engine::Scene* scene = MapScene::createScene();
    run(scene);
    driver->advance(1.0f);
    tapNode(find("girl_17"));
    tapNode(find("btn_sex"));
    driver->advance(1.0f);

    engine::Node* top = find("");
    CallLayer* call = CallLayer::showCallLayer(top);
    ASSERT_NE(call, nullptr);
    driver->advance(0.6f);
    tapNode(find("btn_answer"));
    driver->advance(2.2f);
    call->girlAside();
    driver->advance(0.5f);
    MessageLayer::showMessageLayer(top);
    SettingLayer::showInNode(top, nullptr);
    if (RatingGuideLayer* prompt = RatingGuideLayer::create(top, 0)) {
        top->addChild(prompt, 100);
        prompt->showRatingGuideLayer();
    }
    driver->advance(1.0f);
    const std::vector<std::string> found = problems();
    EXPECT_TRUE(found.empty()) << found.size()
                               << " problems, the first: " << (found.empty() ? "" : found.front());
}

} // namespace
} // namespace home_test
