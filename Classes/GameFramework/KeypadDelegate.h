#pragma once
/// The back-key interface of a screen: KeypadDispatchCenter offers the phone's back key to the screens on
/// display, newest first, until one of them answers true.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    /// True when the key was taken; the default lets it pass to the screens below.
    virtual bool onBackKeyDown() { return false; }
};
