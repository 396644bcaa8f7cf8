#pragma once
/// Typed, non-throwing field reads for the armature and skeleton loaders. A field of the wrong type counts as
/// a malformed file: the reader records the first such problem in `error` and returns the fallback, so a
/// loader can finish its walk and report one reason.
#include "engine/core/types.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine::json_fields {

struct Reader {
    std::string error; // first problem found, empty when none

    void fail(const std::string& reason) {
        if (error.empty())
            error = reason;
    }
    bool ok() const { return error.empty(); }

    /// A number field; `fallback` when absent.
    float number(const nlohmann::json& obj, const char* key, float fallback, const std::string& where);
    int integer(const nlohmann::json& obj, const char* key, int fallback, const std::string& where);
    bool boolean(const nlohmann::json& obj, const char* key, bool fallback, const std::string& where);
    /// A string field; `fallback` when absent or null.
    std::string string(const nlohmann::json& obj, const char* key, const std::string& fallback,
                       const std::string& where);
    /// A colour field "#rrggbb" or "#rrggbbaa"; `fallback` when absent.
    Color4F color(const nlohmann::json& obj, const char* key, Color4F fallback, const std::string& where);
    /// A member that must be an array (or absent, giving an empty array).
    const nlohmann::json& array(const nlohmann::json& obj, const char* key, const std::string& where);
    /// A member that must be an object (or absent, giving an empty object).
    const nlohmann::json& object(const nlohmann::json& obj, const char* key, const std::string& where);
};

/// Parses "#rrggbb" / "#rrggbbaa" (the '#' is optional); false when malformed.
bool parseColor(const std::string& text, Color4F& out);

/// Parses a document without exceptions; false with a reason ("line 3: ...") when it is not JSON.
bool parseDocument(const std::string& text, nlohmann::json& out, std::string& reason);

/// The folder part of a path ("a/b/c.json" -> "a/"), empty for a bare name.
std::string folderOf(const std::string& path);
/// Joins a folder from folderOf and a relative name; absolute names stay as they are.
std::string joinPath(const std::string& folder, const std::string& name);

/// A picture named in a file: beside the file when it is there, else the name through the search paths.
std::string resolvePicture(const std::string& folder, const std::string& name);

/// Blend names of both formats: "normal", "additive", "multiply", "screen". False when unknown.
bool parseBlendName(const std::string& name, BlendFunc& out);

/// The index of the first item whose `name` is `name`, or -1. Rigs name their bones, slots, skins,
/// animations and events, and look them up by name while loading and playing.
template <class T> int indexOfNamed(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name)
            return int(i);
    return -1;
}

/// The first item whose `name` is `name`, or null.
template <class T> const T* findNamed(const std::vector<T>& items, const std::string& name) {
    const int i = indexOfNamed(items, name);
    return i < 0 ? nullptr : &items[size_t(i)];
}

} // namespace engine::json_fields
