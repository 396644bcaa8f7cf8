/*
 * Exercises the file helper on real files in a scratch folder: lookup along search paths, folder
 * handling, replacing writes and the choice of the writable folder. The helper is one shared
 * instance with settings that last, so the fixture points it at the scratch folder and clears the
 * paths again. Failing writes and dead writers are staged with child processes, because a size
 * limit or an exit would otherwise hit the test program itself.
 */
#include "io_test_support.h"

#include "engine/io/file_utils.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::FileUtils;

namespace {

class FileUtilsTest : public io_test::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        fu.setDefaultResourceRootPath(path("root"));
        fu.setSearchPaths({});
    }
    // The settings are cleared before the base class cleans up, so the shared instance does not
    // keep paths into this test's folder.
    void TearDown() override {
        fu.setSearchPaths({});
        fu.setWritablePath("");
        ScratchFolder::TearDown();
    }
    FileUtils& fu = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    writeFile("root/a/x.txt", "a-x");
    writeFile("root/b/x.txt", "b-x");
    writeFile("root/b/y.txt", "b-y");
    writeFile("root/z.txt", "root-z");
    writeFile("elsewhere/w.txt", "abs-w");
    // Relative search paths count from the root folder and absolute ones stand as they are. Each
    // is stored with one trailing slash, whether or not it was given with one.
    fu.setSearchPaths({"a", "b/"});
    fu.addSearchPath(path("elsewhere"));
    EXPECT_EQ(fu.getSearchPaths(), (std::vector<std::string>{"a/", "b/", path("elsewhere") + "/"}));

    EXPECT_EQ(fu.getStringFromFile("x.txt"), "a-x");
    // There is no y.txt in a, so the search goes on to b. z.txt is in none of the search paths and
    // is found in the root itself.
    EXPECT_EQ(fu.getStringFromFile("y.txt"), "b-y");
    EXPECT_EQ(fu.getStringFromFile("w.txt"), "abs-w");
    EXPECT_EQ(fu.getStringFromFile("z.txt"), "root-z");
    EXPECT_EQ(fu.fullPathForFilename("b"), path("root/b")) << "folders are found too";
    EXPECT_TRUE(fu.isDirectoryExist("b"));
    EXPECT_FALSE(fu.isFileExist("b"));

    // The flag puts the path in front. x.txt was already found in a, so the remembered result must
    // be dropped for b to win.
    fu.addSearchPath("b", true);
    EXPECT_EQ(fu.getStringFromFile("x.txt"), "b-x") << "a path put first wins over the cached lookup";

    std::filesystem::remove(path("root/b/x.txt"));
    EXPECT_EQ(fu.getStringFromFile("x.txt"), "a-x") << "a cached file that went away is looked up again";
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyResultsAndOneLogLine) {
    // Starts out filled, so the test shows that a failed read empties the buffer and leaves no old
    // bytes.
    std::vector<uint8_t> data{1, 2, 3};
    EXPECT_FALSE(fu.getContents("nothing.bin", data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(linesContaining("nothing.bin"), 1);
    EXPECT_EQ(fu.fullPathForFilename("nothing.bin"), "");
    EXPECT_EQ(fu.fullPathForFilename(""), "");
    EXPECT_FALSE(fu.isFileExist("nothing.bin"));
    // Minus one tells a missing file from an empty one, whose size is 0.
    EXPECT_EQ(fu.getFileSize("nothing.bin"), -1);
    EXPECT_TRUE(fu.getDataFromFile("nothing.bin").empty());

    writeFile("root/five.bin", "12345");
    EXPECT_EQ(fu.getFileSize("five.bin"), 5);
}

TEST_F(FileUtilsTest, CreateDirectoryMakesParentsButNotOverAPlainFile) {
    EXPECT_TRUE(fu.createDirectory(path("made/deep/er")));
    EXPECT_TRUE(std::filesystem::is_directory(path("made/deep/er")));
    EXPECT_TRUE(fu.createDirectory(path("made/deep/er/"))) << "an existing folder is fine";

    writeFile("plain", "x");
    EXPECT_FALSE(fu.createDirectory(path("plain")));
    EXPECT_FALSE(fu.createDirectory(path("plain/below")));
    EXPECT_EQ(readFile(path("plain")), "x");
}

TEST_F(FileUtilsTest, RemoveDirectoryRemovesTheTreeButNotWhatLinksPointTo) {
    writeFile("tree/a/b/c.txt", "c");
    writeFile("tree/top.txt", "t");
    writeFile("outside/keep.txt", "keep");
    // The link sits inside the tree and points out of it. Removal must delete the link itself and
    // not walk through it.
    std::filesystem::create_directory_symlink(path("outside"), path("tree/a/link"));
    EXPECT_TRUE(fu.removeDirectory(path("tree/")));
    EXPECT_FALSE(std::filesystem::exists(path("tree")));
    EXPECT_EQ(readFile(path("outside/keep.txt")), "keep");

    EXPECT_TRUE(fu.removeDirectory(path("tree"))) << "nothing left to remove";
    writeFile("plain", "x");
    EXPECT_FALSE(fu.removeDirectory(path("plain")));
    EXPECT_TRUE(std::filesystem::exists(path("plain")));
}

TEST_F(FileUtilsTest, WriteReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(fu.createDirectory(path("out")));
    EXPECT_TRUE(fu.writeStringToFile("first", path("out/f.txt")));
    // The target already exists, so this write has to replace it, and the folder listing below
    // would show any temporary left over.
    EXPECT_TRUE(fu.writeDataToFile({'s', 'e', 'c', 'o', 'n', 'd'}, path("out/f.txt")));
    EXPECT_EQ(readFile(path("out/f.txt")), "second");
    EXPECT_TRUE(fu.writeStringToFile("", path("out/empty.txt")));
    EXPECT_EQ(listFolder("out"), (std::vector<std::string>{"empty.txt", "f.txt"}));

    EXPECT_TRUE(fu.renameFile(path("out/f.txt"), path("out/g.txt")));
    EXPECT_EQ(readFile(path("out/g.txt")), "second");
    // f.txt was renamed away just above, so there is no source any more.
    EXPECT_FALSE(fu.renameFile(path("out/f.txt"), path("out/h.txt")));
    EXPECT_TRUE(fu.removeFile(path("out/g.txt")));
    EXPECT_FALSE(fu.removeFile(path("out/g.txt")));
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFileWhole) {
    writeFile("plain", "x");
    // The parent is a plain file, so no temporary can be created beside the target, and the
    // failure is logged once.
    EXPECT_FALSE(fu.writeStringToFile("data", path("plain/under.txt")));
    EXPECT_EQ(linesContaining("FileUtils::writeDataToFile"), 1);

    // A target that is a folder with contents cannot be replaced: the rename fails after the data was
    // written.
    writeFile("out/target/inside.txt", "in");
    EXPECT_FALSE(fu.writeStringToFile("data", path("out/target")));
    EXPECT_EQ(readFile(path("out/target/inside.txt")), "in");
    EXPECT_EQ(listFolder("out"), (std::vector<std::string>{"target"})) << "the temporary is removed";

    // The data itself fails to go out half-way (a file-size limit; root passes folder permissions).
    const std::string old(4000, 'o');
    writeFile("out/old.txt", old);
    // The limit set below could not be raised again by an ordinary process, so it is applied in a
    // child that ends right afterwards.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that exceeds the limit. When it is ignored, the
        // write fails with an error instead, and that is the path to be tested.
        signal(SIGXFSZ, SIG_IGN);
        // 1000 bytes is less than the 3000 to be written, so some data can go out before the
        // failure.
        struct rlimit limit = {1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool written = fu.writeStringToFile(std::string(3000, 'n'), path("out/old.txt"));
        // Leaves at once without running the test framework's exit code a second time. The status
        // carries the result: 0 if the write reported failure, 1 if it reported success.
        _exit(written ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
    EXPECT_EQ(readFile(path("out/old.txt")), old);
    EXPECT_EQ(listFolder("out"), (std::vector<std::string>{"old.txt", "target"}));
}

// A writer killed between creating its temporary and the rename leaves the temporary behind; only those
// of writers that are gone are tidied, and only names of the writer's own form.
TEST_F(FileUtilsTest, TemporariesOfKilledWritersAreRemovedThoseOfLiveOnesKept) {
    pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its process id. After this call the id
    // belongs to no live process.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    // The parent process serves as the living writer, as it normally runs as long as the test.
    const std::string dead = std::to_string(gone), live = std::to_string(getppid());
    const std::vector<std::string> kept = {
        "s.json",
        "s.json.tmp-" + live + "-3",                     // a writer still at work
        "s.json.tmp-" + std::to_string(getpid()) + "-1", // this process's own
        "s.json.tmp-" + dead + "-x",                     // not a name the writer makes
        "s.json.tmp-" + dead,                            // nor this
        "other.json.tmp-" + dead + "-0",                 // another file's
    };
    for (const auto& name : kept)
        writeFile("out/" + name, "x");
    writeFile("out/s.json.tmp-" + dead + "-0", "torn");
    // The number at the end may have more than one digit. This file and the one before it are the
    // two to be removed.
    writeFile("out/s.json.tmp-" + dead + "-12", "torn");

    EXPECT_EQ(fu.removeStaleTemporaries(path("out/s.json")), 2);
    std::vector<std::string> expected = kept;
    // The names above are grouped by reason, so they are sorted to match the listing.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listFolder("out"), expected);
    EXPECT_EQ(fu.removeStaleTemporaries(path("missing/s.json")), 0);
}

TEST_F(FileUtilsTest, WritablePathFollowsXdgThenHomeAndIsCreated) {
    fu.setApplicationName("app");
    // An empty path drops any chosen one, so the next get works the folder out from the
    // environment again. The same step follows each change of a variable below.
    fu.setWritablePath("");
    EXPECT_EQ(fu.getWritablePath(), path("xdg/app/"));
    EXPECT_TRUE(std::filesystem::is_directory(path("xdg/app")));

    // A relative value does not count, so the result is the same as with the variable unset: the
    // folder below home.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    fu.setWritablePath("");
    EXPECT_EQ(fu.getWritablePath(), path("home/.local/share/app/"));
    unsetenv("XDG_DATA_HOME");
    fu.setWritablePath("");
    EXPECT_EQ(fu.getWritablePath(), path("home/.local/share/app/"));
    EXPECT_TRUE(std::filesystem::is_directory(path("home/.local/share/app")));

    fu.setWritablePath(path("chosen"));
    EXPECT_EQ(fu.getWritablePath(), path("chosen/"));
    EXPECT_TRUE(std::filesystem::is_directory(path("chosen")));
    // The name stays in the shared instance, so it is set again for the tests that follow.
    fu.setApplicationName("makeover-game");
}

} // namespace
