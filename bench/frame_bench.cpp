// Frames as a player sees them: the game in a real window of a private X server (Mesa's software
// renderer), every frame presented with a buffer swap as the desktop host presents it, at a small phone
// (640 x 960), today's common phone (1080 x 2400) and a tablet (1536 x 2048).
//
// At each size every screen is switched into as a button does (the loading layer's two seconds, the new
// scene and its entrance), then, on the painting screens (make-up, spa, decorating), every usable tool of
// every page is dragged out and rubbed over its target (on the decorating screen after the page's choice
// is made in its grid: a shape, a colour, a pattern, a paper, a ribbon), and then the screen is played by
// touches (taps, drags, two fingers) as before; then a few screens are switched into again. Each frame is
// timed from its touches through the update, the draw, the swap and glFinish, and is followed, untimed, by
// the rest of a 60 Hz display's period, as the host paces its frames: the texture cache's loader thread
// (in a GL context of its own, as in the host) then has the time that it has in front of a player.
//
// The bare frame is the yardstick: three full-screen blended layers drawn by hand and presented the same
// way, in the same window, in the same run, a slice of frames before each screen and at the end. Limits are
// on ratios to it, so a busy machine, which slows both, does not fail them.
//   frame_p99_vs_bare_WxH   the worst screen's 99th-percentile frame over the bare frame's
//   switch_worst_vs_bare    the slowest single frame of any switch (first or again) over the bare frame,
//                           at 1080 x 2400
// Absolute milliseconds are printed beside them as information.
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "bench/figures.h"
#include "bench/game_run.h"
#include "bench/raw_gl.h"
#include "bench/x_server.h"
#include "desktop/game_window.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "scenes/chocolate/ChocolateDiyScene.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/makeup/MakeUpScene.h"
#include "scenes/spa/SpaScene.h"
#include "tests/Classes/common/tool_tray.h"
#include "tests/support/node_query.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

struct FrameSize {
    int width, height;
    /// Whether the frame ratio is held to its limit at this size; where it is not yet, it is a target
    /// (reported when missed, without failing the run; see bench::Figure::target).
    bool held;
};
// Held at every size. The worst screen measures 1.1 to 1.5 of the bare frame at the two larger sizes
// (under a load of 1 to 35 on a shared machine) and 1.31 to 1.52 at the small phone, where the bare
// frame is mostly fixed cost and its own 99th percentile is tight on a quiet machine, and the worst
// screen's is set by the played frames of the busier screens (12 to 20 draw calls: the map, make-up,
// the spa, decorating, the dressing rooms) and by single frames of work in a touch or a switch.
constexpr FrameSize SIZES[] = {{640, 960, true}, {1080, 2400, true}, {1536, 2048, true}};
// The size at which switches are held to their limit.
constexpr FrameSize SWITCH_SIZE = {1080, 2400, true};
// Room for the largest window.
constexpr const char* XVFB_SCREEN = "1600x2500x24";

constexpr int PLAY_FRAMES = 240;
// The bare frame is measured in slices, one before each screen and one at the end, so that a machine
// whose load drifts during the run weighs on the yardstick as on the screens.
constexpr int BARE_FRAMES_PER_SLICE = 24;
constexpr int BARE_WARM_UP_FRAMES = 2;
constexpr int LAYERS = 3;
constexpr double PERCENTILE = 0.99;
constexpr double FRAME_VS_BARE_LIMIT = 1.5;
constexpr double SWITCH_VS_BARE_LIMIT = 4;

// Painting: the tool is carried from the tray to its target over these frames, rubbed over a grid of
// points around the target (one point a frame), and let go; the screen then rests while it glides back.
constexpr int CARRY_FRAMES = 6;
constexpr int RUB_SIDE = 4;
constexpr float RUB_STEP = 36;
constexpr int LET_GO_FRAMES = 12;
constexpr int PAGE_TURN_FRAMES = 48;

// A still screen: after the play the screen is left alone this long, then the process's CPU time (every
// thread, the GL driver's included) over a second of frames gives the cores the host would use there.
constexpr int SETTLE_FRAMES = 180;
constexpr int STILL_FRAMES = 60;

using Samples = std::vector<double>;

// Screens switched into a second time, after every screen has been played.
constexpr SceneEnter::SceneType AGAIN[] = {SceneEnter::kMapScene, SceneEnter::kSpaScene,
                                           SceneEnter::kMapScene, SceneEnter::kMakeUpScene,
                                           SceneEnter::kChocolateDiyScene};

// ---- the bare frame ------------------------------------------------------------------------------------

/// Appends a slice of bare frames to `times`; false when its picture cannot be made.
bool bareFrames(int width, int height, const std::function<void()>& present, Samples& times) {
    std::vector<uint8_t> px(size_t(width) * height * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(i % 251);
        px[i + 1] = uint8_t(i % 241);
        px[i + 2] = 90;
        px[i + 3] = 160; // half see-through, so blending does real work
    }
    RefPtr<Texture2D> texture = adopt(new Texture2D());
    if (!texture->initWithData(px.data(), width, height, true))
        return false;
    const float w = float(width), h = float(height);
    const bench::RawVertex quad[4] = {{0, h, 0, 0, {255, 255, 255, 255}},
                                      {0, 0, 0, 1, {255, 255, 255, 255}},
                                      {w, h, 1, 0, {255, 255, 255, 255}},
                                      {w, 0, 1, 1, {255, 255, 255, 255}}};
    const Projection projection = Projection::ortho(0, w, 0, h);
    GLuint vbo;
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // The first frames of a slice find the new picture cold in the driver: drawn, not counted.
    for (int f = -BARE_WARM_UP_FRAMES; f < BARE_FRAMES_PER_SLICE; ++f) {
        const auto start = std::chrono::steady_clock::now();
        bench::clearWindow(width, height);
        bench::useDefaultProgram(projection, texture.get());
        bench::pointAttributesAtRawVertices();
        for (int layer = 0; layer < LAYERS; ++layer)
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        present();
        glFinish();
        if (f >= 0)
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Paced as the game's frames are.
        std::this_thread::sleep_until(
            start + std::chrono::duration<double, std::milli>(bench::GameRun::REFRESH_PERIOD_MS));
    }
    glDeleteBuffers(1, &vbo);
    // The game's next frame draws in full: the window holds the bare frame now.
    Director::getInstance()->getRenderer()->resetGLStateCache();
    return true;
}

// ---- painting ------------------------------------------------------------------------------------------

/// A painting screen's tray, bar and what its tools are used on.
struct PaintingScreen {
    ToolPageControl* pages = nullptr;
    UIButtonLayer* bar = nullptr;
    int pageCount = 0;
    Vec2 target;
    std::function<bool(Tool*)> usable;
    /// Where a page's choice is made before its tools are used (a grid cell to tap after tapping the
    /// page's first tool), if the page needs one to go on; (0, 0) for none.
    std::function<Vec2(int page)> choice;
};

// Decorating: the grid cell chosen on each page (a shape, a colour, a pattern, a paper, a ribbon), free
// ones, as a child would pick them.
constexpr long DIY_CHOICES[] = {2, 3, 1, 2, 3};
// Frames for a tapped tool's grid to slide in, and for a choice to take effect.
constexpr int GRID_OPEN_FRAMES = 48;
constexpr int CHOICE_FRAMES = 18;

PaintingScreen paintingScreen(SceneEnter::SceneType type) {
    PaintingScreen s;
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    if (type == SceneEnter::kMakeUpScene) {
        if (auto* screen = testing_support::runningLayerOf<MakeUpScene>())
            s = {screen->getToolPages(),
                 screen->getButtonBar(),
                 MakeUpScene::PAGE_COUNT,
                 Vec2(origin.x + visible.width / 2, 640),
                 [screen](Tool* t) { return screen->touchTool(t); },
                 {}};
    } else if (type == SceneEnter::kSpaScene) {
        if (auto* screen = testing_support::runningLayerOf<SpaScene>())
            s = {screen->getToolPages(),
                 screen->getButtonBar(),
                 SpaScene::PAGE_COUNT,
                 game_test::boneWorld(screen->getModel(), "facial_dullness"),
                 [screen](Tool* t) { return screen->touchTool(t); },
                 {}};
    } else if (type == SceneEnter::kChocolateDiyScene) {
        if (auto* screen = testing_support::runningLayerOf<ChocolateDiyScene>())
            s = {screen->getToolPages(),
                 screen->getButtonLayer(),
                 ChocolateDiyScene::PAGE_COUNT,
                 game_test::boneWorld(screen->getModel(), "chocolate_shape_2"),
                 [screen](Tool* t) { return screen->touchTool(t); },
                 [screen](int page) {
                     const size_t i = size_t(page - 1);
                     return i < std::size(DIY_CHOICES) ? screen->getAdapter()->getItemWorldPos(DIY_CHOICES[i])
                                                       : Vec2();
                 }};
    }
    return s;
}

/// Every usable tool of every page dragged over the target and rubbed there, page after page; each frame
/// goes to onFrame. The number of tools used.
int paintEveryPage(bench::GameRun& game, SceneEnter::SceneType type,
                   const std::function<void(double)>& onFrame) {
    PaintingScreen s = paintingScreen(type);
    if (!s.pages || !s.bar)
        return 0;
    testing_support::EngineDriver& driver = game.driver();
    Scene* scene = game.entered();
    auto frame = [&](const std::function<void()>& touches) {
        onFrame(game.timedFrame(touches, true));
        return Director::getInstance()->getRunningScene() == scene;
    };
    auto tap = [&](Vec2 at, int restFrames) {
        if (!frame([&] { driver.touchDown(0, at); }) || !frame([&] { driver.touchUp(0, at); }))
            return false;
        for (int k = 0; k < restFrames; ++k)
            if (!frame(nullptr))
                return false;
        return true;
    };
    int used = 0;
    for (int page = int(s.pages->getCurPageIndex()); page <= s.pageCount; ++page) {
        if (Tool* first = s.pages->getTool(page, 1); first && s.choice) {
            if (!tap(game_test::toolCentre(first), GRID_OPEN_FRAMES))
                return used;
            if (const Vec2 cell = s.choice(page); cell != Vec2() && !tap(cell, CHOICE_FRAMES))
                return used;
        }
        for (int i = 1; Tool* tool = s.pages->getTool(page, i); ++i) {
            if (!s.usable(tool))
                continue; // locked: a tap would only offer it for coins or a video
            ++used;
            const Vec2 from = game_test::toolCentre(tool);
            Vec2 finger = from;
            if (!frame([&] { driver.touchDown(0, from); }))
                return used;
            for (int k = 1; k <= CARRY_FRAMES; ++k) {
                finger = from + (s.target - from) * (float(k) / CARRY_FRAMES);
                if (!frame([&] { driver.touchMove(0, finger); }))
                    return used;
            }
            for (int r = 0; r < RUB_SIDE; ++r)
                for (int c = 0; c < RUB_SIDE; ++c) {
                    // Back and forth along the rows, as a hand rubs.
                    const int column = r % 2 ? RUB_SIDE - 1 - c : c;
                    const Vec2 point = s.target + Vec2(float(column) - (RUB_SIDE - 1) / 2.0f,
                                                       float(r) - (RUB_SIDE - 1) / 2.0f) *
                                                      RUB_STEP;
                    if (!frame([&] {
                            finger = point - (tool->getReponsePos() - finger);
                            driver.touchMove(0, finger);
                        }))
                        return used;
                }
            if (!frame([&] { driver.touchUp(0, finger); }))
                return used;
            for (int k = 0; k < LET_GO_FRAMES; ++k)
                if (!frame(nullptr))
                    return used;
        }
        if (page == s.pageCount)
            break;
        const Vec2 next = game_test::buttonCentre(s.bar, "btn_next");
        if (next == Vec2(0, 0))
            break;
        if (!tap(next, PAGE_TURN_FRAMES))
            return used;
        if (s.pages->getCurPageIndex() != page + 1)
            break; // the page did not turn (a prompt waits): what was painted is enough
    }
    return used;
}

// ---- a still screen -------------------------------------------------------------------------------------

double processCpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

/// Cores used while the running screen is left alone, at the display's refresh rate; `drawn` gets how
/// many of the frames were drawn (the others equalled the last).
double stillCores(bench::GameRun& game, int& drawn) {
    for (int i = 0; i < SETTLE_FRAMES; ++i)
        game.timedFrame(nullptr, true);
    drawn = 0;
    const double start = processCpuSeconds();
    for (int i = 0; i < STILL_FRAMES; ++i) {
        game.timedFrame(nullptr, true);
        drawn += Director::getInstance()->wasFrameDrawn();
    }
    return (processCpuSeconds() - start) / (STILL_FRAMES * bench::GameRun::REFRESH_PERIOD_MS / 1000);
}

// ---- one size ------------------------------------------------------------------------------------------

struct SizeResult {
    double worstP99 = 0;
    double worstSwitch = 0;
    double bareP99 = 0;
    std::vector<bench::Figure> info;
};

bool playOneSize(const FrameSize& size, SizeResult& out) {
    std::string error;
    std::unique_ptr<desktop::GameWindow> window =
        desktop::GameWindow::open("bench", size.width, size.height, error);
    if (!window) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        return false;
    }
    int w = 0, h = 0;
    window->drawableSize(w, h);
    if (w != size.width || h != size.height) {
        std::fprintf(stderr, "bench: the window is %d x %d, not %d x %d\n", w, h, size.width, size.height);
        return false;
    }
    auto present = [&window] {
        window->swap();
        SDL_PumpEvents();
    };
    const std::string suffix = "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
    Samples bare;
    {
        bench::GameRun game(size.width, size.height, present);
        if (!game.ready())
            return false;
        // As the host does: large pictures get their textures on the loader thread (the run's driver
        // lets go of it as it ends, before the window).
        std::unique_ptr<LoaderGLContext> loader = window->makeLoaderContext(error);
        if (!loader) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            return false;
        }
        TextureCache::getInstance().setLoaderContext(std::move(loader));
        Director::getInstance()->getRenderer()->setCountingPixels(true);
        // Every screen cold, as a player first comes to it: no scene is made beforehand.
        for (const bench::SceneKind& kind : bench::allSceneKinds()) {
            if (!bareFrames(size.width, size.height, present, bare))
                return false;
            Samples times, switching;
            if (!game.switchTo(kind.type, true, [&](double ms) { switching.push_back(ms); })) {
                std::fprintf(stderr, "bench: no switch into %s\n", kind.name.c_str());
                return false;
            }
            Samples played; // the frames after the switch
            double screens = 0, blendedScreens = 0, drawCalls = 0;
            int drawn = 0;
            auto onPlayed = [&](double ms) {
                played.push_back(ms);
                if (!Director::getInstance()->wasFrameDrawn())
                    return;
                const Renderer::Stats& stats = Director::getInstance()->getRenderer()->frameStats();
                const double frame = double(size.width) * size.height;
                screens += stats.screenPixels / frame;
                blendedScreens += stats.blendedScreenPixels / frame;
                drawCalls += stats.drawCalls;
                ++drawn;
            };
            const int tools = paintEveryPage(game, kind.type, onPlayed);
            game.play(kind.type, PLAY_FRAMES, true, onPlayed);
            if (drawn > 0)
                std::fprintf(stderr,
                             "bench: %s%s fills %.2f screens of pixels a drawn frame, %.2f of them blended, "
                             "in %.0f draw calls\n",
                             kind.name.c_str(), suffix.c_str(), screens / drawn, blendedScreens / drawn,
                             drawCalls / drawn);
            times = switching;
            times.insert(times.end(), played.begin(), played.end());
            if (kind.type == SceneEnter::kHomeScene || kind.type == SceneEnter::kMakeUpScene) {
                int drawn = 0;
                const double cores = stillCores(game, drawn);
                std::fprintf(stderr, "bench: %s%s left alone: %.2f cores, %d of %d frames drawn\n",
                             kind.name.c_str(), suffix.c_str(), cores, drawn, STILL_FRAMES);
                out.info.push_back({"still_cpu_cores_" + kind.name + suffix, cores});
            }
            const double p99 = bench::quantile(times, PERCENTILE);
            const double switchWorst = bench::quantile(switching, 1);
            std::fprintf(stderr,
                         "bench: %s%s: %zu frames (%d tools used), median %.1f ms, p90 %.1f, p99 %.1f, "
                         "worst %.1f; switch worst %.1f, p99 %.1f; after the switch p99 %.1f\n",
                         kind.name.c_str(), suffix.c_str(), times.size(), tools, bench::quantile(times, 0.5),
                         bench::quantile(times, 0.9), p99, bench::quantile(times, 1), switchWorst,
                         bench::quantile(switching, PERCENTILE), bench::quantile(played, PERCENTILE));
            out.info.push_back({"frame_p99_ms_" + kind.name + suffix, p99});
            out.info.push_back({"switch_worst_ms_" + kind.name + suffix, switchWorst});
            out.worstP99 = std::max(out.worstP99, p99);
            out.worstSwitch = std::max(out.worstSwitch, switchWorst);
        }
        // Coming back, as a player goes from the map to a game and back: these switches find the screen's
        // pictures known from its first build.
        for (SceneEnter::SceneType type : AGAIN) {
            Samples switching;
            if (!game.switchTo(type, true, [&](double ms) { switching.push_back(ms); }))
                return false;
            const std::string name = bench::kindOf(type)->name; // switchTo checked the type
            const double switchWorst = bench::quantile(switching, 1);
            std::fprintf(stderr, "bench: %s%s again: switch worst %.1f ms\n", name.c_str(), suffix.c_str(),
                         switchWorst);
            out.info.push_back({"switch_again_worst_ms_" + name + suffix, switchWorst});
            out.worstSwitch = std::max(out.worstSwitch, switchWorst);
        }
    }
    if (!bareFrames(size.width, size.height, present, bare))
        return false;
    out.bareP99 = bench::quantile(bare, PERCENTILE);
    std::fprintf(stderr, "bench: bare frame%s: median %.1f ms, p99 %.1f\n", suffix.c_str(),
                 bench::quantile(bare, 0.5), out.bareP99);
    return out.bareP99 > 0;
}

// A size's result as figures, to cross from the process that measured it.
constexpr const char* WORST_P99 = "worst_p99";
constexpr const char* WORST_SWITCH = "worst_switch";
constexpr const char* BARE_P99 = "bare_p99";

/// One size in a process of its own: a fresh game in a fresh window, as a player starts it (no screen
/// recorded or picture cached by another size, and the engine's GL objects made in this window's context).
bool measureSizeApart(const FrameSize& size, SizeResult& out) {
    std::vector<bench::Figure> figures;
    const bool ok = bench::runApart(
        [&size](std::vector<bench::Figure>& made) {
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
                std::fprintf(stderr, "bench: SDL: %s\n", SDL_GetError());
                return false;
            }
            SizeResult r;
            const bool measured = playOneSize(size, r);
            SDL_Quit();
            made = {{WORST_P99, r.worstP99}, {WORST_SWITCH, r.worstSwitch}, {BARE_P99, r.bareP99}};
            made.insert(made.end(), r.info.begin(), r.info.end());
            return measured;
        },
        figures);
    if (!ok || figures.size() < 3)
        return false;
    out.worstP99 = figures[0].value;
    out.worstSwitch = figures[1].value;
    out.bareP99 = figures[2].value;
    out.info.assign(figures.begin() + 3, figures.end());
    return out.bareP99 > 0;
}

std::vector<bench::Figure> presentedFrames() {
    bench::XServer xvfb;
    if (!xvfb.start(XVFB_SCREEN))
        return {};
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::vector<bench::Figure> ratios, info;
    bool ok = true;
    // GAME_BENCH_SIZE=WxH measures one of the sizes only (a quicker look while working on one).
    const char* only = std::getenv("GAME_BENCH_SIZE");
    for (const FrameSize& size : SIZES) {
        if (only && std::to_string(size.width) + "x" + std::to_string(size.height) != only)
            continue;
        SizeResult r;
        if (!measureSizeApart(size, r)) {
            ok = false;
            break;
        }
        const std::string suffix = std::to_string(size.width) + "x" + std::to_string(size.height);
        const double frameRatio = r.worstP99 / r.bareP99;
        ratios.push_back(
            size.held ? bench::Figure{"frame_p99_vs_bare_" + suffix, frameRatio, FRAME_VS_BARE_LIMIT}
                      : bench::Figure{"frame_p99_vs_bare_" + suffix, frameRatio, 0, FRAME_VS_BARE_LIMIT});
        if (size.width == SWITCH_SIZE.width && size.height == SWITCH_SIZE.height)
            ratios.push_back({"switch_worst_vs_bare", r.worstSwitch / r.bareP99, SWITCH_VS_BARE_LIMIT});
        info.push_back({"frame_p99_ms_" + suffix, r.worstP99});
        info.push_back({"switch_worst_ms_" + suffix, r.worstSwitch});
        info.push_back({"bare_frame_p99_ms_" + suffix, r.bareP99});
        info.insert(info.end(), r.info.begin(), r.info.end());
    }
    unsetenv("DISPLAY");
    if (!ok || ratios.empty())
        return {};
    ratios.insert(ratios.end(), info.begin(), info.end());
    return ratios;
}

const bool registered = bench::registerSuite("frame", presentedFrames);

} // namespace
