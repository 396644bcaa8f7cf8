#include "diy_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "GameFramework/GameResolution.h"
#include "depends/component/data/GameData.h"
#include "depends/component/data/TBXManager.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/common/UIButtonLayer.h"

#include <algorithm>
#include <filesystem>

namespace chocolate_test {

using engine::Vec2;

void DiyFixture::SetUp() {
    ChocolateFixture::SetUp();
    driver->setDrawing(true);
    // The launch's resolution step: a design size of the frame's shape, at least 640 x 960.
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const float scale = std::min(frame.width / 640, frame.height / 960);
    gameFramework::SCREEN_SIZE = engine::Size(frame.width / scale, frame.height / scale);
    director->setDesignResolutionSize(gameFramework::SCREEN_SIZE.width, gameFramework::SCREEN_SIZE.height,
                                      engine::ResolutionPolicy::NO_BORDER);
    TBXManager::getInstance()->initConfig("configs/Kestro0047_TBX.csv");
    GameData::getInstance()->setModuleTotalCoin(0);
}

void DiyFixture::startScene() {
    engine::Scene* root = ChocolateDiyScene::createScene();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->getChildren().empty());
    scene = dynamic_cast<ChocolateDiyScene*>(root->getChildren().front());
    ASSERT_NE(scene, nullptr);
    run(root);
    scene->onEnterTransitionDidFinish();
    driver->advance(1.0f);
}

Tool* DiyFixture::tool(int page, int place) const {
    return scene->getToolPages()->getTool(page, place);
}

Vec2 DiyFixture::toolCentre(Tool* t) const {
    engine::Sprite* normal = t->getNormalSprite();
    const engine::Size size = normal->getContentSize();
    return normal->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Vec2 DiyFixture::buttonCentre(const std::string& name) const {
    engine::Node* button = scene->getButtonLayer()->getRootNode()->findByName(name);
    if (!button)
        return Vec2(0, 0);
    const engine::Size size = button->getContentSize();
    return button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void DiyFixture::nextPage() {
    const Vec2 at = buttonCentre("btn_next");
    ASSERT_NE(at, Vec2(0, 0)) << "no next button";
    driver->tap(at);
    driver->advance(0.8f);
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
    finger = toolCentre(t);
    driver->touchDown(0, finger);
    driver->step();
    for (int i = 1; i <= 10; ++i) {
        driver->touchMove(0, finger + (to - finger) * (i / 10.0f));
        driver->step();
    }
    finger = to;
    driver->advance(0.5f); // the use picture glides under the finger
}

void DiyFixture::moveResponseTo(Tool* t, Vec2 target) {
    const Vec2 offset = t->getReponsePos() - finger;
    finger = target - offset;
    driver->touchMove(0, finger);
    driver->step();
}

void DiyFixture::release() {
    driver->touchUp(0, finger);
    driver->advance(0.6f);
}

long DiyFixture::page() const {
    return scene->getToolPages()->getCurPageIndex();
}

Vec2 DiyFixture::chocolateCentre() const {
    engine::Armature* model = scene->getModel();
    return model->convertToWorldSpace(model->getBone("chocolate_shape_2")->getPositionInArmature());
}

void DiyFixture::shot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "diy";
    std::filesystem::create_directories(dir);
    driver->saveScreenshot(
        (dir / (name + "_" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight) + ".png"))
            .string());
}

} // namespace chocolate_test
