/*
 * Loads small CSV tables through ToolTableLoader::loadTools and checks the tray and the tools that
 * come out. table() writes the shared header and the given rows to a file, while row() fills the
 * columns that the tests keep constant. The toolAdded hook collects tools in the order they are
 * made, so later checks can index them even though a skipped row leaves no entry. The last test
 * covers a path that cannot be read.
 */
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "Component/runtimeLibs/tool_core/ToolTableLoader.h"
#include "engine/scene/sprite.h"
#include "spies.h"
#include "tests/support/temp_folder.h"
#include "tool_fixture.h"

#include <filesystem>
#include <fstream>

using namespace tools_test;
using engine::Vec2;

namespace {

// The unnamed cell after coin ends the extra columns. row() still supplies "x" and "y" for that
// cell and for "ignored", so a loader that read on would be noticed.
const char* HEADER =
    "tag,defaultImg,selectImg,useImg,page,defaultEffect,beforeEffect,usingEffect,afterEffect,"
    "clickEffect,logic,particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,"
    "targetPath,brushPath,sort,coin,,ignored";

class ToolTableLoaderTest : public ToolFixture {
protected:
    /// Writes the rows under the header (records end with a carriage return) and returns the path.
    std::string table(const std::vector<std::string>& rows) {
        const std::string path = (testing_support::processFolder("game_tools_tests") / "tools.csv").string();
        // The stream closes when this function returns, so the rows are on disk before loadTools
        // opens the path.
        std::ofstream out(path, std::ios::binary);
        out << HEADER << '\r';
        for (const std::string& row : rows)
            out << row << '\r';
        return path;
    }
    std::string row(const std::string& tag, const std::string& image, int page, const std::string& logic,
                    const std::string& usingEffect = "Using_1") {
        // The points are quoted because each holds a comma; unquoted, "{0.5,0}" would split into
        // two cells and shift every column after it.
        return tag + "," + image + ",," + picture(40, 30) + "," + std::to_string(page) + ",Default_1,none," +
               usingEffect + ",After_3,Click_3," + logic +
               ",,eye,,,\"{0.5,0}\",\"{0.5,1}\",\"{1,1}\",target,brush,"
               "lips,12,x,y";
    }
};

TEST_F(ToolTableLoaderTest, RowsBecomeRegisteredToolsOnTheirPages) {
    registerSpies();
    std::vector<Tool*> added;
    ToolTableLoader::Hooks hooks;
    hooks.model = content;
    hooks.toolAdded = [&](Tool* t) { added.push_back(t); };
    long page = 0;
    std::string normal = picture(100, 80);
    ToolPageControl* tray = ToolTableLoader::loadTools(
        table({row("a", normal, 1, "SpyLogic"), row("", "", 1, "SpyLogic"),
               row("c", normal, 2, "none", "Using_2"), row("d", normal, 0, "Nope")}),
        250, 10, hooks, &page);
    // Row 2 has an empty defaultImg and makes no tool, so four rows give three tools: added[0] is
    // "a", added[1] is "c" and added[2] is "d".
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(logged("row 2 has no usable defaultImg; skipped"));
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(manager->getTools().size(), 3u);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(tray->getPageCount(), 2);
    EXPECT_EQ(tray->getTool(1, 2), added[2]); // page "0" reads as the first page

    Tool* a = added[0];
    EXPECT_EQ(a->getToolTag(), "a");
    EXPECT_EQ(a->getDragPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(a->getResponsePoint(), Vec2(0.5f, 1));
    EXPECT_EQ(a->getConfigData("sort"), "lips");
    EXPECT_EQ(a->getConfigData("coin"), "12");
    EXPECT_FALSE(a->isContainConfigData("ignored")); // extra columns end at the first empty header cell
    EXPECT_EQ(a->getToolBean()->model, content);
    EXPECT_EQ(a->getToolBean()->boneName, "eye");
    EXPECT_EQ(a->getToolBean()->targetPath, "target");
    EXPECT_EQ(a->getToolBean()->brushPath, "brush");
    ASSERT_NE(a->getLogic(), nullptr);
    EXPECT_EQ(a->getLogic()->getData(), a->getToolBean());
    EXPECT_EQ(added[1]->getLogic(), nullptr); // "none" is no logic
    EXPECT_EQ(added[2]->getLogic(), nullptr); // nor is an unknown name

    // Effect names become state numbers: "a" and "d" share After_3 and must match, while Using_1
    // and Using_2 must differ.
    EXPECT_EQ(a->getUsingState(), ToolManager::isContain(manager->getUsingNames(), "Using_1"));
    EXPECT_EQ(added[2]->getAfterState(), a->getAfterState());
    EXPECT_NE(added[1]->getUsingState(), a->getUsingState());
}

TEST_F(ToolTableLoaderTest, AnUnreadableTableGivesAnEmptyTray) {
    ToolPageControl* tray = ToolTableLoader::loadTools("no/such/table.csv", 250, 10, {});
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->getPageCount(), 0);
    // The current page index starts at 1 even when there are no pages.
    EXPECT_EQ(tray->getCurPageIndex(), 1);
}

} // namespace
