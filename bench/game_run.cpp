/*
 * Launches the game in-process on an EngineDriver, moves it between scenes, plays it with seeded
 * touches and times its frames; process memory figures and a quantile helper stand beside it. A
 * scene goes in through enter or switchTo, which note it in _entered, and play compares the
 * running scene with that pointer to notice that a touch led away. Measured frames pass through
 * timedFrame, while enter and finishPendingSwitch step the driver untimed. A GameRun must be
 * ready() before use, and play expects its type to be the one last entered.
 */
#include "bench/game_run.h"

#include "Component/controller/LoadingLayer.h"
#include "engine/core/application.h"
#include "engine/core/autorelease_pool.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/render/gl.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/airport/AirPortScene.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/chocolate/ChocolateMakeScene.h"
#include "scenes/dressup/DressManScene.h"
#include "scenes/dressup/DressUpScene.h"
#include "scenes/home/HomeScene.h"
#include "scenes/makeup/MakeUpScene.h"
#include "scenes/map/MapScene.h"
#include "scenes/spa/SpaScene.h"
#include "tests/support/node_query.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine;

namespace bench {

namespace {

// Each instantiation becomes a kind's `shows`, by which switchTo tells the requested screen from
// one that is merely different.
template <class Screen> bool holds(Scene* scene) {
    return testing_support::firstChildOfType<Screen>(scene) != nullptr;
}

// The order here carries through allSceneKinds to scenes(), and so sets the order in which the
// memory rounds visit the scenes.
const SceneKind KINDS[] = {
    {SceneEnter::kHomeScene, "home", holds<HomeScene>},
    {SceneEnter::kMapScene, "map", holds<MapScene>},
    {SceneEnter::kSpaScene, "spa", holds<SpaScene>},
    {SceneEnter::kMakeUpScene, "make_up", holds<MakeUpScene>},
    {SceneEnter::kDressUpScene, "dress_up", holds<DressUpScene>},
    {SceneEnter::kDressManScene, "dress_man", holds<DressManScene>},
    {SceneEnter::kChocolateDiyScene, "chocolate_diy", holds<ChocolateDiyScene>},
    {SceneEnter::kAirPortScene, "airport", holds<AirPortScene>},
    {SceneEnter::kChocolateMakeScene, "chocolate_make", holds<ChocolateMakeScene>},
};

// The longest a switch left under way can take: its loading time and the new scene's entrance.
constexpr float PENDING_SWITCH_SECONDS = 5.0f;

// The player: after each gesture it rests a few frames, as a child looks at what happened.
constexpr int REST_FRAMES = 4;
// A drag takes 1 + 24 + 1 frames and then 4 of rest, 30 in all, against 6 for a tap; a play of 120
// frames thus has room for 4 drags or 20 taps.
constexpr int DRAG_STEPS = 24;
// Out of 10 gestures: taps, then one-finger drags; the rest are two-finger drags.
constexpr int TAPS = 4, DRAGS = 5;
// Plays that keep leaving their scene stop after this many returns.
constexpr int MAX_REENTRIES = 50;
// Frames after a switch's loading time and entrance: the frame that makes the new scene and the one that
// puts it in place.
constexpr int SWITCH_SPARE_FRAMES = 2;
// The key of the splash's first scene: the game starts on it before anything is entered.
constexpr float LAUNCH_SECONDS = 1.0f;

std::string assetsDir() {
    const char* env = std::getenv("GAME_ASSETS");
    return env ? env : GAME_BENCH_ASSETS;
}

// The colon in the prefix makes the whole field name match, not just its beginning. atof skips the
// blanks and stops at the unit, so "VmRSS:  204800 kB" gives 200. A file that does not open or
// lacks the field ends in -1.
double statusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atof(line.c_str() + prefix.size()) / 1024.0; // the kernel says kB
    return -1;
}

} // namespace

// _driver is declared ahead of _present, so `present` is tested here before the move empties it;
// that member order has to stay. An early return leaves _ready false, and the destructor still
// runs on the half-built object.
GameRun::GameRun(int width, int height, std::function<void()> present)
    : _driver(std::make_unique<testing_support::EngineDriver>(
          width, height,
          present ? testing_support::EngineDriver::Context::Current
                  : testing_support::EngineDriver::Context::Offscreen)),
      _present(std::move(present)) {
    if (!_driver->glReady()) {
        std::fprintf(stderr, "bench: no GL context\n");
        return;
    }
    setLogEcho(false); // the driver keeps the lines
    FileUtils::getInstance().setDefaultResourceRootPath(assetsDir() + "/");
    // The process id keeps runs that go on at the same time from sharing a settings file.
    _settingsPath = (std::filesystem::temp_directory_path() /
                     ("game-bench-settings-" + std::to_string(getpid()) + ".json"))
                        .string();
    // Process ids come round again, so a leftover file could otherwise be taken for this run's
    // settings. Both paths are set before the application is created, so its launch already uses
    // them.
    std::filesystem::remove(_settingsPath);
    SettingsStore::getInstance().setFilePath(_settingsPath);
    _app.reset(createGameApplication());
    if (!_app || !_app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "bench: the game did not launch\n");
        return;
    }
    _driver->advance(LAUNCH_SECONDS);
    _ready = true;
}

// _probed is kept apart from _scenes so that an empty result is not probed again.
const std::vector<SceneKind>& GameRun::scenes() {
    if (_probed)
        return _scenes;
    _probed = true;
    for (const SceneKind& kind : allSceneKinds())
        if (SceneEnter::createSceneByType(kind.type)) // autoreleased with the next frame
            _scenes.push_back(kind);
    _driver->step();
    return _scenes;
}

GameRun::~GameRun() {
    Director::getInstance()->reset();
    _app.reset();
    _driver.reset();
    engine::SettingsStore::getInstance().sync(); // written before the file goes, not after
    if (!_settingsPath.empty())
        std::filesystem::remove(_settingsPath);
}

// Also false when some other scene is running once the entrance is over; _entered has been set by
// then.
bool GameRun::enter(SceneEnter::SceneType type) {
    Scene* scene = SceneEnter::createSceneByType(type);
    if (!scene)
        return false;
    Director::getInstance()->replaceScene(scene);
    _driver->advance(ENTRANCE_SECONDS);
    _entered = scene;
    return Director::getInstance()->getRunningScene() == scene;
}

// The step limit keeps a layer that never leaves from hanging the run. The entrance time is waited
// out even when no layer was there at the start.
void GameRun::finishPendingSwitch() {
    const int most = int(std::ceil(PENDING_SWITCH_SECONDS / testing_support::EngineDriver::FRAME));
    for (int i = 0; i < most && testing_support::runningLayerOf<LoadingLayer>(); ++i)
        _driver->step();
    if (testing_support::runningLayerOf<LoadingLayer>())
        std::fprintf(stderr, "bench: a loading layer stays over the running scene\n");
    else
        _driver->advance(ENTRANCE_SECONDS);
}

bool GameRun::switchTo(SceneEnter::SceneType type, bool draw, const std::function<void(double)>& onFrame) {
    Director* director = Director::getInstance();
    if (testing_support::runningLayerOf<LoadingLayer>())
        finishPendingSwitch();
    // Read after any pending switch has finished, or the arrival of that earlier scene would pass
    // for this one.
    Scene* before = director->getRunningScene();
    SceneEnter::getInstance()->enterScene(type);
    // The count is fixed in advance, so each switch reports the same number of frames. With a
    // two-second delay and a FRAME of 1/60 s it is about 210 + 2.
    const int frames = int(std::ceil((LoadingLayer::SWITCH_DELAY + ENTRANCE_SECONDS) /
                                     testing_support::EngineDriver::FRAME)) +
                       SWITCH_SPARE_FRAMES;
    for (int i = 0; i < frames; ++i) {
        const double ms = timedFrame(nullptr, draw);
        if (onFrame)
            onFrame(ms);
    }
    Scene* now = director->getRunningScene();
    const SceneKind* kind = kindOf(type);
    if (!now || now == before || !kind || !kind->shows(now))
        return false;
    _entered = now;
    return true;
}

double GameRun::timedFrame(const std::function<void()>& touches, bool draw) {
    Director* director = Director::getInstance();
    director->setRenderEnabled(draw);
    const auto start = std::chrono::steady_clock::now();
    // As the host, the frame's present is part of the frame for work that waits for the gaps.
    director->getFrameGate().frameBegins();
    if (touches)
        touches();
    _driver->step();
    if (draw) {
        // As the host: a frame that was not drawn again (it equals the last) is not presented.
        if (_present && director->wasFrameDrawn())
            _present();
        // Waits for the GPU, so that the measured time holds the drawing itself and not just the
        // queuing of commands.
        glFinish();
    }
    director->getFrameGate().frameEnds();
    const auto end = std::chrono::steady_clock::now();
    // Untimed steps that follow, as in enter, then run without drawing.
    director->setRenderEnabled(false);
    // Counted from the frame's start: a 6 ms frame sleeps about 10.7 ms, and one longer than the
    // period returns at once.
    if (_present)
        std::this_thread::sleep_until(start + std::chrono::duration<double, std::milli>(REFRESH_PERIOD_MS));
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// _random carries on from one play to the next, so the gestures depend on the plays before as well
// as on the seed.
void GameRun::play(SceneEnter::SceneType type, int frames, bool draw,
                   const std::function<void(double)>& onFrame) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    std::uniform_real_distribution<float> xs(origin.x + 10, origin.x + visible.width - 10);
    std::uniform_real_distribution<float> ys(origin.y + 10, origin.y + visible.height - 10);
    std::uniform_int_distribution<int> kinds(0, 9);
    auto point = [&] { return Vec2(xs(_random), ys(_random)); };

    int done = 0;
    // Stops counting at the quota, so gestures need no check of their own. A frame that ends in
    // another scene is neither counted nor reported, and the outer loop goes back once the gesture
    // is over.
    auto frame = [&](const std::function<void()>& touches) {
        if (done >= frames)
            return;
        const double ms = timedFrame(touches, draw);
        if (Director::getInstance()->getRunningScene() != _entered)
            return;
        ++done;
        if (onFrame)
            onFrame(ms);
    };
    int entries = 0;
    while (done < frames) {
        // A touch led elsewhere (a home button, a finished game): back to the scene being played.
        if (Director::getInstance()->getRunningScene() != _entered) {
            // The 51st departure ends the play, with fewer than `frames` frames reported.
            if (++entries > MAX_REENTRIES) {
                std::fprintf(stderr, "bench: scene type %d keeps leading elsewhere\n", int(type));
                return;
            }
            // A failed entry needs no check: the scenes still differ on the next pass, which
            // counts towards the same limit.
            enter(type);
        }
        const int kind = kinds(_random);
        const Vec2 from = point(), to = point();
        if (kind < TAPS) {
            frame([&] { _driver->touchDown(0, from); });
            frame([&] { _driver->touchUp(0, from); });
        } else {
            // Of the draws 0 to 9, 0-3 tap, 4-8 drag with one finger and 9 alone uses two.
            const bool twoFingers = kind >= TAPS + DRAGS;
            // A constant offset keeps the fingers equally far apart, so the gesture is a pan and
            // not a pinch.
            const Vec2 offset(60, 40);
            frame([&] {
                _driver->touchDown(0, from);
                if (twoFingers)
                    _driver->touchDown(1, from + offset);
            });
            for (int i = 1; i <= DRAG_STEPS; ++i) {
                // Starts one step away from `from` and lands exactly on `to` at the last step, so
                // lifting the finger adds no movement. From x 100 to x 340 it moves 10 per frame.
                const Vec2 p = from + (to - from) * (float(i) / DRAG_STEPS);
                frame([&] {
                    _driver->touchMove(0, p);
                    if (twoFingers)
                        _driver->touchMove(1, p + offset);
                });
            }
            frame([&] {
                _driver->touchUp(0, to);
                if (twoFingers)
                    _driver->touchUp(1, to + offset);
            });
        }
        for (int i = 0; i < REST_FRAMES; ++i)
            frame(nullptr);
    }
}

// The copy is made on the first call and lives as long as the process, which keeps the pointers
// from kindOf valid. KINDS is itself built during static initialisation, so first call this after
// that.
const std::vector<SceneKind>& allSceneKinds() {
    static const std::vector<SceneKind> kinds(std::begin(KINDS), std::end(KINDS));
    return kinds;
}

const SceneKind* kindOf(SceneEnter::SceneType type) {
    for (const SceneKind& kind : allSceneKinds())
        if (kind.type == type)
            return &kind;
    return nullptr;
}

double residentMiB() {
    return statusMiB("VmRSS");
}

double peakResidentMiB() {
    return statusMiB("VmHWM");
}

// Writing 5 here asks Linux to reset VmHWM. The stream is buffered, so without the flush a refusal
// by the kernel would not show in the result.
bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// Takes the samples by value, so sorting leaves the caller's order alone.
double quantile(std::vector<double> samples, double q) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t rank = size_t(std::ceil(q * double(samples.size())));
    // Ranks count from 1: for 10 samples, q 0.5 gives rank 5, the fifth smallest, and q 0.95 gives
    // ceil(9.5) = 10, the largest. The clamp lifts the rank 0 of q 0 to the smallest sample.
    return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

} // namespace bench
