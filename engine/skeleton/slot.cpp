/*
 * Keeps a slot's colour and attachment, asking the owning skeleton for the attachment to draw and
 * for the one named by the setup pose.
 */
#include "engine/skeleton/slot.h"

#include "engine/skeleton/skeleton.h"

namespace engine {

Slot::Slot(const SlotData& data, int index, SkeletonBone* bone, Skeleton* skeleton)
    : _data(data), _index(index), _bone(bone), _skeleton(skeleton), _color(data.color) {}

Attachment* Slot::getAttachment() const {
    return _skeleton->drawnAttachment(_attachment.get());
}

const std::string& Slot::getAttachmentName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return _attachment ? _attachment->getName() : none;
}

void Slot::setToSetupPose() {
    _color = _data.color;
    _attachment = _data.attachment.empty() ? nullptr : _skeleton->getAttachment(_index, _data.attachment);
}

} // namespace engine
