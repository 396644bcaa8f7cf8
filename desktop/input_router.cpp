#include "desktop/input_router.h"

#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"

#include <set>

namespace desktop {

namespace {

using Touches = std::vector<std::pair<int, engine::Vec2>>;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

} // namespace

InputRouter::InputRouter(SDL_Window* window, engine::Director& director)
    : _window(window), _director(director) {}

bool InputRouter::handle(const SDL_Event& event) {
    const Uint32 ourWindow = SDL_GetWindowID(_window);
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != ourWindow)
            return false;
        handleMouseButton(event.button);
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != ourWindow)
            return false;
        handleMouseMotion(event.motion);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // windowID is 0 when the touch device is not bound to a window (a touch pad); it then acts on ours.
        if (event.tfinger.windowID != 0 && event.tfinger.windowID != ourWindow)
            return false;
        handleFinger(event.tfinger, event.type);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.windowID != ourWindow)
            return false;
        handleKey(event.key);
        return true;
    default:
        return false;
    }
}

void InputRouter::handleMouseButton(const SDL_MouseButtonEvent& button) {
    // SDL repeats touches as mouse events; those fingers arrive as touches already.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return;
    engine::EventDispatcher* dispatcher = _director.getEventDispatcher();
    Touches touches{{MOUSE_FINGER_ID, mouseToDesign(button.x, button.y)}};
    if (button.type == SDL_MOUSEBUTTONDOWN && !_mouseDown) {
        _mouseDown = true;
        dispatcher->handleTouchesBegin(touches);
    } else if (button.type == SDL_MOUSEBUTTONUP && _mouseDown) {
        _mouseDown = false;
        dispatcher->handleTouchesEnd(touches);
    }
}

void InputRouter::handleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID || !_mouseDown)
        return;
    engine::EventDispatcher* dispatcher = _director.getEventDispatcher();
    Touches touches{{MOUSE_FINGER_ID, mouseToDesign(motion.x, motion.y)}};
    if (motion.state & SDL_BUTTON_LMASK) {
        dispatcher->handleTouchesMove(touches);
    } else {
        // The release happened where we could not see it (outside the window, uncaptured).
        _mouseDown = false;
        dispatcher->handleTouchesEnd(touches);
    }
}

void InputRouter::handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    // SDL can repeat mouse clicks as touches of a pretend device; the mouse is handled as such.
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return;
    engine::EventDispatcher* dispatcher = _director.getEventDispatcher();
    const TouchKey key{finger.touchId, finger.fingerId};
    auto found = _fingers.find(key);
    const engine::Vec2 point = touchToDesign(finger.x, finger.y);
    if (type == SDL_FINGERDOWN) {
        if (found != _fingers.end())
            return; // a second down for a finger already down
        int id = smallestFreeFingerId();
        _fingers.emplace(key, id);
        dispatcher->handleTouchesBegin({{id, point}});
        return;
    }
    if (found == _fingers.end())
        return; // the finger went down before the window saw it, or was cancelled
    const int id = found->second;
    if (type == SDL_FINGERMOTION) {
        dispatcher->handleTouchesMove({{id, point}});
    } else {
        _fingers.erase(found);
        dispatcher->handleTouchesEnd({{id, point}});
    }
}

void InputRouter::handleKey(const SDL_KeyboardEvent& key) {
    // The phone's back key does not repeat while it is held.
    if (key.repeat || !isBackKey(key.keysym.sym))
        return;
    _director.getEventDispatcher()->handleKey(engine::KeyCode::BACK, key.type == SDL_KEYDOWN);
}

void InputRouter::cancelAll() {
    _mouseDown = false;
    _fingers.clear();
    _director.getEventDispatcher()->cancelAllTouches();
}

engine::Vec2 InputRouter::mouseToDesign(int x, int y) const {
    int windowW = 0, windowH = 0, frameW = 0, frameH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(_window, &frameW, &frameH);
    float scaleX = windowW > 0 ? float(frameW) / float(windowW) : 1.0f;
    float scaleY = windowH > 0 ? float(frameH) / float(windowH) : 1.0f;
    return _director.convertToGL(engine::Vec2(float(x) * scaleX, float(y) * scaleY));
}

engine::Vec2 InputRouter::touchToDesign(float x, float y) const {
    int frameW = 0, frameH = 0;
    SDL_GL_GetDrawableSize(_window, &frameW, &frameH);
    return _director.convertToGL(engine::Vec2(x * float(frameW), y * float(frameH)));
}

int InputRouter::smallestFreeFingerId() const {
    std::set<int> used;
    for (const auto& entry : _fingers)
        used.insert(entry.second);
    int id = FIRST_TOUCH_FINGER_ID;
    while (used.count(id))
        ++id;
    return id;
}

} // namespace desktop
