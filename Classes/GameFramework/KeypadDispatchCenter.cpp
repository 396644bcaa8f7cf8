/*
 * Turns the release of the back key into a walk over a retained list of registered objects, newest
 * first, that stops at the first one to answer true. The keyboard listener is built once, in the
 * constructor, while each getInstance() call checks that the current dispatcher still holds it and
 * puts it back if not.
 */
#include "GameFramework/KeypadDispatchCenter.h"

#include "GameFramework/KeypadDelegate.h"
#include "engine/core/log.h"
#include "engine/core/teardown.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"

#include <algorithm>

namespace {

/// The keyboard listener runs after every scene-graph listener.
constexpr int KEYBOARD_PRIORITY = 1;

KeypadDispatchCenter* s_instance = nullptr;

} // namespace

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    if (!s_instance) {
        s_instance = new KeypadDispatchCenter();
        // The delegates are the run's screens, which must not outlive it.
        engine::atTeardown([] {
            // Clearing the pointer lets a later getInstance() build a new centre, which books its
            // own teardown; the hook is registered only together with a new instance.
            s_instance->release();
            s_instance = nullptr;
        });
    }
    s_instance->ensureListener();
    return s_instance;
}

KeypadDispatchCenter::KeypadDispatchCenter() {
    engine::log("%s", "KeypadDispatchCenter");
    _keyboardListener = engine::EventListenerKeyboard::create();
    _keyboardListener->onKeyPressed = [](engine::KeyCode code, engine::Event*) {
        engine::log("%s %d onKeyPressed", "operator()", int(code));
    };
    // The back key acts on release; the press handler above only logs.
    _keyboardListener->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
        engine::log("%s %d onKeyReleased", "operator()", int(code));
        if (code == engine::KeyCode::BACK)
            keyBackClicked();
    };
}

KeypadDispatchCenter::~KeypadDispatchCenter() = default;

void KeypadDispatchCenter::ensureListener() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (!dispatcher->hasEventListener(_keyboardListener.get()))
        dispatcher->addEventListenerWithFixedPriority(_keyboardListener.get(), KEYBOARD_PRIORITY);
}

void KeypadDispatchCenter::addDelegate(engine::Ref* delegate) {
    if (delegate)
        _delegates.emplace_back(delegate);
}

void KeypadDispatchCenter::removeDelegate(engine::Ref* delegate) {
    // Only the first match goes, so an object added twice needs two removals.
    auto found = std::find(_delegates.begin(), _delegates.end(), delegate);
    if (found != _delegates.end())
        _delegates.erase(found);
}

void KeypadDispatchCenter::keyBackClicked() {
    // A screen may leave (and be removed) while it handles the key, so walk a retained copy.
    const std::vector<engine::RefPtr<engine::Ref>> snapshot = _delegates;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        // An entry that is not a KeypadDelegate gives null and is passed over. With A, B and C
        // added in that order and B answering true, C is asked, then B, and A is not.
        auto* delegate = dynamic_cast<KeypadDelegate*>(it->get());
        if (delegate && delegate->onBackKeyDown())
            return;
    }
}
