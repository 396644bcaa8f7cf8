#pragma once
/// Loads the older JSON widget layout files: a tree of widgets only, with no timeline. The file uses the
/// layout format's node entries under the top-level key "widgetTree" with "format": "widgets" (see
/// docs/assets.md). The caller owns the result (autoreleased).
#include <string>

namespace engine {
namespace ui {
class Widget;
}

class WidgetReader {
public:
    /// The widget tree, or null with one log line naming the file and the reason.
    static ui::Widget* createWidget(const std::string& jsonPath);
};

} // namespace engine
