// Every picture that a row of the game's tables can ask for is in the built pack. The names come from the
// tables (the item table's rows, counted per category as the grids count them, and the tool tables) and
// from the screens' own name functions and rules: each tray tool's colour picks are tried through its
// operate logic, its page rules through the scene's own tool and logic callbacks, each grid item is chosen
// on the running screen with every item unlocked, and the dressing rooms' parts are looked up on their
// models. A name that the pack lacks, or a "file not found" that the screens log meanwhile, fails.
#include "Component/effect/MyLogic/MyPaintingLogics.h"
#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_effect/OperateLogic/PaintingLogics.h"
#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQRewardManager.h"
#include "depends/component/data/CSVParse.h"
#include "depends/component/data/TBXManager.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "engine/input/event.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/skeleton_animation.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/dressup/DressManScene.h"
#include "scenes/dressup/DressUpScene.h"
#include "scenes/economy/DailyBoundsLayer.h"
#include "scenes/economy/UpgradeLayer.h"
#include "scenes/makeup/MakeUpScene.h"
#include "scenes/spa/SpaScene.h"
#include "tests/Classes/common/launch_steps.h"
#include "tests/support/engine_driver.h"
#include "tests/support/log_capture.h"
#include "tests/support/node_query.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace pack_test {
namespace {

constexpr const char* ITEM_TABLE = "configs/Kestro0047_TBX.csv";

class PackPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<testing_support::EngineDriver>(640, 960);
        ASSERT_TRUE(driver->glReady());
        driver->setDrawing(true); // trays and grids lay themselves out when drawn
        folder = game_test::makePrivateFolder("pack");
        ASSERT_NO_FATAL_FAILURE(game_test::useAssetPack(folder));
        game_test::useLaunchDesignSize();
        TBXManager::getInstance()->clearDatas();
        game_test::loadItemTable();
        game_test::startFreshRun();
        counts = itemCounts();
        ASSERT_FALSE(counts.empty());
    }
    void TearDown() override { game_test::endDressedScreenTest(driver, folder); }

    /// The rows of each category of the item table: a grid shows item 1 to that count.
    static std::map<std::string, long> itemCounts() {
        std::map<std::string, long> found;
        engine::RefPtr<CSVParse> table(CSVParse::create(ITEM_TABLE, false));
        for (unsigned row = 1; table && row < table->getRows(); ++row)
            if (const std::string sort = table->getDatas(row, "sort"); !sort.empty())
                ++found[sort];
        return found;
    }
    long countOf(const std::string& category) const {
        auto it = counts.find(category);
        return it == counts.end() ? 0 : it->second;
    }
    /// Every item of the table unlocked, so that choosing one puts it on instead of offering a video.
    void unlockEverything() {
        for (const auto& [category, count] : counts)
            for (long index = 1; index <= count; ++index)
                TBXManager::getInstance()->purchase(category, int(index));
    }

    void need(const std::string& picture, const std::string& why) {
        if (picture.empty() || !FileUtils::getInstance().isFileExist(picture))
            missing.emplace(picture.empty() ? "(no picture)" : picture, why);
    }
    /// The screen's "file not found" lines count as missing pictures too.
    void collectLog(const testing_support::LogCapture& log, const std::string& screen) {
        for (const std::string& line : log.lines())
            if (line.find("file not found") != std::string::npos)
                missing.emplace(line, screen);
    }
    template <class Screen> Screen* enter(engine::Scene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        if (Director::getInstance()->getRunningScene())
            Director::getInstance()->replaceScene(scene);
        else
            Director::getInstance()->runWithScene(scene);
        driver->advance(1.5f);
        return testing_support::runningLayerOf<Screen>();
    }

    /// The pictures of each row of a tool table: the tray, selected and in-use pictures and the brush.
    void toolTablePictures(const char* file) {
        engine::RefPtr<CSVParse> table(CSVParse::create(file, false));
        ASSERT_TRUE(table) << file;
        for (unsigned row = 1; row < table->getRows(); ++row)
            for (const char* column : {"defaultImg", "selectImg", "useImg", "brushPath"})
                if (const std::string picture = table->getDatas(row, column); !picture.empty())
                    need(picture, std::string(file) + " row " + std::to_string(row) + " " + column);
    }

    /// Every grid tool of a tray screen: its icons, the picture of each colour its logic can paint, the
    /// parts of each item on the screen's model, and each item chosen for real. Counts the items walked.
    template <class Screen> void gridTools(Screen* screen, const std::string& what, int& walked) {
        ToolPageControl* pages = screen->getToolPages();
        ASSERT_NE(pages, nullptr);
        const std::string root = screen->getMakeUpRootPath();
        for (int page = 1; page <= pages->getPageCount(); ++page)
            for (int position = 1; Tool* tool = pages->getTool(page, position); ++position) {
                const std::string key = MakeUpLayer::gridKeyOf(tool);
                const long items = countOf(key);
                const std::string at =
                    what + " page " + std::to_string(page) + " tool " + std::to_string(position);
                if (auto* paint = dynamic_cast<Logic_10*>(tool->getLogic()))
                    need(paint->formDaubTargetPath(), at + " paint at rest");
                if (key.empty() || items == 0)
                    continue;
                const std::string icons = screen->getIconPath(key);
                for (long index = 1; index <= items; ++index) {
                    need(MakeUpLayer::iconPicture(icons, int(index)), at + " icon");
                    if (auto* paint = dynamic_cast<Logic_10*>(tool->getLogic())) {
                        const long before = paint->m_index;
                        paint->m_index = index;
                        need(paint->formDaubTargetPath(), at + " colour " + std::to_string(index));
                        paint->m_index = before;
                        continue;
                    }
                    for (int part = 1; screen->getModel()->getBone(DressLayer::partName(key, part)); ++part)
                        need(MakeUpLayer::partPicture(root, key, index, part),
                             at + " item " + std::to_string(index) + " part " + std::to_string(part));
                }
                screen->toolClick(tool);
                driver->step();
                for (long index = 1; index <= items; ++index, ++walked) {
                    screen->itemClick(screen->getGridView(), index);
                    driver->step();
                }
                screen->toolClick(tool); // closes the grid again
                driver->step();
            }
    }

    std::unique_ptr<testing_support::EngineDriver> driver;
    std::filesystem::path folder;
    std::map<std::string, long> counts;
    /// Each missing picture (or log line) and the first place that asked for it.
    std::map<std::string, std::string> missing;
};

std::string listOf(const std::map<std::string, std::string>& names) {
    std::string text;
    for (const auto& [name, why] : names)
        text += "\n  " + name + "  <- " + why;
    return text;
}

TEST_F(PackPicturesTest, TheTraysToolsAndItemsHaveTheirPictures) {
    for (const char* table : {MakeUpScene::TOOL_TABLE, SpaScene::TOOL_TABLE, ChocolateDiyScene::TOOL_TABLE})
        toolTablePictures(table);
    unlockEverything();
    {
        testing_support::LogCapture log;
        auto* table = enter<MakeUpScene>(MakeUpScene::createScene());
        ASSERT_NE(table, nullptr);
        int walked = 0;
        ASSERT_NO_FATAL_FAILURE(gridTools(table, "make-up", walked));
        EXPECT_GT(walked, 20) << "the make-up grids' items";
        // The page rules of the table, run by its own callbacks: a tool taken up picks the colour of its
        // place, a finished logic may restyle other tools; each painting tool's picture is then asked for.
        ToolPageControl* pages = table->getToolPages();
        for (int page = 1; page <= pages->getPageCount(); ++page)
            for (int position = 1; Tool* tool = pages->getTool(page, position); ++position) {
                table->toolBegin(tool);
                LogicData done{tool, tool->getToolBean() ? tool->getToolBean()->boneName : ""};
                EventCustom event(ToolEvents::LOGIC_DONE);
                event.setUserData(&done);
                table->logicDone(&event);
                driver->step();
                for (int p = 1; p <= pages->getPageCount(); ++p)
                    for (int i = 1; Tool* other = pages->getTool(p, i); ++i)
                        if (auto* paint = dynamic_cast<Logic_10*>(other->getLogic())) {
                            const long before = paint->m_index;
                            for (long index = 1;
                                 index <= std::max<long>(1, countOf(MakeUpLayer::gridKeyOf(other)));
                                 ++index) {
                                paint->m_index = index;
                                need(paint->formDaubTargetPath(), "make-up page " + std::to_string(p) +
                                                                      " tool " + std::to_string(i) +
                                                                      " after page " + std::to_string(page) +
                                                                      " tool " + std::to_string(position));
                            }
                            paint->m_index = before;
                        }
            }
        // Each face tool of the first page chooses the face of its model number.
        for (int model = 1; pages->getTool(1, model); ++model)
            need(MakeUpScene::facePicture(model), "make-up face of model " + std::to_string(model));
        collectLog(log, "make-up table");
    }
    {
        testing_support::LogCapture log;
        auto* kitchen = enter<ChocolateDiyScene>(ChocolateDiyScene::createScene());
        ASSERT_NE(kitchen, nullptr);
        int walked = 0;
        ASSERT_NO_FATAL_FAILURE(gridTools(kitchen, "chocolate", walked));
        EXPECT_GT(walked, 10) << "the decorating grids' items";
        collectLog(log, "chocolate decorating");
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing:" << listOf(missing);
}

TEST_F(PackPicturesTest, TheDressingRoomsItemsHaveTheirPictures) {
    unlockEverything();
    {
        testing_support::LogCapture log;
        auto* room = enter<DressUpScene>(DressUpScene::createScene());
        ASSERT_NE(room, nullptr);
        SkeletonAnimation* girl = room->getSpineModel();
        ASSERT_NE(girl, nullptr);
        for (const std::string& category : room->getCategories()) {
            ASSERT_GT(countOf(category), 0) << category;
            ASSERT_NE(girl->findSlot(DressLayer::partName(category, 1)), nullptr) << category;
            const std::string root = room->getDressRootPath(category);
            for (long index = 1; index <= countOf(category); ++index) {
                need(MakeUpLayer::iconPicture(room->getIconPath(category), int(index)), "girl's room icon");
                // A part beyond the first may be missing on purpose (the room hides it); the first never.
                need(DressLayer::partPicture(root, category, index, 1),
                     "girl's room " + category + " item " + std::to_string(index));
            }
        }
        // The eye chosen at the make-up table, worn with the painted face.
        for (long eye = 1; eye <= countOf("eye"); ++eye)
            need(DressUpScene::madeUpEyePicture(eye), "girl's room made-up eye");
        collectLog(log, "girl's room");
    }
    {
        testing_support::LogCapture log;
        auto* room = enter<DressManScene>(DressManScene::createScene());
        ASSERT_NE(room, nullptr);
        Armature* boy = room->getArmatureModel();
        ASSERT_NE(boy, nullptr);
        for (const std::string& category : room->getCategories()) {
            ASSERT_GT(countOf(category), 0) << category;
            ASSERT_NE(boy->getBone(DressLayer::partName(category, 1)), nullptr) << category;
            const std::string root = room->getDressRootPath(category);
            for (long index = 1; index <= countOf(category); ++index) {
                need(MakeUpLayer::iconPicture(room->getIconPath(category), int(index)), "boy's room icon");
                need(DressLayer::partPicture(root, category, index, 1),
                     "boy's room " + category + " item " + std::to_string(index));
            }
        }
        collectLog(log, "boy's room");
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing:" << listOf(missing);
}

TEST_F(PackPicturesTest, TheRewardScreensIconsAreInThePack) {
    testing_support::LogCapture log;
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    // The level-up gift boxes offer every locked gift; the daily bonus shows its own category.
    engine::RefPtr<UpgradeLayer> upgrade(UpgradeLayer::create(nullptr));
    ASSERT_NE(upgrade, nullptr);
    const std::vector<std::string> gifts = upgrade->getAllUnpurchaseRewardIconPath();
    EXPECT_FALSE(gifts.empty());
    for (const std::string& icon : gifts)
        need(icon, "level-up gift");
    engine::RefPtr<DailyBoundsLayer> daily(DailyBoundsLayer::create(parent.get()));
    ASSERT_NE(daily, nullptr);
    daily->initEveryDayIcon();
    EXPECT_FALSE(daily->getRewardIcons().empty());
    for (const std::string& icon : daily->getRewardIcons())
        need(icon, "daily bonus");
    collectLog(log, "reward screens");
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures missing:" << listOf(missing);
}

} // namespace
} // namespace pack_test
