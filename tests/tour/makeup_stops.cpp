// Tour stops of the make-up table: the table entered through the scene switcher, then each of its twelve
// pages before and after its first tool is used (dragged over the face, or tapped when it is locked or
// opens the item panel).
#include "Component/controller/SceneEnter.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/makeup/MakeUpScene.h"
#include "tests/tour/tour.h"

namespace tour {

namespace {
constexpr float SWITCH_SECONDS = 3.5f;

MakeUpScene* runningTable() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* table = dynamic_cast<MakeUpScene*>(child))
            return table;
    return nullptr;
}

engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

/// Turns the tray to the page with the bar's next button, one page at a time.
bool reachPage(Session& session, MakeUpScene* table, int page) {
    for (int guard = 0; table->getToolPages()->getCurPageIndex() < page && guard < MakeUpScene::PAGE_COUNT;
         ++guard) {
        engine::Node* next = table->getButtonBar()->getRootNode()->findByName("btn_next");
        if (!next)
            return false;
        session.driver().tap(centreOf(next));
        session.advance(0.8f);
    }
    return table->getToolPages()->getCurPageIndex() == page;
}

/// The first tool of the page drawn in small circles over the middle of the face, or tapped.
bool useFirstTool(Session& session, MakeUpScene* table, int page) {
    Tool* tool = table->getToolPages()->getTool(page, 1);
    if (!tool)
        return false;
    const engine::Vec2 from = centreOf(tool->getNormalSprite());
    if (!table->touchTool(tool)) {
        session.driver().tap(from);
        session.advance(0.6f);
        return true;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 face(visible.width / 2, visible.height - 330);
    session.driver().touchDown(0, from);
    session.driver().step();
    engine::Vec2 at = from;
    for (int i = 1; i <= 10; ++i) {
        at = from + (face - from) * (i / 10.0f);
        session.driver().touchMove(0, at);
        session.driver().step();
    }
    for (int k = 0; k < 16; ++k) {
        at = face + engine::Vec2(float(k % 4) * 30 - 45, float(k / 4) * 25 - 40);
        session.driver().touchMove(0, at);
        session.driver().step();
    }
    session.driver().touchUp(0, at);
    session.advance(0.8f);
    return true;
}

template <int Page> bool makeUpPageBefore(Session& session) {
    MakeUpScene* table = runningTable();
    return table && reachPage(session, table, Page);
}

template <int Page> bool makeUpPageAfter(Session& session) {
    MakeUpScene* table = runningTable();
    return table && table->getToolPages()->getCurPageIndex() == Page && useFirstTool(session, table, Page);
}
} // namespace

bool makeUpTable(Session& session) {
    SceneEnter::getInstance()->enterScene(SceneEnter::kMakeUpScene, SceneEnter::kAdsDefault);
    session.advance(SWITCH_SECONDS);
    return runningTable() != nullptr;
}

#define MAKE_UP_PAGE_STOPS(n)                                                                                \
    bool makeUpPage##n##Before(Session& session) {                                                           \
        return makeUpPageBefore<n>(session);                                                                 \
    }                                                                                                        \
    bool makeUpPage##n##After(Session& session) {                                                            \
        return makeUpPageAfter<n>(session);                                                                  \
    }
MAKE_UP_PAGE_STOPS(1)
MAKE_UP_PAGE_STOPS(2)
MAKE_UP_PAGE_STOPS(3)
MAKE_UP_PAGE_STOPS(4)
MAKE_UP_PAGE_STOPS(5)
MAKE_UP_PAGE_STOPS(6)
MAKE_UP_PAGE_STOPS(7)
MAKE_UP_PAGE_STOPS(8)
MAKE_UP_PAGE_STOPS(9)
MAKE_UP_PAGE_STOPS(10)
MAKE_UP_PAGE_STOPS(11)
MAKE_UP_PAGE_STOPS(12)
#undef MAKE_UP_PAGE_STOPS

} // namespace tour
