// The tour's placement check: on every screen that shows the button bar, each shown bar button must lie
// inside the visible area and clear of the coin and heart counter, at every frame size.
#include "tests/tour/tour.h"

#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tour {

namespace {

/// Overlaps smaller than this (in design points) are edges that only touch.
constexpr float TOLERANCE = 4;

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

/// The node's own box in world space (design points).
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    const engine::Vec2 corners[] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::Vec2& c : corners) {
        const engine::Vec2 w = node->convertToWorldSpace(c);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

template <class T> void collect(engine::Node* node, std::vector<T*>& out) {
    if (auto* found = dynamic_cast<T*>(node))
        out.push_back(found);
    for (engine::Node* child : node->getChildren())
        collect(child, out);
}

/// The boxes of the shown, sized nodes under a counter: what a button must not sit under.
void counterBoxes(engine::Node* node, std::vector<engine::Rect>& out) {
    if (!node->isVisible())
        return;
    const engine::Size s = node->getContentSize();
    // Full-screen holders (the layout root, a wash) cover nothing by themselves.
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    if (s.width > 0 && s.height > 0 && s.width < screen.width / 2 && node->getOpacity() > 0)
        out.push_back(worldBox(node));
    for (engine::Node* child : node->getChildren())
        counterBoxes(child, out);
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > TOLERANCE && h > TOLERANCE;
}

} // namespace

bool barButtonsClear(const std::string& stop, int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene)
        return true;
    std::vector<UIButtonLayer*> bars;
    collect(scene, bars);
    std::vector<VirtualCurrencyLayer*> counters;
    collect(scene, counters);
    std::vector<engine::Rect> blocked;
    for (VirtualCurrencyLayer* counter : counters)
        if (shown(counter) && counter->getRootNode())
            counterBoxes(counter->getRootNode(), blocked);
    const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());

    bool ok = true;
    for (UIButtonLayer* bar : bars) {
        std::vector<engine::ui::Button*> buttons;
        collect(bar, buttons);
        for (engine::ui::Button* button : buttons) {
            if (!shown(button) || button->getOpacity() == 0)
                continue;
            const engine::Rect box = worldBox(button);
            const char* name = button->getName().empty() ? "(unnamed)" : button->getName().c_str();
            if (box.getMinX() < visible.getMinX() - TOLERANCE ||
                box.getMaxX() > visible.getMaxX() + TOLERANCE ||
                box.getMinY() < visible.getMinY() - TOLERANCE ||
                box.getMaxY() > visible.getMaxY() + TOLERANCE) {
                std::fprintf(stderr, "game_tour: %s at %dx%d: bar button %s is off screen\n", stop.c_str(),
                             width, height, name);
                ok = false;
            }
            for (const engine::Rect& panel : blocked) {
                if (overlaps(box, panel)) {
                    std::fprintf(stderr, "game_tour: %s at %dx%d: bar button %s is under the counter\n",
                                 stop.c_str(), width, height, name);
                    ok = false;
                    break;
                }
            }
        }
    }
    return ok;
}

} // namespace tour
