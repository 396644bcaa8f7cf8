// The play-through. The test runs two launches of the game, each in a process of its own, on one data
// folder: the first plays a fresh save by touch through every game to a saved photo and back to the map,
// and notes what it ended with; the second, a restart, must find the coins, hearts, level and bought items
// as the first left them. A crash, a sanitizer report or a failed check in either launch fails the test.
//
// The same executable is both: given --play-phase=first|restart and --play-folder=DIR it runs that launch.
#include "tests/play/play_steps.h"
#include "tests/play/player.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace play {
namespace {

constexpr const char* PHASE_FLAG = "--play-phase=";
constexpr const char* FOLDER_FLAG = "--play-folder=";

std::string g_phase;
std::filesystem::path g_folder;

/// Runs this executable for one launch and waits for it; its exit status, or -1 when it did not exit.
int runLaunch(const std::string& phase, const std::filesystem::path& folder) {
    std::vector<std::string> args = {"/proc/self/exe", PHASE_FLAG + phase, FOLDER_FLAG + folder.string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlayThrough, AFreshSavePlaysEveryGameAndARestartFindsTheProgress) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("play-through-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    ASSERT_EQ(runLaunch("first", folder), 0) << "the first launch failed; its files are in " << folder;
    ASSERT_EQ(runLaunch("restart", folder), 0) << "the restart failed; its files are in " << folder;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

/// One launch, registered only when this process was started for it.
class Launch : public ::testing::Test {
public:
    explicit Launch(bool restart) : _restart(restart) {}
    void TestBody() override {
        // The Java side shows no dialogs without a display.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (_restart)
            playRestart(g_folder);
        else
            playFirstLaunch(g_folder);
    }

private:
    bool _restart;
};

} // namespace
} // namespace play

int main(int argc, char** argv) {
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], play::PHASE_FLAG, std::strlen(play::PHASE_FLAG)) == 0)
            play::g_phase = argv[i] + std::strlen(play::PHASE_FLAG);
        else if (std::strncmp(argv[i], play::FOLDER_FLAG, std::strlen(play::FOLDER_FLAG)) == 0)
            play::g_folder = argv[i] + std::strlen(play::FOLDER_FLAG);
        else
            kept.push_back(argv[i]);
    }
    int keptCount = int(kept.size());
    kept.push_back(nullptr);
    ::testing::InitGoogleTest(&keptCount, kept.data());
    if (!play::g_phase.empty()) {
        if (play::g_phase != "first" && play::g_phase != "restart") {
            std::fprintf(stderr, "game_play_through: unknown phase %s\n", play::g_phase.c_str());
            return 2;
        }
        const bool restart = play::g_phase == "restart";
        ::testing::RegisterTest("PlayLaunch", restart ? "Restart" : "First", nullptr, nullptr, __FILE__,
                                __LINE__,
                                [restart]() -> ::testing::Test* { return new play::Launch(restart); });
        ::testing::GTEST_FLAG(filter) = "PlayLaunch.*";
    }
    return RUN_ALL_TESTS();
}
