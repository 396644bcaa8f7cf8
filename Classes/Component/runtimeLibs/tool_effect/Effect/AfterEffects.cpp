/*
 * Plays the animations that bring a tool home after use. Three shared helpers carry most effects:
 * one puts the select picture away, one brings the use picture home and straightens it, and one
 * slides all three pictures back; the classes pick among them by flags and times. Where looks,
 * positions or the lock must change after the motion, a callback at the end of the sequence does
 * it. An effect that takes the lock has to release it in that callback, or the tool stays locked.
 */
#include "Component/runtimeLibs/tool_effect/Effect/AfterEffects.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_effect/Effect/EffectSteps.h"
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"

using namespace effect_steps;
using namespace engine;

namespace {
// After_1 and After_4: the select picture straightens, returns and hides; the use picture returns hidden.
constexpr float SELECT_STRAIGHTEN = 0.3f;
constexpr float SELECT_RETURN = 0.5f;
// Shorter than the select picture's way home, which takes 0.3 + 0.5 = 0.8 s and so decides when
// putSelectAway ends.
constexpr float USE_RETURN_QUICK = 0.3f;
constexpr float USE_RETURN = 0.5f;
constexpr float SELECT_FADE_IN = 0.15f;
constexpr float STRAIGHTEN = 0.3f;
constexpr float SHADOW_1_SECONDS = 0.3f;
constexpr float SHADOW_4_FADE_IN = 0.3f;

// AfterShadow_2 and AfterShadow_5.
constexpr float SHADOW_2_SELECT = 0.2f;
constexpr float SHADOW_2_USE = 0.2f;
constexpr float SHADOW_2_NORMAL_MOVE = 0.5f;
constexpr float SHADOW_2_NORMAL_FADE = 0.9f;

// The select picture straightens, moves home and hides, and only then does the normal picture
// appear, so the two are not swapped in mid-flight. With lockIt the lock spans the whole 0.8 s.
void putSelectAway(Tool* tool, bool lockIt) {
    if (lockIt)
        lock(tool);
    stop(tool);
    // Hidden before it moves, so its trip home is not seen but it stands at its origin for the
    // next use.
    tool->getUseSprite()->setVisible(false);
    tool->getSelectSprite()->runAction(Sequence::create(
        RotateTo::create(SELECT_STRAIGHTEN, 0.0f), MoveTo::create(SELECT_RETURN, tool->getOriginSelect()),
        Hide::create(), then([tool, lockIt] {
            tool->getNormalSprite()->setVisible(true);
            // Released only if it was taken here, so a lock held by something else survives the
            // call without lockIt.
            if (lockIt)
                tool->setActionLock(false);
        })));
    tool->getUseSprite()->runAction(MoveTo::create(USE_RETURN_QUICK, tool->getOriginUse()));
}

/// After_5, After_6, After_RotateNegative45: home and straighten, then the end.
void straightenHome(Tool* tool, bool lockIt, float rotate, bool hideUseAtEnd) {
    if (lockIt)
        lock(tool);
    stop(tool);
    tool->getNormalSprite()->setOpacity(255);
    // Move and rotation run side by side and the end step waits for the longer: with 0.5 s and 0.3
    // s it comes after 0.5 s.
    tool->getUseSprite()->runAction(
        Sequence::create(homeAndStraighten(tool, USE_RETURN, rotate), then([tool, hideUseAtEnd] {
                             if (hideUseAtEnd)
                                 setLook(tool, Vis::Show, Vis::Keep, Vis::Hide);
                             // Runs whatever lockIt was, so a lock taken before this effect also
                             // ends here.
                             tool->setActionLock(false);
                         })));
}

// Leaves an active tool untouched. The parts end at different times: the use picture after 0.2 s,
// the select picture after 0.2 + 0.2 = 0.4 s, the normal picture's move after 0.5 s and its fade
// after 0.9 s. No lock is held and no end step follows.
void slideAllHome(Tool* tool, bool showUse) {
    if (isActive(tool))
        return;
    stop(tool);
    tool->getUseSprite()->setVisible(showUse);
    tool->getSelectSprite()->runAction(Sequence::create(
        RotateTo::create(SHADOW_2_SELECT, 0.0f), MoveTo::create(SHADOW_2_SELECT, tool->getOriginSelect())));
    tool->getUseSprite()->runAction(MoveTo::create(SHADOW_2_USE, tool->getOriginUse()));
    tool->getNormalSprite()->runAction(
        Spawn::create(MoveTo::create(SHADOW_2_NORMAL_MOVE, tool->getOriginDefault()),
                      FadeIn::create(SHADOW_2_NORMAL_FADE)));
}

// Places both pictures at once, without animation. The use picture is left out because
// homeAndStraighten has already brought it to its origin when this is called.
void resetTrayPositions(Tool* tool) {
    tool->getNormalSprite()->setPosition(tool->getOriginDefault());
    tool->getSelectSprite()->setPosition(tool->getOriginSelect());
}
} // namespace

void After_1::execute(Tool* tool, bool) {
    putSelectAway(tool, true);
}

// Moves the use picture home without turning it, then swaps it for the normal picture. The lock
// ends after the 0.5 s move, while the select picture's 0.15 s fade is just starting.
void After_2::execute(Tool* tool, bool) {
    lock(tool);
    stop(tool);
    tool->getUseSprite()->runAction(
        Sequence::create(MoveTo::create(USE_RETURN, tool->getOriginUse()), then([tool] {
                             setLook(tool, Vis::Show, Vis::Keep, Vis::Hide);
                             tool->getSelectSprite()->runAction(FadeIn::create(SELECT_FADE_IN));
                             tool->setActionLock(false);
                         })));
}

// Takes no lock and changes no visibility, so the use picture stays as visible as it was.
void After_3::execute(Tool* tool, bool) {
    stop(tool);
    tool->getNormalSprite()->setOpacity(255);
    tool->getUseSprite()->runAction(MoveTo::create(USE_RETURN, tool->getOriginUse()));
}

// The same motion as After_1, but skipped for an active tool and run without the lock.
void After_4::execute(Tool* tool, bool) {
    if (!isActive(tool))
        putSelectAway(tool, false);
}

void After_5::execute(Tool* tool, bool) {
    straightenHome(tool, true, STRAIGHTEN, false);
}

void After_6::execute(Tool* tool, bool) {
    straightenHome(tool, true, STRAIGHTEN, true);
}

// Unlike After_6 it does not take the lock itself, and it spreads the rotation over the full 0.5 s
// of the move.
void After_RotateNegative45::execute(Tool* tool, bool) {
    straightenHome(tool, false, USE_RETURN, true);
}

void AfterShadow_1::execute(Tool* tool, bool) {
    stop(tool);
    tool->getNormalSprite()->runAction(FadeIn::create(SHADOW_1_SECONDS));
    // The fade, move and rotation all last 0.3 s, so the end step finds them finished and can
    // switch to the tray look in one go.
    tool->getUseSprite()->runAction(
        Sequence::create(homeAndStraighten(tool, SHADOW_1_SECONDS, SHADOW_1_SECONDS), then([tool] {
                             tool->getUseSprite()->setVisible(false);
                             resetTrayPositions(tool);
                             tool->getNormalSprite()->setVisible(true);
                             tool->getSelectSprite()->setOpacity(255);
                             tool->getSelectSprite()->setVisible(true);
                         })));
}

void AfterShadow_2::execute(Tool* tool, bool) {
    slideAllHome(tool, false);
}

void AfterShadow_4::execute(Tool* tool, bool) {
    stop(tool);
    tool->getSelectSprite()->runAction(FadeIn::create(SHADOW_4_FADE_IN));
    tool->getNormalSprite()->setOpacity(255);
    // The normal and select pictures keep their places until the use picture is home after 0.5 s,
    // and then jump to their origins.
    tool->getUseSprite()->runAction(Sequence::create(homeAndStraighten(tool, USE_RETURN, STRAIGHTEN),
                                                     then([tool] { resetTrayPositions(tool); })));
}

void AfterShadow_5::execute(Tool* tool, bool) {
    slideAllHome(tool, true);
}

void AfterNext::execute(Tool* tool, bool) {
    stop(tool);
    // Full opacity first, so that the blink starts from its bright end and the select picture is
    // not left at the 160 set by BeforeNext.
    tool->getNormalSprite()->setOpacity(255);
    tool->getSelectSprite()->setOpacity(255);
    setLook(tool, Vis::Show, Vis::Hide, Vis::Keep);
    startBlink(tool->getNormalSprite(), SLOW_BLINK);
}
