/*
 * Answers a tap with a hop, a dip or a plain return to full opacity. The visible motion comes from
 * two shared bodies, useHop and hopAndDip, or from single hops built with hopWith, which appends
 * an end step to the motion. Effects that lock hand the release to that end step, so the lock
 * lasts as long as the hop.
 */
#include "Component/runtimeLibs/tool_effect/Effect/ClickEffects.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_effect/Effect/EffectSteps.h"
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"

using namespace effect_steps;
using namespace click_family;

namespace {
// The end step runs only once the hop is complete, which makes it the place for unlocking and
// final looks.
void hopWith(engine::Node* picture, const engine::Vec2& target, const Hop& h, engine::FiniteTimeAction* end) {
    picture->runAction(engine::Sequence::create(hop(target, h.seconds, h.height, h.jumps), end));
}
} // namespace

namespace click_family {

void useHop(Tool* tool, bool lockIt) {
    if (lockIt)
        lock(tool);
    stop(tool);
    tool->getNormalSprite()->setOpacity(255);
    // With a hidden use picture no sequence is started, so nothing later would release the lock;
    // it has to be released before returning.
    if (!tool->getUseSprite()->isVisible()) {
        if (lockIt)
            tool->setActionLock(false);
        return;
    }
    engine::FiniteTimeAction* end =
        lockIt ? unlockAction(tool) : then([tool] { tool->getNormalSprite()->setOpacity(255); });
    hopWith(tool->getUseSprite(), tool->getOriginUse(), SMALL_HOP, end);
}

void hopAndDip(Tool* tool, bool endOnSelect) {
    stop(tool);
    tool->getNormalSprite()->setOpacity(255);
    setLook(tool, Vis::Show, Vis::Show, Vis::Hide);
    // The select picture hops to the use picture's origin, not to its own, and the normal picture
    // dips to the same point.
    engine::Vec2 home = tool->getOriginUse();
    // Chooses which picture carries the end step. Both motions last 0.7 s (one BIG_HOP against two
    // dips of 0.35 s), so the moment is the same; the difference is that the select branch hides
    // the use picture again and the other leaves it.
    if (endOnSelect) {
        hopWith(tool->getSelectSprite(), home, BIG_HOP,
                then([tool] { setLook(tool, Vis::Show, Vis::Show, Vis::Hide); }));
        tool->getNormalSprite()->runAction(dip(home));
    } else {
        tool->getSelectSprite()->runAction(hop(home, BIG_HOP.seconds, BIG_HOP.height, BIG_HOP.jumps));
        tool->getNormalSprite()->runAction(engine::Sequence::create(
            dip(home), then([tool] { setLook(tool, Vis::Show, Vis::Show, Vis::Keep); })));
    }
}

} // namespace click_family

void Click_1::execute(Tool* tool, bool) {
    useHop(tool, true);
}

// The select picture stands in for the normal one during the 0.5 s hop. It ends at the use origin
// and is hidden there as the normal picture returns.
void Click_2::execute(Tool* tool, bool) {
    lock(tool);
    stop(tool);
    tool->getNormalSprite()->setOpacity(255);
    setLook(tool, Vis::Hide, Vis::Show, Vis::Keep);
    hopWith(tool->getSelectSprite(), tool->getOriginUse(), SMALL_HOP, then([tool] {
                setLook(tool, Vis::Show, Vis::Hide, Vis::Keep);
                tool->setActionLock(false);
            }));
}

// No motion: it only undoes a dimming such as the 150 set by Before_3.
void Click_3::execute(Tool* tool, bool) {
    stop(tool);
    tool->getNormalSprite()->setOpacity(255);
}

void Click_4::execute(Tool* tool, bool) {
    useHop(tool, true);
}

void ClickShadow_1::execute(Tool* tool, bool) {
    hopAndDip(tool, false);
}

void ClickShadow_2::execute(Tool* tool, bool) {
    stop(tool);
    engine::Sprite* use = tool->getUseSprite();
    // A rotation of zero duration straightens the picture at once. It comes before the visibility
    // test, so a hidden picture is straightened too.
    use->runAction(engine::RotateTo::create(0, 0.0f));
    tool->getNormalSprite()->setOpacity(255);
    if (!use->isVisible())
        return;
    hopWith(use, tool->getOriginUse(), BIG_HOP, then([tool] { tool->getNormalSprite()->setOpacity(255); }));
    tool->getSelectSprite()->runAction(dip(tool->getOriginSelect()));
}

void ClickShadow_3::execute(Tool* tool, bool) {
    lock(tool);
    stop(tool);
    tool->getNormalSprite()->setOpacity(255);
    setLook(tool, Vis::Show, Vis::Show, Vis::Keep);
    hopWith(tool->getSelectSprite(), tool->getOriginUse(), SMALL_HOP, unlockAction(tool));
}
