#pragma once
/// One slot of a posed skeleton: the bone it rides on, its colour (which a hand-set value keeps until an
/// animation that keys the slot's colour plays) and the attachment it shows. Owned by its Skeleton; the
/// bone and skeleton pointers borrow.
#include "engine/core/types.h"
#include "engine/skeleton/skeleton_data.h"

#include <string>

namespace engine {

class Skeleton;
class SkeletonBone;

class Slot {
public:
    Slot(const SlotData& data, int index, SkeletonBone* bone, Skeleton* skeleton);

    const SlotData& getData() const { return _data; }
    const std::string& getName() const { return _data.name; }
    int getIndex() const { return _index; }
    SkeletonBone* getBone() const { return _bone; }

    Color4F getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }
    float getAlpha() const { return _color.a; }
    void setAlpha(float alpha) { _color.a = alpha; }

    /// What the slot draws: the skin's attachment, or this skeleton's copy with a swapped texture.
    Attachment* getAttachment() const;
    /// The skin's attachment, shared with other skeletons of the same data.
    Attachment* getSkinAttachment() const { return _attachment.get(); }
    /// Empty when the slot shows nothing.
    const std::string& getAttachmentName() const;
    /// Shows a skin's attachment (null shows nothing).
    void setAttachment(Attachment* attachment) { _attachment = attachment; }
    void setToSetupPose();

private:
    const SlotData& _data;
    int _index;
    SkeletonBone* _bone;
    Skeleton* _skeleton;
    Color4F _color;
    RefPtr<Attachment> _attachment;
};

} // namespace engine
