/*
 * Turns a timeline's JSON into a TimelineData, refusing the whole timeline when any part is
 * malformed. readTimelineData hands the work to a short-lived TimelineReader, whose read() goes
 * through the tracks, then the animations, and last the duration, since the duration is checked
 * against the highest frame the other two have used. Errors collect in the shared field reader _r,
 * and the loops stop as soon as it is no longer ok, so half-read data is dropped and never
 * returned. The small methods at the end answer questions about the finished data.
 */
#include "engine/layout/timeline_data.h"

#include "engine/layout/layout_assets.h"
#include "engine/layout/layout_fields.h"

#include <algorithm>
#include <cmath>

namespace engine {

using nlohmann::json;

namespace {

struct PropertyName {
    const char* name;
    TrackProperty property;
};
// Names are matched exactly, including case. A property missing here makes its track, and so the
// timeline, fail to load.
const PropertyName PROPERTY_NAMES[] = {
    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
    {"rotation", TrackProperty::Rotation}, {"anchor", TrackProperty::Anchor},
    {"opacity", TrackProperty::Opacity},   {"color", TrackProperty::Color},
    {"visible", TrackProperty::Visible},   {"texture", TrackProperty::Texture},
    {"zOrder", TrackProperty::ZOrder},     {"event", TrackProperty::Event},
};

struct EaseName {
    const char* name;
    EaseCurve curve;
    // Copied to KeyEase::param and passed on to easeValue; the elastic entries are the ones that
    // give a value other than 0.
    float param;
};
constexpr float ELASTIC_PERIOD = 0.3f;
const EaseName EASE_NAMES[] = {
    {"sineIn", EaseCurve::SineIn, 0},
    {"sineOut", EaseCurve::SineOut, 0},
    {"sineInOut", EaseCurve::SineInOut, 0},
    {"quadIn", EaseCurve::QuadraticIn, 0},
    {"quadOut", EaseCurve::QuadraticOut, 0},
    {"quadInOut", EaseCurve::QuadraticInOut, 0},
    {"cubicIn", EaseCurve::CubicIn, 0},
    {"cubicOut", EaseCurve::CubicOut, 0},
    {"cubicInOut", EaseCurve::CubicInOut, 0},
    {"expoIn", EaseCurve::ExponentialIn, 0},
    {"expoOut", EaseCurve::ExponentialOut, 0},
    {"expoInOut", EaseCurve::ExponentialInOut, 0},
    {"backIn", EaseCurve::BackIn, 0},
    {"backOut", EaseCurve::BackOut, 0},
    {"backInOut", EaseCurve::BackInOut, 0},
    {"elasticIn", EaseCurve::ElasticIn, ELASTIC_PERIOD},
    {"elasticOut", EaseCurve::ElasticOut, ELASTIC_PERIOD},
    {"elasticInOut", EaseCurve::ElasticInOut, ELASTIC_PERIOD},
    {"bounceIn", EaseCurve::BounceIn, 0},
    {"bounceOut", EaseCurve::BounceOut, 0},
    {"bounceInOut", EaseCurve::BounceInOut, 0},
};

// Fills out from an ease name, or returns false and leaves out as it was. "linear" and "constant"
// are handled before the table because they are kinds of their own and have no EaseCurve; curve
// and param keep their defaults for them.
bool parseEase(const std::string& name, KeyEase& out) {
    if (name == "linear") {
        out.kind = KeyEase::Kind::Linear;
        return true;
    }
    if (name == "constant") {
        out.kind = KeyEase::Kind::Constant;
        return true;
    }
    for (const EaseName& e : EASE_NAMES) {
        if (name == e.name) {
            out.kind = KeyEase::Kind::Curve;
            out.curve = e.curve;
            out.param = e.param;
            return true;
        }
    }
    return false;
}

/// The file's entry at a path of child names, or null.
const json* entryAt(const json& root, const std::string& path) {
    // An empty path skips the loop and gives the root itself. "panel/btn_play" takes two rounds:
    // "panel" among the root's children, then "btn_play" among that entry's children.
    const json* entry = &root;
    size_t begin = 0;
    while (begin < path.size()) {
        size_t slash = path.find('/', begin);
        std::string part = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        // At the last part begin becomes the path's length, which ends the loop. A trailing slash
        // does the same, so "panel/" finds the same entry as "panel".
        begin = slash == std::string::npos ? path.size() : slash + 1;
        auto children = entry->find("children");
        if (children == entry->end() || !children->is_array())
            return nullptr;
        const json* next = nullptr;
        // The first child with the name wins when siblings share it. Children that are not objects
        // or have no string name are passed over, not reported.
        for (const json& child : *children) {
            auto name = child.find("name");
            if (child.is_object() && name != child.end() && name->is_string() &&
                name->get<std::string>() == part) {
                next = &child;
                break;
            }
        }
        if (!next)
            return nullptr;
        entry = next;
    }
    return entry;
}

// One reader serves one timeline: _r keeps its error state between calls, and _path and _assets
// are references, so what they refer to must outlive the reader.
class TimelineReader {
public:
    TimelineReader(const std::string& path, LayoutAssets& assets) : _path(path), _assets(assets) {}

    std::shared_ptr<const TimelineData> read(const json& timeline, const json& root, std::string& reason) {
        auto data = std::make_shared<TimelineData>();
        data->path = _path;
        const std::string where = "timeline";
        data->frameRate = _r.number(timeline, "frameRate", 60, where);
        // Written as a negated test so that NaN is refused as well; NaN compares false with
        // everything and would slip through "frameRate <= 0".
        if (_r.ok() && !(data->frameRate > 0 && std::isfinite(data->frameRate)))
            _r.fail(where + ": \"frameRate\"", "is not above 0");
        // The highest frame seen so far. readTracks and readAnimations both raise it, so they must
        // run before the duration is read.
        int lastFrame = 0;
        readTracks(timeline, root, *data, lastFrame);
        readAnimations(timeline, *data, lastFrame);
        // With the last key at frame 45 and an animation ending at 60, lastFrame is 60: an absent
        // "duration" becomes 60, and a given 50 is refused.
        data->duration = _r.integer(timeline, "duration", lastFrame, where);
        if (_r.ok() && data->duration < lastFrame)
            _r.fail(where + ": \"duration\"", "ends before frame " + std::to_string(lastFrame) +
                                                  ", which an animation or a keyframe uses");
        if (!_r.ok()) {
            reason = _r.error;
            return nullptr;
        }
        return data;
    }

private:
    void readAnimations(const json& timeline, TimelineData& data, int& lastFrame) {
        const json& list = _r.array(timeline, "animations", "timeline");
        for (size_t i = 0; i < list.size() && _r.ok(); ++i) {
            const std::string where = "timeline: animation " + std::to_string(i);
            if (!list[i].is_object()) {
                _r.fail(where, "is not an object");
                return;
            }
            AnimationInfo info;
            info.name = _r.string(list[i], "name", "", where);
            // The fallback of -1 lets a missing "start" or "end" fall into the range check below,
            // so both are required. An animation of a single frame, with start equal to end, is
            // allowed.
            info.startFrame = _r.integer(list[i], "start", -1, where);
            info.endFrame = _r.integer(list[i], "end", -1, where);
            if (!_r.ok())
                return;
            if (info.name.empty())
                _r.fail(where, "has no \"name\"");
            else if (info.startFrame < 0 || info.endFrame < info.startFrame)
                _r.fail(where + " \"" + info.name + "\"", "needs 0 <= \"start\" <= \"end\"");
            else if (data.findAnimation(info.name))
                _r.fail(where, "repeats the name \"" + info.name + "\"");
            lastFrame = std::max(lastFrame, info.endFrame);
            data.animations.push_back(std::move(info));
        }
    }

    void readTracks(const json& timeline, const json& root, TimelineData& data, int& lastFrame) {
        const json& list = _r.array(timeline, "tracks", "timeline");
        for (size_t i = 0; i < list.size() && _r.ok(); ++i) {
            const std::string where = "timeline: track " + std::to_string(i);
            if (!list[i].is_object()) {
                _r.fail(where, "is not an object");
                return;
            }
            Track track;
            track.nodePath = _r.string(list[i], "node", "", where);
            std::string property = _r.string(list[i], "property", "", where);
            // The property is settled before the keys are read, because it decides how readValue
            // understands each "value".
            auto named = std::find_if(std::begin(PROPERTY_NAMES), std::end(PROPERTY_NAMES),
                                      [&](const PropertyName& p) { return property == p.name; });
            if (!_r.ok())
                return;
            if (named == std::end(PROPERTY_NAMES)) {
                _r.fail(where + ": \"property\"",
                        "\"" + property + "\" is not a property a timeline animates");
                return;
            }
            track.property = named->property;
            readKeys(list[i], track, where);
            if (!_r.ok())
                return;
            // back() relies on readKeys having failed on an empty key list, and on ascending
            // frames, which make the last key the highest. It must also come before the track is
            // moved away.
            lastFrame = std::max(lastFrame, track.keys.back().frame);
            // A path that leads to no entry of this file is not an error; filePosition then stays
            // empty.
            if (track.property == TrackProperty::Position)
                if (const json* entry = entryAt(root, track.nodePath))
                    track.filePosition = _r.vec2(*entry, "position", Vec2(), "node " + track.nodePath);
            data.tracks.push_back(std::move(track));
        }
    }

    // Adds the keys in file order and insists that their frames rise strictly, so frames 0, 10, 10
    // fail at key 2. The keys are not sorted here.
    void readKeys(const json& trackJson, Track& track, const std::string& trackWhere) {
        const json& keys = _r.array(trackJson, "keys", trackWhere);
        if (_r.ok() && keys.empty())
            _r.fail(trackWhere, "has no keys");
        for (size_t k = 0; k < keys.size() && _r.ok(); ++k) {
            const std::string where = trackWhere + ": key " + std::to_string(k);
            if (!keys[k].is_object()) {
                _r.fail(where, "is not an object");
                return;
            }
            Keyframe key;
            // A missing frame reads as -1 and is refused together with negative ones. The ease may
            // be left out and is then linear.
            key.frame = _r.integer(keys[k], "frame", -1, where);
            std::string ease = _r.string(keys[k], "ease", "linear", where);
            if (_r.ok() && key.frame < 0)
                _r.fail(where + ": \"frame\"", "is missing or negative");
            else if (_r.ok() && !track.keys.empty() && key.frame <= track.keys.back().frame)
                _r.fail(where + ": \"frame\"", "does not come after the key before it");
            else if (_r.ok() && !parseEase(ease, key.ease))
                _r.fail(where + ": \"ease\"", "\"" + ease + "\" is not a known ease");
            // The iterator is dereferenced further down, so a missing value has to end the method
            // before that.
            auto value = keys[k].find("value");
            if (_r.ok() && value == keys[k].end())
                _r.fail(where, "has no \"value\"");
            if (!_r.ok())
                return;
            readValue(*value, track.property, key, where + ": \"value\"");
            // The key is added even if readValue has just failed; the loop then ends and read()
            // returns null.
            track.keys.push_back(std::move(key));
        }
    }

    // Stores the value in the one Keyframe field that belongs to the property. The other value
    // fields keep their defaults, so a reader of the key must pick the field by the track's
    // property.
    void readValue(const json& v, TrackProperty property, Keyframe& key, const std::string& where) {
        switch (property) {
        case TrackProperty::Position:
        case TrackProperty::Anchor:
            _r.vec2Value(v, key.vec, where);
            break;
        case TrackProperty::Scale:
            _r.scaleValue(v, key.vec, where);
            break;
        case TrackProperty::Rotation:
            _r.numberValue(v, key.number, where);
            break;
        case TrackProperty::Opacity:
            if (_r.numberValue(v, key.number, where) && (key.number < 0 || key.number > 255))
                _r.fail(where, "is not within 0 to 255");
            break;
        case TrackProperty::Color:
            _r.colorValue(v, key.color, where);
            break;
        case TrackProperty::Visible:
            if (!v.is_boolean())
                _r.fail(where, "is not true or false");
            else
                key.flag = v.get<bool>();
            break;
        case TrackProperty::ZOrder:
            // Tests the JSON type and not the value, so 3 is accepted and 3.0 is refused.
            if (!v.is_number_integer())
                _r.fail(where, "is not a whole number");
            else
                key.integer = v.get<int>();
            break;
        case TrackProperty::Texture:
            if (!v.is_string())
                _r.fail(where, "is not a picture name");
            else if (_assets.picture(v.get<std::string>(), "a timeline picture"))
                key.text = v.get<std::string>();
            break;
        case TrackProperty::Event:
            if (!v.is_string() || v.get<std::string>().empty())
                _r.fail(where, "is not an event name");
            else
                key.text = v.get<std::string>();
            break;
        }
    }

    const std::string& _path;
    LayoutAssets& _assets;
    layout_fields::Reader _r;
};

} // namespace

float KeyEase::apply(float t) const {
    switch (kind) {
    case Kind::Linear:
        return t;
    case Kind::Constant:
        // Progress stays at 0 even for t = 1, so the value rests on this key until the next one
        // takes over.
        return 0;
    case Kind::Curve:
        return easeValue(curve, param, t);
    }
    // Reached only if kind holds none of the three enumerators.
    return t;
}

// A property added to TrackProperty counts as blended until it is listed here.
bool Track::isDiscrete() const {
    return property == TrackProperty::Visible || property == TrackProperty::Texture ||
           property == TrackProperty::ZOrder || property == TrackProperty::Event;
}

// Searches in file order. The pointer goes into the animations vector, so it is valid no longer
// than the TimelineData itself.
const AnimationInfo* TimelineData::findAnimation(const std::string& name) const {
    for (const AnimationInfo& a : animations)
        if (a.name == name)
            return &a;
    return nullptr;
}

std::shared_ptr<const TimelineData> readTimelineData(const json& timeline, const json& root,
                                                     const std::string& path, LayoutAssets& assets,
                                                     std::string& reason) {
    // Checked here because the reader looks up members of the timeline straight away. The reason
    // is written on failure alone; on success the caller's string keeps its old content.
    if (!timeline.is_object()) {
        reason = "\"timeline\" is not an object";
        return nullptr;
    }
    return TimelineReader(path, assets).read(timeline, root, reason);
}

} // namespace engine
