/*
 * Gives particular tools their default, click, using and after stages by running actions on the
 * tool's normal, select and use pictures. A default effect places the pictures and then saves
 * their origin, which the after effects and the oil hop read back as the place to return to. Using
 * effects bring the use picture to the finger or a fixed target, and after effects undo that
 * position, angle and scale. Effects that start new actions mostly call stop first, so that
 * earlier ones do not pull against them, and some lock the tool until their last action has ended.
 */
#include "Component/effect/MyEffect/ThemedEffects.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_core/ToolManager.h"
#include "Component/runtimeLibs/tool_effect/Effect/ClickEffects.h"
#include "Component/runtimeLibs/tool_effect/Effect/EffectSteps.h"
#include "Component/runtimeLibs/tool_effect/Effect/UsingEffects.h"
#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

using namespace effect_steps;
using namespace engine;

namespace {
constexpr float PAINTING_ANGLE = -45;
constexpr float QUICK_TURN = 0.15f;
constexpr using_family::SelectFadeTurn BLUSHER{10, QUICK_TURN, 0.15f};
constexpr using_family::OpaqueUse OIL{0, 100, QUICK_TURN, 0};
constexpr using_family::OpaqueUse STONE{0, 0, 0, 0};
constexpr using_family::OpaqueUse LASHES{0.15f, 0, 0, 1.5f};

constexpr float SHOWER_RETURN = 0.5f;
constexpr float SHOWER_NORMAL_WAIT = 0.4f;
constexpr float SHOWER_NORMAL_FADE = 0.5f;
constexpr float OIL_RETURN = 0.3f;

// Lip gloss: the normal picture draws in front of the other two.
constexpr int LIP_SELECT_Z = 5;
constexpr int LIP_USE_Z = 10;
constexpr int LIP_NORMAL_Z = 15;
constexpr float LIP_TURN = 0.15f;
constexpr float LIP_ANGLE_UNTOUCHED = -135;
constexpr float LIP_ANGLE_TOUCHED = 135;
constexpr float LIP_SELECT_FADE = 0.15f;

constexpr float DELAY_RETURN = 0.5f;
constexpr float DELAY_SHOW_USE = 1.5f;

// UsingShadow_6_Ext and AfterShadow_4_Ext enlarge the use picture to 1.3 and restore it.
constexpr float EXT6_SELECT_FADE = 0.2f;
constexpr float EXT6_TURN = 0.1f;
constexpr float EXT6_ANGLE = 45;
constexpr float EXT6_SCALE = 1.3f;
constexpr float EXT6_SCALE_SECONDS = 0.2f;
constexpr float EXT4_FADE_IN = 0.3f;
constexpr float EXT4_RETURN = 0.2f;

// UsingShadow_10_Ext: the use picture goes 200 points right of the window's centre and shakes twice.
constexpr float EXT10_OFFSET_X = 200;
constexpr float EXT10_MOVE = 0.15f;
constexpr float EXT10_SHAKE_ANGLE = 15;
constexpr float EXT10_SHAKE_STEP = 0.15f;
constexpr int EXT10_SHAKES = 2;
constexpr float EXT10_RISE = 40;
constexpr float EXT10_RISE_SECONDS = 0.4f;
} // namespace

// ---- shower --------------------------------------------------------------------------------------------

void Default_Shower::execute(Tool* tool, bool) {
    Vec2 middle(tool->getContentSize().width / 2, tool->getContentSize().height / 2);
    tool->getNormalSprite()->setPosition(middle);
    // Both pictures are moved before saveOriginPos below, so the saved origin is the centred
    // layout.
    tool->getSelectSprite()->setPosition(middle);
    setLook(tool, Vis::Show, Vis::Show, Vis::Hide);
    tool->saveOriginPos();
}

void Click_Shower::execute(Tool* tool, bool) {
    // An active tool ignores the click, so the hop cannot disturb a use in progress.
    if (!isActive(tool))
        click_family::hopAndDip(tool, true);
}

void After_Shower::execute(Tool* tool, bool) {
    stop(tool);
    Sprite* normal = tool->getNormalSprite();
    // Opacity 0 goes first, so making the picture visible does not flash it before its fade. The
    // fade waits 0.4 s and ends at 0.9 s; it starts 0.1 s before the use picture gets home at 0.5
    // s.
    normal->setOpacity(0);
    normal->setVisible(true);
    tool->getUseSprite()->runAction(
        Sequence::create(MoveTo::create(SHOWER_RETURN, tool->getOriginUse()),
                         then([tool] { setLook(tool, Vis::Show, Vis::Show, Vis::Hide); })));
    normal->runAction(
        Sequence::create(DelayTime::create(SHOWER_NORMAL_WAIT), FadeIn::create(SHOWER_NORMAL_FADE)));
}

// ---- oil and stone -------------------------------------------------------------------------------------

void Default_Oil::execute(Tool* tool, bool) {
    // The position is where the anchor point sits, so both have to be copied for the two pictures
    // to line up. With equal positions but different anchors they would lie apart.
    tool->getUseSprite()->setAnchorPoint(tool->getSelectSprite()->getAnchorPoint());
    tool->getUseSprite()->setPosition(tool->getSelectSprite()->getPosition());
    setLook(tool, Vis::Show, Vis::Show, Vis::Show);
    tool->saveOriginPos();
}

void UsingShadow_Oil::execute(Tool* tool, bool) {
    // Oil, stone and lashes share this one routine and differ only in the constants passed to it;
    // a change to the routine reaches all three.
    using_family::opaqueUse(tool, OIL);
}

void UsingShadow_Stone::execute(Tool* tool, bool) {
    using_family::opaqueUse(tool, STONE);
}

void Click_Oil::execute(Tool* tool, bool) {
    lock(tool);
    stop(tool);
    // A fade cut short by stop would leave the picture partly transparent, so full opacity is set
    // outright.
    tool->getNormalSprite()->setOpacity(255);
    setLook(tool, Vis::Show, Vis::Show, Vis::Keep);
    const auto& h = click_family::BIG_HOP;
    // The hop is aimed at the saved origin rather than the current place, so repeated clicks do
    // not let the picture drift. The unlock is the last step and holds the lock for the whole hop.
    tool->getUseSprite()->runAction(
        Sequence::create(hop(tool->getOriginUse(), h.seconds, h.height, h.jumps), unlockAction(tool)));
}

void After_Oil::execute(Tool* tool, bool) {
    lock(tool);
    stop(tool);
    tool->getNormalSprite()->runAction(FadeIn::create(OIL_RETURN));
    tool->getUseSprite()->runAction(
        Sequence::create(homeAndStraighten(tool, OIL_RETURN, OIL_RETURN), then([tool] {
                             // Visibility and opacity are separate: a picture that is shown but
                             // faded to 0 would still not be seen, so both are restored before the
                             // lock is released.
                             tool->getUseSprite()->setOpacity(255);
                             tool->getSelectSprite()->setOpacity(255);
                             setLook(tool, Vis::Show, Vis::Show, Vis::Show);
                             tool->setActionLock(false);
                         })));
}

// ---- painting and blusher ------------------------------------------------------------------------------

void Using_Painting::execute(Tool* tool, bool) {
    if (isActive(tool))
        return;
    stop(tool);
    setLook(tool, Vis::Show, Vis::Keep, Vis::Show);
    turnToFinger(tool, PAINTING_ANGLE, QUICK_TURN);
}

void Using_Blusher::execute(Tool* tool, bool) {
    using_family::selectFadeTurn(tool, BLUSHER);
}

void Click_Painting::execute(Tool* tool, bool) {
    if (!isActive(tool))
        click_family::useHop(tool, false);
}

// ---- lip gloss -----------------------------------------------------------------------------------------

void DefaultLipGross::execute(Tool* tool, bool) {
    // Select and use are centred before the origin is saved, so the way back leads to the centre.
    centre(tool, tool->getSelectSprite());
    centre(tool, tool->getUseSprite());
    tool->saveOriginPos();
    tool->getSelectSprite()->setLocalZOrder(LIP_SELECT_Z);
    tool->getUseSprite()->setLocalZOrder(LIP_USE_Z);
    tool->getNormalSprite()->setLocalZOrder(LIP_NORMAL_Z);
    setLook(tool, Vis::Show, Vis::Show, Vis::Show);
}

void UsingLipGross::execute(Tool* tool, bool) {
    stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(LIP_SELECT_FADE));
    tool->getUseSprite()->setVisible(true);
    Vec2 p;
    // p is used only when a finger point was found. Without one the picture turns on the spot to
    // -135; with one it turns to 135 while it moves, both in 0.15 s.
    if (!fingerPoint(tool, &p))
        tool->getUseSprite()->runAction(RotateTo::create(LIP_TURN, LIP_ANGLE_UNTOUCHED));
    else
        tool->getUseSprite()->runAction(
            Spawn::create(MoveTo::create(LIP_TURN, p), RotateTo::create(LIP_TURN, LIP_ANGLE_TOUCHED)));
}

// ---- lashes and delayed return -------------------------------------------------------------------------

void UsingShadow_5_Lashes::execute(Tool* tool, bool) {
    using_family::opaqueUse(tool, LASHES);
}

void AfterShadow_delay::execute(Tool* tool, bool) {
    if (isActive(tool))
        return;
    stop(tool);
    tool->getUseSprite()->runAction(Sequence::create(
        Spawn::create(MoveTo::create(DELAY_RETURN, tool->getOriginUse()),
                      ScaleTo::create(DELAY_RETURN, 1.0f)),
        then([tool] {
            setLook(tool, Vis::Show, Vis::Hide, Vis::Keep);
            // Tested only once setLook has run, as that call may have hidden the use picture. If
            // it is hidden, it comes back 1.5 s later, 2 s after the effect began; otherwise
            // nothing more is scheduled.
            if (!tool->getUseSprite()->isVisible())
                tool->runAction(Sequence::create(DelayTime::create(DELAY_SHOW_USE),
                                                 then([tool] { tool->getUseSprite()->setVisible(true); })));
        })));
}

// ---- shadow variants -----------------------------------------------------------------------------------

void DefaultShadow_2::execute(Tool* tool, bool) {
    setLook(tool, Vis::Show, Vis::Show, Vis::Show);
    // The use picture is placed first because the select picture then copies its anchor and
    // position. Swapping these steps would copy the old layout.
    placeAnchorOnRightEdge(tool, tool->getUseSprite());
    tool->getSelectSprite()->setAnchorPoint(tool->getUseSprite()->getAnchorPoint());
    tool->getSelectSprite()->setPosition(tool->getUseSprite()->getPosition());
    tool->saveOriginPos();
}

void DefaultNext_Ext::execute(Tool* tool, bool) {
    setLook(tool, Vis::Show, Vis::Hide, Vis::Keep);
    startBlink(tool->getNormalSprite(), QUICK_BLINK);
    tool->saveOriginPos();
}

void UsingShadow_6_Ext::execute(Tool* tool, bool) {
    stop(tool);
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->runAction(FadeOut::create(EXT6_SELECT_FADE));
    tool->getUseSprite()->setVisible(true);
    Vec2 p;
    // With no finger to follow, the picture only turns: it keeps its place and is not enlarged.
    if (!fingerPoint(tool, &p)) {
        tool->getUseSprite()->runAction(RotateTo::create(EXT6_TURN, EXT6_ANGLE));
        return;
    }
    // The three actions start together but do not end together: the picture reaches the finger at
    // 0.1 s and goes on growing until 0.2 s.
    tool->getUseSprite()->runAction(Spawn::create(MoveTo::create(EXT6_TURN, p),
                                                  RotateTo::create(EXT6_TURN, EXT6_ANGLE),
                                                  ScaleTo::create(EXT6_SCALE_SECONDS, EXT6_SCALE)));
}

void UsingShadow_10_Ext::execute(Tool* tool, bool fromActiveTool) {
    // When enterOrToggle returns false, this effect starts nothing of its own and does not
    // register the tool as active.
    if (!enterOrToggle(tool, fromActiveTool))
        return;
    stop(tool);
    ToolManager::getInstance()->enterActive(tool);
    Size win = Director::getInstance()->getWinSize();
    // The offset is added after the conversion, so it counts in the tool's own units. If the
    // centre converts to (380, 270) the target is (580, 270); on a tool scaled to 0.5 the 200
    // would cover 100 points on screen.
    Vec2 target = tool->convertToNodeSpace(Vec2(win.width / 2, win.height / 2)) + Vec2(EXT10_OFFSET_X, 0);
    // Each shake returns to the angle it started from: +a, -2a in twice the time, +a.
    auto* shake = Sequence::create(RotateBy::create(EXT10_SHAKE_STEP, EXT10_SHAKE_ANGLE),
                                   RotateBy::create(2 * EXT10_SHAKE_STEP, -2 * EXT10_SHAKE_ANGLE),
                                   RotateBy::create(EXT10_SHAKE_STEP, EXT10_SHAKE_ANGLE));
    // One shake takes 0.15 + 0.3 + 0.15 = 0.6 s, so with the move and two shakes the sequence
    // lasts 1.35 s. The relative turns add up to 0, which keeps repeats from building up an angle.
    tool->getUseSprite()->runAction(
        Sequence::create(MoveTo::create(EXT10_MOVE, target), Repeat::create(shake, EXT10_SHAKES)));
    setLook(tool, Vis::Keep, Vis::Show, Vis::Show);
    riseAndRock(tool, EXT10_RISE, EXT10_RISE_SECONDS, NARROW_ROCKING, true);
    sinkAndFade(tool);
}

void AfterShadow_4_Ext::execute(Tool* tool, bool) {
    lock(tool);
    stop(tool);
    tool->getSelectSprite()->runAction(FadeIn::create(EXT4_FADE_IN));
    tool->getNormalSprite()->setOpacity(255);
    // Undoes the move, turn and enlargement of UsingShadow_6_Ext together in 0.2 s, then unlocks.
    // The select picture's fade runs 0.3 s, so it is still finishing for 0.1 s after the unlock.
    tool->getUseSprite()->runAction(Sequence::create(
        Spawn::create(MoveTo::create(EXT4_RETURN, tool->getOriginUse()), RotateTo::create(EXT4_RETURN, 0.0f),
                      ScaleTo::create(EXT4_RETURN, 1.0f)),
        unlockAction(tool)));
}
