#pragma once
/// A smear canvas shown as the picture of an armature bone, so that what is painted moves, turns and
/// scales with the bone's animation. Attaching the canvas makes it the bone's display 0 and the current
/// one; the bone then holds it (the canvas's bone pointer borrows, and the canvas never detaches itself).
///
/// Spaces: the canvas has no parent; the armature places it in the armature's space (bone-to-armature x
/// the canvas's own skin placement, with the picture centred on that origin as a picture display is) and
/// draws it with the armature's transform. World-space touch points are taken into the armature's space
/// with the armature's node-to-world transform as it was when the canvas was attached, using its scale
/// and translation only (a rotation or a later move of the armature is not followed).
#include "Component/smearnode/SmearNode.h"

#include <string>
#include <vector>

namespace engine {
class Bone;
} // namespace engine

class SmearBone : public SmearNode {
public:
    /// The canvas's placement relative to its bone; skews in radians.
    struct SkinData {
        float x = 0, y = 0;
        int zOrder = 0;
        float skewX = 0, skewY = 0;
        float scaleX = 1, scaleY = 1;
    };

    /// A canvas on the bone: the target (which fixes the size and is what strokes reveal) and the brush.
    /// Autoreleased (the bone holds it); null when the bone is null or the canvas cannot be made.
    static SmearBone* createWithBone(engine::Bone* bone, engine::Sprite* target, engine::Sprite* brush);
    /// As above with a sprite made from each picture file; null when a file cannot be loaded.
    static SmearBone* createWithBone(engine::Bone* bone, const std::string& targetPath,
                                     const std::string& brushPath);
    /// A new sprite showing the frame that the bone displays (a picture, or a canvas's target); else null.
    static engine::Sprite* getTargetByBone(engine::Bone* bone);

    ~SmearBone() override;
    void onEnter() override;
    void onExit() override;

    /// Draws the children (the canvas's picture); the canvas itself draws nothing.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;
    /// Mirrors the placement in the canvas's position and rotation (scale 0 while invisible).
    virtual void updateTransform();
    /// The armature's per-update hook: the given matrix is ignored, the canvas places itself from its bone.
    void setAdditionalTransform(const engine::AffineTransform* transform) override;
    /// Bone-to-armature x skin placement, with the picture centred on that origin, moved by whatever a
    /// hand-set position adds to where the placement put it.
    const engine::AffineTransform& getNodeToParentTransform() const override;

    using SmearNode::draw;
    void draw(const engine::Vec2& point) override;
    void draw(const engine::Vec2& from, const engine::Vec2& to) override;
    /// Maps each world point into the armature's space first; points that do not map are skipped.
    void draw(const std::vector<engine::Vec2>& points) override;

    virtual bool initWithBone(engine::Bone* bone, engine::Sprite* target, engine::Sprite* brush);
    /// Attaches the canvas to the bone (a null bone is reported and changes nothing) and captures the
    /// armature's node-to-world transform.
    virtual void setBone(engine::Bone* bone);
    virtual engine::Bone* getBone() const { return _bone; }
    /// Places the canvas relative to its bone.
    virtual void setSkinData(const SkinData& data);
    virtual const SkinData& getSkinData() const { return _skinData; }

    /// Places the canvas at the bone's current placement; reported and skipped without a bone.
    void updateArmatureTransform();
    /// A world point in the armature's space, by the captured transform's scale and translation.
    engine::Vec2 positionInArmature(const engine::Vec2& point) const;

private:
    engine::Bone* _bone = nullptr;
    SkinData _skinData;
    engine::AffineTransform _skinTransform;
    engine::AffineTransform _armatureTransform; // identity until the canvas is attached to an armature
    engine::AffineTransform _placement;         // bone-to-armature x skin
    // Where updateTransform last put the canvas. A position set by hand beside it (as when the kept paint
    // is drawn shifted into a picture) moves the canvas by the difference, in the armature's space.
    engine::Vec2 _placedPosition;
    mutable engine::AffineTransform _nodeToParent;
};
