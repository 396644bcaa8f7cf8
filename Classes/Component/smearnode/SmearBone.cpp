/*
 * Binds a smear canvas to an armature bone and keeps it placed there. Creation runs the base init
 * first and then setBone, which captures the armature's world transform and makes the canvas the
 * bone's display. From then on the armature's hook refreshes _placement, visit draws the children
 * with it, and updateTransform copies it into the node's position and rotation. Strokes arrive in
 * world space, are mapped once in the list overload of draw, and go on to the base class for
 * stamping.
 */
#include "Component/smearnode/SmearBone.h"

#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/bone.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr int CANVAS_DISPLAY_INDEX = 0;

bool isFinite(const Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

AffineTransform translation(const Vec2& by) {
    return AffineTransform{1, 0, 0, 1, by.x, by.y};
}

} // namespace

SmearBone* SmearBone::createWithBone(Bone* bone, Sprite* target, Sprite* brush) {
    auto* canvas = new SmearBone();
    if (canvas->initWithBone(bone, target, brush)) {
        canvas->autorelease();
        return canvas;
    }
    // Not autoreleased yet, so a canvas that failed to initialise is deleted directly.
    delete canvas;
    return nullptr;
}

SmearBone* SmearBone::createWithBone(Bone* bone, const std::string& targetPath,
                                     const std::string& brushPath) {
    Sprite* target = Sprite::create(targetPath); // a missing picture is logged there
    Sprite* brush = target ? Sprite::create(brushPath) : nullptr;
    if (!target || !brush)
        return nullptr;
    return createWithBone(bone, target, brush);
}

Sprite* SmearBone::getTargetByBone(Bone* bone) {
    Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    Sprite* shown = nullptr;
    // The canvas case is tested first, so a bone that already shows a canvas yields the picture
    // under the paint. A null bone or an empty display fails both casts and ends as null.
    if (auto* canvas = dynamic_cast<SmearNode*>(display))
        shown = canvas->getTarget();
    else
        shown = dynamic_cast<Sprite*>(display);
    SpriteFrame* frame = shown ? shown->getSpriteFrame() : nullptr;
    return frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
}

SmearBone::~SmearBone() = default;
void SmearBone::onEnter() {
    SmearNode::onEnter();
}
void SmearBone::onExit() {
    SmearNode::onExit();
}

bool SmearBone::initWithBone(Bone* bone, Sprite* target, Sprite* brush) {
    if (!bone) {
        // A canvas that no bone holds would die at the end of the frame under its caller.
        ENGINE_ASSERT(bone, "Bone can't be null.");
        return false;
    }
    if (!SmearNode::init(target, brush))
        return false;
    // Attached last, so a canvas whose base init failed never becomes the bone's display.
    setBone(bone);
    return true;
}

void SmearBone::setBone(Bone* bone) {
    ENGINE_ASSERT(bone, "Bone can't be null.");
    if (!bone)
        return;
    _bone = bone;
    if (Armature* armature = bone->getArmature())
        _armatureTransform = armature->getNodeToWorldTransform();
    bone->addDisplay(this, CANVAS_DISPLAY_INDEX);
    bone->changeDisplayWithIndex(CANVAS_DISPLAY_INDEX, true);
    updateArmatureTransform(); // placed at once, so strokes before the next frame land right
}

void SmearBone::setSkinData(const SkinData& data) {
    _skinData = data;
    // The node's own setters build the skin matrix here. It is then read through the qualified
    // Node:: call, because this class's override would return the bone placement instead.
    setScaleX(data.scaleX);
    setScaleY(data.scaleY);
    // Radians become degrees, and the y skew also changes sign: 0.5 gives about 28.6 for x and
    // -28.6 for y.
    setRotationSkewX(data.skewX * DEGREES_PER_RADIAN);
    setRotationSkewY(-(data.skewY * DEGREES_PER_RADIAN));
    setPosition(data.x, data.y);
    // The node's own transform, without the anchor's shift (added back when the canvas is placed).
    _skinTransform = Node::getNodeToParentTransform() * translation(getAnchorPointInPoints());
    _placedPosition = getPosition(); // the skin's position is part of the placement, not a hand-set move
    updateArmatureTransform();
}

void SmearBone::updateArmatureTransform() {
    ENGINE_ASSERT(_bone, "Bone can't be null.");
    if (!_bone)
        return;
    // The right-hand matrix applies first: a skin offset of (10, 0) on an unrotated, unscaled bone
    // at (100, 50) puts the origin at (110, 50).
    _placement = _bone->getNodeToArmatureTransform() * _skinTransform;
}

void SmearBone::setAdditionalTransform(const AffineTransform*) {
    updateArmatureTransform();
}

// Rebuilt on each call into one member, so the returned reference changes with the next call. A
// canvas placed at (100, 50) and moved by hand to (103, 50) is drawn 3 to the right.
const AffineTransform& SmearBone::getNodeToParentTransform() const {
    _nodeToParent =
        translation(getPosition() - _placedPosition) * _placement * translation(-getAnchorPointInPoints());
    return _nodeToParent;
}

void SmearBone::updateTransform() {
    if (!isVisible()) {
        setScale(0);
        return;
    }
    const AffineTransform& m = _placement;
    setPosition(m.tx, m.ty);
    _placedPosition = Vec2(m.tx, m.ty);
    // The result lies between -90 and 90 degrees. A zero a with a non-zero b still gives 90 or
    // -90; both zero give NaN, and the old rotation stays.
    const float degrees = std::atan(m.b / m.a) * DEGREES_PER_RADIAN;
    if (std::isfinite(degrees))
        setRotation(degrees);
}

void SmearBone::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible())
        return;
    // Taken before updateTransform, which makes the position equal to _placedPosition again: a
    // hand-set offset therefore lasts for one visit.
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    size_t i = 0;
    // Walked by index, with a reference held on each child, so a child that is removed during its
    // own visit stays alive until that visit returns.
    for (; i < _children.size() && _children[i]->getLocalZOrder() < 0; ++i)
        RefPtr<Node>(_children[i])->visit(renderer, world);
    updateTransform();
    for (; i < _children.size(); ++i)
        RefPtr<Node>(_children[i])->visit(renderer, world);
}

Vec2 SmearBone::positionInArmature(const Vec2& point) const {
    const AffineTransform& t = _armatureTransform;
    // With a scale of 2 and a translation of 100, a world x of 300 becomes 100. A zero scale gives
    // a non-finite result, which the list overload of draw filters out.
    return Vec2((point.x - t.tx) / t.a, (point.y - t.ty) / t.d);
}

void SmearBone::draw(const Vec2& point) {
    // Left unmapped on purpose of order: the base turns the point into a list and calls the
    // virtual list overload below, which does the mapping. Mapping here as well would apply it
    // twice.
    SmearNode::draw(point);
}

void SmearBone::draw(const Vec2& from, const Vec2& to) {
    SmearNode::draw(from, to);
}

void SmearBone::draw(const std::vector<Vec2>& points) {
    std::vector<Vec2> inArmature;
    inArmature.reserve(points.size());
    for (const Vec2& point : points) {
        const Vec2 mapped = positionInArmature(point);
        if (isFinite(mapped)) // an armature of zero scale maps nothing
            inArmature.push_back(mapped);
    }
    // The canvas has no parent, so what the base class treats as world space is the armature's
    // space for this canvas.
    SmearNode::draw(inArmature);
}
