/*
 * Exercises a key-value store that saves itself to a JSON file in the scratch folder. Most checks
 * follow one path: set values, flush to hand the state over for writing, sync to wait for the
 * result, then open a second store on the same path to see what reached the disk. Whether a write
 * happened at all is judged by the file's inode number, which changes when the file is replaced.
 * The remaining cases cover batches, unreadable files, failed writes and a writer process that is
 * killed midway.
 */
#include "io_test_support.h"

#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"

#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::SettingsStore;

namespace {

class SettingsStoreTest : public io_test::ScratchFolder {
protected:
    std::string file() const { return path("settings.json"); }

    /// The names in the scratch folder that start with prefix.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        // rfind with start position 0 can only match at the beginning, so this is a prefix test
        // that does not scan the rest of the name.
        std::vector<std::string> found;
        for (const auto& name : listFolder(""))
            if (name.rfind(prefix, 0) == 0)
                found.push_back(name);
        return found;
    }

    // The struct keyword is required because the function stat hides the type of the same name. If
    // the call fails, the test is marked failed but continues with a zeroed result.
    struct stat statOf(const std::string& p) const {
        struct stat st {};
        EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
        return st;
    }
};

TEST_F(SettingsStoreTest, ValuesKeepTheirTypesAcrossAReload) {
    {
        SettingsStore s(file());
        s.setBoolForKey("bool", true);
        s.setIntegerForKey("int", -42);
        // The largest value a 32-bit signed int can hold, so a detour through float would show up
        // as a different number.
        s.setIntegerForKey("big", 2147483647);
        s.setFloatForKey("float", 0.1f);
        // A whole number stored as float has to stay a float. The reload checks both sides: it
        // reads back as 1.0f, and reading it as an integer gives the default 7.
        s.setFloatForKey("whole", 1.0f);
        s.setDoubleForKey("double", 1.0 / 3.0);
        // A string made of digits must come back as a string and not turn into a number in the
        // file.
        s.setStringForKey("string", "1712345678901");
        s.setStringForKey("first install game time key", "0");
        s.setStringForKey("gone", "x");
        s.deleteValueForKey("gone");
        // There is no sync here. The store is destroyed at the closing brace, and the reload below
        // relies on the flushed state being in the file by then.
        ASSERT_TRUE(s.flush());
    }
    SettingsStore r(file());
    EXPECT_TRUE(r.getBoolForKey("bool", false));
    EXPECT_EQ(r.getIntegerForKey("int", 0), -42);
    EXPECT_EQ(r.getIntegerForKey("big", 0), 2147483647);
    EXPECT_EQ(r.getFloatForKey("float", 0), 0.1f);
    EXPECT_EQ(r.getFloatForKey("whole", 0), 1.0f);
    EXPECT_EQ(r.getDoubleForKey("double", 0), 1.0 / 3.0);
    EXPECT_EQ(r.getStringForKey("string", ""), "1712345678901");
    EXPECT_EQ(r.getStringForKey("first install game time key", "d"), "0");
    EXPECT_EQ(r.getStringForKey("gone", "default"), "default");
    EXPECT_TRUE(r.getBoolForKey("absent", true));

    // Reading as another type gives the default, also for values that look alike.
    EXPECT_EQ(r.getIntegerForKey("bool", 7), 7);
    EXPECT_FALSE(r.getBoolForKey("int", false));
    EXPECT_EQ(r.getIntegerForKey("whole", 7), 7);
    EXPECT_EQ(r.getFloatForKey("int", 2.5f), 2.5f);
    EXPECT_EQ(r.getIntegerForKey("string", 7), 7);
    EXPECT_EQ(r.getStringForKey("int", "d"), "d");
    // 0.1f widened to double is not the same number as the literal 0.1, so the expected value is
    // widened the same way.
    EXPECT_EQ(r.getDoubleForKey("float", 0), static_cast<double>(0.1f)) << "float and double are one type";
}

TEST_F(SettingsStoreTest, FlushWithoutAChangeWritesNothing) {
    SettingsStore s(file());
    // A flush with nothing to write still counts as success, and it does not even create an empty
    // file.
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(std::filesystem::exists(file())) << "nothing set, nothing written";

    s.setIntegerForKey("n", 5);
    s.setStringForKey("t", "x");
    ASSERT_TRUE(s.flush());
    ASSERT_TRUE(s.sync());
    // Taken after sync because flush returns before the write is done; an earlier stat could see
    // no file or a file about to be replaced.
    const struct stat before = statOf(file());
    EXPECT_TRUE(s.flush());
    // Setting equal values and deleting an absent key must not mark the store as changed.
    s.setIntegerForKey("n", 5);
    s.setStringForKey("t", "x");
    s.deleteValueForKey("never-set");
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(s.sync());

    SettingsStore reloaded(file());
    reloaded.setIntegerForKey("n", 5); // the same value read back from the file
    EXPECT_TRUE(reloaded.flush());
    EXPECT_TRUE(reloaded.sync());
    // The same inode means that none of the flushes since the first stat replaced the file.
    EXPECT_EQ(statOf(file()).st_ino, before.st_ino);

    reloaded.setFloatForKey("n", 5.0f); // the same number as another type is a change
    EXPECT_TRUE(reloaded.flush());
    EXPECT_TRUE(reloaded.sync());
    EXPECT_NE(statOf(file()).st_ino, before.st_ino);
}

// Follows a purchase that sets two keys which must reach the disk together. Flushes inside a batch
// are remembered and carried out when the outermost batch ends, so the file goes from the old pair
// (no dress, 50 coins) straight to the new one (dress, 20 coins).
TEST_F(SettingsStoreTest, BatchWritesItsChangesInOneFlushAtItsEnd) {
    SettingsStore s(file());
    s.setIntegerForKey("data_key_coin", 50);
    ASSERT_TRUE(s.flush());
    ASSERT_TRUE(s.sync());
    const struct stat before = statOf(file());
    {
        SettingsStore::Batch purchase(s);
        s.setBoolForKey("dress_3", true);
        EXPECT_TRUE(s.flush()) << "a held-back flush is not a failure";
        {
            SettingsStore::Batch inner(s);
            s.setIntegerForKey("data_key_coin", 20);
            EXPECT_TRUE(s.flush());
        }
        // Sync succeeds while the batch is open, because the held-back flush has not started a
        // write that it could wait for.
        EXPECT_TRUE(s.sync());
        EXPECT_EQ(statOf(file()).st_ino, before.st_ino) << "an inner batch's end does not write";
        EXPECT_TRUE(s.getBoolForKey("dress_3", false)) << "readers see the changes at once";
        EXPECT_EQ(s.getIntegerForKey("data_key_coin"), 20);
        // A second store on the same path reads only the file, so it shows what would survive if
        // the process ended at this point.
        SettingsStore onDisk(file());
        EXPECT_FALSE(onDisk.getBoolForKey("dress_3", false));
        EXPECT_EQ(onDisk.getIntegerForKey("data_key_coin"), 50);
    }
    EXPECT_TRUE(s.sync());
    EXPECT_NE(statOf(file()).st_ino, before.st_ino);
    SettingsStore after(file());
    EXPECT_TRUE(after.getBoolForKey("dress_3", false));
    EXPECT_EQ(after.getIntegerForKey("data_key_coin"), 20);

    // A batch in which nobody asked for a flush leaves the file alone; the change waits, as without one.
    const struct stat written = statOf(file());
    {
        SettingsStore::Batch quiet(s);
        s.setIntegerForKey("CLICK_ADS_COUNT_KEY", 2);
    }
    EXPECT_TRUE(s.sync());
    EXPECT_EQ(statOf(file()).st_ino, written.st_ino);
    // The default of -1 tells an absent key from a stored number; the key must still be missing
    // here.
    EXPECT_EQ(SettingsStore(file()).getIntegerForKey("CLICK_ADS_COUNT_KEY", -1), -1);
    ASSERT_TRUE(s.flush());
    ASSERT_TRUE(s.sync());
    EXPECT_EQ(SettingsStore(file()).getIntegerForKey("CLICK_ADS_COUNT_KEY", -1), 2);
}

TEST_F(SettingsStoreTest, BatchThatCannotWriteKeepsItsChangesPendingTogether) {
    // The store's parent folder is an existing plain file, so the folder cannot be created and the
    // write fails whatever rights the test runs with.
    writeFile("blocker", "a plain file where the folder should be");
    SettingsStore s(path("blocker/settings.json"));
    {
        SettingsStore::Batch purchase(s);
        s.setBoolForKey("dress_3", true);
        s.flush();
        s.setIntegerForKey("data_key_coin", -30);
        s.flush();
    }
    // The failure shows up here, after the batch has ended and its single write was tried. Two
    // flushes were requested inside, yet one line is logged.
    EXPECT_FALSE(s.sync());
    EXPECT_EQ(linesContaining("blocker/settings.json"), 1) << "one failed write, logged once";
    std::filesystem::remove(path("blocker"));
    std::filesystem::create_directory(path("blocker"));
    // No value is set again before this flush, so both keys reach the file only if the failed
    // write left them pending.
    ASSERT_TRUE(s.flush());
    ASSERT_TRUE(s.sync());
    SettingsStore after(path("blocker/settings.json"));
    EXPECT_TRUE(after.getBoolForKey("dress_3", false));
    EXPECT_EQ(after.getIntegerForKey("data_key_coin"), -30);
}

/// Valid JSON: an object holding "AllAudio": false and, under "deep", arrays that bring the nesting to
/// levels (the top object counting as 1).
std::string nestedStore(int levels) {
    // The top object is level 1, so levels - 1 arrays follow. For levels = 3 the text is
    // {"AllAudio": false, "deep": [[]]}.
    return "{\"AllAudio\": false, \"deep\": " + std::string(size_t(levels - 1), '[') +
           std::string(size_t(levels - 1), ']') + "}";
}

TEST_F(SettingsStoreTest, UnreadableStoreIsSetAsideNeverOverwritten) {
    // The last one is valid JSON, but writing it back would recurse tens of thousands of levels deep.
    const std::string bad[] = {"{\"AllAudio\": tru", "[1, 2]", "",
                               nestedStore(SettingsStore::kMaxNesting + 1), nestedStore(60000)};
    // The texts cover a cut-off object, a top-level value that is not an object, an empty file,
    // nesting one level past the limit and nesting far past it.
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 80));
        // Removes the store and the copy set aside by the previous round; otherwise the count of
        // one copy below would fail from the second round on.
        for (const auto& name : filesStartingWith("settings.json"))
            std::filesystem::remove(path(name));
        lines.clear();
        writeFile("settings.json", text);
        SettingsStore s(file());
        // Some of these texts hold AllAudio as false, so getting the default true shows that
        // nothing is taken from a rejected file.
        EXPECT_TRUE(s.getBoolForKey("AllAudio", true));
        EXPECT_EQ(linesContaining("set aside"), 1);
        EXPECT_EQ(linesContaining(file() + " is unusable ("), 1) << "one line with the path and the reason";
        auto aside = filesStartingWith("settings.json.bad-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(path(aside[0])), text);

        s.setBoolForKey("AllAudio", false);
        ASSERT_TRUE(s.flush());
        ASSERT_TRUE(s.sync());
        // Writing the new store must leave the copy as it was, since it is the only place where
        // the user's old data remains.
        EXPECT_EQ(readFile(path(aside[0])), text);
        EXPECT_FALSE(SettingsStore(file()).getBoolForKey("AllAudio", true));
    }
}

TEST_F(SettingsStoreTest, StoreNestedUpToTheLimitIsKeptAndWrittenBack) {
    // Exactly kMaxNesting levels, the largest depth accepted. Together with the kMaxNesting + 1
    // case above, this pins the limit from both sides.
    writeFile("settings.json", nestedStore(SettingsStore::kMaxNesting));
    {
        SettingsStore s(file());
        EXPECT_FALSE(s.getBoolForKey("AllAudio", true));
        s.setIntegerForKey("data_key_coin", 5);
        ASSERT_TRUE(s.flush());
    }
    EXPECT_TRUE(filesStartingWith("settings.json.bad-").empty());
    EXPECT_EQ(linesContaining("set aside"), 0);
    SettingsStore again(file());
    EXPECT_EQ(again.getIntegerForKey("data_key_coin"), 5);
    EXPECT_FALSE(again.getBoolForKey("AllAudio", true));
    // Opening a store is what sets a bad file aside, so this check has to come after the second
    // open.
    EXPECT_TRUE(filesStartingWith("settings.json.bad-").empty()) << "what the store wrote reads back";
}

// The caller does not wait for the disk: many flushes in a row, each a new state, end with the file
// holding the last, whole, and a store that goes writes what it was given.
TEST_F(SettingsStoreTest, FlushesGoToTheFileInOrderAndTheLastOneStays) {
    {
        SettingsStore s(file());
        // Each round changes both keys together, so a file that mixed two states would show a
        // counter and a check text that disagree.
        for (int n = 1; n <= 200; ++n) {
            s.setIntegerForKey("counter", n);
            s.setStringForKey("check", "c" + std::to_string(n));
            ASSERT_TRUE(s.flush());
            if (n == 100) {
                ASSERT_TRUE(s.sync());
                SettingsStore half(file());
                EXPECT_EQ(half.getIntegerForKey("counter"), 100) << "sync waits for the last state flushed";
            }
        }
        // The reload must find 200, not 201: destroying the store completes flushed states but
        // does not flush pending changes.
        s.setIntegerForKey("counter", 201); // never flushed
    }
    SettingsStore r(file());
    EXPECT_EQ(r.getIntegerForKey("counter"), 200);
    EXPECT_EQ(r.getStringForKey("check"), "c200");
    // The trailing dot in the prefix leaves out settings.json itself and matches only names that
    // extend it.
    EXPECT_TRUE(filesStartingWith("settings.json.").empty()) << "no temporary left behind";
}

TEST_F(SettingsStoreTest, FailedFlushLogsAndKeepsTheChangesPending) {
    writeFile("blocker", "a plain file where the folder should be");
    SettingsStore s(path("blocker/settings.json"));
    s.setIntegerForKey("data_key_coin", 30);
    // flush reports that the write was handed over, not that it worked; the result of the write
    // comes from sync.
    EXPECT_TRUE(s.flush()) << "the write is under way";
    EXPECT_FALSE(s.sync()) << "the write failed";
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(s.flush()) << "nothing lost: the changes are pending again and go again";
    EXPECT_FALSE(s.sync());
    EXPECT_EQ(lines.size(), 2u);

    std::filesystem::remove(path("blocker"));
    std::filesystem::create_directory(path("blocker"));
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(s.sync());
    EXPECT_EQ(SettingsStore(path("blocker/settings.json")).getIntegerForKey("data_key_coin", 0), 30);
}

TEST_F(SettingsStoreTest, SharedStoreLivesInTheWritableFolder) {
    engine::FileUtils::getInstance().setWritablePath(path("data"));
    SettingsStore& shared = SettingsStore::getInstance();
    // With an empty path the store falls back to settings.json in the writable folder, so that
    // folder has to be set first.
    shared.setFilePath("");
    EXPECT_EQ(shared.getFilePath(), path("data/settings.json"));
    shared.setBoolForKey("firstInHome", true);
    ASSERT_TRUE(shared.flush());
    ASSERT_TRUE(shared.sync());
    EXPECT_TRUE(SettingsStore(path("data/settings.json")).getBoolForKey("firstInHome", false));

    shared.setBoolForKey("firstInHome", false);
    // Switching files must write the unflushed false to the old file before the path changes, and
    // must not carry the key over to the new one.
    shared.setFilePath(path("other.json")); // pending changes go to the old file first
    EXPECT_FALSE(SettingsStore(path("data/settings.json")).getBoolForKey("firstInHome", true));
    EXPECT_TRUE(shared.getBoolForKey("firstInHome", true)) << "the new file starts empty";
    // Both objects are shared by the whole process, so their paths are reset for the tests that
    // run after this one.
    engine::FileUtils::getInstance().setWritablePath("");
    shared.setFilePath("");
}

// A writer killed at random moments never leaves a torn or older state behind.
TEST_F(SettingsStoreTest, KilledWriterLeavesTheLastFlushedStateWhole) {
    // Length and letter both depend on n, so a file mixing two states does not match. For n = 27
    // the blob is 1000 + 27 * 300 = 9100 characters of 'b'.
    auto blobFor = [](int n) { return std::string(1000 + (n % 50) * 300, static_cast<char>('a' + n % 26)); };
    {
        SettingsStore s(file());
        s.setIntegerForKey("counter", 0);
        s.setStringForKey("check", "c0");
        s.setStringForKey("blob", blobFor(0));
        ASSERT_TRUE(s.flush());
    }
    constexpr int kKills = 40;
    // The fixed seed repeats the same delays in each run, though the point the child has reached
    // when it is killed still varies.
    std::mt19937 random(12345);
    int last = 0;
    for (int round = 0; round < kKills; ++round) {
        const ino_t startInode = statOf(file()).st_ino;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child carries on from the counter left by the previous rounds and loops until it
            // is killed. It leaves through _exit, so it does not run the test framework's exit
            // handling a second time.
            SettingsStore s(file());
            for (int n = s.getIntegerForKey("counter", -1) + 1;; ++n) {
                s.setIntegerForKey("counter", n);
                s.setStringForKey("check", "c" + std::to_string(n));
                s.setStringForKey("blob", blobFor(n));
                if (!s.flush())
                    _exit(1);
            }
        }
        if (round == kKills - 1) {
            // The last writer is given the time to finish at least one flush, so that progress is shown.
            for (int wait = 0; wait < 5000 && statOf(file()).st_ino == startInode; ++wait)
                usleep(1000);
        } else {
            // Up to 20 ms, so a kill may land while the child is still opening the store or in the
            // middle of a write.
            usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that left through _exit(1) after a refused flush did not die from a signal, and
        // is caught here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        SettingsStore r(file());
        const int counter = r.getIntegerForKey("counter", -1);
        // An equal counter is allowed, since the child may be killed before its first new state
        // reaches the file. A smaller one would mean that an older state came back.
        ASSERT_GE(counter, last) << "round " << round;
        ASSERT_EQ(r.getStringForKey("check", ""), "c" + std::to_string(counter));
        ASSERT_EQ(r.getStringForKey("blob", ""), blobFor(counter));
        last = counter;
    }
    EXPECT_GT(last, 0);
    // A torn file would have been set aside under this prefix when a later store opened it.
    EXPECT_TRUE(filesStartingWith("settings.json.bad").empty());
}

} // namespace
