/*
 * Turns a skeleton document into the bones, slots, skins, events and animations that skeletons
 * share, and looks them up by name. Loading finds the file and its atlas, parses the text, and
 * hands the document to a reader that fills a fresh data object section by section. Names are
 * resolved to indices on the way, so a section can refer only to what was read before it. The
 * reader's methods report failure through one shared error state, which callers test before they
 * go on; a failed read yields null rather than partial data.
 */
#include "engine/skeleton/skeleton_data.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/skeleton/json_fields.h"
#include "engine/skeleton/skeleton_atlas.h"

#include <algorithm>
#include <limits>

namespace engine {

using nlohmann::json;

// The pointer is borrowed from the skin, which keeps the reference; null means that this skin has
// no such entry, and no other skin is tried here.
Attachment* SkeletonSkin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = _attachments.find({slotIndex, name});
    return it == _attachments.end() ? nullptr : it->second.get();
}

// A second attachment under the same slot and name replaces the first and releases the skin's
// reference to it.
void SkeletonSkin::addAttachment(int slotIndex, const std::string& name, RefPtr<Attachment> attachment) {
    _attachments[{slotIndex, name}] = std::move(attachment);
}

int SkeletonData::findBoneIndex(const std::string& name) const {
    return json_fields::indexOfNamed(_bones, name);
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    return json_fields::indexOfNamed(_slots, name);
}

const SkeletonSkin* SkeletonData::getDefaultSkin() const {
    return findSkin("default");
}

const SkeletonSkin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : _skins)
        if (s.getName() == name)
            return &s;
    return nullptr;
}

const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    return json_fields::findNamed(_animations, name);
}

const SkeletonEventData* SkeletonData::findEvent(const std::string& name) const {
    return json_fields::findNamed(_events, name);
}

/// Walks a skeleton document into SkeletonData; the first problem stops it.
class SkeletonDataReader {
public:
    SkeletonDataReader(SkeletonData& data, SkeletonAtlas* atlas, float scale)
        : _d(data), _atlas(atlas), _scale(scale) {}

    // The order matters: slots look up bones, skins look up slots, and animations look up bones,
    // slots and events. Each step runs only while no error is recorded, so later sections can rely
    // on the earlier ones.
    bool read(const json& doc) {
        // An absent type reads as an empty string and is refused like a wrong one.
        if (_r.string(doc, "type", "", "file") != "skeleton")
            _r.fail("not a skeleton file (\"type\" is not \"skeleton\")");
        if (_r.ok())
            readBones(doc);
        if (_r.ok())
            readSlots(doc);
        if (_r.ok())
            readSkins(doc);
        if (_r.ok())
            readEvents(doc);
        if (_r.ok())
            readAnimations(doc);
        return _r.ok();
    }
    const std::string& error() const { return _r.error; }

private:
    void readBones(const json& doc) {
        for (const json& jb : _r.array(doc, "bones", "file")) {
            if (!jb.is_object())
                return _r.fail("a bone is not an object");
            SkeletonBoneData b;
            b.name = _r.string(jb, "name", "", "bone");
            std::string where = "bone \"" + b.name + "\"";
            if (b.name.empty())
                return _r.fail("a bone has no name");
            // Names must be unique because the parents, slots and timelines that follow refer to
            // bones by name alone.
            if (_d.findBoneIndex(b.name) >= 0)
                return _r.fail(where + ": defined twice");
            std::string parent = _r.string(jb, "parent", "", where);
            if (!parent.empty()) {
                // The bone itself is not in the list yet, so only earlier bones can match. Every
                // parent index is therefore lower than the bone's own index, which rules out
                // cycles and lets a walk in list order meet parents before children.
                b.parentIndex = _d.findBoneIndex(parent);
                if (b.parentIndex < 0)
                    return _r.fail(where + ": parent \"" + parent + "\" is not defined before it");
            }
            // The load scale applies to lengths only: at scale 0.5 an x of 10 becomes 5, while
            // rotation and the scale factors stay as written.
            b.x = _r.number(jb, "x", 0, where) * _scale;
            b.y = _r.number(jb, "y", 0, where) * _scale;
            b.rotation = _r.number(jb, "rotation", 0, where);
            b.scaleX = _r.number(jb, "scaleX", 1, where);
            b.scaleY = _r.number(jb, "scaleY", 1, where);
            _d._bones.push_back(b);
        }
        if (_d._bones.empty())
            _r.fail("no bones");
    }

    // A slot's position in this list becomes its index, which skins, slot timelines and draw
    // orders store in place of the name.
    void readSlots(const json& doc) {
        for (const json& js : _r.array(doc, "slots", "file")) {
            if (!js.is_object())
                return _r.fail("a slot is not an object");
            SlotData s;
            s.name = _r.string(js, "name", "", "slot");
            std::string where = "slot \"" + s.name + "\"";
            if (s.name.empty())
                return _r.fail("a slot has no name");
            if (_d.findSlotIndex(s.name) >= 0)
                return _r.fail(where + ": defined twice");
            std::string bone = _r.string(js, "bone", "", where);
            s.boneIndex = _d.findBoneIndex(bone);
            // This also catches a missing bone entry: it reads as an empty name, which no bone can
            // have.
            if (s.boneIndex < 0)
                return _r.fail(where + ": unknown bone \"" + bone + "\"");
            s.color = _r.color(js, "color", Color4F(1, 1, 1, 1), where);
            s.attachment = _r.string(js, "attachment", "", where);
            std::string blend = _r.string(js, "blend", "", where);
            // Without a blend name hasBlend stays false, so the slot follows the node's blend
            // function; an unknown name is an error, not a silent fallback.
            if (!blend.empty()) {
                s.hasBlend = json_fields::parseBlendName(blend, s.blend);
                if (!s.hasBlend)
                    return _r.fail(where + ": unknown blend \"" + blend + "\"");
            }
            _d._slots.push_back(s);
        }
    }

    // Gives an empty list on failure, but an absent or empty array can do so too; callers must
    // test the error state rather than the size.
    std::vector<float> floats(const json& obj, const char* key, const std::string& where) {
        std::vector<float> out;
        for (const json& v : _r.array(obj, key, where)) {
            if (!v.is_number()) {
                _r.fail(where + ": \"" + key + "\" holds something other than numbers");
                return {};
            }
            out.push_back(v.get<float>());
        }
        return out;
    }

    // Null comes back only together with a recorded error. A missing picture is not an error, so
    // the attachment is still returned and skeletons using other pictures can load.
    RefPtr<Attachment> readAttachment(const std::string& name, const json& ja, const std::string& where) {
        if (!ja.is_object()) {
            _r.fail(where + ": not an object");
            return nullptr;
        }
        std::string type = _r.string(ja, "type", "region", where);
        // Without a path the attachment's own name serves as the picture name, so simple skins
        // need not state it twice.
        std::string path = _r.string(ja, "path", name, where);
        Color4F color = _r.color(ja, "color", Color4F(1, 1, 1, 1), where);
        RefPtr<Attachment> a;
        if (type == "region") {
            Vec2 pos(_r.number(ja, "x", 0, where) * _scale, _r.number(ja, "y", 0, where) * _scale);
            Vec2 scale(_r.number(ja, "scaleX", 1, where), _r.number(ja, "scaleY", 1, where));
            Size size(_r.number(ja, "width", 0, where) * _scale, _r.number(ja, "height", 0, where) * _scale);
            a = Attachment::makeRegion(name, path, pos, _r.number(ja, "rotation", 0, where), scale, size,
                                       color);
        } else if (type == "mesh") {
            std::vector<float> v = floats(ja, "vertices", where), uv = floats(ja, "uvs", where);
            std::vector<float> tri = floats(ja, "triangles", where);
            // Tested before the sizes are compared, since a list that failed to read comes back
            // empty and could pass for a matching one.
            if (!_r.ok())
                return nullptr;
            // Coordinates are flat pairs: 8 vertex numbers need 8 uv numbers and make 4 vertices,
            // and 6 triangle numbers make 2 triangles. The vertex limit keeps every index within
            // the 16 bits that triangles are stored in.
            if (v.size() % 2 || v.size() != uv.size() || tri.size() % 3 || v.size() / 2 > 65535) {
                _r.fail(where + ": vertices and uvs must be matching pairs, triangles index triples");
                return nullptr;
            }
            std::vector<Vec2> verts, uvs;
            for (size_t i = 0; i < v.size(); i += 2) {
                // Vertices are lengths and take the load scale; UVs are fractions of the region
                // and must not.
                verts.emplace_back(v[i] * _scale, v[i + 1] * _scale);
                uvs.emplace_back(uv[i], uv[i + 1]);
            }
            std::vector<uint16_t> triangles;
            for (float t : tri) {
                // Checked before narrowing to 16 bits, so that no index can wrap round to a wrong
                // vertex. With 4 vertices, 3 is the highest index accepted. A fractional index is
                // cut down, 2.7 to 2.
                if (t < 0 || size_t(t) >= verts.size()) {
                    _r.fail(where + ": a triangle names a vertex that does not exist");
                    return nullptr;
                }
                triangles.push_back(uint16_t(t));
            }
            a = Attachment::makeMesh(name, path, std::move(verts), std::move(uvs), std::move(triangles),
                                     color);
        } else {
            _r.fail(where + ": unknown attachment type \"" + type + "\"");
            return nullptr;
        }
        AtlasRegion region;
        // Also copes with a null atlas: every attachment then loads with its geometry but no
        // texture, and a log line names each picture.
        if (_atlas && _atlas->findRegion(path, region))
            a->setRegion(region);
        else
            log("SkeletonData::load: %s: %s: picture \"%s\" is missing; it draws nothing", _d._path.c_str(),
                where.c_str(), path.c_str());
        return a;
    }

    // A skin joins the data only once all its slots and attachments have been read, so an error
    // leaves the unfinished one out.
    void readSkins(const json& doc) {
        for (const auto& [skinName, jskin] : _r.object(doc, "skins", "file").items()) {
            if (!jskin.is_object())
                return _r.fail("skin \"" + skinName + "\" is not an object");
            SkeletonSkin skin(skinName);
            for (const auto& [slotName, jslot] : jskin.items()) {
                std::string where = "skin \"" + skinName + "\", slot \"" + slotName + "\"";
                int slot = _d.findSlotIndex(slotName);
                if (slot < 0)
                    return _r.fail(where + ": unknown slot");
                if (!jslot.is_object())
                    return _r.fail(where + ": not an object");
                for (const auto& [attName, ja] : jslot.items()) {
                    RefPtr<Attachment> a =
                        readAttachment(attName, ja, where + ", attachment \"" + attName + "\"");
                    // Must come before the attachment is stored, because a failed read returns
                    // null.
                    if (!_r.ok())
                        return;
                    skin.addAttachment(slot, attName, a);
                }
            }
            _d._skins.push_back(std::move(skin));
        }
    }

    // These are the declared defaults; keys in an animation may override them one value at a time.
    void readEvents(const json& doc) {
        for (const auto& [name, je] : _r.object(doc, "events", "file").items()) {
            if (!je.is_object())
                return _r.fail("event \"" + name + "\" is not an object");
            SkeletonEventData e;
            e.name = name;
            std::string where = "event \"" + name + "\"";
            e.intValue = _r.integer(je, "int", 0, where);
            e.floatValue = _r.number(je, "float", 0, where);
            e.stringValue = _r.string(je, "string", "", where);
            _d._events.push_back(e);
        }
    }

    // Linear is both the default for a key without an easing and the placeholder returned after an
    // unknown name, so the result counts only while no error is recorded.
    TweenEasing easing(const json& key, const std::string& where) {
        std::string name = _r.string(key, "easing", "linear", where);
        TweenEasing e = TweenEasing::Linear;
        if (!parseTweenEasing(name, e))
            _r.fail(where + ": unknown easing \"" + name + "\"");
        return e;
    }

    // Every kind of key passes through here first. It checks that the key is an object, so callers
    // must test the error state before reading other fields from it. It also raises the running
    // duration to the latest time seen: keys at 0.5, 2 and 1.25 leave it at 2.
    float keyTime(const json& key, const std::string& where, float& duration) {
        if (!key.is_object()) {
            _r.fail(where + ": a key is not an object");
            return 0;
        }
        float t = _r.number(key, "time", 0, where);
        if (t < 0)
            _r.fail(where + ": negative time");
        duration = std::max(duration, t);
        return t;
    }

    // Files may list keys in any order. The sort is stable, so keys at the same time keep their
    // file order: for times 1, 0, 1 the key at 0 moves to the front and the two at 1 stay as they
    // were.
    template <class Key> void sortKeys(std::vector<Key>& keys) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
    }

    void readBoneTimelines(const json& janim, SkeletonAnimationData& anim, const std::string& where) {
        static const std::pair<const char*, BoneTimeline::Kind> kinds[] = {
            {"rotate", BoneTimeline::Kind::Rotate},
            {"translate", BoneTimeline::Kind::Translate},
            {"scale", BoneTimeline::Kind::Scale}};
        for (const auto& [boneName, jbone] : _r.object(janim, "bones", where).items()) {
            std::string bw = where + ", bone \"" + boneName + "\"";
            int bone = _d.findBoneIndex(boneName);
            if (bone < 0)
                return _r.fail(bw + ": unknown bone");
            if (!jbone.is_object())
                return _r.fail(bw + ": not an object");
            // Walks the known kinds rather than the file's entries, so a bone's timelines are
            // stored in table order and other entries are ignored.
            for (const auto& [kindName, kind] : kinds) {
                BoneTimeline tl;
                tl.kind = kind;
                tl.bone = bone;
                std::string kw = bw + ", " + kindName;
                for (const json& jk : _r.array(jbone, kindName, kw)) {
                    CurveKey k;
                    k.time = keyTime(jk, kw, anim.duration);
                    if (!_r.ok())
                        return;
                    k.easing = easing(jk, kw);
                    if (kind == BoneTimeline::Kind::Rotate)
                        k.a = _r.number(jk, "angle", 0, kw);
                    else {
                        // An omitted axis must leave the bone unchanged, which means factor 1 for
                        // scale and offset 0 for translate. Only translations are lengths: at load
                        // scale 0.5, a translate x of 10 becomes 5, while a scale key with just x
                        // = 2 stays (2, 1).
                        float fallback = kind == BoneTimeline::Kind::Scale ? 1.f : 0.f;
                        float unit = kind == BoneTimeline::Kind::Translate ? _scale : 1.f;
                        k.a = _r.number(jk, "x", fallback, kw) * unit;
                        k.b = _r.number(jk, "y", fallback, kw) * unit;
                    }
                    tl.keys.push_back(k);
                }
                // Catches errors from the last key's values and from the array itself, which the
                // test inside the loop does not see.
                if (!_r.ok())
                    return;
                sortKeys(tl.keys);
                // A timeline that is stored has at least one key, so its first and last keys
                // exist.
                if (!tl.keys.empty())
                    anim.boneTimelines.push_back(std::move(tl));
            }
        }
    }

    // One slot entry can yield two separate timelines, attachment and colour. Attachment keys
    // carry no easing, since a name switches rather than blends.
    void readSlotTimelines(const json& janim, SkeletonAnimationData& anim, const std::string& where) {
        for (const auto& [slotName, jslot] : _r.object(janim, "slots", where).items()) {
            std::string sw = where + ", slot \"" + slotName + "\"";
            int slot = _d.findSlotIndex(slotName);
            if (slot < 0)
                return _r.fail(sw + ": unknown slot");
            if (!jslot.is_object())
                return _r.fail(sw + ": not an object");
            SlotAttachmentTimeline att{slot, {}};
            for (const json& jk : _r.array(jslot, "attachment", sw)) {
                AttachmentKey k;
                k.time = keyTime(jk, sw, anim.duration);
                if (!_r.ok())
                    return;
                k.name = _r.string(jk, "name", "", sw);
                att.keys.push_back(k);
            }
            SlotColorTimeline col{slot, {}};
            for (const json& jk : _r.array(jslot, "color", sw)) {
                ColorKey k;
                k.time = keyTime(jk, sw, anim.duration);
                if (!_r.ok())
                    return;
                k.color = _r.color(jk, "color", Color4F(1, 1, 1, 1), sw);
                k.easing = easing(jk, sw);
                col.keys.push_back(k);
            }
            // Both arrays are tested together here, before either timeline is sorted or stored.
            if (!_r.ok())
                return;
            sortKeys(att.keys);
            sortKeys(col.keys);
            if (!att.keys.empty())
                anim.attachmentTimelines.push_back(std::move(att));
            if (!col.keys.empty())
                anim.colorTimelines.push_back(std::move(col));
        }
    }

    void readAnimationEvents(const json& janim, SkeletonAnimationData& anim, const std::string& where) {
        for (const json& jk : _r.array(janim, "events", where)) {
            SkeletonEvent e;
            e.time = keyTime(jk, where, anim.duration);
            if (!_r.ok())
                return;
            std::string name = _r.string(jk, "name", "", where);
            // Points into the data's event list, which is complete before animations are read, so
            // the pointer stays valid through this loop.
            const SkeletonEventData* base = _d.findEvent(name);
            if (!base)
                return _r.fail(where + ": unknown event \"" + name + "\"");
            // Starts from a copy of the declared event, so an override affects this key alone: if
            // the event declares int 3, a key without one fires 3 and a key with 7 fires 7, while
            // the declaration stays at 3.
            e.data = *base;
            e.data.intValue = _r.integer(jk, "int", base->intValue, where);
            e.data.floatValue = _r.number(jk, "float", base->floatValue, where);
            e.data.stringValue = _r.string(jk, "string", base->stringValue, where);
            anim.events.push_back(e);
        }
        sortKeys(anim.events);
    }

    void readDrawOrder(const json& janim, SkeletonAnimationData& anim, const std::string& where) {
        for (const json& jk : _r.array(janim, "drawOrder", where)) {
            DrawOrderKey k;
            k.time = keyTime(jk, where, anim.duration);
            if (!_r.ok())
                return;
            const json& order = _r.array(jk, "order", where);
            for (const json& name : order) {
                // An entry that is not a string gets the same -1 as an unknown name, so one test
                // refuses both.
                int slot = name.is_string() ? _d.findSlotIndex(name.get<std::string>()) : -1;
                if (slot < 0)
                    return _r.fail(where + ": draw order names an unknown slot");
                k.order.push_back(slot);
            }
            std::vector<int> sorted = k.order;
            std::sort(sorted.begin(), sorted.end());
            // The indices are known to be valid, so the right count without repeats proves that
            // each slot appears exactly once. With 3 slots, [2, 0, 1] passes, [2, 0] fails on
            // count and [2, 0, 0] on the repeat. An empty order skips the test because it stands
            // for the set-up order. Sorting a copy keeps the real order intact.
            if (!k.order.empty() && (sorted.size() != _d._slots.size() ||
                                     std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()))
                return _r.fail(where + ": a draw order must name every slot once");
            anim.drawOrder.push_back(std::move(k));
        }
        sortKeys(anim.drawOrder);
    }

    void readAnimations(const json& doc) {
        for (const auto& [name, janim] : _r.object(doc, "animations", "file").items()) {
            std::string where = "animation \"" + name + "\"";
            if (!janim.is_object())
                return _r.fail(where + ": not an object");
            SkeletonAnimationData anim;
            anim.name = name;
            readBoneTimelines(janim, anim, where);
            if (_r.ok())
                readSlotTimelines(janim, anim, where);
            if (_r.ok())
                readAnimationEvents(janim, anim, where);
            if (_r.ok())
                readDrawOrder(janim, anim, where);
            // By now the animation's duration holds its latest key time, which serves as the
            // default. A stated value wins even when it is shorter: with keys up to 2, a duration
            // of 3 gives 3, 1 gives 1, and none gives 2.
            float duration = _r.number(janim, "duration", anim.duration, where);
            if (duration < 0)
                _r.fail(where + ": negative duration");
            anim.duration = duration;
            // The last test before storing; it also covers errors raised by the final section and
            // by the duration.
            if (!_r.ok())
                return;
            _d._animations.push_back(std::move(anim));
        }
    }

    SkeletonData& _d;
    SkeletonAtlas* _atlas;
    float _scale;
    json_fields::Reader _r;
};

RefPtr<SkeletonData> SkeletonData::load(const std::string& jsonPath, const std::string& atlasOrFolder,
                                        float scale) {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(jsonPath)) {
        log("SkeletonData::load: %s: file not found", jsonPath.c_str());
        return nullptr;
    }
    // Loaded before the text is parsed because attachments look up their regions while they are
    // being read. The local reference can go at the end, as the data retains the atlas itself.
    RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::load(atlasOrFolder);
    if (!atlas)
        return nullptr; // logged by the atlas
    return parse(files.getStringFromFile(jsonPath), jsonPath, atlas.get(), scale);
}

// Needs no files of its own, only the text and an atlas, which may be null.
RefPtr<SkeletonData> SkeletonData::parse(const std::string& text, const std::string& path,
                                         SkeletonAtlas* atlas, float scale) {
    json doc;
    std::string reason;
    if (!json_fields::parseDocument(text, doc, reason)) {
        log("SkeletonData::load: %s: %s", path.c_str(), reason.c_str());
        return nullptr;
    }
    RefPtr<SkeletonData> data = adopt(new SkeletonData());
    data->_path = path;
    data->_atlas = atlas;
    SkeletonDataReader reader(*data, atlas, scale);
    // On failure the half-filled data is released when its reference goes out of scope, so callers
    // get either a complete skeleton or null.
    if (!reader.read(doc)) {
        log("SkeletonData::load: %s: %s", path.c_str(), reader.error().c_str());
        return nullptr;
    }
    return data;
}

} // namespace engine
