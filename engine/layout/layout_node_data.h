#pragma once
/// The data a layout gives a node beyond its engine properties: the user data string (for widgets also
/// their callback name) that screens read to decide what a node does. Attached by the layout loader as a
/// component under a fixed name, only to nodes whose entry has user data; the node retains it.
#include "engine/scene/component.h"

#include <string>

namespace engine {

class LayoutNodeData : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "__layout_data";

    /// The node's component, attached on first use.
    static LayoutNodeData* bind(Node* node);
    /// The node's component, or null.
    static LayoutNodeData* of(const Node* node);
    /// The node's user data string, empty when it has none.
    static std::string userDataOf(const Node* node);

    const std::string& getUserData() const { return _userData; }
    void setUserData(const std::string& data) { _userData = data; }

private:
    std::string _userData;
};

} // namespace engine
