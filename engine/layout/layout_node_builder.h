#pragma once
/// Builds engine nodes from the node entries of a layout or widget file (the format is in docs/assets.md):
/// one entry kind to one engine class, then the properties every node shares, its components and its
/// children. Used by LayoutLoader and WidgetReader; not meant for other callers.
#include "engine/core/ref.h"
#include "engine/layout/layout_assets.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class Node;

namespace layout_build {

struct Context {
    LayoutAssets& assets;
    /// Only widget kinds are allowed (the widget file format).
    bool widgetsOnly = false;
    /// The layout files being built, outermost first, to refuse a layout that contains itself.
    std::vector<std::string>& openFiles;
};

/// The tree of an entry; null with a reason (naming the entry's place) when an entry is malformed.
RefPtr<Node> buildTree(const nlohmann::json& entry, Context& context, std::string& reason);

/// The tree of a checked document: its atlases are loaded, then its "root" ("widgetTree" for widget
/// files) is built. Null with a reason.
RefPtr<Node> buildDocument(const nlohmann::json& document, Context& context, std::string& reason);

/// Loads the sprite-frame atlases a document lists under "atlases" (missing ones are reported).
/// False with a reason when the list is malformed.
bool loadAtlases(const nlohmann::json& document, LayoutAssets& assets, std::string& reason);

} // namespace layout_build
} // namespace engine
