#pragma once
/// Typed reads of layout file fields that never throw. A field of the wrong type makes the file malformed:
/// the reader keeps the first such problem (with where it was found) and hands back the fallback, so the
/// loader can finish its walk and report one reason. Shared by the node builder and the timeline reader.
#include "engine/core/types.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine::layout_fields {

using nlohmann::json;

struct Reader {
    std::string error; // the first problem, empty while there is none

    void fail(const std::string& where, const std::string& reason);
    bool ok() const { return error.empty(); }

    /// Absent and null fields give the fallback in every read below.
    float number(const json& obj, const char* key, float fallback, const std::string& where);
    int integer(const json& obj, const char* key, int fallback, const std::string& where);
    bool boolean(const json& obj, const char* key, bool fallback, const std::string& where);
    std::string string(const json& obj, const char* key, const std::string& fallback,
                       const std::string& where);
    /// [x, y]
    Vec2 vec2(const json& obj, const char* key, Vec2 fallback, const std::string& where);
    /// [width, height]
    Size size(const json& obj, const char* key, Size fallback, const std::string& where);
    /// A number s for (s, s), or [sx, sy].
    Vec2 scale(const json& obj, const char* key, Vec2 fallback, const std::string& where);
    /// [x, y, width, height]
    Rect rect(const json& obj, const char* key, Rect fallback, const std::string& where);
    /// "#rrggbb"
    Color3B color(const json& obj, const char* key, Color3B fallback, const std::string& where);
    /// "#rrggbbaa" or "#rrggbb" (opaque)
    Color4B color4(const json& obj, const char* key, Color4B fallback, const std::string& where);
    /// [x, y] where either element may be null (that axis is not given).
    void optionalPair(const json& obj, const char* key, std::optional<float>& x, std::optional<float>& y,
                      const std::string& where);
    /// A member that must be an object or a list when present; an empty one when absent.
    const json& object(const json& obj, const char* key, const std::string& where);
    const json& array(const json& obj, const char* key, const std::string& where);

    /// Value forms for keyframes, which hold the value itself rather than a member.
    bool numberValue(const json& v, float& out, const std::string& where);
    bool vec2Value(const json& v, Vec2& out, const std::string& where);
    bool scaleValue(const json& v, Vec2& out, const std::string& where);
    bool colorValue(const json& v, Color3B& out, const std::string& where);
};

/// Parses "#rrggbb" or "#rrggbbaa"; false when malformed.
bool parseColor(const std::string& text, Color4B& out);

/// Blend names: "normal" (premultiplied alpha), "additive", "multiply", "screen", "opaque".
bool parseBlend(const std::string& name, BlendFunc& out);

} // namespace engine::layout_fields
