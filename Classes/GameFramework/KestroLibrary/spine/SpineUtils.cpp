/*
 * Changes what a skeleton slot shows, either to a separate texture or to an attachment of another
 * skin, and counts ray crossings for point tests. The other changeDisplay variants end in the
 * texture overload, which records the texture in one process-wide register before it touches the
 * skeleton. The register's key is the slot name alone, so two skeletons with an equally named slot
 * share one entry, and the later texture replaces the earlier.
 */
#include "GameFramework/KestroLibrary/spine/SpineUtils.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/slot.h"

#include <algorithm>

std::map<std::string, engine::RefPtr<engine::Texture2D>>& SpineUtils::textures() {
    static auto* registry = new std::map<std::string, engine::RefPtr<engine::Texture2D>>(); // never freed
    return *registry;
}

void SpineUtils::changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                               engine::Texture2D* texture) {
    // RefPtr assignment retains the new texture before it lets the old one go, so putting the texture
    // that the slot already has is safe even when the register held its last reference.
    textures()[slotName] = texture;
    // The register is already updated here: a null texture leaves a null entry under the name
    // while the skeleton keeps its picture.
    if (!skeleton || !texture)
        return;
    engine::Slot* slot = skeleton->getSkeleton()->findSlot(slotName);
    if (!slot || !slot->getAttachment())
        return;
    skeleton->setSlotTexture(slotName, texture);
}

void SpineUtils::changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                               const std::string& imageFile) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(imageFile);
    if (!texture) {
        engine::log("SpineUtils::changeDisplay: %s cannot be loaded", imageFile.c_str());
        return;
    }
    changeDisplay(skeleton, slotName, texture);
}

void SpineUtils::changeDisplayByRendertextrure(engine::SkeletonAnimation* skeleton,
                                               const std::string& slotName, engine::Texture2D* texture) {
    changeDisplay(skeleton, slotName, texture);
}

void SpineUtils::clearDisplayTexs() {
    textures().clear();
}

engine::Texture2D* SpineUtils::getRegisteredTexture(const std::string& slotName) {
    auto found = textures().find(slotName);
    return found == textures().end() ? nullptr : found->second.get();
}

void SpineUtils::changeSkin(engine::SkeletonAnimation* skeleton, const std::string& skinName,
                            const std::string& slotName) {
    if (!skeleton)
        return;
    engine::SkeletonData* data = skeleton->getSkeleton()->getData();
    const engine::SkeletonSkin* skin = data->findSkin(skinName);
    if (!skin) {
        engine::log("not found skin named : %s!", skinName.c_str());
        return;
    }
    engine::Slot* slot = skeleton->getSkeleton()->findSlot(slotName);
    if (!slot) {
        engine::log("not found slot named : %s!", slotName.c_str());
        return;
    }
    // The slot index comes from the skeleton data, and the slot name serves as the attachment name
    // too.
    engine::Attachment* attachment = skin->getAttachment(data->findSlotIndex(slotName), slotName);
    if (!attachment) {
        engine::log("not found attachment in skin named : %s!", skinName.c_str());
        return;
    }
    slot->setAttachment(attachment);
}

void SpineUtils::isCross(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p, int* counter) {
    // A horizontal segment is skipped because its slope of 0 would be the divisor below.
    if (!counter || a.y == b.y)
        return;
    const float low = std::min(a.y, b.y);
    const float high = std::max(a.y, b.y);
    if (p.y < low || p.y > high)
        return;
    // Where the segment reaches the height of p; a vertical segment is at a.x.
    const float x = a.x == b.x ? a.x : (p.y - a.y) / ((a.y - b.y) / (a.x - b.x)) + a.x;
    // Leaving out the lower end keeps a corner between two rising edges from counting twice. With
    // a (0,0), b (4,4) and p (1,2), x is 2 and 1 <= 2 adds one; with p.y = 0 nothing is added.
    if (p.x <= x && p.y != low)
        ++*counter;
}
