/*
 * Feeds SDL events to an InputRouter and compares what the engine's dispatcher delivers with what
 * is expected. Most tests build the events by hand and send them straight to handle().
 * RealInputTest instead lets xdotool move the X server's pointer and press keys, then pumps SDL's
 * queue into the same router. The expected positions are in a 640 x 960 design space with y
 * pointing up, twice the scale of the window's mouse coordinates.
 */
#include "desktop/input_router.h"

#include "window_fixture.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <string>

namespace desktop::testing {
namespace {

class InputRouterTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before the window and director are used.
        if (!HasFatalFailure())
            router = std::make_unique<InputRouter>(window->sdlWindow(), *director);
    }
    void TearDown() override {
        // The router goes first, because it was built on the window and director that the base
        // class takes down.
        router.reset();
        WindowTest::TearDown();
    }
    void send(const SDL_Event& e) { router->handle(e); }

    std::unique_ptr<InputRouter> router;
};

// Window point (10, 20) becomes (2 * 10, 960 - 2 * 20) = (20, 920), and (30, 40) becomes (60,
// 880).
TEST_F(InputRouterTest, LeftButtonDragIsFingerZeroInDesignSpace) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    send(mouseMotion(30, 40));
    send(mouseButton(SDL_MOUSEBUTTONUP, 30, 40));
    expectDelivered(delivered, {{"began", 0, 20, 920}, {"moved", 0, 60, 880}, {"ended", 0, 60, 880}});
    EXPECT_EQ(router->fingersDown(), 0u);
}

TEST_F(InputRouterTest, IgnoresMouseInputThatIsNoFinger) {
    send(mouseMotion(5, 5, 0));                                     // hovering
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)); // another button
    send(mouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT));
    send(mouseButton(SDL_MOUSEBUTTONUP, 5, 5)); // a release without a press
    SDL_Event fromTouch = mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    fromTouch.button.which = SDL_TOUCH_MOUSEID; // SDL's copy of a touch
    send(fromTouch);
    EXPECT_TRUE(delivered.empty());

    SDL_Event otherWindow = mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    // An id that is not this window's; handle() answers false for events it does not take.
    otherWindow.button.windowID = window->windowId() + 100;
    EXPECT_FALSE(router->handle(otherWindow));
    SDL_Event notInput = windowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_FALSE(router->handle(notInput));
    EXPECT_TRUE(delivered.empty());
}

// The first motion with no button held ends the finger at that motion's position, (50, 60), which
// is (100, 840) in design space. The second finds no finger down and is plain hovering.
TEST_F(InputRouterTest, ReleaseSeenOnlyAsMotionEndsTheFinger) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    send(mouseMotion(50, 60, 0)); // the button came up outside the window
    send(mouseMotion(70, 80, 0));
    expectDelivered(delivered, {{"began", 0, 20, 920}, {"ended", 0, 100, 840}});
}

// The mouse holds id 0, so SDL's fingers 1001 and 1002 become 1 and 2. Lifting 1001 frees id 1 for
// 1003, which leaves three down: the mouse, 1002 and 1003. Touch positions are fractions of the
// window, so (0.5, 0.25) becomes (320, 720).
TEST_F(InputRouterTest, TouchFingersGetSmallIdsBesideTheMouse) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    send(finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
    send(finger(SDL_FINGERDOWN, 1002, 0.25f, 0.5f));
    send(finger(SDL_FINGERDOWN, 1002, 0.25f, 0.5f)); // repeated down: ignored
    send(finger(SDL_FINGERMOTION, 1002, 0.5f, 0.5f));
    send(finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
    send(finger(SDL_FINGERDOWN, 1003, 1.0f, 1.0f));                 // takes the freed id 1
    send(finger(SDL_FINGERMOTION, 4444, 0.1f, 0.1f));               // never went down
    send(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)); // SDL's copy of the mouse
    EXPECT_EQ(router->fingersDown(), 3u);
    expectDelivered(delivered, {{"began", 0, 0, 960},
                                {"began", 1, 320, 720},
                                {"began", 2, 160, 480},
                                {"moved", 2, 320, 480},
                                {"ended", 1, 320, 720},
                                {"began", 1, 640, 0}});
}

// Auto-repeat adds no second "back down", and other keys deliver nothing.
TEST_F(InputRouterTest, EscapeAndBackAreTheBackKey) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_ESCAPE, 1)); // auto-repeat
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_AC_BACK));
    send(key(SDL_KEYUP, SDLK_AC_BACK));
    send(key(SDL_KEYDOWN, SDLK_a));
    send(key(SDL_KEYUP, SDLK_a));
    expectDelivered(delivered, {{"back down"}, {"back up"}, {"back down"}, {"back up"}});
}

TEST_F(InputRouterTest, CancelAllEndsEveryHeldFingerOnce) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    send(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    router->cancelAll();
    EXPECT_EQ(router->fingersDown(), 0u);
    EXPECT_EQ(director->getEventDispatcher()->activeTouchCount(), 0u);
    // The releases that come later belong to no finger.
    send(mouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    send(finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
    // Two began and two cancelled; the late releases added nothing. The order in which the two
    // fingers are cancelled is left open.
    ASSERT_EQ(delivered.size(), 4u);
    EXPECT_EQ(delivered[2].what, "cancelled");
    EXPECT_EQ(delivered[3].what, "cancelled");
}

// The whole path: the X server's pointer and keyboard, SDL, the router, the dispatcher.
class RealInputTest : public InputRouterTest {
protected:
    /// Feeds SDL's events to the router until the recorder holds count entries or time runs out.
    void pumpUntil(size_t count) {
        // Running out of time is not reported here: the caller's comparison then fails on the
        // missing entries.
        const Uint32 deadline = SDL_GetTicks() + 5000;
        while (delivered.size() < count && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                router->handle(e);
            // A short sleep between rounds, so that waiting for the X server does not keep a core
            // busy.
            SDL_Delay(5);
        }
    }
    static int run(const std::string& command) { return std::system(command.c_str()); }

    unsigned long x11Window() const {
        SDL_SysWMinfo info;
        // SDL needs the version filled in before the call, to know which layout of the structure
        // the caller has.
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window->sdlWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
            return 0;
        return info.info.x11.window;
    }
};

TEST_F(RealInputTest, ClickAndEscapeFromTheXServerArrive) {
    ASSERT_EQ(run("command -v xdotool >/dev/null"), 0) << "xdotool is needed (apt-get install xdotool)";
    const unsigned long id = x11Window();
    ASSERT_NE(id, 0u) << "not an X11 window";
    // Let the window be mapped, then give it the keyboard.
    const Uint32 deadline = SDL_GetTicks() + 5000;
    while (!(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_SHOWN) &&
           !SDL_TICKS_PASSED(SDL_GetTicks(), deadline))
        SDL_PumpEvents();
    run("xdotool windowfocus --sync " + std::to_string(id));
    SDL_Event e;
    // Events from mapping and focusing the window are used up here, before the click is made.
    while (SDL_PollEvent(&e))
        router->handle(e);

    // Window point (100, 200) becomes (2 * 100, 960 - 2 * 200) = (200, 560).
    ASSERT_EQ(run("xdotool mousemove --sync --window " + std::to_string(id) + " 100 200 click 1"), 0);
    pumpUntil(2);
    expectDelivered(delivered, {{"began", 0, 200, 560}, {"ended", 0, 200, 560}});

    // pumpUntil counts all entries held, so the click's two must go or the wait for the key would
    // end at once.
    delivered.clear();
    ASSERT_EQ(run("xdotool key Escape"), 0);
    pumpUntil(2);
    expectDelivered(delivered, {{"back down"}, {"back up"}});
}

} // namespace
} // namespace desktop::testing
