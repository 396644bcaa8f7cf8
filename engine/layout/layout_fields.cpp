/*
 * Turns the JSON members of a layout into typed values and checks their shape on the way. An
 * absent member silently gives the caller's fallback; a wrong one gives it too, but also goes
 * through fail into the reader's shared error text. Reading can therefore run to the end and error
 * be looked at once. The keyed readers find their value by name, while those ending in Value take
 * one already in hand, such as a list element, and answer false on failure. The colour and blend
 * parsers touch no reader state and report only through their result.
 */
#include "engine/layout/layout_fields.h"

#include <cctype>
#include <cstdlib>

namespace engine::layout_fields {

namespace {

// A null member counts as absent, so writing null in a layout selects the fallback without an
// error. The pointer leads into obj and holds only while obj is alive and unchanged.
const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

// Names the place for an error text: where "button" and key "size" give button: "size", to which
// fail adds a space and the reason.
std::string field(const std::string& where, const char* key) {
    return where + ": \"" + key + "\"";
}

// The length is tested before the elements are, because indexing a const JSON array past its end
// is undefined. Nothing is written until both are known to be numbers, so a and b keep their
// values on failure.
bool pairOfNumbers(const json& v, float& a, float& b) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return false;
    a = v[0].get<float>();
    b = v[1].get<float>();
    return true;
}

} // namespace

void Reader::fail(const std::string& where, const std::string& reason) {
    // Keeps the first failure; later ones leave the text as it is.
    if (error.empty())
        error = where + " " + reason;
}

float Reader::number(const json& obj, const char* key, float fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    if (!v->is_number()) {
        fail(field(where, key), "is not a number");
        return fallback;
    }
    return v->get<float>();
}

int Reader::integer(const json& obj, const char* key, int fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    // The test goes by how the number was written: 2 passes, but 2.0 is parsed as floating point
    // and refused.
    if (!v->is_number_integer()) {
        fail(field(where, key), "is not a whole number");
        return fallback;
    }
    return v->get<int>();
}

bool Reader::boolean(const json& obj, const char* key, bool fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    if (!v->is_boolean()) {
        fail(field(where, key), "is not true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string Reader::string(const json& obj, const char* key, const std::string& fallback,
                           const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    if (!v->is_string()) {
        fail(field(where, key), "is not a string");
        return fallback;
    }
    return v->get<std::string>();
}

Vec2 Reader::vec2(const json& obj, const char* key, Vec2 fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    Vec2 out;
    if (!pairOfNumbers(*v, out.x, out.y)) {
        fail(field(where, key), "is not a pair of numbers [x, y]");
        return fallback;
    }
    return out;
}

Size Reader::size(const json& obj, const char* key, Size fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    Size out;
    // The pair is read into a local before its signs are checked, so a refused [-1, 5] gives the
    // whole fallback, not a mixture. Zero is allowed.
    if (!pairOfNumbers(*v, out.width, out.height) || out.width < 0 || out.height < 0) {
        fail(field(where, key), "is not a size [width, height] of two numbers, neither negative");
        return fallback;
    }
    return out;
}

Vec2 Reader::scale(const json& obj, const char* key, Vec2 fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    Vec2 out;
    // scaleValue has already reported the failure under this field's name, so only the fallback is
    // left to return.
    if (!scaleValue(*v, out, field(where, key)))
        return fallback;
    return out;
}

Rect Reader::rect(const json& obj, const char* key, Rect fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    if (!v->is_array() || v->size() != 4) {
        fail(field(where, key), "is not a rectangle [x, y, width, height]");
        return fallback;
    }
    float n[4];
    // One bad element refuses the whole rectangle; the numbers read before it are dropped.
    for (size_t i = 0; i < 4; ++i) {
        if (!(*v)[i].is_number()) {
            fail(field(where, key), "is not a rectangle [x, y, width, height]");
            return fallback;
        }
        n[i] = (*v)[i].get<float>();
    }
    return Rect(n[0], n[1], n[2], n[3]);
}

Color3B Reader::color(const json& obj, const char* key, Color3B fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    Color3B out;
    if (!colorValue(*v, out, field(where, key)))
        return fallback;
    return out;
}

Color4B Reader::color4(const json& obj, const char* key, Color4B fallback, const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return fallback;
    Color4B out;
    // The type test must come first, since get throws when a value that is not a string is asked
    // for as one.
    if (!v->is_string() || !parseColor(v->get<std::string>(), out)) {
        fail(field(where, key), "is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return fallback;
    }
    return out;
}

void Reader::optionalPair(const json& obj, const char* key, std::optional<float>& x, std::optional<float>& y,
                          const std::string& where) {
    const json* v = member(obj, key);
    if (!v)
        return;
    // A null element leaves its axis as the caller had it: [null, 5] sets y alone. Both elements
    // are checked before either is stored, so [3, "a"] changes neither.
    auto okElement = [](const json& e) { return e.is_null() || e.is_number(); };
    if (!v->is_array() || v->size() != 2 || !okElement((*v)[0]) || !okElement((*v)[1])) {
        fail(field(where, key), "is not a pair [x, y] of numbers or nulls");
        return;
    }
    if ((*v)[0].is_number())
        x = (*v)[0].get<float>();
    if ((*v)[1].is_number())
        y = (*v)[1].get<float>();
}

const json& Reader::object(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::object();
    const json* v = member(obj, key);
    if (!v)
        return empty;
    if (!v->is_object()) {
        fail(field(where, key), "is not an object");
        return empty;
    }
    return *v;
}

const json& Reader::array(const json& obj, const char* key, const std::string& where) {
    // Static for the same reason as in object; a loop over the result simply runs zero times.
    static const json empty = json::array();
    const json* v = member(obj, key);
    if (!v)
        return empty;
    if (!v->is_array()) {
        fail(field(where, key), "is not a list");
        return empty;
    }
    return *v;
}

bool Reader::numberValue(const json& v, float& out, const std::string& where) {
    if (!v.is_number()) {
        fail(where, "is not a number");
        return false;
    }
    out = v.get<float>();
    return true;
}

bool Reader::vec2Value(const json& v, Vec2& out, const std::string& where) {
    if (!pairOfNumbers(v, out.x, out.y)) {
        fail(where, "is not a pair of numbers [x, y]");
        return false;
    }
    return true;
}

bool Reader::scaleValue(const json& v, Vec2& out, const std::string& where) {
    // One number scales both axes alike: 2 becomes (2, 2).
    if (v.is_number()) {
        out = Vec2(v.get<float>(), v.get<float>());
        return true;
    }
    if (!pairOfNumbers(v, out.x, out.y)) {
        fail(where, "is not a number or a pair of numbers [x, y]");
        return false;
    }
    return true;
}

bool Reader::colorValue(const json& v, Color3B& out, const std::string& where) {
    Color4B c;
    // Seven characters are the # and six digits. parseColor alone would also take the eight-digit
    // form, whose alpha a Color3B cannot hold.
    if (!v.is_string() || v.get<std::string>().size() != 7 || !parseColor(v.get<std::string>(), c)) {
        fail(where, "is not a colour \"#rrggbb\"");
        return false;
    }
    out = Color3B(c.r, c.g, c.b);
    return true;
}

bool parseColor(const std::string& text, Color4B& out) {
    if (text.empty() || text[0] != '#')
        return false;
    std::string hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    // strtoul stops quietly at the first character that is not a digit, so bad text would turn
    // into a wrong colour without this check. The cast is needed because isxdigit is undefined for
    // negative char values.
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return false;
    // Reads two digits from position i: "#ff8000" gives 255, 128, 0 and, having no fourth pair,
    // alpha 255; "#ff800080" gives alpha 128.
    auto byte = [&](size_t i) { return uint8_t(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)); };
    out = Color4B(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
    return true;
}

bool parseBlend(const std::string& name, BlendFunc& out) {
    constexpr uint32_t ONE = 1, ZERO = 0, ONE_MINUS_SRC_COLOR = 0x0301, ONE_MINUS_SRC_ALPHA = 0x0303,
                       DST_COLOR = 0x0306; // GL blend factors
    struct Named {
        const char* name;
        BlendFunc blend;
    };
    static const Named table[] = {
        {"normal", BlendFunc::premultiplied()},
        {"additive", BlendFunc::additive()},
        {"multiply", {DST_COLOR, ONE_MINUS_SRC_ALPHA}},
        {"screen", {ONE, ONE_MINUS_SRC_COLOR}},
        {"opaque", {ONE, ZERO}},
    };
    // Names must match exactly, case included; an unknown one returns false and leaves out
    // untouched.
    for (const Named& n : table) {
        if (name == n.name) {
            out = n.blend;
            return true;
        }
    }
    return false;
}

} // namespace engine::layout_fields
