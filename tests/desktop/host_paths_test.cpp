/*
 * Checks where the host looks for its folders. The data and assets folders and the Java class path
 * are worked out from strings passed in, so those cases need no such folders on disk. The
 * executable's and the library's folders are found from the running process and compared with the
 * paths set by the build.
 */
#include "desktop/host_paths.h"

#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace desktop {
namespace {

TEST(HostPaths, DataFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/kid", "/xdg/data/makeover-game"},
        {nullptr, "/home/kid", "/home/kid/.local/share/makeover-game"},
        {"", "/home/kid", "/home/kid/.local/share/makeover-game"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/data", "/home/kid", "/home/kid/.local/share/makeover-game"},
        {"/xdg/data", nullptr, "/xdg/data/makeover-game"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaultDataDir(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

TEST(HostPaths, PartsAreFoundBesideTheExecutable) {
    // The assets folder is a sibling of the executable's folder, while the jar lies inside it.
    EXPECT_EQ(defaultAssetsDir("/build/desktop"), "/build/assets");
    EXPECT_EQ(javaClassPath("/build/desktop"), "/build/desktop/java/game.jar");
    std::string exeDir = executableDir();
    ASSERT_FALSE(exeDir.empty());
    // Compares the folders themselves, not their spelling, so a symbolic link in either path does
    // no harm.
    EXPECT_TRUE(std::filesystem::equivalent(exeDir, std::filesystem::path(TEST_EXECUTABLE_DIR)));
}

TEST(HostPaths, FindsTheFolderOfTheGameLibrary) {
    // A function's address is enough to find the library that holds it.
    std::string dir = libraryDirOf(reinterpret_cast<const void*>(&createGameApplication));
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::equivalent(dir, std::filesystem::path(GAME_LIBRARY_DIR)));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "libgame.so"));
}

} // namespace
} // namespace desktop
