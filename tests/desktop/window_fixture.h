/*
 * Opens a window, connects the shared director to it and gives tests the means to send input and
 * see what came out. The event builders stamp each SDL event with the window's id, and a derived
 * test passes the events to the code under test. Whatever the dispatcher then delivers to the
 * listeners from listen() is appended to one list, which expectDelivered compares in order. An
 * assertion that fails in SetUp skips the rest of it, so a derived SetUp must check for a fatal
 * failure before using the window.
 */
#pragma once
// A real host window (under the private X server the test runs in) with the director set to a
// 320 x 480 frame and the game's 640 x 960 design size, so one window pixel is two design units and
// design y = 960 - 2 * window y. A recorder sees every touch and key the dispatcher delivers.
#include "desktop/game_window.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace desktop::testing {

struct Delivered {
    std::string what; // "began", "moved", "ended", "cancelled", "back down", "back up"
    // Key entries are made from the text alone, so they keep id -1 and position (0, 0), and
    // expected entries for keys can be written the same way.
    int id = -1;
    float x = 0, y = 0;
};

class WindowTest : public ::testing::Test {
protected:
    static constexpr int WINDOW_W = 320, WINDOW_H = 480;

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        std::string error;
        window = GameWindow::open("host test", WINDOW_W, WINDOW_H, error);
        ASSERT_TRUE(window) << error;
        director = engine::Director::getInstance();
        int w = 0, h = 0;
        window->drawableSize(w, h);
        // The drawable is measured in pixels and can be larger than the window on a high-density
        // display. The coordinates that tests expect hold only when both sizes agree.
        ASSERT_EQ(w, WINDOW_W);
        ASSERT_EQ(h, WINDOW_H);
        director->setFrameSize(float(w), float(h));
        // Both axes scale by the same factor, 320 / 640 = 480 / 960 = 0.5, so NO_BORDER crops
        // nothing here.
        director->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NO_BORDER);
        listen();
    }

    void TearDown() override {
        // The director is shared between tests, so it is reset while the window still exists. The
        // window in turn goes before SDL_Quit shuts down the video system under it.
        director->reset();
        window.reset();
        SDL_Quit();
    }

    void listen() {
        engine::EventDispatcher* dispatcher = director->getEventDispatcher();
        auto* touches = engine::EventListenerTouchAllAtOnce::create();
        // Builds one callback per label. The label is kept as a bare pointer, which is fine for
        // the string literals passed below. A callback with several touches adds one entry for
        // each, in list order.
        auto record = [this](const char* what) {
            return [this, what](const std::vector<engine::Touch*>& list, engine::Event*) {
                for (engine::Touch* t : list)
                    delivered.push_back({what, t->getId(), t->getLocation().x, t->getLocation().y});
            };
        };
        touches->onTouchesBegan = record("began");
        touches->onTouchesMoved = record("moved");
        touches->onTouchesEnded = record("ended");
        touches->onTouchesCancelled = record("cancelled");
        dispatcher->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode code, engine::Event*) {
            // Other keys leave no entry, so an empty record says nothing about whether they were
            // delivered.
            if (code == engine::KeyCode::BACK)
                delivered.push_back({"back down"});
        };
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            if (code == engine::KeyCode::BACK)
                delivered.push_back({"back up"});
        };
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
    }

    /// A mouse event of the test window at a window position.
    SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) const {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window->windowId();
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // The last argument is the mask of buttons held during the motion. The default describes a
    // drag with the left button; 0 describes a pointer that only hovers.
    SDL_Event mouseMotion(int x, int y, Uint32 buttons = SDL_BUTTON_LMASK) const {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window->windowId();
        e.motion.state = buttons;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixel
    // positions of the mouse helpers.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = window->windowId();
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Only the key symbol is filled in; the scancode and modifiers stay zero. A non-zero repeat
    // marks an event from a key that is being held.
    SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) const {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window->windowId();
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    SDL_Event windowEvent(Uint8 what) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->windowId();
        e.window.event = what;
        return e;
    }

    std::unique_ptr<GameWindow> window;
    engine::Director* director = nullptr;
    std::vector<Delivered> delivered;
};

inline void expectDelivered(const std::vector<Delivered>& actual, const std::vector<Delivered>& expected) {
    // Stops here on a length mismatch, so the loop cannot index past the end of the shorter list.
    // It returns only from this function; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(actual[i].what, expected[i].what);
        EXPECT_EQ(actual[i].id, expected[i].id);
        // Positions pass through float scaling, so they are compared with a small tolerance.
        EXPECT_NEAR(actual[i].x, expected[i].x, 0.01);
        EXPECT_NEAR(actual[i].y, expected[i].y, 0.01);
    }
}

} // namespace desktop::testing
