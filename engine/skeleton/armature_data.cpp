/*
 * Turns the JSON text of an armature file into a shared ArmatureFileData and answers lookups by
 * name on the result. load fetches the text and hands it to parse, which walks the document one
 * armature at a time: bones first, then the movements, whose bone names are checked against them.
 * One Reader passes through the reading helpers and carries the error state, so a helper may
 * return a half-filled value after a failure and its caller stops at a later ok() check. Textures
 * are requested only once the description has passed, and a recorded error yields null, not a
 * partial object.
 */
#include "engine/skeleton/armature_data.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/json_fields.h"

#include <algorithm>

namespace engine {

using json_fields::Reader;
using nlohmann::json;

float applyTweenEasing(TweenEasing easing, float t) {
    // Progress outside the range is pinned to its ends, so a play head slightly past a keyframe
    // cannot overshoot the target value.
    t = std::clamp(t, 0.f, 1.f);
    switch (easing) {
    case TweenEasing::Linear:
        return t;
    case TweenEasing::Step:
        // Holds the old value for the whole interval and jumps only on arrival: 0.99 still gives
        // 0, 1 gives 1.
        return t < 1 ? 0.f : 1.f;
    case TweenEasing::QuadIn:
        return t * t;
    case TweenEasing::QuadOut:
        return t * (2 - t);
    case TweenEasing::QuadInOut:
        // Two parabolas that meet at the middle: t = 0.25 gives 0.125, t = 0.75 gives -1 + 2.5 *
        // 0.75 = 0.875, and both formulas give 0.5 at t = 0.5.
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

// Linear scan on the `bone` field. Null means that this movement has no entry for the bone. The
// pointer goes into the vector, so it lasts only while `bones` is neither changed nor destroyed.
const MovementBoneData* MovementData::findBone(const std::string& boneName) const {
    for (const auto& b : bones)
        if (b.bone == boneName)
            return &b;
    return nullptr;
}

const BoneData* ArmatureData::findBone(const std::string& boneName) const {
    return json_fields::findNamed(bones, boneName);
}

// A negative result means not found; readBones relies on that to detect an undefined parent.
int ArmatureData::findBoneIndex(const std::string& boneName) const {
    return json_fields::indexOfNamed(bones, boneName);
}

const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    return json_fields::findNamed(movements, movementName);
}

const ArmatureData* ArmatureFileData::findArmature(const std::string& name) const {
    return json_fields::findNamed(_armatures, name);
}

// The pointer is borrowed from the map's reference. A caller that keeps the frame longer than this
// file data must hold its own reference.
SpriteFrame* ArmatureFileData::findFrame(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

bool parseTweenEasing(const std::string& name, TweenEasing& out) {
    static const std::pair<const char*, TweenEasing> names[] = {{"linear", TweenEasing::Linear},
                                                                {"step", TweenEasing::Step},
                                                                {"quadIn", TweenEasing::QuadIn},
                                                                {"quadOut", TweenEasing::QuadOut},
                                                                {"quadInOut", TweenEasing::QuadInOut}};
    // The match is exact and case-sensitive, so "QuadIn" is unknown while "quadIn" is found.
    for (const auto& [n, e] : names)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

namespace {

// Scales 0..1 channels to bytes; the added 0.5 makes the cast round to nearest, so 0.5 becomes 128
// where plain truncation would give 127.
Color3B toColor3B(Color4F c) {
    return Color3B(uint8_t(c.r * 255 + 0.5f), uint8_t(c.g * 255 + 0.5f), uint8_t(c.b * 255 + 0.5f));
}

// Shared by bone set-ups and keyframes. Each number falls back to the value already in `pose`, so
// an absent key keeps the BonePose default: 0 for position and rotation, 1 for scale, 255 for
// opacity. Those are the neutral values for a keyframe, which therefore needs to list only what it
// changes.
void readPose(Reader& r, const json& j, BonePose& pose, const std::string& where) {
    pose.x = r.number(j, "x", pose.x, where);
    pose.y = r.number(j, "y", pose.y, where);
    pose.rotation = r.number(j, "rotation", pose.rotation, where);
    pose.scaleX = r.number(j, "scaleX", pose.scaleX, where);
    pose.scaleY = r.number(j, "scaleY", pose.scaleY, where);
    // An opacity of 300 in the file becomes 255 and -5 becomes 0, without an error.
    pose.opacity = std::clamp(r.number(j, "opacity", pose.opacity, where), 0.f, 255.f);
    // White is the neutral colour when Bone multiplies the colour layers, so a pose without a
    // colour tints nothing.
    Color4F c = r.color(j, "color", Color4F(1, 1, 1, 1), where);
    pose.color = toColor3B(c);
}

DisplayData readDisplay(Reader& r, const json& j, const std::string& where) {
    DisplayData d;
    if (!j.is_object()) {
        // The default display returned here still lands in the bone's list; the recorded failure
        // is what makes the file be refused.
        r.fail(where + ": a display is not an object");
        return d;
    }
    std::string type = r.string(j, "type", "image", where);
    if (type == "armature")
        d.type = DisplayData::Type::Armature;
    else if (type != "image")
        r.fail(where + ": unknown display type \"" + type + "\"");
    d.name = r.string(j, "name", "", where);
    if (d.name.empty())
        r.fail(where + ": a display has no name");
    d.movement = r.string(j, "movement", "", where);
    d.x = r.number(j, "x", 0, where);
    d.y = r.number(j, "y", 0, where);
    d.rotation = r.number(j, "rotation", 0, where);
    d.scaleX = r.number(j, "scaleX", 1, where);
    d.scaleY = r.number(j, "scaleY", 1, where);
    return d;
}

// Appends the bones in file order, looking names up in the part of the list already built. This
// gives two rules at once: names are unique within an armature, and a parent has a smaller index
// than its children. A single forward pass over the bones can therefore compute transforms.
void readBones(Reader& r, const json& arm, ArmatureData& data, const std::string& where) {
    for (const json& jb : r.array(arm, "bones", where)) {
        if (!jb.is_object()) {
            r.fail(where + ": a bone is not an object");
            return;
        }
        BoneData b;
        b.name = r.string(jb, "name", "", where);
        std::string bw = where + ", bone \"" + b.name + "\"";
        if (b.name.empty())
            r.fail(where + ": a bone has no name");
        if (data.findBone(b.name))
            r.fail(bw + ": defined twice");
        b.parent = r.string(jb, "parent", "", bw);
        if (!b.parent.empty()) {
            // The current bone is not in the list yet, so it cannot be its own parent. With "root"
            // stored at index 0, a following "arm" with parent "root" gets parentIndex 0; in the
            // opposite order the lookup fails and the file is rejected.
            b.parentIndex = data.findBoneIndex(b.parent);
            if (b.parentIndex < 0)
                r.fail(bw + ": parent \"" + b.parent + "\" is not defined before it");
        }
        readPose(r, jb, b.setup, bw);
        b.z = r.integer(jb, "z", 0, bw);
        std::string blend = r.string(jb, "blend", "", bw);
        if (!blend.empty()) {
            // hasBlend stays false when the file names no blend, which lets Bone tell "not given"
            // from a blend that was chosen.
            b.hasBlend = json_fields::parseBlendName(blend, b.blend);
            if (!b.hasBlend)
                r.fail(bw + ": unknown blend \"" + blend + "\"");
        }
        for (const json& jd : r.array(jb, "displays", bw))
            b.displays.push_back(readDisplay(r, jd, bw));
        // Without an index the first display is shown, or none (-1) when the list is empty.
        b.displayIndex = r.integer(jb, "displayIndex", b.displays.empty() ? -1 : 0, bw);
        // The cast keeps the comparison signed; against an unsigned size, -1 would turn into a
        // huge number and be rejected. With two displays, 1 passes and 2 fails.
        if (b.displayIndex >= int(b.displays.size()))
            r.fail(bw + ": displayIndex is past the display list");
        data.bones.push_back(std::move(b));
        if (!r.ok())
            return;
    }
}

KeyFrame readKeyFrame(Reader& r, const json& jf, const std::string& where) {
    KeyFrame k;
    if (!jf.is_object()) {
        r.fail(where + ": a keyframe is not an object");
        return k;
    }
    // A keyframe without a number counts as frame 0, the start of the movement.
    k.frame = r.integer(jf, "frame", 0, where);
    if (k.frame < 0)
        r.fail(where + ": negative frame number");
    readPose(r, jf, k.pose, where);
    std::string easing = r.string(jf, "easing", "linear", where);
    if (!parseTweenEasing(easing, k.easing))
        r.fail(where + ": unknown easing \"" + easing + "\"");
    // Presence is stored apart from the value because 0 is a real display index. A keyframe that
    // leaves the key out must not look like a switch to display 0; the same holds for z below.
    if (jf.contains("display")) {
        k.hasDisplay = true;
        k.display = r.integer(jf, "display", 0, where);
    }
    if (jf.contains("z")) {
        k.hasZ = true;
        k.z = r.integer(jf, "z", 0, where);
    }
    k.event = r.string(jf, "event", "", where);
    return k;
}

// Needs the armature's bones to be complete, since each animated bone is looked up by name. Bones
// that a movement does not mention simply get no entry in it.
void readMovements(Reader& r, const json& arm, ArmatureData& data, const std::string& where) {
    for (const json& jm : r.array(arm, "movements", where)) {
        if (!jm.is_object()) {
            r.fail(where + ": a movement is not an object");
            return;
        }
        MovementData m;
        m.name = r.string(jm, "name", "", where);
        std::string mw = where + ", movement \"" + m.name + "\"";
        if (m.name.empty())
            r.fail(where + ": a movement has no name");
        int lastFrame = 0;
        for (const auto& [boneName, jframes] : r.object(jm, "bones", mw).items()) {
            if (!data.findBone(boneName)) {
                r.fail(mw + ": animates unknown bone \"" + boneName + "\"");
                return;
            }
            if (!jframes.is_array()) {
                r.fail(mw + ": the keyframes of \"" + boneName + "\" are not a list");
                return;
            }
            MovementBoneData mb;
            mb.bone = boneName;
            for (const json& jf : jframes)
                mb.frames.push_back(readKeyFrame(r, jf, mw + ", bone \"" + boneName + "\""));
            // Keyframes may stand in any order in the file, but the stored list must ascend. The
            // stable sort keeps file order among keyframes that share a frame number, and
            // afterwards back() holds the largest one.
            std::stable_sort(mb.frames.begin(), mb.frames.end(),
                             [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
            if (!mb.frames.empty())
                lastFrame = std::max(lastFrame, mb.frames.back().frame);
            m.bones.push_back(std::move(mb));
        }
        // Without a duration the movement ends at its latest keyframe over all bones: tracks
        // ending at frames 20 and 35 give 35. A duration in the file takes precedence.
        m.duration = r.integer(jm, "duration", lastFrame, mw);
        m.loop = r.boolean(jm, "loop", true, mw);
        m.durationTo = r.integer(jm, "durationTo", 0, mw);
        m.speed = r.number(jm, "speed", 1, mw);
        // Zero is accepted for all three values; only negative ones are refused.
        if (m.duration < 0 || m.durationTo < 0 || m.speed < 0)
            r.fail(mw + ": negative duration or speed");
        data.movements.push_back(std::move(m));
        if (!r.ok())
            return;
    }
}

} // namespace

RefPtr<ArmatureFileData> ArmatureFileData::load(const std::string& path) {
    FileUtils& files = FileUtils::getInstance();
    // Tested up front so that a missing file is logged as such and not as a JSON error.
    if (!files.isFileExist(path)) {
        log("ArmatureFileData::load: %s: file not found", path.c_str());
        return nullptr;
    }
    return parse(files.getStringFromFile(path), path);
}

RefPtr<ArmatureFileData> ArmatureFileData::parse(const std::string& text, const std::string& path) {
    json doc;
    std::string reason;
    if (!json_fields::parseDocument(text, doc, reason)) {
        log("ArmatureFileData::load: %s: %s", path.c_str(), reason.c_str());
        return nullptr;
    }
    Reader r;
    if (r.string(doc, "type", "", "file") != "armature")
        r.fail("not an armature file (\"type\" is not \"armature\")");
    // The object is held by a RefPtr from the start, so the early returns below release it without
    // further clean-up.
    RefPtr<ArmatureFileData> file = adopt(new ArmatureFileData());
    file->_path = path;
    file->_folder = json_fields::folderOf(path);
    file->_frameRate = r.number(doc, "frameRate", 60, "file");
    // The range is tested only while no error is recorded, so one mistake in the file does not
    // lead to a second complaint here.
    if (r.ok() && file->_frameRate <= 0)
        r.fail("frameRate must be above 0");
    const json& armatures = r.array(doc, "armatures", "file");
    if (r.ok() && armatures.empty())
        r.fail("no armatures");
    for (const json& ja : armatures) {
        if (!r.ok())
            break;
        if (!ja.is_object()) {
            r.fail("an armature is not an object");
            break;
        }
        ArmatureData a;
        a.name = r.string(ja, "name", "", "armature");
        if (a.name.empty())
            r.fail("an armature has no name");
        std::string where = "armature \"" + a.name + "\"";
        readBones(r, ja, a, where);
        // Movements are skipped after a bone error, because a bone missing from the unfinished
        // list would be reported as unknown.
        if (r.ok())
            readMovements(r, ja, a, where);
        file->_armatures.push_back(std::move(a));
    }
    std::vector<std::pair<std::string, json>> pictures; // (picture, frames)
    if (r.ok())
        for (const json& jt : r.array(doc, "textures", "file")) {
            // A plain picture name is paired with a null json value, which later marks the whole
            // picture as one frame.
            if (jt.is_string())
                pictures.emplace_back(jt.get<std::string>(), json());
            else if (jt.is_object() && jt.contains("image") && jt["image"].is_string())
                pictures.emplace_back(jt["image"].get<std::string>(), r.object(jt, "frames", "texture"));
            else
                r.fail("a texture entry is neither a picture name nor {\"image\": ..., \"frames\": ...}");
        }
    // Everything so far was plain data. Stopping here means a malformed description does not cause
    // any picture to be loaded.
    if (!r.ok()) {
        log("ArmatureFileData::load: %s: %s", path.c_str(), r.error.c_str());
        return nullptr;
    }
    // Pictures come last: a missing one is logged and its displays draw nothing, the rest of the file works.
    for (const auto& [picture, frames] : pictures) {
        Texture2D* tex =
            TextureCache::getInstance().addImage(json_fields::resolvePicture(file->_folder, picture));
        if (!tex) {
            log("ArmatureFileData::load: %s: picture \"%s\" is missing", path.c_str(), picture.c_str());
            continue;
        }
        if (frames.is_null()) {
            // The key is the name as written in the file, not the resolved path, because displays
            // refer to it in that form. An entry that reuses a name replaces the earlier frame.
            file->_frames[picture] = SpriteFrame::create(tex, Rect(Vec2(), tex->getContentSize()));
            continue;
        }
        for (const auto& [name, jr] : frames.items()) {
            if (!jr.is_object())
                continue;
            Rect rect(r.number(jr, "x", 0, name), r.number(jr, "y", 0, name), r.number(jr, "width", 0, name),
                      r.number(jr, "height", 0, name));
            file->_frames[name] = SpriteFrame::create(tex, rect, r.boolean(jr, "rotated", false, name));
        }
    }
    // The rectangles above go through the same Reader, so an error in one shows up only now and
    // still rejects the whole file.
    if (!r.ok()) {
        log("ArmatureFileData::load: %s: %s", path.c_str(), r.error.c_str());
        return nullptr;
    }
    return file;
}

} // namespace engine
