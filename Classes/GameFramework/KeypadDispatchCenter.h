#pragma once
/// Hands the phone's back key to the screens on display, from the most recently registered backwards,
/// until one takes it. Screens register while they are in the scene graph (CFLayer does it in onEnter and
/// onExit); the centre retains each registered screen until it is removed. One instance, made on the first
/// getInstance() and kept for the life of the process. Engine thread only.
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class EventListenerKeyboard;
}

class KeypadDispatchCenter : public engine::Ref {
public:
    static KeypadDispatchCenter* getInstance();
    ~KeypadDispatchCenter() override;

    /// Appends the object (retained); an object that is not a KeypadDelegate is kept but never asked.
    void addDelegate(engine::Ref* delegate);
    /// Removes the object (released); an absent one is ignored.
    void removeDelegate(engine::Ref* delegate);
    /// The registered objects, oldest first.
    const std::vector<engine::RefPtr<engine::Ref>>& getDelegates() const { return _delegates; }

    /// Offers the back key to the registered screens, newest first, until one answers true.
    virtual void keyBackClicked();
    virtual void keyMenuClicked() {}

private:
    KeypadDispatchCenter();
    /// Registers the keyboard listener with the running dispatcher unless it is registered already (an
    /// engine reset drops every listener).
    void ensureListener();

    std::vector<engine::RefPtr<engine::Ref>> _delegates;
    engine::RefPtr<engine::EventListenerKeyboard> _keyboardListener;
};
