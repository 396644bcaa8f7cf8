/*
 * Brings up the decorating scene and turns page, place and cell numbers into touches on the
 * driver. SetUp prepares the engine and the game data, and startScene has to follow before any
 * other helper, since they use the scene pointer unchecked. The tap helpers let time pass after
 * the touch, so the next call finds the screen settled. A drag is split over pickUp,
 * moveResponseTo and release, which share the finger's last position.
 */
#include "diy_fixture.h"

#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "depends/component/data/GameData.h"
#include "engine/scene/scene.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "tests/Classes/common/launch_steps.h"
#include "tests/Classes/common/screenshots.h"
#include "tests/Classes/common/tool_tray.h"

#include <filesystem>

namespace chocolate_test {

using engine::Vec2;

void DiyFixture::SetUp() {
    ChocolateFixture::SetUp();
    driver->setDrawing(true);
    game_test::useLaunchDesignSize();
    game_test::loadItemTable();
    // GameData is a singleton, so coins earned in an earlier test would otherwise still be
    // counted.
    GameData::getInstance()->setModuleTotalCoin(0);
}

void DiyFixture::startScene() {
    engine::Scene* root = ChocolateDiyScene::createScene();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->getChildren().empty());
    // The root only wraps the screen, which is its first child. A second startScene in one test
    // points this at the new screen, so tools and stickers fetched before it must not be used
    // again.
    scene = dynamic_cast<ChocolateDiyScene*>(root->getChildren().front());
    ASSERT_NE(scene, nullptr);
    run(root);
    scene->onEnterTransitionDidFinish();
    driver->advance(1.0f);
}

// Tests count a page's tools by raising the place until this returns null.
Tool* DiyFixture::tool(int page, int place) const {
    return scene->getToolPages()->getTool(page, place);
}

Vec2 DiyFixture::toolCentre(Tool* t) const {
    return game_test::toolCentre(t);
}

Vec2 DiyFixture::buttonCentre(const std::string& name) const {
    return game_test::buttonCentre(scene->getButtonLayer(), name);
}

void DiyFixture::nextPage() {
    game_test::nextPage(*driver, scene->getButtonLayer());
}

void DiyFixture::tapTool(int page, int place) {
    Tool* t = tool(page, place);
    ASSERT_NE(t, nullptr) << "page " << page << " place " << place;
    driver->tap(toolCentre(t));
    driver->advance(0.8f);
}

void DiyFixture::tapCell(long index) {
    driver->tap(scene->getAdapter()->getItemWorldPos(index));
    driver->advance(0.3f);
}

void DiyFixture::pickUp(Tool* t, Vec2 to) {
    finger = game_test::pickUp(*driver, t, to);
}

// Needs a pickUp first. Each move starts where the last one left the finger, so calls can be
// chained into a long rub.
void DiyFixture::moveResponseTo(Tool* t, Vec2 target) {
    finger = game_test::moveResponseTo(*driver, t, finger, target);
}

void DiyFixture::release() {
    game_test::release(*driver, finger);
}

long DiyFixture::page() const {
    return scene->getToolPages()->getCurPageIndex();
}

Vec2 DiyFixture::chocolateCentre() const {
    return game_test::boneWorld(scene->getModel(), "chocolate_shape_2");
}

// The frame size in the name, as in fill_inside_shape_640x960, keeps runs at different sizes from
// overwriting each other's pictures.
void DiyFixture::shot(const std::string& name) {
    game_test::saveShot(*driver, "diy",
                        name + "_" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight));
}

} // namespace chocolate_test
