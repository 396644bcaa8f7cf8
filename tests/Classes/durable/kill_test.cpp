// The economy's saves survive the process being killed at any moment: a player program earns and spends
// through the game's own code and is killed again and again; each restart must find the last state it
// saved, or the one it was saving, never an older or torn one: a purchase or a level-up, which change
// several keys, is found whole or not made.
#include "durable_support.h"

#include "engine/io/settings_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using durable::ScratchFolder;

/// Kills in all, shared out over chains of restarts that run side by side, each in its own folder.
constexpr int kKills = 200;
constexpr int kChains = 4;
/// The kill comes this long at most after the player reports what it found.
constexpr int kMaxKillDelayMicroseconds = 40000;
/// The player must report its start within this time.
constexpr int kStartTimeoutMilliseconds = 30000;
constexpr unsigned kSeed = 20261229;

struct Restart {
    std::vector<std::string> lines; // "R ...", then "P ..." and "S ..." in the order written
    int status = 0;
    std::string error; // why the run could not be read, if it could not
};

/// Reads whole lines from fd into lines: until the first line when stopAtFirstLine, else until the pipe
/// ends; false when the time is up first.
bool readLines(int fd, std::string& partial, std::vector<std::string>& lines, int timeoutMs,
               bool stopAtFirstLine) {
    char buffer[4096];
    for (;;) {
        if (stopAtFirstLine && !lines.empty())
            return true;
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return !stopAtFirstLine;
        partial.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = partial.find('\n')) != std::string::npos;) {
            lines.push_back(partial.substr(0, end));
            partial.erase(0, end + 1);
        }
    }
}

/// Starts the player on the folder, kills it after delay microseconds from its start report, and
/// returns everything it wrote.
Restart runAndKill(const std::string& dataFolder, const std::string& errorFile, unsigned seed,
                   int delayMicroseconds) {
    Restart run;
    const std::string child = DURABLE_CHILD;
    const std::string assets = durable::assetFolder();
    const std::string seedText = std::to_string(seed);
    char* argv[] = {const_cast<char*>(child.c_str()), const_cast<char*>(dataFolder.c_str()),
                    const_cast<char*>(assets.c_str()), const_cast<char*>(seedText.c_str()), nullptr};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        run.error = "no pipe";
        return run;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        run.error = "no fork";
        return run;
    }
    if (pid == 0) {
        // Only async-signal-safe calls until exec: the parent may have threads.
        int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fds[1], STDOUT_FILENO);
        if (err >= 0)
            ::dup2(err, STDERR_FILENO);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string partial;
    if (!readLines(fds[0], partial, run.lines, kStartTimeoutMilliseconds, true))
        run.error = "the player reported no start";
    else
        ::usleep(static_cast<useconds_t>(delayMicroseconds));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &run.status, 0);
    // Every line written before the kill is in the pipe.
    readLines(fds[0], partial, run.lines, kStartTimeoutMilliseconds, false);
    ::close(fds[0]);
    return run;
}

struct ChainResult {
    int restarts = 0;
    int foundInFlight = 0; // restarts that found the state being saved at the kill
    int saves = 0;
};

/// One chain of restarts in its own folder; failures name the chain and the restart.
void runChain(const std::string& folder, int chain, int kills, ChainResult& result) {
    std::mt19937 random(kSeed + static_cast<unsigned>(chain));
    const std::string data = folder + "/data";
    std::string saved;    // the last state reported saved; "" before any
    std::string inFlight; // the state announced and not yet reported saved, if any
    // Start 0 finds a fresh folder; each later start is checked against what the one before it reported.
    // The last start only finds what the last random kill left, and is ended at once.
    for (int k = 0; k <= kills; ++k) {
        const int delay =
            k == kills ? 0 : std::uniform_int_distribution<int>(0, kMaxKillDelayMicroseconds)(random);
        Restart run = runAndKill(data, folder + "/player.err", random(), delay);
        const std::string where = "chain " + std::to_string(chain) + ", start " + std::to_string(k);
        ASSERT_TRUE(run.error.empty()) << where << ": " << run.error << "\n"
                                       << durable::readFile(folder + "/player.err");
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << where << ": the player stopped by itself\n"
            << durable::readFile(folder + "/player.err");
        ASSERT_FALSE(run.lines.empty());
        ASSERT_EQ(run.lines[0].substr(0, 2), "R ") << where;
        const std::string found = run.lines[0].substr(2);
        if (k == 0) {
            EXPECT_EQ(found.substr(0, 6), "0 0 1 ") << where << ": a fresh folder starts empty";
        } else if (found != saved) {
            ASSERT_EQ(found, inFlight)
                << where << ": found neither the last saved state (" << saved << ") nor the one being saved";
            ++result.foundInFlight;
        }
        saved = found;
        inFlight.clear();
        for (size_t i = 1; i < run.lines.size(); ++i) {
            const std::string& line = run.lines[i];
            ASSERT_GE(line.size(), 2u) << where;
            if (line[0] == 'P') {
                inFlight = line.substr(2);
            } else {
                ASSERT_EQ(line[0], 'S') << where;
                saved = line.substr(2);
                inFlight.clear();
                ++result.saves;
            }
        }
        ++result.restarts;
    }
    EXPECT_TRUE(durable::namesStartingWith(data, "settings.json.bad").empty())
        << "chain " << chain << ": a start found an unreadable save";
}

TEST(KilledPlayer, EachRestartFindsTheLastSavedEconomyState) {
    ScratchFolder scratch;
    std::vector<ChainResult> results(kChains);
    std::vector<std::thread> chains;
    for (int c = 0; c < kChains; ++c) {
        const std::string folder = scratch.path("chain" + std::to_string(c));
        durable::makeFolder(folder);
        chains.emplace_back([&, c, folder] { runChain(folder, c, kKills / kChains, results[size_t(c)]); });
    }
    for (auto& t : chains)
        t.join();
    ChainResult total;
    for (int c = 0; c < kChains; ++c) {
        total.restarts += results[size_t(c)].restarts;
        total.foundInFlight += results[size_t(c)].foundInFlight;
        total.saves += results[size_t(c)].saves;
        // What the last kill left is tidied by the next start, as each start tidied the kill before it.
        const std::string data = scratch.path("chain" + std::to_string(c)) + "/data";
        engine::SettingsStore(data + "/settings.json").getIntegerForKey("data_key_coin");
        EXPECT_TRUE(durable::namesStartingWith(data, "settings.json.tmp").empty()) << "chain " << c;
    }
    std::printf("kills at random moments %d, starts checked %d, saves reported %d, starts that found the "
                "save that was in flight %d\n",
                kKills, total.restarts, total.saves, total.foundInFlight);
    // Kills land before, during and after saves; on a loaded machine a player may save little before its
    // kill, but the chains as a whole must have moved on.
    EXPECT_GE(total.saves, kKills / 4) << "the players hardly saved anything before being killed";
}

} // namespace
