// The small child at the game: `game_monkey SEED STEPS [--size WxH] [--no-draw] [--require-all]
// [--save FILE] [--quit-at STEP]... [--no-relaunch] [--trace] [--verbose]` plays STEPS random steps under
// the seed and prints the screens reached with their counts. --save starts from a copy of that settings
// file (a finding that needs a given save replays with its seed); --quit-at makes the child quit before
// that step, besides its own quits at random moments, which --no-relaunch turns off. Exit
// status 1 on a fault (a crash, a sanitizer report or a leak end the process with their own report and
// status), 2 on bad arguments, 3 when the game cannot be set up here.
#include "Component/controller/SceneEnter.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/monkey/monkey.h"
#include "tests/monkey/monkey_java.h"
#include "tests/support/engine_driver.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FrameSize {
    int width, height;
};
/// The frame sizes a seed plays at (seed modulo their count), unless --size names one: the phone and
/// tablet frames that every screen must fit.
constexpr FrameSize SIZES[] = {{640, 960}, {1080, 1920}, {1080, 2400}, {1200, 1920}, {1536, 2048}};

struct Arguments {
    monkey::Options options;
    FrameSize size{0, 0};
    bool requireAll = false;
    bool verbose = false;
    std::string save;
};

bool parseNumber(const char* text, unsigned long long max, unsigned long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && text[0] != '-' && out <= max;
}

bool parseArguments(int argc, char** argv, Arguments& args) {
    if (argc < 3)
        return false;
    unsigned long long seed = 0, steps = 0;
    if (!parseNumber(argv[1], 0xffffffffULL, seed) || !parseNumber(argv[2], 1'000'000'000ULL, steps))
        return false;
    args.options.seed = uint32_t(seed);
    args.options.steps = long(steps);
    args.size = SIZES[seed % std::size(SIZES)];
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &args.size.width, &args.size.height) != 2 ||
                args.size.width < 64 || args.size.height < 64 || args.size.width > 4096 ||
                args.size.height > 4096)
                return false;
        } else if (std::strcmp(argv[i], "--no-draw") == 0) {
            args.options.drawEvery = 0;
        } else if (std::strcmp(argv[i], "--require-all") == 0) {
            args.requireAll = true;
        } else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
            args.save = argv[++i];
        } else if (std::strcmp(argv[i], "--quit-at") == 0 && i + 1 < argc) {
            unsigned long long step = 0;
            if (!parseNumber(argv[++i], 1'000'000'000ULL, step))
                return false;
            args.options.quitBeforeSteps.push_back(long(step));
        } else if (std::strcmp(argv[i], "--no-relaunch") == 0) {
            args.options.relaunches = false;
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            args.options.trace = true;
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            args.verbose = true;
        } else {
            return false;
        }
    }
    return true;
}

/// The scene types whose screen exists in this build.
std::vector<std::string> registeredScenes() {
    std::vector<std::string> names;
    const std::vector<std::string>& all = monkey::Watch::sceneNames();
    for (size_t i = 0; i < all.size(); ++i) {
        engine::RefPtr<engine::Scene> scene = SceneEnter::createSceneByType(SceneEnter::SceneType(i + 1));
        if (scene)
            names.push_back(all[i]);
    }
    engine::Director::getInstance()->reset();
    return names;
}

void report(const Arguments& args, const monkey::Monkey& player, const std::vector<std::string>& registered) {
    std::printf("monkey: seed %u, %ld of %ld steps, %.0f s of play, %dx%d, %d launches\n", args.options.seed,
                player.stepsDone(), args.options.steps, double(player.playMilliseconds()) / 1000.0,
                args.size.width, args.size.height, player.launches());
    std::printf("screens reached (entries):");
    for (const auto& [name, count] : player.watch().entries())
        std::printf(" %s=%d", name.c_str(), count);
    std::printf("\n");
    std::string missing;
    for (const std::string& name : registered)
        if (player.watch().entries().at(name) == 0)
            missing += " " + name;
    std::printf("registered, not reached:%s\n", missing.empty() ? " none" : missing.c_str());
    long lastFirst = 0;
    std::printf("first entered at step:");
    for (const auto& [name, step] : player.firstEntrySteps()) {
        std::printf(" %s=%ld", name.c_str(), step);
        lastFirst = std::max(lastFirst, step);
    }
    std::printf("\n");
    if (missing.empty())
        std::printf("every registered screen reached by step %ld\n", lastFirst);
    std::printf("replay digest: %016llx\n", static_cast<unsigned long long>(player.replayDigest()));
    std::printf("steps:");
    for (const auto& [name, count] : player.stepCounts())
        std::printf(" %s=%ld", name.c_str(), count);
    std::printf("\n");
    if (args.verbose)
        for (const auto& [line, count] : player.errorLines())
            std::printf("logged %dx: %s\n", count, line.c_str());
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::fprintf(stderr, "usage: game_monkey SEED STEPS [--size WxH] [--no-draw] [--require-all] "
                             "[--save FILE] [--quit-at STEP]... [--no-relaunch] [--trace] [--verbose]\n");
        return 2;
    }
    engine::setLogEcho(args.verbose);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("game-monkey-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    if (!args.save.empty()) {
        std::error_code error;
        std::filesystem::copy_file(args.save, data / "settings.json", error);
        if (error) {
            std::fprintf(stderr, "game_monkey: cannot copy the save %s: %s\n", args.save.c_str(),
                         error.message().c_str());
            std::filesystem::remove_all(data);
            return 2;
        }
    }

    int status = 0;
    {
        testing_support::EngineDriver driver(args.size.width, args.size.height);
        if (!driver.glReady()) {
            std::fprintf(stderr, "game_monkey: no GL context\n");
            return 3;
        }
        const char* assets = std::getenv("GAME_ASSETS");
        engine::FileUtils::getInstance().setDefaultResourceRootPath(assets ? std::string(assets) + "/"
                                                                           : "assets/");
        engine::FileUtils::getInstance().setWritablePath(data.string() + "/");
        engine::SettingsStore::getInstance().setFilePath((data / "settings.json").string());

        monkey::JavaSide java;
        std::string error;
        if (!java.start((data / "Pictures").string(), !args.verbose, error)) {
            std::fprintf(stderr, "game_monkey: %s\n", error.c_str());
            return 3;
        }
        monkey::Monkey player(args.options, driver, java);
        const bool ok = player.play();
        // On the game's search paths, before the game ends.
        const std::vector<std::string> registered = registeredScenes();
        player.quit();
        report(args, player, registered);
        bool allReached = true;
        for (const std::string& name : registered)
            allReached = allReached && player.watch().entries().at(name) > 0;
        if (!ok) {
            std::printf("FAULT: %s\n", player.failure().c_str());
            status = 1;
        } else if (args.requireAll && !allReached) {
            std::printf("FAULT: a registered screen was not reached\n");
            status = 1;
        }
        std::fflush(stdout);
    }
    std::filesystem::remove_all(data);
    return status;
}
