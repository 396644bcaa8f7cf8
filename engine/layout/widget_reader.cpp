/*
 * Builds a widget tree from a JSON file in two stages, reading the document in the widgets format
 * and then building its nodes; a failure in either one logs the file with its reason and gives
 * null.
 */
#include "engine/layout/widget_reader.h"

#include "engine/core/log.h"
#include "engine/layout/layout_assets.h"
#include "engine/layout/layout_document.h"
#include "engine/layout/layout_node_builder.h"
#include "engine/ui/widget.h"

#include <nlohmann/json.hpp>

namespace engine {

ui::Widget* WidgetReader::createWidget(const std::string& jsonPath) {
    constexpr const char* CALLER = "WidgetReader::createWidget";
    nlohmann::json document;
    std::string reason;
    if (!layout_document::read(jsonPath, layout_document::WIDGETS_FORMAT, document, reason)) {
        logPrint(LogPriority::Error, "engine", "%s: %s: %s", CALLER, jsonPath.c_str(), reason.c_str());
        return nullptr;
    }
    LayoutAssets assets(CALLER, jsonPath);
    std::vector<std::string> openFiles{jsonPath};
    // The true selects the mode in which widget kinds alone are built. The cast at the end depends
    // on it, as static_cast checks nothing at run time.
    layout_build::Context context{assets, true, openFiles};
    RefPtr<Node> root = layout_build::buildDocument(document, context, reason);
    if (!root) {
        logPrint(LogPriority::Error, "engine", "%s: %s: %s", CALLER, jsonPath.c_str(), reason.c_str());
        return nullptr;
    }
    // Only widget kinds are built in this mode, so the root is one.
    return static_cast<ui::Widget*>(root.get());
}

} // namespace engine
