// Which tools of the make-up table open the item grid: every tool of every page is tapped in turn. The
// painting pages (face, lashes, mascara, lipstick, gloss) never show a grid; every grid that does open
// holds icons, so a child never meets an empty panel; and what the screen loads before its first touch.
#include "makeup_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "depends/component/data/TBXManager.h"
#include "engine/render/texture_cache.h"

#include "tests/Classes/common/tool_tray.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace makeup_test {
namespace {

TEST_F(MakeUpFixture, OnlyTheItemPagesOpenAGridAndEveryGridHoldsIcons) {
    TBXManager::getInstance()->addCoin(500); // no coin lock stands between a tap and its grid
    startScene();
    const std::set<int> paintingPages{1, 6, 7, 9, 10};
    std::set<int> pagesWithAGrid;
    const int pages = scene->getToolPages()->getPageCount();
    ASSERT_EQ(pages, 12);
    for (int p = 1; p <= pages; ++p) {
        ASSERT_EQ(scene->getToolPages()->getCurPageIndex(), p);
        for (int i = 1; Tool* t = tool(p, i); ++i) {
            driver->tap(toolCentre(t));
            driver->advance(1.0f);
            if (!scene->getGridView()->isVisible())
                continue;
            pagesWithAGrid.insert(p);
            EXPECT_FALSE(scene->getAdapter()->getItems().empty())
                << "page " << p << " tool " << i << " opened an empty grid of \""
                << scene->getAdapter()->getType() << "\"";
        }
        if (p < pages)
            nextPage();
    }
    EXPECT_EQ(pagesWithAGrid, (std::set<int>{2, 3, 4, 5, 8, 11, 12}));
    for (int p : paintingPages)
        EXPECT_EQ(pagesWithAGrid.count(p), 0u) << "page " << p;
}

TEST_F(MakeUpFixture, AGridLoadsItsItemsPicturesAsItOpensBeforeAnyIsTapped) {
    TBXManager::getInstance()->addCoin(500);
    // Each grid of each page opened in turn: fn(key) with the grid in view.
    auto forEachGrid = [this](const std::function<void(const std::string&)>& fn) {
        const int pages = scene->getToolPages()->getPageCount();
        for (int p = 1; p <= pages; ++p) {
            ASSERT_EQ(scene->getToolPages()->getCurPageIndex(), p);
            for (int i = 1; Tool* t = tool(p, i); ++i) {
                driver->tap(toolCentre(t));
                driver->advance(1.0f);
                const std::string key = MakeUpLayer::gridKeyOf(t);
                if (scene->getGridView()->isVisible() && scene->getAdapter()->getType() == key)
                    fn(key);
            }
            if (p < pages)
                nextPage();
        }
    };
    startScene();
    // Every free item tapped, noting the item pictures (under the screen's content folder) it asks for...
    std::map<std::string, std::vector<std::string>> shown;
    forEachGrid([&](const std::string& key) {
        shown[key] = game_test::picturesOfFreeItems(
            *scene->getAdapter(), scene->getMakeUpRootPath(), [this](long index) {
                driver->tap(scene->getAdapter()->getItemWorldPos(index));
                driver->advance(0.3f);
            });
    });
    ASSERT_GE(shown.size(), 6u) << "hair, eyes, blusher, earrings, necklaces and headwear";
    // ...is in the cache on a new screen once the grid has opened, before any tap on it.
    engine::TextureCache::getInstance().removeAllTextures();
    startScene();
    forEachGrid([&](const std::string& key) {
        EXPECT_EQ(game_test::missingAfterPurge(*driver, shown[key]), std::vector<std::string>()) << key;
    });
}

TEST_F(MakeUpFixture, EveryToolsBrushAndGridIconsAreLoadedBeforeItsFirstUse) {
    startScene();
    const std::vector<std::string> paths = game_test::toolPictures(scene->getToolPages(), [this](Tool* t) {
        const std::string key = MakeUpLayer::gridKeyOf(t);
        return key.empty() ? key : scene->getIconPath(key);
    });
    ASSERT_GT(paths.size(), 50u) << "brushes and icons of twelve pages";
    EXPECT_EQ(game_test::missingAfterPurge(*driver, paths), std::vector<std::string>());
}

} // namespace
} // namespace makeup_test
