// The tour's placement check of the dress-up rooms and the airport: the category column and the item
// shelf keep clear of the bar's buttons and of each other and stay on screen, the column shows no tab cut
// across at its edges, a tab's "new" mark stays off the other tabs, the item cells leave the girl's face
// free, and the airport's question keeps off the bar's buttons and the destination card in the middle.
#include "tests/tour/placement.h"
#include "tests/tour/tour.h"

#include "GameFramework/FrameworkExpanded/GridView/GridView.h"
#include "GameFramework/FrameworkExpanded/GridView/TBXAdapter.h"
#include "scenes/airport/ChooseLayer.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/dressup/DressRoom.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_attachment.h"
#include "engine/skeleton/skeleton_bone.h"
#include "engine/skeleton/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"

#include <cstdio>
#include <vector>

namespace tour {

using namespace placement;

namespace {

/// The boxes of the shown buttons of every button bar on the scene.
std::vector<engine::Rect> barButtonBoxes(engine::Scene* scene) {
    std::vector<UIButtonLayer*> bars;
    collect(scene, bars);
    std::vector<engine::Rect> boxes;
    for (UIButtonLayer* bar : bars) {
        std::vector<engine::ui::Button*> buttons;
        collect(bar, buttons);
        for (engine::ui::Button* button : buttons)
            if (shown(button) && button->getOpacity() > 0)
                boxes.push_back(worldBox(button));
    }
    return boxes;
}

/// The box of a skeleton's slot picture in world space, drawn or not; empty when it has none.
engine::Rect slotBox(engine::SkeletonAnimation* skeleton, const char* name) {
    engine::Slot* slot = skeleton->findSlot(name);
    engine::Attachment* picture = slot ? slot->getAttachment() : nullptr;
    if (!picture)
        return engine::Rect();
    std::vector<engine::Vec2> points;
    for (const engine::Vec2& local : picture->getLocalVertices())
        points.push_back(skeleton->convertToWorldSpace(slot->getBone()->localToWorld(local)));
    return points.empty() ? engine::Rect() : boxOf(points);
}

class Report {
public:
    Report(const std::string& stop, int width, int height) : _stop(stop), _width(width), _height(height) {}
    void fail(const std::string& what) {
        std::fprintf(stderr, "game_tour: %s at %dx%d: %s\n", _stop.c_str(), _width, _height, what.c_str());
        _ok = false;
    }
    bool ok() const { return _ok; }

private:
    const std::string& _stop;
    int _width, _height;
    bool _ok = true;
};

void checkRoom(engine::Scene* scene, const engine::Rect& visible, Report& report) {
    engine::Node* strip = scene->findByName("dress_ScrollView");
    if (!strip || !shown(strip))
        return;
    const std::vector<engine::Rect> buttons = barButtonBoxes(scene);
    const engine::Rect stripBox = worldBox(strip);
    if (!contains(visible, stripBox))
        report.fail("the category column runs off the screen");
    for (const engine::Rect& button : buttons)
        if (overlaps(stripBox, button))
            report.fail("the category column covers a bar button");
    // The shelf counts while it is out on the screen.
    engine::Node* shelf = scene->findByName("dress_table_bg2");
    const bool shelfOut = shelf && shown(shelf) && overlaps(worldBox(shelf), visible) &&
                          worldBox(shelf).getMaxX() <= visible.getMaxX() + TOLERANCE;
    if (shelfOut) {
        for (const engine::Rect& button : buttons)
            if (overlaps(worldBox(shelf), button))
                report.fail("the item shelf covers a bar button");
    }
    std::vector<engine::ui::CheckBox*> tabs;
    collect(strip, tabs);
    for (engine::ui::CheckBox* tab : tabs)
        if (overlaps(worldBox(tab), stripBox) && !contains(stripBox, worldBox(tab)))
            report.fail("the tab " + tab->getName() + " is cut across at the column's edge");
    for (engine::ui::CheckBox* tab : tabs) {
        engine::Node* mark = tab->getChildByName("guidance");
        if (!mark || !shown(mark))
            continue;
        for (engine::ui::CheckBox* other : tabs)
            if (other != tab && overlaps(worldBox(mark), worldBox(other)))
                report.fail("the new mark of " + tab->getName() + " lies on " + other->getName());
    }
    for (engine::Node* child : scene->getChildren()) {
        auto* room = dynamic_cast<DressRoom*>(child);
        if (!room || !shelfOut || !room->getAdapter() || !room->getGridView())
            continue;
        // Only the girl's face can lie behind the shelf; the boy stands aside. Her face is the head
        // picture without the ears, which take its outer tenth on each side.
        engine::Rect face = room->getSpineModel() ? slotBox(room->getSpineModel(), "head") : engine::Rect();
        face.origin.x += face.size.width * 0.1f;
        face.size.width *= 0.8f;
        const engine::Rect grid = worldBox(room->getGridView());
        for (long i = 0; i < long(room->getGridView()->getItemCount()); ++i) {
            engine::Node* cell = room->getAdapter()->getItem(i);
            if (!cell || !shown(cell) || !overlaps(worldBox(cell), grid))
                continue;
            if (overlaps(worldBox(cell), face)) {
                report.fail("the item cells cover the girl's face");
                break;
            }
            if (overlaps(worldBox(cell), stripBox)) {
                report.fail("the item cells run under the category column");
                break;
            }
        }
    }
}

void checkAirport(engine::Scene* scene, Report& report) {
    engine::Node* question = scene->findByName("tip_panel");
    if (!question || !shown(question) || question->getScale() < 0.99f)
        return;
    const engine::Rect box = worldBox(question);
    for (const engine::Rect& button : barButtonBoxes(scene))
        if (overlaps(box, button))
            report.fail("the question covers a bar button");
    std::vector<ChooseLayer*> pickers;
    collect(scene, pickers);
    for (ChooseLayer* picker : pickers)
        for (int card = 1; card <= ChooseLayer::CARD_COUNT; ++card)
            if (engine::Node* node = picker->getCard(card); node && node->getScale() >= 0.99f)
                if (overlaps(box, worldBox(node)))
                    report.fail("the question covers the middle destination card");
}

} // namespace

bool dressLayoutClear(const std::string& stop, int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene)
        return true;
    const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    Report report(stop, width, height);
    checkRoom(scene, visible, report);
    checkAirport(scene, report);
    return report.ok();
}

} // namespace tour
