#pragma once
/// A named piece of behaviour attached to a node (for example the click sound a layout gives a widget).
/// The node retains its components; the owner pointer borrows.
#include "engine/core/ref.h"

#include <string>

namespace engine {

class Node;

class Component : public Ref {
public:
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    void setOwner(Node* owner) { _owner = owner; }

    virtual void onAdd() {}
    virtual void onRemove() {}
    virtual void onEnter() {}
    virtual void onExit() {}

private:
    std::string _name;
    Node* _owner = nullptr;
};

} // namespace engine
