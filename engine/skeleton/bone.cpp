/*
 * Builds a bone's display nodes from its file data and places, tints and shows the current one for
 * the armature. init turns each display entry into a node; later calls may replace nodes or switch
 * the index. For a draw, updateArmatureTransform must run on parents before children, and
 * prepareDisplay then passes the resulting placement and look to the shown node. Skins and child
 * armatures point back to their bone, so these links are set when a node joins the list and
 * cleared when it leaves.
 */
#include "engine/skeleton/bone.h"

#include "engine/core/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/armature_animation.h"
#include "engine/skeleton/json_fields.h"
#include "engine/skeleton/skin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// Child armatures nest at most this deep, so a file whose armature shows itself cannot recurse for ever.
constexpr int MAX_ARMATURE_NESTING = 8;
} // namespace

// Returns an autoreleased bone, so a caller that keeps it must retain it. Null data or a null
// armature gives null.
Bone* Bone::create(const BoneData* data, Armature* armature) {
    auto* bone = new Bone();
    if (bone->init(data, armature)) {
        bone->autorelease();
        return bone;
    }
    delete bone;
    return nullptr;
}

bool Bone::init(const BoneData* data, Armature* armature) {
    if (!data || !armature)
        return false;
    // These fields come before the displays because makeDisplay uses the armature to find frames
    // and the name in its log lines.
    _data = data;
    _armature = armature;
    _name = data->name;
    _hasBlend = data->hasBlend;
    _blend = data->hasBlend ? data->blend : BlendFunc::premultiplied();
    for (const DisplayData& d : data->displays) {
        AffineTransform offset;
        Node* node = makeDisplay(d, offset);
        // One entry is stored per file display, in the same order, so the display indices in
        // keyframes match this list.
        _displays.push_back({node, d.name, offset});
        if (auto* skin = dynamic_cast<Skin*>(node))
            skin->setBone(this);
    }
    _displayIndex = data->displayIndex < int(_displays.size()) ? data->displayIndex : -1;
    return true;
}

// Displays are reference counted and may outlive the bone, so their links back to it are cleared
// here to avoid dangling pointers.
Bone::~Bone() {
    for (auto& entry : _displays)
        releaseDisplayNode(entry.node.get());
}

// The armature's own file is asked first, so two files can use the same frame name for different
// pictures without mixing them up.
SpriteFrame* Bone::findFrame(const std::string& name) const {
    if (SpriteFrame* f = _armature->getFileData()->findFrame(name))
        return f;
    return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

Node* Bone::makeDisplay(const DisplayData& d, AffineTransform& offset) {
    // Computed before any branch, so placeholder nodes get a valid placement too.
    offset = poseTransform(d.x, d.y, d.rotation, d.scaleX, d.scaleY);
    if (d.type == DisplayData::Type::Armature) {
        if (_armature->_depth + 1 >= MAX_ARMATURE_NESTING) {
            log("Bone::makeDisplay: armature \"%s\" nests child armatures too deep at bone \"%s\"",
                _armature->getArmatureName().c_str(), _name.c_str());
            return Node::create();
        }
        Armature* child = nullptr;
        // An armature from the same file is preferred over one of that name found elsewhere.
        if (_armature->getFileData()->findArmature(d.name))
            child = Armature::create(_armature->getFileData(), d.name);
        else
            child = Armature::create(d.name);
        if (!child)
            return Node::create(); // logged by create; an empty node keeps the list's numbering
        child->_depth = _armature->_depth + 1;
        child->setParentBone(this);
        child->setName(d.name);
        if (!d.movement.empty())
            child->getAnimation()->play(d.movement);
        return child;
    }
    Skin* skin = nullptr;
    if (SpriteFrame* frame = findFrame(d.name))
        skin = Skin::createWithSpriteFrame(frame);
    else
        skin =
            Skin::createWithFile(json_fields::resolvePicture(_armature->getFileData()->getFolder(), d.name));
    if (!skin) {
        log("Bone::makeDisplay: armature \"%s\" bone \"%s\": picture \"%s\" is missing",
            _armature->getArmatureName().c_str(), _name.c_str(), d.name.c_str());
        // The empty skin still takes a slot; leaving it out would shift the index of every later
        // display.
        skin = Skin::create(); // draws nothing
    }
    skin->setDisplayName(d.name);
    return skin;
}

// Clears a link only if it still points to this bone, since the node may meanwhile have been given
// to another one. Other node types and null pass through untouched.
void Bone::releaseDisplayNode(Node* node) {
    if (auto* skin = dynamic_cast<Skin*>(node); skin && skin->getBone() == this)
        skin->setBone(nullptr);
    if (auto* child = dynamic_cast<Armature*>(node); child && child->getParentBone() == this)
        child->setParentBone(nullptr);
}

void Bone::addDisplay(Node* display, int index) {
    if (!display) {
        log("Bone::addDisplay: bone \"%s\": the display is null", _name.c_str());
        return;
    }
    if (display->getParent()) {
        log("Bone::addDisplay: bone \"%s\": the display already has a parent", _name.c_str());
        return;
    }
    auto* skin = dynamic_cast<Skin*>(display);
    // Nodes added by code get an identity offset, unlike file displays, so only their own
    // transform places them within the bone.
    DisplayEntry entry{display, skin ? skin->getDisplayName() : display->getName(), AffineTransform()};
    if (skin)
        skin->setBone(this);
    if (auto* child = dynamic_cast<Armature*>(display))
        child->setParentBone(this);
    if (index < 0 || index >= int(_displays.size())) {
        _displays.push_back(std::move(entry));
        return;
    }
    // Keeps the replaced node alive past the assignment, which may drop its last other reference,
    // so that its link can still be cleared.
    RefPtr<Node> old = _displays[size_t(index)].node;
    _displays[size_t(index)] = std::move(entry);
    // When a node is put back into its own slot, the link set above must stay.
    if (old.get() != display)
        releaseDisplayNode(old.get());
}

bool Bone::addDisplay(const std::string& frameOrPicture, int index) {
    Skin* skin = nullptr;
    if (SpriteFrame* frame = findFrame(frameOrPicture))
        skin = Skin::createWithSpriteFrame(frame);
    else
        skin = Skin::createWithFile(frameOrPicture);
    if (!skin) {
        log("Bone::addDisplay: bone \"%s\": picture \"%s\" is missing", _name.c_str(),
            frameOrPicture.c_str());
        return false;
    }
    // Must come before the node is added, because the entry copies this name and
    // changeDisplayWithName searches by it.
    skin->setDisplayName(frameOrPicture);
    addDisplay(skin, index);
    return true;
}

void Bone::changeDisplayWithIndex(int index, bool force) {
    if (index < -1 || index >= int(_displays.size())) {
        log("Bone::changeDisplayWithIndex: bone \"%s\" has no display %d", _name.c_str(), index);
        return;
    }
    if (!force && index == _displayIndex)
        return;
    _displayIndex = index;
}

bool Bone::changeDisplayWithName(const std::string& name, bool force) {
    for (size_t i = 0; i < _displays.size(); ++i)
        if (_displays[i].name == name) {
            changeDisplayWithIndex(int(i), force);
            return true;
        }
    return false;
}

Node* Bone::getDisplay(int index) const {
    // Index -1 ends here as null, so callers that find a shown node may index the list with
    // _displayIndex directly.
    if (index < 0 || index >= int(_displays.size()))
        return nullptr;
    return _displays[size_t(index)].node.get();
}

void Bone::setBlendFunc(BlendFunc blend) {
    _blend = blend;
    // Without this flag prepareDisplay leaves the sprite's own blend function alone.
    _hasBlend = true;
}

void Bone::setTweenPose(const BonePose& pose) {
    _tween = pose;
}

int Bone::getDrawZ() const {
    return _data->z + _tweenZ + _localZOrder;
}

// Adds animated position and rotation to the set-up and multiplies the scales: set-up x 10 with
// offset 5 gives 15, scale 2 with 0.5 gives 1.
void Bone::updateArmatureTransform() {
    const BonePose& s = _data->setup;
    AffineTransform animated = poseTransform(s.x + _tween.x, s.y + _tween.y, s.rotation + _tween.rotation,
                                             s.scaleX * _tween.scaleX, s.scaleY * _tween.scaleY);
    // The hand-set layer is the bone's own Node transform, applied inside the animated one.
    AffineTransform local = animated * Node::getNodeToParentTransform();
    // Reads the parent's stored result, so the parent must already be updated in this pass or the
    // child lags behind it.
    _toArmature = _parentBone ? _parentBone->_toArmature * local : local;
}

uint8_t Bone::getCombinedOpacity(uint8_t armatureOpacity) const {
    // Each layer acts as a fraction of 255: armature 255, set-up 255, animation 51 and hand-set
    // 128 give 25.6, rounded to 26.
    float o = float(armatureOpacity) * (_data->setup.opacity / 255.f) * (_tween.opacity / 255.f) *
              (float(_realOpacity) / 255.f);
    return uint8_t(std::lround(std::clamp(o, 0.f, 255.f)));
}

Color3B Bone::getCombinedColor(const Color3B& a) const {
    const Color3B &s = _data->setup.color, &t = _tween.color, &u = _realColor;
    // Integer arithmetic that truncates after each layer: 200 and 128 give 25600 / 255 = 100, and
    // a layer of 255 leaves that as it is.
    auto mix = [](int x, int y, int z, int w) { return uint8_t(x * y / 255 * z / 255 * w / 255); };
    return Color3B(mix(a.r, s.r, t.r, u.r), mix(a.g, s.g, t.g, u.g), mix(a.b, s.b, t.b, u.b));
}

void Bone::prepareDisplay(uint8_t armatureOpacity, const Color3B& armatureColor) {
    Node* display = getDisplayRenderNode();
    if (!display)
        return;
    // Uses the transform from the last updateArmatureTransform call, so that has to run first. The
    // offset stands on the right and therefore applies before the bone's placement.
    AffineTransform placement = _toArmature * _displays[size_t(_displayIndex)].offset;
    display->setAdditionalTransform(&placement);
    display->updateDisplayedOpacity(getCombinedOpacity(armatureOpacity));
    display->updateDisplayedColor(getCombinedColor(armatureColor));
    if (_hasBlend)
        if (auto* sprite = dynamic_cast<Sprite*>(display))
            sprite->setBlendFunc(_blend);
}

AffineTransform Bone::getDisplayToWorldTransform() {
    if (_armature)
        _armature->updateBoneTransforms(); // picks up hand-set values, as a draw would
    const AffineTransform armatureToWorld =
        _armature ? _armature->getNodeToWorldTransform() : AffineTransform::identity();
    Node* display = getDisplayRenderNode();
    if (!display)
        return armatureToWorld * _toArmature;
    AffineTransform placement = _toArmature * _displays[size_t(_displayIndex)].offset;
    // The display has no parent to supply this, so its placement is set before its node transform
    // is read. The query thus changes the display just as a draw would.
    display->setAdditionalTransform(&placement);
    return armatureToWorld * display->getNodeToParentTransform();
}

std::string Bone::getDescription() const {
    char buf[96];
    // A name longer than 86 bytes is cut to fit the buffer, which also drops the closing bracket.
    std::snprintf(buf, sizeof buf, "<Bone | %s>", _name.c_str());
    return buf;
}

} // namespace engine
