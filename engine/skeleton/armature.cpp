/*
 * Builds an armature's bones from file data, then moves, draws and measures them. Creation makes
 * the bones parents first, and that order lets one forward pass over _bones place them all. Once
 * running, update calls advance, which samples the animation, advances child armatures, places the
 * bones and only then runs callbacks. Drawing and measuring place the bones again before they read
 * the displays.
 */
#include "engine/skeleton/armature.h"

#include "engine/core/log.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/armature_data_manager.h"
#include "engine/skeleton/bone.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Armature* Armature::create(const std::string& name) {
    ArmatureFileData* file = ArmatureDataManager::getInstance().findFileWithArmature(name);
    if (!file) {
        log("Armature::create: no file in the armature data store holds an armature named \"%s\"",
            name.c_str());
        return nullptr;
    }
    return create(file, name);
}

Armature* Armature::create(ArmatureFileData* file, const std::string& name) {
    // Only an armature that init accepts is autoreleased; a failed one is deleted directly, so the
    // caller gets null and owns nothing.
    auto* armature = new Armature();
    if (armature->init(file, name)) {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

Armature::Armature() = default;

Armature::~Armature() = default;

bool Armature::init(ArmatureFileData* file, const std::string& name) {
    if (!file) {
        log("Armature::init: no file data for \"%s\"", name.c_str());
        return false;
    }
    _data = file->findArmature(name);
    if (!_data) {
        log("Armature::init: %s holds no armature named \"%s\"", file->getPath().c_str(), name.c_str());
        return false;
    }
    // The bones made below keep working from BoneData addresses inside this file data, so the
    // armature holds the file.
    _file = file;
    _name = name;
    _animation = std::make_unique<ArmatureAnimation>(this);
    for (const BoneData& bd : _data->bones) {
        RefPtr<Bone> bone = Bone::create(&bd, this);
        // The parent must already be in _bones, so parentIndex has to be lower than the bone's own
        // index: bone 3 may name 0 to 2. A negative index leaves the bone without a parent.
        if (bd.parentIndex >= 0)
            bone->setParentBone(_bones[size_t(bd.parentIndex)].get());
        // With a repeated name the later bone takes the dictionary entry, while both stay in
        // _bones.
        _boneDic[bd.name] = bone.get();
        _bones.push_back(bone);
    }
    updateBoneTransforms();
    scheduleUpdate();
    return true;
}

Bone* Armature::findBone(const std::string& name) const {
    auto it = _boneDic.find(name);
    return it == _boneDic.end() ? nullptr : it->second;
}

Bone* Armature::getBone(const std::string& name) const {
    Bone* bone = findBone(name);
    if (!bone)
        log("Armature::getBone: armature \"%s\" has no bone \"%s\"", _data->name.c_str(), name.c_str());
    return bone;
}

void Armature::setBlendFunc(BlendFunc blend) {
    for (auto& bone : _bones)
        bone->setBlendFunc(blend);
}

void Armature::updateBoneTransforms() {
    for (auto& bone : _bones) // parents come first
        bone->updateArmatureTransform();
}

void Armature::advance(float dt) {
    _animation->update(dt);
    // Displays never run, so the parent moves its child armatures on. Held: callbacks may drop them.
    std::vector<RefPtr<Armature>> children;
    for (auto& bone : _bones)
        for (auto& entry : bone->_displays)
            if (auto* child = dynamic_cast<Armature*>(entry.node.get()))
                children.emplace_back(child);
    // Child armatures advance even when their display is not the one shown. Each dispatches its
    // own events inside this call, so they run before this armature's.
    for (auto& child : children)
        child->advance(dt);
    // Bones are placed before events are dispatched, so callbacks see them where this frame puts
    // them.
    updateBoneTransforms();
    _animation->dispatchEvents();
}

void Armature::update(float dt) {
    RefPtr<Armature> hold(this); // a callback may remove this armature from the scene
    advance(dt);
}

void Armature::onEnter() {
    Node::onEnter();
    updateBoneTransforms();
}

std::vector<Bone*> Armature::bonesInDrawOrder() const {
    std::vector<Bone*> order;
    order.reserve(_bones.size());
    for (auto& bone : _bones)
        order.push_back(bone.get());
    // Stable, so bones with equal z keep their data order: A, B, C with z 1, 0, 1 are drawn as B,
    // A, C.
    std::stable_sort(order.begin(), order.end(),
                     [](Bone* a, Bone* b) { return a->getDrawZ() < b->getDrawZ(); });
    return order;
}

void Armature::draw(Renderer& renderer, const AffineTransform& transform) {
    updateBoneTransforms(); // picks up hand-set values changed since the last update
    for (Bone* bone : bonesInDrawOrder()) {
        if (!bone->isVisible())
            continue;
        RefPtr<Node> display = bone->getDisplayRenderNode(); // a custom display's visit may change the bone
        if (!display)
            continue;
        bone->prepareDisplay(_displayedOpacity, _displayedColor);
        display->visit(renderer, transform);
    }
}

Rect Armature::getBoundingBox() const {
    auto* self = const_cast<Armature*>(this);
    self->updateBoneTransforms();
    bool any = false;
    Rect box;
    for (auto& bone : _bones) {
        Node* display = bone->getDisplayRenderNode();
        if (!display || !bone->isVisible())
            continue;
        bone->prepareDisplay(_displayedOpacity, _displayedColor);
        Rect r = display->getBoundingBox(); // in the armature's space
        box = any ? box.unionWithRect(r) : r;
        any = true;
    }
    // With no visible display to measure, the result is a zero-sized rectangle at the armature's
    // position.
    if (!any)
        return Rect(getPosition(), Size());
    return getNodeToParentTransform().applyToRect(box);
}

std::string Armature::getDescription() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "<Armature | %s>", _data ? _data->name.c_str() : "");
    return buf;
}

} // namespace engine
