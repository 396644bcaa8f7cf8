// File, string and scramble utilities.
#include "bridge_test_files.h"

#include "GameFramework/KestroLibrary/utils/FileUtility.h"
#include "GameFramework/KestroLibrary/utils/SecretUtility.h"
#include "GameFramework/KestroLibrary/utils/StringHelper.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace {

using Pieces = std::vector<std::string>;

// Tests the helpers for splitting text, for files and folders, and for scrambling file contents.
// The tests that touch the disk work in a TempFolder, which also makes that folder the engine's
// asset root. The sound listing and the scrambler are therefore given names relative to that root,
// while the folder functions get full paths from folder.path().
TEST(StringHelperTest, SplitKeepsEmptyPiecesAndAnEmptyDelimiterGivesTheWholeText) {
    struct Case {
        std::string text, separator;
        Pieces expected;
    };
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}}, {"a,", ",", {"a", ""}}, {"", ",", {""}},
        {"a--b", "--", {"a", "b"}},    {"a,b", "", {"a,b"}},
    };
    for (const Case& c : cases) {
        // Starts with a piece of its own to show that split appends and does not clear what the
        // caller already had.
        Pieces out{"kept"};
        StringHelper::split(c.text, c.separator, &out);
        Pieces expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << c.text << " / " << c.separator;
    }
}

TEST(StringHelperTest, SplitWithFormReadsOneUnnestedBracketList) {
    Pieces out;
    EXPECT_TRUE(StringHelper::splitWithForm("{a,b}", &out));
    EXPECT_EQ(out, (Pieces{"a", "b"}));
    out.clear();
    // Text outside the brackets is ignored.
    EXPECT_TRUE(StringHelper::splitWithForm("x{a}y", &out));
    EXPECT_EQ(out, (Pieces{"a"}));
    // An empty list, brackets in the wrong order, a nested list and text without brackets are all
    // refused, and no partial result is left in the output.
    for (const char* bad : {"{}", "}{", "{a,{b}}", "ab", ""}) {
        out.clear();
        EXPECT_FALSE(StringHelper::splitWithForm(bad, &out)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
    }
}

TEST(FileUtilityTest, GetFileDirectoryCutsAtTheLastSlashFromIndexTwo) {
    EXPECT_EQ(FileUtility::getFileDirectory("ab/c.png"), "ab");
    // The slash in "ab/c.png" is at index 2, so the text is cut there. In "a/b" it is at 1 and in
    // "/x" at 0, both before the search range, so those come back whole.
    for (const char* unchanged : {"a/b", "/x", "name", ""})
        EXPECT_EQ(FileUtility::getFileDirectory(unchanged), unchanged);
}

TEST(FileUtilityTest, CreateDirectoryIsTrueOnlyForADirectory) {
    bridgetest::TempFolder folder;
    const std::string dir = folder.path("made");
    EXPECT_TRUE(FileUtility::createDirectory(dir.c_str()));
    // A directory that already exists counts as success. A missing parent is not created, and a
    // plain file of that name is a failure.
    EXPECT_TRUE(FileUtility::createDirectory(dir.c_str()));
    EXPECT_FALSE(FileUtility::createDirectory(folder.path("missing/child").c_str()));
    folder.write("plain", "x");
    EXPECT_FALSE(FileUtility::createDirectory(folder.path("plain").c_str()));
}

/// Sets the process's umask for the scope and puts the old one back.
struct ScopedUmask {
    // umask() returns the previous mask while setting the new one, which is how the old value is
    // obtained.
    explicit ScopedUmask(mode_t mask) : old(umask(mask)) {}
    ~ScopedUmask() { umask(old); }
    mode_t old;
};

// The mask can only be read by setting it, so it is 0 for a moment and then put back. It belongs
// to the whole process, so nothing else should create files in between.
mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

TEST(FileUtilityTest, CreateDirectoryGivesOthersNoWriteAccessAndKeepsTheUsersUmask) {
    // The photo and share folders are made here: nobody but the owner may put a file in them.
    struct Case {
        mode_t umask;
        mode_t expectedMode;
    };
    // The expected mode is 0755 without the bits in the umask. A umask of 0 therefore still gives
    // 0755, and 027 gives 0755 & ~027 = 0750.
    const Case cases[] = {{0, 0755}, {022, 0755}, {077, 0700}, {027, 0750}};
    bridgetest::TempFolder folder;
    int n = 0;
    for (const Case& c : cases) {
        ScopedUmask scoped(c.umask);
        const std::string dir = folder.path("made" + std::to_string(n++));
        ASSERT_TRUE(FileUtility::createDirectory(dir.c_str()));
        struct stat info {};
        ASSERT_EQ(stat(dir.c_str(), &info), 0);
        // The mask keeps the permission and special bits and drops the file type, which st_mode
        // also holds.
        EXPECT_EQ(info.st_mode & 07777, c.expectedMode) << "umask " << std::oct << c.umask;
        EXPECT_EQ(currentUmask(), c.umask) << "the process's umask is left as it was";
    }
}

TEST(FileUtilityTest, RemoveDirEmptiesTheTreeAndReportsFailedRemovals) {
    bridgetest::TempFolder folder;
    folder.write("top/a.txt", "a");
    folder.write("top/sub/deeper/b.txt", "b");
    EXPECT_TRUE(FileUtility::removeDir(folder.path("top")));
    // The folder named in the call is emptied but stays; the folders below it are removed.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("top")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path("top")));

    // A fifo is left in place, so its folder cannot be removed: that failure is reported.
    std::filesystem::create_directories(folder.path("kept/inner"));
    ASSERT_EQ(mkfifo(folder.path("kept/inner/pipe").c_str(), 0600), 0);
    EXPECT_FALSE(FileUtility::removeDir(folder.path("kept")));
    EXPECT_TRUE(std::filesystem::exists(folder.path("kept/inner/pipe")));
    folder.write("single.txt", "s");
    // Given a file, the call removes the file itself; a path that does not exist counts as
    // success.
    EXPECT_TRUE(FileUtility::removeDir(folder.path("single.txt")));
    EXPECT_FALSE(std::filesystem::exists(folder.path("single.txt")));
    EXPECT_TRUE(FileUtility::removeDir(folder.path("nothing-here")));
}

TEST(FileUtilityTest, GetFilePathIsBoundedByItsBuffer) {
    // Eight bytes hold seven characters and the terminator. "ab/cd" needs six bytes and fits;
    // "abcd/efgh" would need ten, so the call fails and leaves an empty string, not a shortened
    // path.
    char out[8];
    EXPECT_TRUE(FileUtility::getFilePath("ab", "cd", out, sizeof out));
    EXPECT_STREQ(out, "ab/cd");
    // A slash already at the end of the folder is not doubled.
    EXPECT_TRUE(FileUtility::getFilePath("ab/", "cd", out, sizeof out));
    EXPECT_STREQ(out, "ab/cd");
    EXPECT_FALSE(FileUtility::getFilePath("abcd", "efgh", out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST(FileUtilityTest, SoundFolderListsOnlyItsMp3Files) {
    bridgetest::TempFolder folder;
    for (const char* file :
         {"sounds/voice/x.mp3", "sounds/voice/y.MP3", "sounds/voice/z.wav", "sounds/voice/sub/w.mp3"})
        folder.write(file, "s");
    // The extension is matched with its case, so y.MP3 is left out, and subfolders are not
    // searched. The results keep the folder prefix that was passed in.
    EXPECT_EQ(FileUtility::getSoundFileName("sounds/voice"), (Pieces{"sounds/voice/x.mp3"}));
    EXPECT_TRUE(FileUtility::getSoundFileName("sounds/none").empty());
}

TEST(SecretUtilityTest, ScrambleIsItsOwnInverseAndAnEmptyFileStaysEmpty) {
    bridgetest::TempFolder folder;
    const std::string plain = "id,name\r1,丝带\r";
    folder.write("plain.csv", plain);
    std::vector<uint8_t> scrambled = SecretUtility::encryptFile("plain.csv");
    ASSERT_EQ(scrambled.size(), plain.size());
    // Without this check, a scramble that changed nothing would also pass the round trip below.
    EXPECT_NE(std::string(scrambled.begin(), scrambled.end()), plain);
    folder.write("scrambled.csv", std::string(scrambled.begin(), scrambled.end()));
    std::vector<uint8_t> back = SecretUtility::decryptFile("scrambled.csv");
    EXPECT_EQ(std::string(back.begin(), back.end()), plain);
    folder.write("empty.csv", "");
    EXPECT_TRUE(SecretUtility::encryptFile("empty.csv").empty());
}

} // namespace
