// The tour's placement check of the tool trays: a tool that shows on screen stands wholly on it (the tray
// keeps the tools of other pages off screen, so a tool that is only partly on screen has been placed
// wrong), a tool off the tray (the remover on its shelf) is not sunk behind the tray's desk, and the item
// grid lies inside the visible area.
#include "tests/tour/placement.h"
#include "tests/tour/tour.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "GameFramework/FrameworkExpanded/GridView/GridView.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <cstdio>
#include <map>
#include <vector>

namespace tour {

using namespace placement;

namespace {

/// The tray's table picture draws its desk from this far below its top edge; above is clear.
constexpr float DESK_INSET = 40;

/// Numbers every shown node in drawing order: children below zero, the node, the other children.
void numberInDrawOrder(const engine::Node* node, std::map<const engine::Node*, size_t>& order) {
    if (!node->isVisible())
        return;
    const std::vector<engine::Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], order);
}

bool isUnder(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (n == ancestor)
            return true;
    return false;
}

} // namespace

bool trayClear(const std::string& stop, int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene)
        return true;
    const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    bool ok = true;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "game_tour: %s at %dx%d: %s\n", stop.c_str(), width, height, what.c_str());
        ok = false;
    };
    std::map<const engine::Node*, size_t> order;
    numberInDrawOrder(scene, order);
    engine::Node* table = scene->findByName("tool_table");
    std::vector<Tool*> tools;
    collect(scene, tools);
    for (Tool* tool : tools) {
        engine::Sprite* picture = tool->getNormalSprite();
        if (!picture || !shown(picture) || picture->getDisplayedOpacity() == 0)
            continue;
        const engine::Rect box = worldBox(picture);
        if (overlaps(box, visible) && !contains(visible, box))
            fail("tool " + tool->getToolTag() + " is partly off screen");
        if (table && shown(table) && !isUnder(tool, table) && order.count(table) &&
            order[picture] < order[table]) {
            engine::Rect desk = worldBox(table);
            desk.size.height -= DESK_INSET;
            if (overlaps(desk, box))
                fail("tool " + tool->getToolTag() + " is sunk behind the tray's desk");
        }
    }
    std::vector<GridView*> grids;
    collect(scene, grids);
    for (GridView* grid : grids) {
        if (!shown(grid) || !overlaps(worldBox(grid), visible))
            continue;
        if (!contains(visible, worldBox(grid)))
            fail("the item grid runs past the screen's edge");
    }
    return ok;
}

} // namespace tour
