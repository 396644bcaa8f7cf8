// The tour's check of every control on every screen: a button or check box that a child can see and
// reach must lie inside the visible area, and no two of them may lie on top of each other. Controls
// behind a shade (a pop-up's dimming layer drawn after them) are out of play and are not checked; nor
// are controls inside a scroll view, which moves them past its edges on purpose.
#include "tests/tour/placement.h"
#include "tests/tour/tour.h"

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tour {

using namespace placement;

namespace {

/// The share of a control's picture, on each side, that is shadow and margin rather than body: the
/// button family draws its pillow 12 units inside a 120-unit picture.
constexpr float MARGIN_SHARE = 0.1f;
/// A layer dimmer than this does not take the controls under it out of play.
constexpr uint8_t SHADE_OPACITY = 40;

/// A control or a shade, with its box and its place in the drawing order.
struct Drawn {
    engine::Node* node;
    engine::Rect box;
    size_t order;
};

bool inScrollView(const engine::Node* node) {
    for (const engine::Node* n = node->getParent(); n; n = n->getParent())
        if (dynamic_cast<const engine::ui::ScrollView*>(n))
            return true;
    return false;
}

bool isAncestor(const engine::Node* ancestor, const engine::Node* node) {
    for (const engine::Node* n = node->getParent(); n; n = n->getParent())
        if (n == ancestor)
            return true;
    return false;
}

engine::Rect body(const engine::Rect& box) {
    const float dx = box.size.width * MARGIN_SHARE, dy = box.size.height * MARGIN_SHARE;
    return engine::Rect(box.origin.x + dx, box.origin.y + dy, box.size.width - 2 * dx,
                        box.size.height - 2 * dy);
}

bool isControl(const engine::Node* node) {
    return dynamic_cast<const engine::ui::Button*>(node) || dynamic_cast<const engine::ui::CheckBox*>(node);
}

bool isShade(const engine::Node* node) {
    if (dynamic_cast<const engine::ColorLayer*>(node))
        return node->getDisplayedOpacity() >= SHADE_OPACITY;
    if (auto* panel = dynamic_cast<const engine::ui::Layout*>(node))
        return panel->getBackGroundColorType() != engine::ui::Layout::BackGroundColorType::NONE &&
               panel->getBackGroundColorOpacity() >= SHADE_OPACITY &&
               node->getDisplayedOpacity() >= SHADE_OPACITY;
    return false;
}

/// Visits the tree in drawing order (children below zero, the node, the other children), collecting the
/// shown controls and shades with their places in that order.
void collectInDrawOrder(engine::Node* node, std::vector<Drawn>& controls, std::vector<Drawn>& shades,
                        size_t& order) {
    if (!node->isVisible())
        return;
    const std::vector<engine::Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectInDrawOrder(children[i], controls, shades, order);
    ++order;
    if (isControl(node) && node->getDisplayedOpacity() > 0 && !inScrollView(node)) {
        const engine::Rect box = worldBox(node);
        if (box.size.width > 1 && box.size.height > 1)
            controls.push_back({node, box, order});
    } else if (isShade(node)) {
        shades.push_back({node, worldBox(node), order});
    }
    for (; i < children.size(); ++i)
        collectInDrawOrder(children[i], controls, shades, order);
}

const char* nameOf(const engine::Node* node) {
    return node->getName().empty() ? "(unnamed)" : node->getName().c_str();
}

} // namespace

bool controlsClear(const std::string& stop, int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene)
        return true;
    std::vector<Drawn> controls, shades;
    size_t order = 0;
    collectInDrawOrder(scene, controls, shades, order);

    std::vector<Drawn> live;
    for (const Drawn& control : controls) {
        const bool behind = std::any_of(shades.begin(), shades.end(), [&](const Drawn& shade) {
            return shade.order > control.order && !isAncestor(shade.node, control.node) &&
                   contains(shade.box, control.box);
        });
        if (!behind)
            live.push_back(control);
    }

    const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    bool ok = true;
    for (size_t a = 0; a < live.size(); ++a) {
        const engine::Rect box = body(live[a].box);
        if (!contains(visible, box)) {
            std::fprintf(stderr, "game_tour: %s at %dx%d: control %s is partly off screen\n", stop.c_str(),
                         width, height, nameOf(live[a].node));
            ok = false;
        }
        for (size_t b = a + 1; b < live.size(); ++b) {
            if (isAncestor(live[a].node, live[b].node) || isAncestor(live[b].node, live[a].node))
                continue;
            if (overlaps(box, body(live[b].box))) {
                std::fprintf(stderr, "game_tour: %s at %dx%d: controls %s and %s overlap\n", stop.c_str(),
                             width, height, nameOf(live[a].node), nameOf(live[b].node));
                ok = false;
            }
        }
    }
    return ok;
}

} // namespace tour
