// Which tools of the make-up table open the item grid: every tool of every page is tapped in turn. The
// painting pages (face, lashes, mascara, lipstick, gloss) never show a grid; every grid that does open
// holds icons, so a child never meets an empty panel.
#include "makeup_fixture.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "depends/component/data/TBXManager.h"

#include "tests/Classes/common/tool_tray.h"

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
