// Tour stops of the spa: the spa entered through the scene switcher, then each of its ten pages before
// and after its tools are used (rubbed over the face, an eye mask laid on an eye, or tapped when locked).
#include "Component/controller/SceneEnter.h"
#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolPageControl.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "scenes/common/UIButtonLayer.h"
#include "scenes/spa/SpaScene.h"
#include "tests/tour/tour.h"

namespace tour {

namespace {
constexpr float SWITCH_SECONDS = 3.5f;
// Pages and tools are both counted from 1.
constexpr int EYE_MASK_PAGE = 8;

// The spa is a child of the running scene, not the scene itself, hence the search by type. Null
// while another screen runs.
SpaScene* runningSpa() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* spa = dynamic_cast<SpaScene*>(child))
            return spa;
    return nullptr;
}

engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

// Gives (0, 0) when the model or the bone is missing.
engine::Vec2 boneWorld(SpaScene* spa, const char* name) {
    engine::Bone* bone = spa->getModel() ? spa->getModel()->getBone(name) : nullptr;
    return bone ? spa->getModel()->convertToWorldSpace(bone->getPositionInArmature()) : engine::Vec2(0, 0);
}

// Turns forwards only, so a page already passed answers false. The guard ends the loop after
// PAGE_COUNT taps if the button stops turning pages.
bool reachPage(Session& session, SpaScene* spa, int page) {
    for (int guard = 0; spa->getToolPages()->getCurPageIndex() < page && guard < SpaScene::PAGE_COUNT;
         ++guard) {
        engine::Node* next = spa->getButtonBar()->getRootNode()->findByName("btn_next");
        if (!next)
            return false;
        session.driver().tap(centreOf(next));
        session.advance(0.8f);
    }
    return spa->getToolPages()->getCurPageIndex() == page;
}

/// Carries a tool from the tray to `to` and then along `path` with its finger, and lets it go.
void carry(Session& session, Tool* tool, engine::Vec2 to, const std::vector<engine::Vec2>& path) {
    // Read before the touch, because the tool may move once it is held.
    const engine::Vec2 from = centreOf(tool->getNormalSprite());
    session.driver().touchDown(0, from);
    session.driver().step();
    engine::Vec2 at = from;
    // Ten equal moves with a step after each, so the game sees a drag and not a jump; at i = 5 the
    // finger is half-way.
    for (int i = 1; i <= 10; ++i) {
        at = from + (to - from) * (i / 10.0f);
        session.driver().touchMove(0, at);
        session.driver().step();
    }
    session.advance(0.4f);
    for (const engine::Vec2& p : path) {
        // With the finger at (100, 100) and the response point at (80, 130), the offset is (-20,
        // 30), so reaching (200, 200) takes the finger to (220, 170). The offset is read afresh
        // for each point.
        at = p - (tool->getReponsePos() - at); // the finger that puts the response point on p
        session.driver().touchMove(0, at);
        session.driver().step(3);
    }
    session.driver().touchUp(0, at);
    session.advance(0.8f);
}

// Runs until getTool returns null and then answers true, whatever the tools did; the picture shows
// the effect.
bool useTools(Session& session, SpaScene* spa, int page) {
    const engine::Vec2 face = boneWorld(spa, "facial_dullness");
    for (int i = 1; Tool* tool = spa->getToolPages()->getTool(page, i); ++i) {
        // A refused tool is tapped in place instead of carried.
        if (!spa->touchTool(tool)) {
            session.driver().tap(centreOf(tool->getNormalSprite()));
            session.advance(0.6f);
            continue;
        }
        if (page == EYE_MASK_PAGE) {
            // Only the first two tools have an eye to go to.
            if (i > 2)
                continue;
            const engine::Vec2 eye = boneWorld(spa, i == 1 ? "eye_mask1_1" : "eye_mask1_2");
            // Lifts the mask 150 points above its tray place first; the second path point, 2
            // points off, adds a small move on the eye.
            carry(session, tool, centreOf(tool) + engine::Vec2(0, 150), {eye, eye + engine::Vec2(2, 2)});
            continue;
        }
        std::vector<engine::Vec2> path;
        // Five rows of five points, 45 apart, reaching 90 to each side of the face point. Odd rows
        // run backwards, so the rub is one unbroken zigzag: row 0 ends at (90, 90) and row 1
        // starts at (90, 45).
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 5; ++k)
                path.push_back(face + engine::Vec2(float((r % 2 ? 4 - k : k) - 2) * 45, float(2 - r) * 45));
        carry(session, tool, face, path);
    }
    return true;
}

// The page is a template argument because a Stop takes only the session.
template <int Page> bool spaPageBefore(Session& session) {
    SpaScene* spa = runningSpa();
    return spa && reachPage(session, spa, Page);
}

// Does not turn pages itself, so it relies on the matching "before" stop having just run.
template <int Page> bool spaPageAfter(Session& session) {
    SpaScene* spa = runningSpa();
    return spa && spa->getToolPages()->getCurPageIndex() == Page && useTools(session, spa, Page);
}
} // namespace

bool spa(Session& session) {
    SceneEnter::getInstance()->enterScene(SceneEnter::kSpaScene, SceneEnter::kAdsDefault);
    session.advance(SWITCH_SECONDS);
    return runningSpa() != nullptr;
}

// Defines the two functions per page that tour.h declares; a further page also needs its
// declarations there and its lines in STOPS.
#define SPA_PAGE_STOPS(n)                                                                                    \
    bool spaPage##n##Before(Session& session) {                                                              \
        return spaPageBefore<n>(session);                                                                    \
    }                                                                                                        \
    bool spaPage##n##After(Session& session) {                                                               \
        return spaPageAfter<n>(session);                                                                     \
    }
SPA_PAGE_STOPS(1)
SPA_PAGE_STOPS(2)
SPA_PAGE_STOPS(3)
SPA_PAGE_STOPS(4)
SPA_PAGE_STOPS(5)
SPA_PAGE_STOPS(6)
SPA_PAGE_STOPS(7)
SPA_PAGE_STOPS(8)
SPA_PAGE_STOPS(9)
SPA_PAGE_STOPS(10)
#undef SPA_PAGE_STOPS

} // namespace tour
