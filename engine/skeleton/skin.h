#pragma once
/// A picture shown by an armature bone: a sprite that knows its bone. The bone places it (its own position,
/// anchor, rotation and scale count in the bone's space) and the armature draws it; a skin is never a child
/// in the node tree. The bone pointer borrows and is cleared when the bone lets the skin go.
#include "engine/scene/sprite.h"

namespace engine {

class Bone;

class Skin : public Sprite {
public:
    static Skin* create();
    /// A frame of the file data, the sprite-frame cache or a picture file; null (one log line) when none.
    static Skin* createWithSpriteFrame(SpriteFrame* frame);
    static Skin* createWithFile(const std::string& filename);

    Bone* getBone() const { return _bone; }
    void setBone(Bone* bone) { _bone = bone; }
    /// The name the display is known by in the bone's list (changeDisplayWithName).
    const std::string& getDisplayName() const { return _displayName; }
    void setDisplayName(const std::string& name) { _displayName = name; }
    std::string getDescription() const override;

private:
    Bone* _bone = nullptr;
    std::string _displayName;
};

} // namespace engine
