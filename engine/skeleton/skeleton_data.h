#pragma once
/// The data of a slot skeleton (format in docs/assets.md, "Skeletons"): a bone hierarchy, slots in draw
/// order, skins that map (slot, attachment name) to attachments, and animations made of bone timelines
/// (rotate, translate, scale), slot timelines (attachment, colour), events and an optional draw order.
/// Shared read-only by every skeleton made from it; holds its atlas and so its textures.
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/skeleton/armature_data.h"
#include "engine/skeleton/skeleton_attachment.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SkeletonAtlas;

struct SkeletonBoneData {
    std::string name;
    int parentIndex = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1; // in the parent's space; degrees clockwise
};

struct SlotData {
    std::string name;
    int boneIndex = 0;
    Color4F color;
    std::string attachment; // shown in the set-up pose; empty for none
    BlendFunc blend;
    bool hasBlend = false; // false: the skeleton node's blend function
};

/// Attachments by (slot index, attachment name).
class SkeletonSkin {
public:
    explicit SkeletonSkin(std::string name) : _name(std::move(name)) {}
    const std::string& getName() const { return _name; }
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    void addAttachment(int slotIndex, const std::string& name, RefPtr<Attachment> attachment);
    const std::map<std::pair<int, std::string>, RefPtr<Attachment>>& getAttachments() const {
        return _attachments;
    }

private:
    std::string _name;
    std::map<std::pair<int, std::string>, RefPtr<Attachment>> _attachments;
};

struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// An event as fired: its data plus the animation time (seconds) it sits at.
struct SkeletonEvent {
    SkeletonEventData data;
    float time = 0;
};

struct CurveKey {
    float time = 0;     // seconds
    float a = 0, b = 0; // rotate: a = angle offset; translate: offsets; scale: factors
    TweenEasing easing = TweenEasing::Linear;
};

struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    Kind kind = Kind::Rotate;
    int bone = 0;
    std::vector<CurveKey> keys;
};

struct ColorKey {
    float time = 0;
    Color4F color;
    TweenEasing easing = TweenEasing::Linear;
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct AttachmentKey {
    float time = 0;
    std::string name; // empty hides the slot's attachment
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct DrawOrderKey {
    float time = 0;
    std::vector<int> order; // slot indices back to front; empty: the set-up order
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0; // seconds
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;
    std::vector<SkeletonEvent> events; // ascending time
    std::vector<DrawOrderKey> drawOrder;
};

class SkeletonData : public Ref {
public:
    /// Reads a skeleton file and its atlas (or picture folder); positions and sizes are multiplied by
    /// `scale`. Null with one log line naming the path and the reason.
    static RefPtr<SkeletonData> load(const std::string& jsonPath, const std::string& atlasOrFolder,
                                     float scale = 1);
    /// From a document in memory; `path` names it in logs.
    static RefPtr<SkeletonData> parse(const std::string& text, const std::string& path, SkeletonAtlas* atlas,
                                      float scale = 1);

    const std::string& getPath() const { return _path; }
    const std::vector<SkeletonBoneData>& getBones() const { return _bones; }
    const std::vector<SlotData>& getSlots() const { return _slots; }
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    /// "default" is the skin every lookup falls back to; null when the file has none.
    const SkeletonSkin* getDefaultSkin() const;
    const SkeletonSkin* findSkin(const std::string& name) const;
    const std::vector<SkeletonSkin>& getSkins() const { return _skins; }
    const SkeletonAnimationData* findAnimation(const std::string& name) const;
    const std::vector<SkeletonAnimationData>& getAnimations() const { return _animations; }
    const SkeletonEventData* findEvent(const std::string& name) const;

private:
    std::string _path;
    RefPtr<SkeletonAtlas> _atlas;
    std::vector<SkeletonBoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<SkeletonSkin> _skins;
    std::vector<SkeletonAnimationData> _animations;
    std::vector<SkeletonEventData> _events;
    friend class SkeletonDataReader;
};

} // namespace engine
