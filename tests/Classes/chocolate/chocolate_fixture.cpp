#include "chocolate_fixture.h"

#include "GameFramework/GameResolution.h"
#include "engine/core/clock.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/chocolate/NailDecoSprite.h"
#include "tests/Classes/common/launch_steps.h"

namespace chocolate_test {

namespace {
/// What the engine and the game write when a file they were asked for is missing or unreadable.
constexpr const char* MISSING_SIGNS[] = {
    "not found",     // images, atlases, armatures, skeletons, fonts, particle textures, slots, skins
    "no such file",  // property lists
    "missing asset", // a layout naming a picture, sound or font that the pack lacks
    "no sound file", // effects and music
    "no file ",      // whole-file reads
    "cannot load",   // sprites of the game's own classes, glyphs
    "cannot decode", // sounds
    "cannot open",   // file reads
    "cannot be loaded", "no frame named",
};
} // namespace

void ChocolateFixture::SetUp() {
    driver = std::make_unique<testing_support::EngineDriver>(frameWidth, frameHeight);
    ASSERT_TRUE(driver->glReady());
    folder = game_test::makePrivateFolder("chocolate");
    ASSERT_NO_FATAL_FAILURE(game_test::useAssetPack(folder));
    engine::Clock::useVirtualClock(1'800'000'000'000);
    game_test::useLaunchDesignSize();
    NailDecoSprite::isHasDecoSelect = false;
    run(engine::Scene::create());
}

void ChocolateFixture::TearDown() {
    driver.reset();
    engine::SettingsStore::getInstance().flush();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void ChocolateFixture::run(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    driver->show(scene);
}

engine::Scene* ChocolateFixture::running() const {
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* ChocolateFixture::find(const std::string& name) const {
    return testing_support::findInRunningScene(name);
}

void ChocolateFixture::expectNoMissingAssets() const {
    for (const std::string& line : driver->logLines())
        for (const char* sign : MISSING_SIGNS)
            EXPECT_EQ(line.find(sign), std::string::npos) << line;
}

} // namespace chocolate_test
