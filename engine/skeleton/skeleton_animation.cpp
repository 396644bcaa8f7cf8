/*
 * Joins a Skeleton and the AnimationState that poses it into one scene node. On each update the
 * state poses the skeleton, the world transforms are recomputed, and only then do listeners run;
 * draw later turns each visible slot into triangles, carried from bone space through skeleton
 * space by the given transform. init makes both objects, so it must succeed before the node is
 * used, and the create functions see to that.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cstdio>

namespace engine {

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonPath,
                                                         const std::string& atlasOrFolder, float scale) {
    // This reference keeps the data alive until the new node's skeleton holds its own; if creation
    // fails, it is dropped on return.
    RefPtr<SkeletonData> data = SkeletonData::load(jsonPath, atlasOrFolder, scale);
    return data ? createWithData(data.get()) : nullptr;
}

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
    auto* node = new SkeletonAnimation();
    if (node->init(data)) {
        node->autorelease();
        return node;
    }
    // Deleted directly, because the node joins the autorelease pool only after init succeeds.
    delete node;
    return nullptr;
}

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::init(SkeletonData* data) {
    if (!data) {
        // Checked first because the Skeleton constructor reads the data straight away.
        log("SkeletonAnimation::init: no skeleton data");
        return false;
    }
    _skeleton = std::make_unique<Skeleton>(data);
    _state = std::make_unique<AnimationState>(data);
    scheduleUpdate();
    return true;
}

Slot* SkeletonAnimation::findSlot(const std::string& name) const {
    Slot* slot = _skeleton->findSlot(name);
    // Skeleton::findSlot stays silent on a miss, so code that probes for optional slots can go
    // through getSkeleton() and avoid this log line.
    if (!slot)
        log("SkeletonAnimation::findSlot: %s has no slot \"%s\"", _skeleton->getData()->getPath().c_str(),
            name.c_str());
    return slot;
}

SkeletonBone* SkeletonAnimation::findBone(const std::string& name) const {
    SkeletonBone* bone = _skeleton->findBone(name);
    if (!bone)
        log("SkeletonAnimation::findBone: %s has no bone \"%s\"", _skeleton->getData()->getPath().c_str(),
            name.c_str());
    return bone;
}

bool SkeletonAnimation::setSlotTexture(const std::string& slotName, Texture2D* texture) {
    return _skeleton->setSlotTexture(slotName, texture);
}

bool SkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& pictureFile) {
    Texture2D* texture = TextureCache::getInstance().addImage(pictureFile);
    // Leaving here keeps whatever texture the slot showed before.
    if (!texture) {
        log("SkeletonAnimation::setSlotTexture: picture \"%s\" is missing", pictureFile.c_str());
        return false;
    }
    return _skeleton->setSlotTexture(slotName, texture);
}

void SkeletonAnimation::setToSetupPose() {
    _skeleton->setToSetupPose();
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
    _skeleton->setBonesToSetupPose();
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    // Only slots and draw order are reset, so no bone placement needs recomputing, unlike in the
    // two methods above.
    _skeleton->setSlotsToSetupPose();
}

void SkeletonAnimation::updateWorldTransform() {
    _skeleton->updateWorldTransform();
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    TrackEntry* e = _state->setAnimation(track, name, loop);
    // A null entry leaves the current pose alone.
    if (e) {
        _state->apply(*_skeleton); // the first frame shows at once, before the next update
        _skeleton->updateWorldTransform();
    }
    return e;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return _state->addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float seconds) {
    _state->setMix(from, to, seconds);
}

void SkeletonAnimation::setDefaultMix(float seconds) {
    _state->setDefaultMix(seconds);
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    return _state->getCurrent(track);
}
void SkeletonAnimation::clearTracks() {
    _state->clearTracks();
}
void SkeletonAnimation::clearTrack(int track) {
    _state->clearTrack(track);
}

void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, TrackEntry::Listener l) {
    // A null entry is ignored, so the result of setAnimation or addAnimation can be passed on
    // without a check.
    if (entry)
        entry->setEndListener(std::move(l));
}

void SkeletonAnimation::advance(float dt) {
    _state->update(dt, *_skeleton);
    // Must sit between the two state calls: it needs the new pose, and listeners run by
    // dispatchEvents should find bones already placed for this frame.
    _skeleton->updateWorldTransform();
    _state->dispatchEvents();
}

void SkeletonAnimation::update(float dt) {
    // The reference lasts until advance returns, so _state and _skeleton are still there while
    // dispatchEvents finishes its work.
    RefPtr<SkeletonAnimation> hold(this); // a listener may remove this node from the scene
    advance(dt);
}

namespace {
Color4B vertexColor(Color4F c, bool premultiply) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. The clamp comes after any
    // multiplication by alpha, so red 2 at alpha 0.5 still gives 255.
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    if (premultiply)
        return Color4B(byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a));
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}
} // namespace

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& transform) {
    _skeleton->updateWorldTransform(); // picks up bones changed by hand since the last update
    Color4F node(_displayedColor.r / 255.f, _displayedColor.g / 255.f, _displayedColor.b / 255.f,
                 _displayedOpacity / 255.f);
    for (Slot* slot : _skeleton->getDrawOrder()) {
        Attachment* a = slot->getAttachment();
        if (!a || !a->getTexture())
            continue;
        Color4F s = slot->getColor(), ac = a->getColor();
        // The three tints multiply channel by channel: a slot at alpha 0.5 on a node at full
        // opacity, with an attachment at 0.5, is drawn at 0.25.
        Color4F c(node.r * s.r * ac.r, node.g * s.g * ac.g, node.b * s.b * ac.b, node.a * s.a * ac.a);
        if (c.a <= 0)
            continue;
        Color4B vc = vertexColor(c, a->getTexture()->hasPremultipliedAlpha());
        // The bone's transform applies to a vertex first and the node's second; the other order
        // would move vertices by the node before they are placed on the skeleton.
        AffineTransform t = transform * slot->getBone()->getWorldTransform();
        const auto& verts = a->getLocalVertices();
        const auto& uvs = a->getTexCoords();
        // One buffer serves every slot and keeps its capacity between frames. The next slot
        // overwrites it, so drawTriangles has to be done with the vertices when it returns. Each
        // vertex needs a texture coordinate at the same index.
        _scratch.resize(verts.size());
        for (size_t i = 0; i < verts.size(); ++i)
            _scratch[i] = Vertex{t.apply(verts[i]), uvs[i], vc};
        const auto& tris = a->getTriangles();
        BlendFunc blend = slot->getData().hasBlend ? slot->getData().blend : _blend;
        renderer.drawTriangles(_scratch.data(), _scratch.size(), tris.data(), tris.size(), a->getTexture(),
                               getProgramState(), blend);
    }
}

Rect SkeletonAnimation::getBoundingBox() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (Slot* slot : _skeleton->getDrawOrder()) {
        Attachment* a = slot->getAttachment();
        if (!a)
            continue;
        // Uses the placements last computed, so bones moved by hand count only after
        // updateWorldTransform. Attachments with no texture or zero alpha are measured too, though
        // draw skips them.
        const AffineTransform& bone = slot->getBone()->getWorldTransform();
        for (Vec2 v : a->getLocalVertices()) {
            Vec2 p = bone.apply(v);
            // The first point seeds the box. Starting from the zeros instead would pull in the
            // origin: points at x 10 and 30 would give a width of 30, not 20.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    if (!any)
        return Rect(getPosition(), Size());
    return getNodeToParentTransform().applyToRect(Rect(minX, minY, maxX - minX, maxY - minY));
}

std::string SkeletonAnimation::getDescription() const {
    char buf[160];
    // snprintf cuts a long path to fit the buffer. The null check covers a node whose init has not
    // run or has failed.
    std::snprintf(buf, sizeof buf, "<SkeletonAnimation | %s>",
                  _skeleton ? _skeleton->getData()->getPath().c_str() : "");
    return buf;
}

} // namespace engine
