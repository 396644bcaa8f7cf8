/*
 * Reads a layout file into JSON and turns it into either a node tree or the timeline stored beside
 * that tree. Both loading calls start with the same document read and log one error line on
 * failure, then leave the real work to the node builder or the timeline reader. Nothing read from
 * a file is kept between calls, so a tree and its timeline come from two separate reads.
 */
#include "engine/layout/layout_loader.h"

#include "engine/core/log.h"
#include "engine/layout/layout_assets.h"
#include "engine/layout/layout_document.h"
#include "engine/layout/layout_node_builder.h"
#include "engine/layout/timeline.h"
#include "engine/layout/timeline_data.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_component.h"

#include <nlohmann/json.hpp>

namespace engine {

Node* LayoutLoader::createNode(const std::string& path) {
    constexpr const char* CALLER = "LayoutLoader::createNode";
    nlohmann::json document;
    std::string reason;
    if (!layout_document::read(path, layout_document::LAYOUT_FORMAT, document, reason)) {
        logPrint(LogPriority::Error, "engine", "%s: %s: %s", CALLER, path.c_str(), reason.c_str());
        return nullptr;
    }
    LayoutAssets assets(CALLER, path);
    // The file itself opens the list, so a nested layout that names it again is refused as a
    // cycle.
    std::vector<std::string> openFiles{path};
    layout_build::Context context{assets, false, openFiles};
    RefPtr<Node> root = layout_build::buildDocument(document, context, reason);
    if (!root) {
        logPrint(LogPriority::Error, "engine", "%s: %s: %s", CALLER, path.c_str(), reason.c_str());
        return nullptr;
    }
    return root.get(); // autoreleased when made
}

Timeline* LayoutLoader::createTimeline(const std::string& path) {
    constexpr const char* CALLER = "LayoutLoader::createTimeline";
    nlohmann::json document;
    std::string reason;
    if (!layout_document::read(path, layout_document::LAYOUT_FORMAT, document, reason)) {
        logPrint(LogPriority::Error, "engine", "%s: %s: %s", CALLER, path.c_str(), reason.c_str());
        return nullptr;
    }
    auto timeline = document.find("timeline");
    if (timeline == document.end())
        return nullptr;
    LayoutAssets assets(CALLER, path);
    // A timeline in a document without a root is read against this empty object. Being static, it
    // can be bound by reference below without a copy.
    static const nlohmann::json noRoot = nlohmann::json::object();
    auto root = document.find("root");
    auto data = readTimelineData(*timeline, root != document.end() ? *root : noRoot, path, assets, reason);
    if (!data) {
        logPrint(LogPriority::Error, "engine", "%s: %s: %s", CALLER, path.c_str(), reason.c_str());
        return nullptr;
    }
    return Timeline::create(data);
}

void LayoutLoader::fitToVisibleArea(Node* root) {
    if (!root)
        return;
    Director* director = Director::getInstance();
    // With the anchor ignored, the position means the lower left corner; a centred anchor would
    // shift the root by half its size.
    root->setIgnoreAnchorPointForPosition(true);
    root->setPosition(director->getVisibleOrigin());
    root->setContentSize(director->getVisibleSize());
    ui::doLayout(root);
}

} // namespace engine
