#pragma once
/// One bone of an armature: its set-up data, the animation's current values (a layer of its own) and a
/// display list of which it shows at most one. The bone's own Node transform, opacity and z order are the
/// hand-set layer: setRotation, setPosition, setScale and setOpacity on a bone combine with the animation
/// instead of being overwritten by it. Placement in the armature: parent bone × set-up-and-animation ×
/// hand-set, so a hand-set rotation turns the bone and its child bones about the bone's origin.
///
/// Displays are any nodes; the bone retains them and the armature draws the current one. A display has no
/// parent and is not running unless someone enters it by hand; each frame the bone gives it its placement as
/// the additional transform, so the display's own position, anchor and rotation count in the bone's space.
/// The armature owns its bones; a bone's armature pointer borrows.
#include "engine/scene/node.h"
#include "engine/skeleton/armature_data.h"
#include "engine/skeleton/pose_transform.h"

#include <string>
#include <vector>

namespace engine {

class Armature;
class SpriteFrame;

class Bone : public Node {
public:
    /// A bone for `data` (which the armature's file data keeps alive) in `armature`.
    static Bone* create(const BoneData* data, Armature* armature);

    const BoneData* getBoneData() const { return _data; }
    Armature* getArmature() const { return _armature; }
    Bone* getParentBone() const { return _parentBone; }
    void setParentBone(Bone* parent) { _parentBone = parent; }

    // ---- display list ------------------------------------------------------------------------------
    /// Puts a node at `index` of the list, replacing what was there; an index past the end (or -1) appends.
    /// The current display stays current (now showing the new node when it was replaced).
    void addDisplay(Node* display, int index);
    /// A picture display made from a sprite frame of the armature's file, the sprite-frame cache or a
    /// picture file; false (one log line) when there is no such picture.
    bool addDisplay(const std::string& frameOrPicture, int index);
    /// Shows display `index`; -1 shows nothing. An index past the list logs and changes nothing. Without
    /// force, asking for the current index does nothing; with force the display is set up again.
    void changeDisplayWithIndex(int index, bool force);
    /// Shows the first display of that name (a skin's picture name or a node's name); false when none.
    bool changeDisplayWithName(const std::string& name, bool force);
    int getCurrentDisplayIndex() const { return _displayIndex; }
    int getDisplayCount() const { return int(_displays.size()); }
    Node* getDisplay(int index) const;
    /// The node now shown, or null.
    Node* getDisplayRenderNode() const { return getDisplay(_displayIndex); }
    /// Keyframes of the animation change the display only while this is false (the default).
    void setIgnoreMovementDisplay(bool ignore) { _ignoreMovementDisplay = ignore; }
    bool isIgnoreMovementDisplay() const { return _ignoreMovementDisplay; }

    // ---- look --------------------------------------------------------------------------------------
    /// The blend function given to picture displays (sprites) of this bone; from the file or premultiplied.
    void setBlendFunc(BlendFunc blend);
    BlendFunc getBlendFunc() const { return _blend; }
    bool hasBlendFunc() const { return _hasBlend; }

    // ---- placement ---------------------------------------------------------------------------------
    /// Animation values (offsets on top of the set-up; see BonePose); written by the armature's animation.
    const BonePose& getTweenPose() const { return _tween; }
    void setTweenPose(const BonePose& pose);
    int getTweenZ() const { return _tweenZ; }
    void setTweenZ(int z) { _tweenZ = z; }
    /// Draw order among the armature's bones: set-up z + animation z + hand-set local z.
    int getDrawZ() const;
    /// From the bone's space to the armature's, as of the armature's last update.
    const AffineTransform& getNodeToArmatureTransform() const { return _toArmature; }
    /// Recomputes the placement from the parent bone's (the armature calls this parents first).
    void updateArmatureTransform();
    /// The bone's origin in the armature's space.
    Vec2 getPositionInArmature() const { return Vec2(_toArmature.tx, _toArmature.ty); }
    /// From the current display's own space to world space, with the display placed as the armature's next
    /// draw places it (a display has no parent, so its own convertToWorldSpace stops at the armature's
    /// space). Without a display: from the bone's space to world space.
    AffineTransform getDisplayToWorldTransform();
    /// Opacity 0..255 that the display gets from the armature, the animation and the hand-set opacity.
    uint8_t getCombinedOpacity(uint8_t armatureOpacity) const;
    Color3B getCombinedColor(const Color3B& armatureColor) const;

    /// Hands the current display its placement, look and blend; called by the armature before drawing.
    void prepareDisplay(uint8_t armatureOpacity, const Color3B& armatureColor);

    /// Bones draw through their armature, never as tree nodes.
    void visit(Renderer&, const AffineTransform&) override {}
    std::string getDescription() const override;
    ~Bone() override;

private:
    struct DisplayEntry {
        RefPtr<Node> node;
        std::string name;
        AffineTransform offset; // the display's placement in the bone's space, from the file
    };
    bool init(const BoneData* data, Armature* armature);
    SpriteFrame* findFrame(const std::string& name) const;
    Node* makeDisplay(const DisplayData& d, AffineTransform& offset);
    void releaseDisplayNode(Node* node);

    const BoneData* _data = nullptr;
    Armature* _armature = nullptr;
    Bone* _parentBone = nullptr;
    std::vector<DisplayEntry> _displays;
    int _displayIndex = -1;
    bool _ignoreMovementDisplay = false;
    BlendFunc _blend;
    bool _hasBlend = false;
    BonePose _tween;
    int _tweenZ = 0;
    AffineTransform _toArmature;

    friend class Armature;
};

} // namespace engine
