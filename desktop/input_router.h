#pragma once
/// Turns the window's mouse, touch and key events into the engine's fingers and keys. The left mouse
/// button is finger 0; each finger of a touch screen gets the smallest free id from 1 up, for as long as it
/// is down. Escape and the "AC back" key are the phone's back key. Positions go from window pixels to the
/// frame (the drawable, which is larger on a scaled display) and from there through the director into the
/// design space. Borrows the window and the director, which outlive it; engine thread only.
#include "engine/core/types.h"

#include <SDL.h>

#include <map>
#include <utility>

namespace engine {
class Director;
}

namespace desktop {

class InputRouter {
public:
    static constexpr int MOUSE_FINGER_ID = 0;
    static constexpr int FIRST_TOUCH_FINGER_ID = 1;

    InputRouter(SDL_Window* window, engine::Director& director);

    /// Handles the event when it is input for this window; returns false for any other event.
    bool handle(const SDL_Event& event);
    /// Ends every finger and the mouse button held with a cancel (the window goes away or loses focus).
    void cancelAll();
    /// Fingers (the mouse button included) currently down.
    size_t fingersDown() const { return _fingers.size() + (_mouseDown ? 1 : 0); }

private:
    using TouchKey = std::pair<SDL_TouchID, SDL_FingerID>;

    void handleMouseButton(const SDL_MouseButtonEvent& button);
    void handleMouseMotion(const SDL_MouseMotionEvent& motion);
    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void handleKey(const SDL_KeyboardEvent& key);

    /// A mouse position (window pixels, Y down) in design space.
    engine::Vec2 mouseToDesign(int x, int y) const;
    /// A touch position (0..1 across the window, Y down) in design space.
    engine::Vec2 touchToDesign(float x, float y) const;
    int smallestFreeFingerId() const;

    SDL_Window* _window;
    engine::Director& _director;
    bool _mouseDown = false;
    std::map<TouchKey, int> _fingers;
};

} // namespace desktop
