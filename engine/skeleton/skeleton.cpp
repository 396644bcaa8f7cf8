/*
 * Builds one posed instance of shared skeleton data and answers what each slot shows. Bones and
 * slots are made once, in the constructor; after that an attachment name is looked up in the
 * current skin and then in the default one, and drawnAttachment swaps in this skeleton's own
 * textured copy. Resetting bone poses does not recompute world transforms, so callers pose first
 * and call updateWorldTransform afterwards.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/core/log.h"

namespace engine {

Skeleton::Skeleton(SkeletonData* data) : _data(data) {
    for (const SkeletonBoneData& bd : data->getBones()) {
        // Parents must stand before their children in the data, since the index looks into the
        // bones built so far; a negative index makes a root. The raw pointers stay good while
        // _bones grows, because each bone has its own allocation.
        SkeletonBone* parent = bd.parentIndex >= 0 ? _bones[size_t(bd.parentIndex)].get() : nullptr;
        _bones.push_back(std::make_unique<SkeletonBone>(bd, parent));
    }
    const auto& slots = data->getSlots();
    for (size_t i = 0; i < slots.size(); ++i)
        _slots.push_back(
            std::make_unique<Slot>(slots[i], int(i), _bones[size_t(slots[i].boneIndex)].get(), this));
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setDrawOrder(const std::vector<int>& slotIndices) {
    _drawOrder.clear();
    // A list of another length, such as the empty one, restores the data's slot order. With three
    // slots, {2, 0, 1} draws slot 2 first; entries must be valid slot indices.
    if (slotIndices.size() != _slots.size()) {
        for (auto& s : _slots)
            _drawOrder.push_back(s.get());
        return;
    }
    for (int i : slotIndices)
        _drawOrder.push_back(_slots[size_t(i)].get());
}

SkeletonBone* Skeleton::findBone(const std::string& name) const {
    for (auto& b : _bones)
        if (b->getName() == name)
            return b.get();
    return nullptr;
}

Slot* Skeleton::findSlot(const std::string& name) const {
    for (auto& s : _slots)
        if (s->getName() == name)
            return s.get();
    return nullptr;
}

bool Skeleton::setSkin(const std::string& name) {
    const SkeletonSkin* skin = nullptr;
    if (!name.empty()) {
        skin = _data->findSkin(name);
        if (!skin) {
            log("Skeleton::setSkin: %s has no skin \"%s\"", _data->getPath().c_str(), name.c_str());
            return false;
        }
    }
    // Set before the loop, because getAttachment reads _skin. A slot whose attachment name is in
    // neither the new skin nor the default one keeps what it shows.
    _skin = skin;
    for (auto& slot : _slots) {
        const std::string& shown = slot->getAttachmentName();
        if (shown.empty())
            continue;
        if (Attachment* a = getAttachment(slot->getIndex(), shown))
            slot->setAttachment(a);
    }
    return true;
}

Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (_skin)
        if (Attachment* a = _skin->getAttachment(slotIndex, name))
            return a;
    if (const SkeletonSkin* def = _data->getDefaultSkin())
        return def->getAttachment(slotIndex, name);
    return nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        log("Skeleton::setAttachment: %s has no slot \"%s\"", _data->getPath().c_str(), slotName.c_str());
        return false;
    }
    if (attachmentName.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    Attachment* a = getAttachment(slot->getIndex(), attachmentName);
    if (!a) {
        log("Skeleton::setAttachment: slot \"%s\" has no attachment \"%s\"", slotName.c_str(),
            attachmentName.c_str());
        return false;
    }
    slot->setAttachment(a);
    return true;
}

bool Skeleton::setSlotTexture(const std::string& slotName, Texture2D* texture) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        log("Skeleton::setSlotTexture: %s has no slot \"%s\"", _data->getPath().c_str(), slotName.c_str());
        return false;
    }
    Attachment* shared = slot->getSkinAttachment();
    if (!shared || !texture)
        return false;
    // Keyed by the skin's attachment, not by the slot, and copied from that original, so a second
    // texture replaces the first copy. Other skeletons on the same data keep the shared picture.
    _textured[shared] = shared->withTexture(texture);
    return true;
}

Attachment* Skeleton::drawnAttachment(Attachment* skinAttachment) const {
    if (!skinAttachment)
        return nullptr;
    auto it = _textured.find(skinAttachment);
    return it == _textured.end() ? skinAttachment : it->second.get();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& b : _bones)
        b->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    // The empty list takes setDrawOrder's restoring branch.
    setDrawOrder({});
    for (auto& s : _slots)
        s->setToSetupPose();
}

void Skeleton::updateWorldTransform() {
    for (auto& b : _bones) // parents come first
        b->updateWorldTransform();
}

} // namespace engine
