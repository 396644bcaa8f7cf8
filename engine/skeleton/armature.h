#pragma once
/// A skeletal armature made from the data store by name: a node that draws its bones' current displays in
/// z order and plays movements through its ArmatureAnimation. It holds its file data (and so its
/// textures) for as long as it lives. Bones belong to the armature; displays belong to their bones. Child
/// armatures (displays that are armatures) are advanced by their parent, since displays never run.
/// The armature advances while it runs in the scene (a per-frame update).
#include "engine/scene/node.h"
#include "engine/skeleton/armature_data.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ArmatureAnimation;
class Bone;

class Armature : public Node {
public:
    /// From the data store; null (one log line) when no added file holds an armature of that name.
    static Armature* create(const std::string& name);
    /// From given file data (which the armature then holds).
    static Armature* create(ArmatureFileData* file, const std::string& name);
    Armature();
    ~Armature() override;

    const std::string& getArmatureName() const { return _data->name; }
    const ArmatureData* getArmatureData() const { return _data; }
    ArmatureFileData* getFileData() const { return _file.get(); }
    ArmatureAnimation* getAnimation() const { return _animation.get(); }

    /// The bone of that name; null with a log line when there is none.
    Bone* getBone(const std::string& name) const;
    /// The bone of that name or null, without a log line (for probing numbered parts).
    Bone* findBone(const std::string& name) const;
    const std::map<std::string, Bone*>& getBoneDic() const { return _boneDic; }
    /// All bones, parents before children.
    const std::vector<RefPtr<Bone>>& getAllBones() const { return _bones; }
    /// The bone whose display this armature is, when it is a child armature.
    Bone* getParentBone() const { return _parentBone; }
    void setParentBone(Bone* bone) { _parentBone = bone; }

    /// Sets the same blend function on every bone.
    void setBlendFunc(BlendFunc blend);

    /// Advances the animation by dt seconds and places the bones (also runs child armatures).
    void advance(float dt);
    /// Places every bone from its parent, set-up, animation and hand-set values.
    void updateBoneTransforms();

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    /// The union of the displays' rectangles, in the parent's space.
    Rect getBoundingBox() const override;
    std::string getDescription() const override;

private:
    bool init(ArmatureFileData* file, const std::string& name);
    /// Bones sorted for drawing (draw z, then data order).
    std::vector<Bone*> bonesInDrawOrder() const;

    RefPtr<ArmatureFileData> _file;
    const ArmatureData* _data = nullptr;
    std::vector<RefPtr<Bone>> _bones;
    std::map<std::string, Bone*> _boneDic;
    std::unique_ptr<ArmatureAnimation> _animation;
    Bone* _parentBone = nullptr;
    int _depth = 0; // nesting of child armatures, to stop a file that contains itself
    friend class Bone;
};

} // namespace engine
