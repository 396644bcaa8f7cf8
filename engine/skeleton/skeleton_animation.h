#pragma once
/// A slot skeleton in the scene: draws a Skeleton's slots in draw order and plays its animations through
/// an AnimationState, advanced by the scheduler while the node runs. Holds its skeleton data and with it
/// the textures it draws; textures put on slots by hand are held by this node's own attachment copies.
/// Listeners run after the skeleton is posed in an update and may change animations or themselves.
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

#include <memory>
#include <string>

namespace engine {

class SkeletonAnimation : public Node {
public:
    /// Loads the skeleton file and its atlas (or picture folder); positions scaled by `scale`.
    /// Null with one log line when either is missing or malformed.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonPath,
                                                 const std::string& atlasOrFolder, float scale = 1);
    static SkeletonAnimation* createWithData(SkeletonData* data);
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    Skeleton* getSkeleton() const { return _skeleton.get(); }
    AnimationState* getState() const { return _state.get(); }

    // ---- pose ----------------------------------------------------------------------------------------
    bool setSkin(const std::string& name) { return _skeleton->setSkin(name); }
    bool setAttachment(const std::string& slotName, const std::string& attachmentName) {
        return _skeleton->setAttachment(slotName, attachmentName);
    }
    /// Null with a log line when there is no such slot or bone.
    Slot* findSlot(const std::string& name) const;
    SkeletonBone* findBone(const std::string& name) const;
    /// Shows the texture (or picture file) in the slot's current attachment; see Skeleton::setSlotTexture.
    bool setSlotTexture(const std::string& slotName, Texture2D* texture);
    bool setSlotTexture(const std::string& slotName, const std::string& pictureFile);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    /// Recomputes bone placements (after changing bones by hand outside an update).
    void updateWorldTransform();

    // ---- animation -----------------------------------------------------------------------------------
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void setMix(const std::string& from, const std::string& to, float seconds);
    void setDefaultMix(float seconds);
    TrackEntry* getCurrent(int track = 0) const;
    void clearTracks();
    void clearTrack(int track = 0);
    void setTimeScale(float scale) { _state->setTimeScale(scale); }
    float getTimeScale() const { return _state->getTimeScale(); }
    void setStartListener(TrackEntry::Listener l) { _state->setStartListener(std::move(l)); }
    void setEndListener(TrackEntry::Listener l) { _state->setEndListener(std::move(l)); }
    void setCompleteListener(TrackEntry::CompleteListener l) { _state->setCompleteListener(std::move(l)); }
    void setEventListener(TrackEntry::EventListener l) { _state->setEventListener(std::move(l)); }
    void setTrackEndListener(TrackEntry* entry, TrackEntry::Listener l);

    /// Advances animations by dt seconds, poses the skeleton, then runs the listeners.
    void advance(float dt);

    // ---- look ----------------------------------------------------------------------------------------
    /// For slots whose file gives no blend mode; premultiplied alpha by default.
    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    /// The union of the drawn attachments, in the parent's space.
    Rect getBoundingBox() const override;
    std::string getDescription() const override;

private:
    bool init(SkeletonData* data);

    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    BlendFunc _blend = BlendFunc::premultiplied();
    std::vector<Vertex> _scratch;
};

} // namespace engine
