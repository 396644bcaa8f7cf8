#pragma once
/// The data of an armature file (format in docs/assets.md, "Armatures"): bones with their set-up pose and
/// display lists, movements with per-bone keyframes, and the sprite frames of the file's pictures.
/// ArmatureFileData is shared: the data store holds one reference and every live Armature made from it
/// holds another, so removing a file from the store never pulls data or textures from under an armature.
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrame;

/// How a value moves from one keyframe to the next.
enum class TweenEasing { Linear, Step, QuadIn, QuadOut, QuadInOut };
/// Maps linear progress t in [0, 1] through the easing.
float applyTweenEasing(TweenEasing easing, float t);
/// The easing named as the rig files spell it ("linear", "step", "quadIn", "quadOut", "quadInOut");
/// false when unknown, leaving `out` as it was.
bool parseTweenEasing(const std::string& name, TweenEasing& out);

/// A bone's pose values: position in the parent bone's space (points), rotation in degrees clockwise,
/// scale factors, opacity 0..255 and a colour. As set-up data they are absolute; as animation values they
/// are offsets (added; scales multiply) on top of the set-up.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float opacity = 255;
    Color3B color;
};

/// One entry of a bone's display list in the file.
struct DisplayData {
    enum class Type { Image, Armature };
    Type type = Type::Image;
    std::string name;     // sprite-frame or picture name; armature name for Type::Armature
    std::string movement; // Type::Armature: movement the child armature plays, empty for none
    /// Placement of the display in the bone's space.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct BoneData {
    std::string name;
    std::string parent; // empty for a root bone
    int parentIndex = -1;
    BonePose setup;
    int z = 0;
    bool hasBlend = false;
    BlendFunc blend;
    std::vector<DisplayData> displays;
    int displayIndex = 0; // shown at creation; -1 for none
};

struct KeyFrame {
    int frame = 0; // frame number from the movement's start
    BonePose pose; // offsets on top of the bone's set-up
    TweenEasing easing = TweenEasing::Linear;
    bool hasDisplay = false;
    int display = 0;
    bool hasZ = false;
    int z = 0;
    std::string event; // a frame event fired when the play head reaches this keyframe; empty for none
};

struct MovementBoneData {
    std::string bone;
    std::vector<KeyFrame> frames; // ascending frame numbers
};

struct MovementData {
    std::string name;
    int duration = 0; // frames
    bool loop = false;
    int durationTo = 0; // frames of blending from the previous pose into the first frame
    float speed = 1;
    std::vector<MovementBoneData> bones;
    const MovementBoneData* findBone(const std::string& name) const;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones; // parents before children
    std::vector<MovementData> movements;
    const BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    const MovementData* findMovement(const std::string& name) const;
};

class ArmatureFileData : public Ref {
public:
    /// Reads and checks a file; null with one log line naming the path and the reason.
    static RefPtr<ArmatureFileData> load(const std::string& path);
    /// Parses a document already in memory; `path` names it in logs and is the base of relative pictures.
    static RefPtr<ArmatureFileData> parse(const std::string& text, const std::string& path);

    const std::string& getPath() const { return _path; }
    float getFrameRate() const { return _frameRate; }
    const std::vector<ArmatureData>& getArmatures() const { return _armatures; }
    const ArmatureData* findArmature(const std::string& name) const;
    /// A frame of this file's pictures, or null.
    SpriteFrame* findFrame(const std::string& name) const;
    /// The folder that relative picture names in the file start from.
    const std::string& getFolder() const { return _folder; }

private:
    std::string _path, _folder;
    float _frameRate = 60;
    std::vector<ArmatureData> _armatures;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
};

} // namespace engine
