// The pack's table of the pictures each screen uses on a first visit (which the loading layer loads while
// it shows, before the screen is built) holds every picture that building and entering the screen asks
// for, and only
// pictures that the pack has. When a screen changes, the test writes the table it should be to the file
// named by GAME_SCENE_PICTURES_OUT (the source is assets/configs/ScenePictures.csv).
#include "Component/controller/SceneEnter.h"
#include "depends/component/data/CSVParse.h"
#include "depends/component/data/TBXManager.h"
#include "engine/io/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/Classes/common/launch_steps.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace engine;

namespace pack_test {
namespace {

using PictureLists = std::map<int, std::set<std::string>>;

class ScenePicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<testing_support::EngineDriver>(640, 960);
        ASSERT_TRUE(driver->glReady());
        folder = game_test::makePrivateFolder("scene-pictures");
        ASSERT_NO_FATAL_FAILURE(game_test::useAssetPack(folder));
        game_test::useLaunchDesignSize();
        TBXManager::getInstance()->clearDatas();
        game_test::loadItemTable();
        game_test::startFreshRun();
    }
    void TearDown() override { game_test::endDressedScreenTest(driver, folder); }

    /// A cache key (a full path) as a path in the pack.
    static std::string inPack(const std::string& key) {
        const std::string& root = FileUtils::getInstance().getDefaultResourceRootPath();
        return key.rfind(root, 0) == 0 ? key.substr(root.size()) : key;
    }

    /// What building and entering each screen asks the texture cache for, screen after screen as a
    /// player first comes to them (entering shows what a first visit shows first: the map's questions).
    PictureLists builtLists() {
        PictureLists lists;
        TextureCache& textures = TextureCache::getInstance();
        Director* director = Director::getInstance();
        for (int type = SceneEnter::kHomeScene; type <= SceneEnter::kChocolateMakeScene; ++type) {
            textures.startRecording();
            RefPtr<Scene> scene = SceneEnter::createSceneByType(SceneEnter::SceneType(type));
            if (scene) {
                if (director->getRunningScene())
                    director->replaceScene(scene.get());
                else
                    director->runWithScene(scene.get());
                driver->step();
            }
            for (const std::string& key : textures.stopRecording())
                lists[type].insert(inPack(key));
            EXPECT_NE(scene, nullptr) << "scene type " << type;
        }
        return lists;
    }

    static PictureLists tableLists() {
        PictureLists lists;
        RefPtr<CSVParse> table(CSVParse::create(SceneEnter::PICTURES_TABLE, false));
        EXPECT_NE(table, nullptr) << SceneEnter::PICTURES_TABLE << " is not in the pack";
        for (unsigned row = 1; table && row < table->getRows(); ++row)
            lists[std::atoi(table->getDatas(row, "scene"))].insert(table->getDatas(row, "file"));
        return lists;
    }

    static void writeTable(const PictureLists& lists, const std::string& path) {
        std::ofstream out(path, std::ios::binary);
        out << "scene,file\r\n";
        for (const auto& [type, files] : lists)
            for (const std::string& file : files)
                out << type << "," << file << "\r\n";
    }

    std::unique_ptr<testing_support::EngineDriver> driver;
    std::filesystem::path folder;
};

TEST_F(ScenePicturesTest, TheTableHoldsWhatEachScreenLoadsOnAFirstVisitAndNothingThePackLacks) {
    const PictureLists built = builtLists();
    const PictureLists table = tableLists();
    PictureLists wanted;
    int unlisted = 0, absent = 0;
    for (const auto& [type, files] : built)
        for (const std::string& file : files) {
            wanted[type].insert(file);
            if (!table.count(type) || !table.at(type).count(file)) {
                ++unlisted;
                ADD_FAILURE() << "scene " << type << " loads " << file << ", which the table does not list";
            }
        }
    for (const auto& [type, files] : table)
        for (const std::string& file : files) {
            if (FileUtils::getInstance().isFileExist(file)) {
                wanted[type].insert(file); // a picture that another start may use (a random pick) stays
            } else {
                ++absent;
                ADD_FAILURE() << "the table lists " << file << " for scene " << type << ", not in the pack";
            }
        }
    if (unlisted + absent > 0) {
        if (const char* out = std::getenv("GAME_SCENE_PICTURES_OUT")) {
            writeTable(wanted, out);
            ADD_FAILURE() << "the table it should be is in " << out;
        } else {
            ADD_FAILURE() << "set GAME_SCENE_PICTURES_OUT to a file for the table it should be";
        }
    }
}

} // namespace
} // namespace pack_test
