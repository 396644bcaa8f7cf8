#pragma once
/// Events delivered by the dispatcher. A handler may stop propagation to listeners after it.
#include "engine/core/types.h"

#include <string>
#include <vector>

namespace engine {

class Node;
class Touch;

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    /// The node whose listener is being called (scene-graph listeners), else null.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* n) { _currentTarget = n; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch() : Event(Type::Touch) {}
    EventCode getEventCode() const { return _code; }
    void setEventCode(EventCode c) { _code = c; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& t) { _touches = t; }

private:
    EventCode _code = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

/// Key codes; BACK (6) is the phone's back key, which the desktop host sends for Escape.
enum class KeyCode : int { NONE = 0, BACK = 6, MENU = 15, ENTER = 35, SPACE = 59 };

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::Custom), _name(std::move(name)) {}
    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* d) { _userData = d; }

private:
    std::string _name;
    void* _userData = nullptr;
};

} // namespace engine
