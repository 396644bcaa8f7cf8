// The localised search-path list: resolution and language folders first, then the defaults and fonts.
#include "GameFramework/GameResolution.h"
#include "GameFramework/Localization.h"
#include "engine/core/application.h"
#include "tests/Classes/framework/framework_fixture.h"

#include <string>
#include <vector>

using framework_test::FrameworkTest;

namespace {

/// An application that reports a fixed language.
class LanguageApp : public engine::Application {
public:
    // Holds the code that getCurrentLanguageCode() returns; an empty string is allowed and stands
    // for no language folders in these tests.
    explicit LanguageApp(std::string code) : _code(std::move(code)) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    std::string getCurrentLanguageCode() const override { return _code; }

private:
    std::string _code;
};

using Paths = std::vector<std::string>;

class LocalizationTest : public FrameworkTest {
protected:
    // The resolution type and the frame size are global and outlive a test, so both are put back
    // here. Otherwise a 2048-wide HD run would leak into the next test.
    void TearDown() override {
        gameFramework::RESOLUTION_TYPE = 0;
        engine::Director::getInstance()->setFrameSize(640, 960);
        FrameworkTest::TearDown();
    }
    // Sets all three inputs before _initSearchPath() reads them, and checks that the file
    // utilities hold as many paths as the localisation object. The list is returned by value, so a
    // later build() cannot change it.
    Paths build(const std::string& code, int resolutionType, float frameWidth) {
        LanguageApp app(code);
        gameFramework::RESOLUTION_TYPE = resolutionType;
        engine::Director::getInstance()->setFrameSize(frameWidth, 960);
        gameFramework::Localization* l = gameFramework::Localization::getInstance();
        l->_initSearchPath();
        EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths().size(), l->getSearchPaths().size());
        return l->getSearchPaths();
    }
};

// A language folder comes directly before its plain folder, and "fonts" is last. With "fr", type 1
// and width 2048 the HD pair leads the normal pair, giving five entries; the same width with type
// 0 gives only three.
TEST_F(LocalizationTest, ListsPreferResolutionAndLanguageFolders) {
    EXPECT_EQ(build("en", 0, 640), (Paths{"res-normal-en", "res-normal", "fonts"}));
    EXPECT_EQ(build("", 0, 640), (Paths{"res-normal", "fonts"}));
    EXPECT_EQ(build("fr", 1, 2048), (Paths{"res-hd-fr", "res-hd", "res-normal-fr", "res-normal", "fonts"}));
    EXPECT_EQ(build("fr", 0, 2048), (Paths{"res-normal-fr", "res-normal", "fonts"}))
        << "HD only in the HD space";
}

TEST_F(LocalizationTest, SubfoldersAreJoinedWithoutSeparatorAndSkipFonts) {
    build("en", 0, 640);
    // The three built paths gain one joined entry for each resource folder and none for "fonts",
    // so 3 + 2 = 5, with the joined ones at indexes 3 and 4.
    gameFramework::Localization::getInstance()->addSearchPath("ui/");
    const Paths& paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_EQ(paths.size(), 5u);
    // The file utilities end every search path with a '/'.
    EXPECT_EQ(paths[3], "res-normal-enui/");
    EXPECT_EQ(paths[4], "res-normalui/");

    // Two new paths leave four entries, fewer than the five before, so the call replaces the old
    // list instead of adding to it.
    gameFramework::Localization::getInstance()->setSearchPaths({"a/", "b/"});
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths().size(), 4u);
}

} // namespace
