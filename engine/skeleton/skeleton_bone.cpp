/*
 * Combines a bone's animated pose with its hand-set values and places the result under its parent;
 * a parent must be up to date before its children.
 */
#include "engine/skeleton/skeleton_bone.h"

#include "engine/skeleton/pose_transform.h"

#include <cmath>

namespace engine {

SkeletonBone::SkeletonBone(const SkeletonBoneData& data, SkeletonBone* parent)
    : _data(data), _parent(parent) {
    setToSetupPose();
    updateWorldTransform();
}

void SkeletonBone::setToSetupPose() {
    _pose = {_data.x, _data.y, _data.rotation, _data.scaleX, _data.scaleY};
}

void SkeletonBone::updateWorldTransform() {
    AffineTransform local =
        poseTransform(_pose.x + _position.x, _pose.y + _position.y, _pose.rotation + _rotation,
                      _pose.scaleX * _scaleX, _pose.scaleY * _scaleY);
    _world = _parent ? _parent->_world * local : local;
}

float SkeletonBone::getWorldRotation() const {
    // Negated to give clockwise degrees: an x axis turned onto +y (a = 0, b = 1) gives -90.
    return -radiansToDegrees(std::atan2(_world.b, _world.a));
}

} // namespace engine
