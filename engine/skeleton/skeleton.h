#pragma once
/// A posed instance of SkeletonData: its bones, slots, current skin, draw order, and the textures this
/// instance shows in place of its skins' own. Holds its data. Bones and slots are owned here and stay at
/// the same address for the skeleton's life.
#include "engine/core/ref.h"
#include "engine/skeleton/skeleton_bone.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/slot.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Skeleton {
public:
    explicit Skeleton(SkeletonData* data);

    SkeletonData* getData() const { return _data.get(); }
    const std::vector<std::unique_ptr<SkeletonBone>>& getBones() const { return _bones; }
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return _slots; }
    /// Back to front.
    const std::vector<Slot*>& getDrawOrder() const { return _drawOrder; }
    void setDrawOrder(const std::vector<int>& slotIndices);
    /// Null when there is none (no log line: callers probe numbered parts).
    SkeletonBone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;

    /// Switches skin: each slot that shows an attachment takes the new skin's attachment of the same name
    /// when it has one. False (one log line) for an unknown skin; an empty name goes back to default only.
    bool setSkin(const std::string& name);
    const SkeletonSkin* getSkin() const { return _skin; }
    /// The attachment of that name for the slot in the current skin, else the default skin, else null.
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    /// Shows an attachment in a slot by name; empty hides. False (one log line) when slot or attachment is
    /// unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    /// Shows `texture` in place of the picture of the slot's current attachment, for this skeleton only;
    /// the attachment keeps the texture whenever the slot shows it again. False when the slot is unknown
    /// or shows nothing.
    bool setSlotTexture(const std::string& slotName, Texture2D* texture);
    /// The attachment drawn for a skin attachment: this skeleton's textured copy when there is one.
    Attachment* drawnAttachment(Attachment* skinAttachment) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

private:
    RefPtr<SkeletonData> _data;
    std::vector<std::unique_ptr<SkeletonBone>> _bones;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<Slot*> _drawOrder;
    const SkeletonSkin* _skin = nullptr;
    std::map<const Attachment*, RefPtr<Attachment>> _textured; // skin attachment -> this skeleton's copy
};

} // namespace engine
