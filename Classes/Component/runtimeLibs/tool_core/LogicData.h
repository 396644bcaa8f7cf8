#pragma once
/// The user data of the custom events through which tools and logics talk to the scenes. A sender fills
/// one on its stack and dispatches it; delivery is synchronous, so listeners read it during the call and
/// keep no pointer to it.
#include <string>

class Tool;

struct LogicData {
    /// The tool whose logic posted the event; not owned.
    Tool* tool = nullptr;
    /// What the logic acted on: the tool's bone name, or the name of the rectangle that was entered.
    std::string name;
};

/// Names of the custom events shared by tools, logics and scenes.
namespace ToolEvents {
inline constexpr const char* LOGIC_BEGIN = "logic_begin";
inline constexpr const char* LOGIC_MOVE = "logic_move";
inline constexpr const char* LOGIC_DONE = "logic_done";
inline constexpr const char* LOGIC_CLICK = "logic_click";
/// Posted by the tool manager with the cancelled `Tool*` as user data.
inline constexpr const char* CANCEL_CURRENT_TOOL = "cancel_current_tool";
} // namespace ToolEvents
