// The tour's placement check: on every screen that shows the button bar, each shown bar button must lie
// inside the visible area and clear of the coin and heart counter, at every frame size.
#include "tests/tour/placement.h"
#include "tests/tour/tour.h"

#include "scenes/common/UIButtonLayer.h"
#include "scenes/common/VirtualCurrencyLayer.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

#include <cstdio>
#include <vector>

namespace tour {

using namespace placement;

namespace {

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
            if (!contains(visible, box)) {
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
