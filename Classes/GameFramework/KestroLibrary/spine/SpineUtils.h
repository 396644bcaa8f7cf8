#pragma once
/// Swaps the picture that a skeleton slot shows for a whole texture that is not in the skeleton's atlas
/// (a picture file or a texture rendered at run time), and switches a slot to another skin's attachment.
/// The swap goes through the skeleton's own textured copy of the attachment, which keeps its texture
/// alive for as long as that skeleton shows it, so no other skeleton is touched. A register also keeps
/// the latest texture put on each slot name. Static operations only; engine thread only.
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <map>
#include <string>

namespace engine {
class SkeletonAnimation;
class Slot;
class Sprite;
class Texture2D;
} // namespace engine

class SpineUtils {
public:
    SpineUtils() = delete;

    /// Shows the texture in the slot's current attachment. A missing slot or an empty slot changes only
    /// the register.
    static void changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                              engine::Texture2D* texture);
    /// The same with a picture file; nothing when it cannot be loaded.
    static void changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                              const std::string& imageFile);
    static void changeDisplayByRendertextrure(engine::SkeletonAnimation* skeleton,
                                              const std::string& slotName, engine::Texture2D* texture);
    /// Drops every texture of the register.
    static void clearDisplayTexs();
    /// The texture the register holds for a slot name, or null.
    static engine::Texture2D* getRegisteredTexture(const std::string& slotName);

    /// Gives the slot the attachment that the named skin holds for it (named like the slot).
    static void changeSkin(engine::SkeletonAnimation* skeleton, const std::string& skinName,
                           const std::string& slotName);

    /// Adds 1 to *counter when the ray from p towards +x crosses the segment a-b (for point-in-polygon).
    static void isCross(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p, int* counter);
    static bool isPointInSlot(engine::Slot*, engine::Vec2) { return false; }
    static void addDisplayToBone(engine::SkeletonAnimation*, const std::string&, engine::Sprite*) {}
    static void addDisplayToSlot(engine::SkeletonAnimation*, const std::string&, engine::Sprite*) {}
    static void addRTDisplayToSlot(engine::SkeletonAnimation*, const std::string&, engine::Sprite*) {}

private:
    static std::map<std::string, engine::RefPtr<engine::Texture2D>>& textures();
};
