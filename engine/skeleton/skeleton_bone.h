#pragma once
/// One bone of a posed skeleton. It has two layers: the pose, which animations write (absolute local
/// values, the set-up to begin with), and the hand-set values (setRotation, setPosition, setScale), which
/// add to the pose (scales multiply) and which no animation touches. Owned by its Skeleton; the parent
/// pointer borrows.
#include "engine/core/types.h"
#include "engine/skeleton/skeleton_data.h"

#include <string>

namespace engine {

class SkeletonBone {
public:
    struct Pose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };

    SkeletonBone(const SkeletonBoneData& data, SkeletonBone* parent);

    const SkeletonBoneData& getData() const { return _data; }
    const std::string& getName() const { return _data.name; }
    SkeletonBone* getParent() const { return _parent; }

    // ---- hand-set layer (degrees clockwise, points) -------------------------------------------------
    void setRotation(float degrees) { _rotation = degrees; }
    float getRotation() const { return _rotation; }
    void setPosition(Vec2 p) { _position = p; }
    Vec2 getPosition() const { return _position; }
    void setScale(float s) { _scaleX = _scaleY = s; }
    void setScaleX(float s) { _scaleX = s; }
    void setScaleY(float s) { _scaleY = s; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // ---- animation layer ---------------------------------------------------------------------------
    Pose& pose() { return _pose; }
    const Pose& pose() const { return _pose; }
    void setToSetupPose();

    // ---- placement in the skeleton's space ---------------------------------------------------------
    /// Recomputes from the parent's world transform (the skeleton calls this parents first).
    void updateWorldTransform();
    const AffineTransform& getWorldTransform() const { return _world; }
    float getWorldX() const { return _world.tx; }
    float getWorldY() const { return _world.ty; }
    /// Direction of the bone's x axis in degrees clockwise from the skeleton's +x.
    float getWorldRotation() const;
    Vec2 localToWorld(Vec2 p) const { return _world.apply(p); }

private:
    const SkeletonBoneData& _data;
    SkeletonBone* _parent;
    Pose _pose;
    float _rotation = 0, _scaleX = 1, _scaleY = 1;
    Vec2 _position;
    AffineTransform _world;
};

} // namespace engine
