/*
 * Moves a mask between the plate, the finger and back by changing opacities. The plate's two masks
 * are child sprites, and the use picture stands for the one being carried. The tool's name links
 * the steps: the using effect sets it from the pressed half, and the after effect looks up the
 * mask to restore by it.
 */
#include "Component/effect/MyEffect/EyeMaskEffects.h"

#include "Component/runtimeLibs/tool_core/Tool.h"
#include "Component/runtimeLibs/tool_effect/Effect/EffectSteps.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/input/touch.h"
#include "engine/scene/sprite.h"

using namespace effect_steps;
using namespace engine;

namespace {
constexpr int MASK_Z = 10;
constexpr float LEFT_MASK_X = 0.3f;
constexpr float RIGHT_MASK_X = 0.7f;
constexpr float MASK_Y = 0.5f;
constexpr float MASK_HOP_SECONDS = 0.5f;
constexpr float MASK_HOP_HEIGHT = 30;
constexpr int MASK_HOPS = 2;
constexpr float RETURN_SECONDS = 0.35f;

void addMask(Tool* tool, const char* name, float x, bool flipped) {
    // Both masks share the select picture's frame, the right one mirrored. On a plate 200 wide
    // they sit at x 60 and 140.
    Sprite* mask = Sprite::createWithSpriteFrame(tool->getSelectSprite()->getSpriteFrame());
    if (!mask)
        mask = Sprite::create();
    mask->setLocalZOrder(MASK_Z);
    mask->setName(name);
    mask->setFlippedX(flipped);
    const Size& s = tool->getContentSize();
    mask->setPosition(s.width * x, s.height * MASK_Y);
    tool->addSlefChild(mask, false);
}
} // namespace

void DefaultEyeMask_1::execute(Tool* tool, bool) {
    tool->getUseSprite()->setOpacity(0);
    tool->getSelectSprite()->setOpacity(0);
    addMask(tool, eye_mask::LEFT, LEFT_MASK_X, false);
    addMask(tool, eye_mask::RIGHT, RIGHT_MASK_X, true);
    tool->saveOriginPos();
}

void UsingEyeMask_1::execute(Tool* tool, bool) {
    Touch* touch = tool->getCurrentTouch();
    if (!touch)
        return;
    Vec2 p = touch->getLocation();
    // The half of the plate the finger pressed: by now the finger may have left the plate (the use starts
    // after a stride or a hold), so the press point decides, measured in the plate's own space.
    const float pressed = tool->convertToNodeSpace(touch->getStartLocation()).x;
    // On a plate 300 wide a press at x 149 takes the left mask and one at 150 the right.
    const char* name = pressed >= tool->getContentSize().width * 0.5f ? eye_mask::RIGHT : eye_mask::LEFT;
    tool->setName(name);
    Node* mask = tool->getChildByName(name);
    // Opacity 0 means this mask has already been taken, so no second copy appears under the
    // finger.
    if (!mask || mask->getOpacity() == 0)
        return;
    mask->setOpacity(0);
    Sprite* use = tool->getUseSprite();
    use->setVisible(true);
    use->setOpacity(255);
    use->setPosition(tool->convertToNodeSpace(p));
}

void ClickEyeMask_1::execute(Tool* tool, bool) {
    Node* mask = tool->getChildByName(eye_mask::RIGHT);
    if (mask && mask->isVisible())
        mask->runAction(hop(mask->getPosition(), MASK_HOP_SECONDS, MASK_HOP_HEIGHT, MASK_HOPS));
}

void AfterEyeMask_1::execute(Tool* tool, bool) {
    Sprite* use = tool->getUseSprite();
    if (use->getOpacity() == 0)
        return; // the mask lies on an eye
    if (Node* mask = tool->getChildByName(tool->getName())) {
        mask->setVisible(true);
        mask->runAction(FadeIn::create(RETURN_SECONDS));
    }
    log("use sprite pos is %f", use->getPositionX());
    // The move cancels the current height: from y 120 it goes down by 120 to 0, with x unchanged.
    // Place then jumps home unseen, since the fade has ended at opacity 0; the next use sets it
    // back to 255.
    use->runAction(
        Sequence::create(Spawn::create(MoveBy::create(RETURN_SECONDS, Vec2(0, -use->getPositionY())),
                                       FadeOut::create(RETURN_SECONDS)),
                         Place::create(tool->getOriginUse())));
}
