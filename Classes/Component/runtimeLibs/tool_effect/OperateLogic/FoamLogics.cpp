/*
 * Drops foam bubbles along the finger's path and keeps a pixel copy of the bone's picture for
 * telling visible places from transparent ones. dataRefresh renders that copy off screen, and
 * isInRect looks up a world point's alpha in it. On a move, touchMove hands the class's
 * createBubbles to foamMove; createBubbles applies the class's own limit and dropBubble makes,
 * shows and records the sprite. Logic_3 spaces bubbles in time through canCreate and a timer,
 * Logic_1_ext limits their number, and Logic_5_ext sets neither limit.
 */
#include "Component/runtimeLibs/tool_effect/OperateLogic/FoamLogics.h"

#include "Component/runtimeLibs/tool_core/LogicData.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/skin.h"

#include <cstdlib>
#include <cstring>

namespace {
const char* const BAD_BONE_NAME = "操作逻辑的中的骨骼名称有误";
const char* const REOPEN_TIMER = "Logic_3::canCreateBubbles";
constexpr float REOPEN_SECONDS = 0.02f;
constexpr float BUBBLE_START_SCALE = 0.1f;
constexpr float BUBBLE_FADE_SECONDS = 0.3f;
constexpr int LOGIC_3_BUBBLE_Z = 0;
constexpr float LOGIC_3_BUBBLE_SCALE = 1.0f;
constexpr float LOGIC_3_GROW_SECONDS = 0.3f;
constexpr size_t LOGIC_1_EXT_LAST_ALLOWED = 150; // a bubble is still made while at most this many exist
constexpr size_t ALPHA_BYTE = 3;
} // namespace

Logic_3::~Logic_3() {
    // The reopening timer captures this, so it must not outlive the object. The director or
    // scheduler may be gone already, hence the tests.
    if (auto* director = engine::Director::getInstance(); director && director->getScheduler())
        director->getScheduler()->unscheduleAllForTarget(this);
}

bool Logic_3::init() {
    canCreate = true;
    return true;
}

void Logic_3::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!data)
        return;
    bubblePath = data->targetPath;
    armature = logic_support::armatureOf(data);
    if (!armature)
        return;
    engine::Bone* bone = logic_support::findBone(armature, data->boneName);
    if (!bone) {
        engine::log("%s", BAD_BONE_NAME);
        return;
    }
    engine::Node* display = bone->getDisplayRenderNode();
    // WHOLE_TEXTURE needs a Skin, the other kinds take any Sprite. A missing display and one of
    // another class both end as null and stop the refresh below.
    auto* sprite = pictureKind() == Picture::WHOLE_TEXTURE ? dynamic_cast<engine::Skin*>(display)
                                                           : dynamic_cast<engine::Sprite*>(display);
    if (!sprite || !sprite->getTexture())
        return;
    const engine::BonePose& setup = bone->getBoneData()->setup;
    const bool scaled = pictureKind() == Picture::SCALED_FRAME;
    const float scaleX = scaled ? setup.scaleX : 1, scaleY = scaled ? setup.scaleY : 1;
    const engine::Size content = sprite->getContentSize();
    boneRect =
        logic_support::displayWorldRect(bone, engine::Size(content.width * scaleX, content.height * scaleY));

    engine::RefPtr<engine::Sprite> picture;
    int width = 0, height = 0;
    if (pictureKind() == Picture::WHOLE_TEXTURE) {
        picture = engine::Sprite::createWithTexture(sprite->getTexture());
        width = sprite->getTexture()->getPixelsWide();
        height = sprite->getTexture()->getPixelsHigh();
    } else {
        picture = engine::Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
        // The copy is scaled like boneRect because isInRect counts one world unit as one pixel. A
        // 200 x 100 frame with a setup scale of 0.5 gives a 100 x 50 copy.
        width = int(content.width * scaleX);
        height = int(content.height * scaleY);
        if (picture)
            picture->setScale(scaleX, scaleY);
    }
    if (picture)
        readSpritePixels(picture.get(), width, height);
}

void Logic_3::readSpritePixels(engine::Sprite* picture, int width, int height) {
    // Emptied first, so that each failure below leaves no pixels and isInRect answers false.
    pixels.clear();
    pixelWidth = pixelHeight = 0;
    if (!picture || width <= 0 || height <= 0)
        return;
    engine::RefPtr<engine::RenderTexture> target =
        engine::RenderTexture::create(width, height, engine::RenderTexture::DepthStencil::None);
    if (!target)
        return;
    // Puts the picture's lower-left corner on the target's corner. With a centred anchor at the
    // same position only its upper right quarter would be copied.
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(engine::Vec2(0, 0));
    target->beginWithClear(0, 0, 0, 0);
    target->renderNode(picture);
    target->end();
    // Four bytes per pixel: a 100 x 50 copy must hold 20000 bytes. With fewer, the lookup in
    // isInRect could run past the end.
    if (!target->readPixels(pixels) || pixels.size() != size_t(width) * size_t(height) * 4) { // top row first
        pixels.clear();
        engine::log("Logic_3::readSpritePixels() could not read the %d x %d picture back", width, height);
        return;
    }
    pixelWidth = width;
    pixelHeight = height;
}

bool Logic_3::isInRect(const engine::Vec2& point) const {
    if (pixels.empty() || !boneRect.containsPoint(point))
        return false;
    // Converting a negative float to size_t is undefined, so anything not above 0 becomes index 0.
    auto toIndex = [](float v) { return v > 0 ? size_t(v) : size_t(0); };
    const size_t column = toIndex(point.x - boneRect.getMinX());
    // World y grows upwards while row 0 is the top, so the height is flipped: in a copy 50 high, a
    // point 10 above the lower edge is in row 40, and the lower edge itself gives 50.
    const size_t row = toIndex(float(pixelHeight) - (point.y - boneRect.getMinY()));
    // The right and bottom edges of the rectangle fall one past the copy: outside is transparent.
    if (column >= size_t(pixelWidth) || row >= size_t(pixelHeight))
        return false;
    // In a copy 100 wide, row 40 and column 30 give byte (4000 + 30) * 4 + 3 = 16123. Any alpha
    // above 0 counts as inside.
    return pixels[(row * size_t(pixelWidth) + column) * 4 + ALPHA_BYTE] > 0;
}

engine::Sprite* Logic_3::dropBubble(const engine::Vec2& point, int zOrder, float scale, float seconds) {
    engine::Sprite* bubble = targetNode ? engine::Sprite::create(bubblePath) : nullptr;
    if (!bubble) {
        // Logic_3::createBubbles closes the gate before calling and starts no timer on null, so
        // without this line one failed sprite would end its bubbles.
        canCreate = true;
        return nullptr;
    }
    bubble->setPosition(point); // the world point is used as the position in the target node
    targetNode->addChild(bubble, zOrder);
    bubble->setScale(BUBBLE_START_SCALE);
    bubble->runAction(engine::ScaleTo::create(seconds, scale));
    results.emplace_back(bubble);
    return bubble;
}

void Logic_3::reopenLater() {
    // Repeat count 0 with a delay of REOPEN_SECONDS: the gate is opened by a single call, not by a
    // repeating timer.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { canCreateBubbles(dt); }, this, 0, 0, REOPEN_SECONDS, false, REOPEN_TIMER);
}

void Logic_3::canCreateBubbles(float) {
    canCreate = true;
}

float Logic_3::randomBubbleScale() {
    // The remainder is 0 to 9, so the scale runs from 0.5 to 1.4 in steps of 0.1.
    return 0.5f + float(lrand48() % 10) / 10.0f;
}

void Logic_3::createBubbles(const engine::Vec2& point) {
    if (!canCreate)
        return;
    canCreate = false;
    if (dropBubble(point, LOGIC_3_BUBBLE_Z, LOGIC_3_BUBBLE_SCALE, LOGIC_3_GROW_SECONDS))
        reopenLater();
}

void Logic_3::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    // The qualified name always calls Logic_3's version, which is why Logic_1_ext and Logic_5_ext
    // bring their own touchMove to reach theirs.
    foamMove(previous, present, [this](const engine::Vec2& p) { Logic_3::createBubbles(p); });
}

void Logic_3::touchEnd(const engine::Vec2& point) {
    OperateLogic::touchEnd(point);
    postLogicEvent(ToolEvents::LOGIC_DONE, data ? data->boneName : "");
}

void Logic_3::clearResults() {
    for (auto& bubble : results)
        bubble->runAction(engine::Sequence::create(engine::FadeOut::create(BUBBLE_FADE_SECONDS),
                                                   engine::RemoveSelf::create()));
    // Emptied at once although the sprites stay on screen while they fade, so Logic_1_ext's count
    // starts again from zero immediately.
    results.clear();
}

// ---- Logic_1_ext, Logic_5_ext ----------------------------------------------------------------------

Logic_1_ext::~Logic_1_ext() = default;

void Logic_1_ext::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    foamMove(previous, present, [this](const engine::Vec2& p) { createBubbles(p); });
}

void Logic_1_ext::createBubbles(const engine::Vec2& point) {
    // With 150 bubbles listed one more is made, so this method stops at 151. The gate is not
    // closed after a drop: the count is the limit, not time.
    if (canCreate && results.size() <= LOGIC_1_EXT_LAST_ALLOWED)
        dropBubble(point, EXT_BUBBLE_Z, randomBubbleScale(), EXT_GROW_SECONDS);
}

Logic_5_ext::~Logic_5_ext() = default;

void Logic_5_ext::touchMove(const engine::Vec2& previous, const engine::Vec2& present) {
    foamMove(previous, present, [this](const engine::Vec2& p) { createBubbles(p); });
}

// Neither a timer nor a count holds this back: while the gate is open, each point handed over
// makes a bubble.
void Logic_5_ext::createBubbles(const engine::Vec2& point) {
    if (!canCreate)
        return;
    dropBubble(point, EXT_BUBBLE_Z, randomBubbleScale(), EXT_GROW_SECONDS);
    canCreate = true;
}
