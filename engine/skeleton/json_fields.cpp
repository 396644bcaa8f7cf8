/*
 * Turns parsed JSON into typed values for the loaders, and reads colours, blend names and paths
 * out of strings. The Reader methods look members up through memberOfKind, color by way of string,
 * so a wrong kind ends as a note in the shared error and a fallback value instead of an exception.
 * A loader gets its document from parseDocument, makes its reads with one Reader and checks ok()
 * before it trusts the result.
 */
#include "engine/skeleton/json_fields.h"

#include "engine/io/file_utils.h"

#include <cctype>
#include <cstdlib>

namespace engine::json_fields {

using nlohmann::json;

namespace {

/// The member `key` when it is of the wanted kind; null when it is absent or null, and also (after recording
/// the problem) when it is of another kind.
const json* memberOfKind(Reader& reader, const json& obj, const char* key, const std::string& where,
                         bool isKind(const json&), const char* kindName) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    if (!isKind(*it)) {
        reader.fail(where + ": \"" + key + "\" is not " + kindName);
        return nullptr;
    }
    // The result points into obj itself, so it must not outlive the document or a change to it.
    return &*it;
}

bool isNumber(const json& j) {
    return j.is_number();
}

} // namespace

float Reader::number(const json& obj, const char* key, float fallback, const std::string& where) {
    const json* v = memberOfKind(*this, obj, key, where, isNumber, "a number");
    return v ? v->get<float>() : fallback;
}

int Reader::integer(const json& obj, const char* key, int fallback, const std::string& where) {
    const json* v = memberOfKind(*this, obj, key, where, isNumber, "a number");
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    return v ? int(v->get<double>()) : fallback;
}

bool Reader::boolean(const json& obj, const char* key, bool fallback, const std::string& where) {
    const json* v = memberOfKind(
        *this, obj, key, where, [](const json& j) { return j.is_boolean(); }, "true or false");
    return v ? v->get<bool>() : fallback;
}

std::string Reader::string(const json& obj, const char* key, const std::string& fallback,
                           const std::string& where) {
    const json* v = memberOfKind(
        *this, obj, key, where, [](const json& j) { return j.is_string(); }, "a string");
    return v ? v->get<std::string>() : fallback;
}

Color4F Reader::color(const json& obj, const char* key, Color4F fallback, const std::string& where) {
    std::string text = string(obj, key, "", where);
    // An empty string takes the fallback with no problem recorded. A member of the wrong kind also
    // arrives here as empty, but string has already noted it.
    if (text.empty())
        return fallback;
    Color4F c;
    if (!parseColor(text, c)) {
        fail(where + ": \"" + key + "\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return fallback;
    }
    return c;
}

const json& Reader::array(const json& obj, const char* key, const std::string& where) {
    // A static list gives the returned reference something lasting to point at, so callers can
    // loop over the result without a check.
    static const json empty = json::array();
    const json* v = memberOfKind(
        *this, obj, key, where, [](const json& j) { return j.is_array(); }, "a list");
    return v ? *v : empty;
}

const json& Reader::object(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::object();
    const json* v = memberOfKind(
        *this, obj, key, where, [](const json& j) { return j.is_object(); }, "an object");
    return v ? *v : empty;
}

bool parseColor(const std::string& text, Color4F& out) {
    std::string hex = (!text.empty() && text[0] == '#') ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return false;
    // Two hex digits become a share of 255: in "ff8000", byte(2) reads "80", which is 128, and
    // gives about 0.502. The digit check has to come first, because strtoul stops at a bad
    // character without reporting it.
    auto byte = [&](size_t i) { return float(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)) / 255.f; };
    out = Color4F(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.f);
    return true;
}

bool parseDocument(const std::string& text, json& out, std::string& reason) {
    try {
        // Bad text throws before the assignment and leaves out as it was; valid JSON with another
        // top level, such as a list, has replaced out by the time false is returned.
        out = json::parse(text);
    } catch (const json::exception& e) { // also a number too large for a double (out_of_range)
        reason = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!out.is_object()) {
        reason = "the top level is not an object";
        return false;
    }
    return true;
}

std::string folderOf(const std::string& path) {
    // "rigs/hero.json" has its last slash at index 4 and gives "rigs/". The slash is kept because
    // joinPath adds none.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (name.empty() || name[0] == '/')
        return name;
    return folder + name;
}

std::string resolvePicture(const std::string& folder, const std::string& name) {
    std::string beside = joinPath(folder, name);
    // When nothing lies beside the file, the name goes back unchecked, so a missing picture shows
    // up only when the caller loads it.
    return FileUtils::getInstance().isFileExist(beside) ? beside : name;
}

bool parseBlendName(const std::string& name, BlendFunc& out) {
    // Names must match exactly, case included; an unknown one leaves out unchanged.
    constexpr uint32_t ONE = 1, SRC_COLOR_INV = 0x0301, SRC_ALPHA_INV = 0x0303, DST_COLOR = 0x0306;
    if (name == "normal")
        out = BlendFunc{ONE, SRC_ALPHA_INV};
    else if (name == "additive")
        out = BlendFunc{ONE, ONE};
    else if (name == "multiply")
        out = BlendFunc{DST_COLOR, SRC_ALPHA_INV};
    else if (name == "screen")
        out = BlendFunc{ONE, SRC_COLOR_INV};
    else
        return false;
    return true;
}

} // namespace engine::json_fields
