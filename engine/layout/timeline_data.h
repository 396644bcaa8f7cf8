#pragma once
/// The parsed, immutable keyframe data of a layout's timeline: the frame rate, the length in frames, the
/// named animations (frame ranges) and one track of keyframes per animated property of a node. Tracks name
/// their node by a path of child names from the layout's root ("" is the root, "panel/btn_play" a
/// grandchild). Shared by every Timeline made from the same load.
#include "engine/actions/ease_actions.h"
#include "engine/core/types.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A named frame range of a timeline; both ends are included.
struct AnimationInfo {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

enum class TrackProperty {
    Position,
    Scale,
    Rotation,
    Anchor,
    Opacity,
    Color,
    Visible,
    Texture,
    ZOrder,
    Event
};

/// How a keyframe's value moves towards the next keyframe's.
struct KeyEase {
    enum class Kind { Linear, Constant, Curve } kind = Kind::Linear;
    EaseCurve curve = EaseCurve::In;
    float param = 0;
    /// Eased progress for linear progress t in [0, 1]; exactly 0 and 1 at the ends.
    float apply(float t) const;
};

struct Keyframe {
    int frame = 0;
    KeyEase ease;
    Vec2 vec;          // Position, Scale, Anchor
    float number = 0;  // Rotation, Opacity
    Color3B color;     // Color
    bool flag = false; // Visible
    int integer = 0;   // ZOrder
    std::string text;  // Texture (a picture file or sprite frame name; empty when missing), Event
};

struct Track {
    std::string nodePath;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys; // ascending, distinct frames, never empty
    /// The node's "position" in the file, when the path leads to an entry of this file: position keys are
    /// in that space, and follow the node when the layout pass or the game has moved it.
    std::optional<Vec2> filePosition;

    /// Properties that jump from key to key instead of being blended.
    bool isDiscrete() const;
};

struct TimelineData {
    std::string path; // the file, for log lines
    float frameRate = 60;
    int duration = 0; // the last frame
    std::vector<AnimationInfo> animations;
    std::vector<Track> tracks;

    const AnimationInfo* findAnimation(const std::string& name) const;
};

class LayoutAssets;

/// Reads the "timeline" member of a layout document, whose node tree is `root`. Null with a reason when it
/// is malformed. Texture keys naming a missing picture are reported through `assets` and keep an empty
/// picture (the swap does nothing).
std::shared_ptr<const TimelineData> readTimelineData(const nlohmann::json& timeline,
                                                     const nlohmann::json& root, const std::string& path,
                                                     LayoutAssets& assets, std::string& reason);

} // namespace engine
