/*
 * Exercises the desktop main loop on a real window, partly by passing events straight to
 * handleEvent and partly by queueing them in SDL and calling step or run. Results are read from
 * the application's counters, the director's frame total and frame time, the dispatcher and the
 * fixture's record of delivered input. Each test starts with a visible window and an emptied event
 * queue, so stray window events do not disturb the counts. In the background a step waits for an
 * event, so tests that step or run while minimised first arrange for one to arrive.
 */
#include "desktop/main_loop.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/application.h"
#include "tests/support/tone_wav.h"
#include "window_fixture.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

namespace desktop::testing {
namespace {

// Counts instead of storing flags, so a test can tell one background call from two when several
// window events mean the same thing.
class CountingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0, foreground = 0;
};

/// CPU seconds that this thread has used.
double threadCpuSeconds() {
    timespec t{};
    // This clock advances only while the calling thread executes, so time spent blocked in a wait
    // adds almost nothing.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

/// Posts SDL_QUIT from SDL's timer thread after the given milliseconds.
SDL_TimerID quitAfter(Uint32 ms) {
    // SDL_AddTimer returns 0 on failure, so callers assert a non-zero id. The timer subsystem must
    // be running first.
    return SDL_AddTimer(
        ms,
        [](Uint32, void*) -> Uint32 {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            // Returning 0 cancels the timer, so exactly one quit event is posted.
            return 0;
        },
        nullptr);
}

class MainLoopTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the lines below would use a window that may not exist.
        if (HasFatalFailure())
            return;
        // Let the window be mapped and its own start-up events pass, so that only the test's events count.
        const Uint32 deadline = SDL_GetTicks() + 5000;
        // The flag changes only as SDL processes window system events, hence the pumping.
        // SDL_TICKS_PASSED compares correctly even when the tick counter wraps.
        while (!(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_SHOWN) &&
               !SDL_TICKS_PASSED(SDL_GetTicks(), deadline))
            SDL_PumpEvents();
        SDL_Delay(50);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        loop = std::make_unique<MainLoop>(*window, app, *director);
    }
    void TearDown() override {
        // The loop was built on a reference to the window, so it is destroyed before the base
        // class closes that window.
        loop.reset();
        WindowTest::TearDown();
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, so anything but 1 fails the test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    /// Steps the loop until the condition holds or five seconds pass.
    bool stepUntil(const std::function<bool()>& condition) {
        // The condition is tested before the first step, so nothing is stepped if it already
        // holds. The deadline is looked at only between steps and cannot interrupt one that is
        // waiting.
        const Uint32 deadline = SDL_GetTicks() + 5000;
        while (!condition() && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline))
            loop->step();
        return condition();
    }

    CountingApplication app;
    std::unique_ptr<MainLoop> loop;
};

TEST_F(MainLoopTest, MinimisingSendsTheGameToTheBackgroundOnce) {
    // A finger is held down when the window is minimised, so going away has to cancel it as well
    // as notify the application.
    loop->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(loop->isInBackground());
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(director->getEventDispatcher()->activeTouchCount(), 0u);
    // Hiding reports the same absence a second time and must not notify the application again.
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_EQ(app.background, 1);

    // Input waits while the game is away.
    loop->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    loop->handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    // Window point (10, 20) is design point (20, 960 - 40 = 920). Only the first press appears,
    // closed by the cancel; the press and the escape key sent while away leave no entry.
    expectDelivered(delivered, {{"began", 0, 20, 920}, {"cancelled", 0, 20, 920}});

    // Both events mean a return, yet the foreground count must end at 1, not 2.
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(loop->isInBackground());
    EXPECT_EQ(app.foreground, 1);
    EXPECT_EQ(app.background, 1);
}

TEST_F(MainLoopTest, MinimisingHoldsTheSoundAndRestoringLetsItGoOn) {
    // A looping tune and a looping effect, as a screen's music and a tool's loop.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "main_loop_sound";
    std::filesystem::create_directories(dir);
    const std::string tune = (dir / "tune.wav").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the audio engine opens it.
    std::ofstream(tune, std::ios::binary) << testing_support::toneWav(300);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Music and effect both loop, so a short file cannot run out and be mistaken for a pause.
    ASSERT_TRUE(audio.playBackgroundMusic(tune, true));
    const unsigned effect = audio.playEffect(tune, true);
    ASSERT_NE(effect, 0u);

    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "the music went on in the background";
    EXPECT_TRUE(audio.isEffectPaused(effect)) << "a looping effect went on in the background";

    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isEffectPaused(effect));
    // Checked together with the pause flag: the same effect id must still be playing, not merely
    // be reported as not paused.
    EXPECT_TRUE(audio.isEffectPlaying(effect));
    audio.end();
    std::filesystem::remove_all(dir);
}

TEST_F(MainLoopTest, RunsFramesOnlyInTheForeground) {
    // Frame totals are compared with a starting value because the director is a shared instance
    // whose count need not begin at zero.
    const uint64_t start = director->getTotalFrames();
    loop->step();
    EXPECT_EQ(director->getTotalFrames(), start + 1);

    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // A user event wakes the waiting step but says nothing about the window, so the loop must stay
    // in the background without drawing. Without a queued event the step would have nothing to
    // wake it.
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    push(user);
    loop->step(); // wakes for the event, stays away
    EXPECT_TRUE(loop->isInBackground());
    EXPECT_EQ(director->getTotalFrames(), start + 1);

    // This time the event goes through the queue: one step both handles the return and draws a
    // frame, giving start + 2.
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    loop->step();
    EXPECT_FALSE(loop->isInBackground());
    EXPECT_EQ(director->getTotalFrames(), start + 2);
}

TEST_F(MainLoopTest, TheTaskForAfterTheFirstFrameRunsOnceAfterTheFrame) {
    int ran = 0;
    uint64_t framesBefore = 0;
    loop->afterFirstFrame([&] {
        ++ran;
        // Takes the total at the moment the task runs. Finding start + 1 there shows that the
        // frame had already been counted.
        framesBefore = director->getTotalFrames();
    });
    // The window goes away before any frame is drawn, which shows that the task waits for a frame
    // and not just for the first step.
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    push(user);
    loop->step(); // away: no frame, so not yet
    EXPECT_EQ(ran, 0);
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    const uint64_t start = director->getTotalFrames();
    loop->step();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(framesBefore, start + 1) << "after the frame";
    for (int i = 0; i < 5; ++i)
        loop->step();
    EXPECT_EQ(ran, 1);
}

TEST_F(MainLoopTest, AMinimisedWindowSleepsUntilAnEventAndDrawsNothing) {
    // The fixture initialises only video and events, so the timer needs its own start here and the
    // matching stop at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    const uint64_t frames = director->getTotalFrames();
    constexpr Uint32 AWAY_MS = 400;
    ASSERT_NE(quitAfter(AWAY_MS), 0) << SDL_GetError();
    const Uint32 wallStart = SDL_GetTicks();
    const double cpuStart = threadCpuSeconds();
    loop->run(); // returns on the quit event
    const double cpu = threadCpuSeconds() - cpuStart;
    // The wall clock is read after the timer was armed, so the measured time can fall slightly
    // short of 400 ms; 10 ms are allowed for that.
    EXPECT_GE(SDL_GetTicks() - wallStart, AWAY_MS - 10);
    EXPECT_EQ(director->getTotalFrames(), frames);
    // A loop that polled would burn the whole time on this thread; a waiting one uses next to nothing.
    EXPECT_LT(cpu, AWAY_MS / 1000.0 / 4) << "the background loop spun for " << cpu << " s of CPU";
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST_F(MainLoopTest, AnIdleWindowDrawsAtMostOneFramePerRefresh) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    SDL_DisplayMode mode{};
    // SDL reports a refresh rate of 0 when it is unspecified, and the query itself can fail; 60 Hz
    // is assumed in both cases.
    const int rate =
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const uint64_t frames = director->getTotalFrames();
    constexpr Uint32 IDLE_MS = 500;
    ASSERT_NE(quitAfter(IDLE_MS), 0) << SDL_GetError();
    const Uint32 wallStart = SDL_GetTicks();
    loop->run();
    const double seconds = (SDL_GetTicks() - wallStart) / 1000.0;
    const double drawn = double(director->getTotalFrames() - frames);
    // Waiting for the display (or sleeping out the refresh period without vsync) allows one frame per
    // refresh, with a little slack for the first and last; an empty scene run flat out makes thousands.
    EXPECT_LE(drawn, seconds * rate * 1.25 + 2)
        << drawn << " frames in " << seconds << " s at " << rate << " Hz";
    // Without this a loop that never drew would satisfy the upper bound.
    EXPECT_GT(drawn, 0);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST_F(MainLoopTest, FrameTimeIsClampedAndExcludesTimeAway) {
    // This first step gives the next one a starting time. The 250 ms pause that follows is then
    // reported as MAX_FRAME_TIME, not as its real length.
    loop->step();
    SDL_Delay(250);
    loop->step();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), float(MainLoop::MAX_FRAME_TIME));

    // The quarter second away must not reach the game as frame time, so the first delta after the
    // return has to be a short one.
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Delay(250);
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    loop->step();
    EXPECT_LT(director->getDeltaTime(), 0.05f);
    EXPECT_GE(director->getDeltaTime(), 0.0f);
}

TEST_F(MainLoopTest, ClosingTheWindowOrQuittingEndsTheLoop) {
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(loop->isQuitRequested());

    // The first loop has already been asked to quit, so the other way of ending needs a fresh one.
    MainLoop second(*window, app, *director);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before run starts, because nothing else in this test would make run return.
    push(quit);
    second.run(); // returns once the quit event is handled
    EXPECT_TRUE(second.isQuitRequested());
}

TEST_F(MainLoopTest, LosingFocusCancelsHeldFingers) {
    loop->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    // Held fingers are tracked by both the dispatcher and the loop's input, and both must be
    // emptied. Losing focus alone does not count as going to the background.
    loop->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(director->getEventDispatcher()->activeTouchCount(), 0u);
    EXPECT_EQ(loop->input().fingersDown(), 0u);
    EXPECT_FALSE(loop->isInBackground());
}

TEST_F(MainLoopTest, ResizingTheWindowResizesTheFrameAndKeepsTheDesign) {
    // The new size reaches the director only as the loop handles events, so the test steps until
    // it shows up.
    SDL_SetWindowSize(window->sdlWindow(), 400, 600);
    ASSERT_TRUE(stepUntil([&] { return director->getFrameSize().width == 400; }))
        << "frame is " << director->getFrameSize().width << " x " << director->getFrameSize().height;
    EXPECT_EQ(director->getFrameSize().height, 600);
    EXPECT_EQ(director->getWinSize().width, 640);
    EXPECT_EQ(director->getWinSize().height, 960);
    // The centre of the window is still the centre of the design.
    loop->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 300));
    expectDelivered(delivered, {{"began", 0, 320, 480}});
}

TEST_F(MainLoopTest, UnmappingTheWindowOnTheXServerIsGoingAway) {
    ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0)
        << "xdotool is needed (apt-get install xdotool)";
    SDL_SysWMinfo info;
    // SDL requires the caller to fill in the version before the query, since it tells SDL which
    // layout of the structure to expect.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window->sdlWindow(), &info));
    // The window id is read from the x11 member of a union, which is valid only for this
    // subsystem.
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    const std::string id = std::to_string(info.info.x11.window);

    // Another X client unmaps the window, so the loop learns of it only from what the X server
    // reports and not from an event made by the test.
    ASSERT_EQ(std::system(("xdotool windowunmap --sync " + id).c_str()), 0);
    ASSERT_TRUE(stepUntil([&] { return loop->isInBackground(); }));
    EXPECT_EQ(app.background, 1);
    ASSERT_EQ(std::system(("xdotool windowmap --sync " + id).c_str()), 0);
    ASSERT_TRUE(stepUntil([&] { return !loop->isInBackground(); }));
    EXPECT_EQ(app.foreground, 1);
}

} // namespace
} // namespace desktop::testing
