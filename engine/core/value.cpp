/*
 * Stores one tagged value and converts it on request. The type tag selects the field that counts,
 * while the other fields normally keep their defaults. Number conversions funnel through asInt64
 * and asDouble, with asInt and asFloat narrowing their results, so the rules for reading texts sit
 * in parseNumber. Lists and maps are owned through pointers, which is why copying is written out
 * by hand.
 */
#include "engine/core/value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// Never freed, so a reference handed out by valueForKey stays valid even while other statics are
// destroyed at exit.
const Value& nullValue() {
    static const Value* v = new Value();
    return *v;
}

// A text read as a number: the whole text (surrounding blanks aside) must be one.
bool parseNumber(const std::string& s, double& out) {
    const char* begin = s.c_str();
    char* end = nullptr;
    // strtod sets errno only on failure, so a stale ERANGE would reject a good number.
    errno = 0;
    double d = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    // The text must end here: "12 " passes, "12px" does not.
    if (*end != '\0')
        return false;
    out = d;
    return true;
}

int64_t clampToInt64(double d) {
    if (!std::isfinite(d))
        return 0;
    if (d >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

} // namespace

Value::Value(bool b) : _type(Type::Bool), _bool(b) {}
Value::Value(int i) : _type(Type::Integer), _integer(i) {}
Value::Value(int64_t i) : _type(Type::Integer), _integer(i) {}
Value::Value(double d) : _type(Type::Real), _real(d) {}
Value::Value(float f) : _type(Type::Real), _real(f) {}
Value::Value(const char* s) : _type(Type::String), _string(s ? s : "") {}
Value::Value(std::string s) : _type(Type::String), _string(std::move(s)) {}
Value::Value(std::vector<uint8_t> bytes) : _type(Type::Data), _data(std::move(bytes)) {}
Value::Value(ValueVector v) : _type(Type::Vector), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap m) : _type(Type::Map), _map(std::make_unique<ValueMap>(std::move(m))) {}

// Goes through a null Value because the int64_t constructor would tag the number as Integer.
Value Value::date(int64_t secondsSinceEpoch) {
    Value v;
    v._type = Type::Date;
    v._integer = secondsSinceEpoch;
    return v;
}

// Clones the pointed-to list or map, which copies its elements through this same constructor, down
// the whole tree.
Value::Value(const Value& o)
    : _type(o._type), _bool(o._bool), _integer(o._integer), _real(o._real), _string(o._string),
      _data(o._data), _vector(o._vector ? std::make_unique<ValueVector>(*o._vector) : nullptr),
      _map(o._map ? std::make_unique<ValueMap>(*o._map) : nullptr) {}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copying before replacing matters when o lies inside this value, as in v =
        // v.asVector()[0]: the old tree is still intact while the element is read. If the copy
        // throws, this value is unchanged.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value::~Value() = default;

bool Value::asBool() const {
    switch (_type) {
    case Type::Bool:
        return _bool;
    case Type::Integer:
        return _integer != 0;
    case Type::Real:
        return _real != 0;
    case Type::String:
        // Exact, case-sensitive matches: "YES" and "2" are false, even though asInt reads "2" as
        // 2.
        return _string == "true" || _string == "1" || _string == "yes";
    default:
        return false;
    }
}

int Value::asInt() const {
    int64_t i = asInt64();
    // Saturates instead of wrapping: with a 32-bit int, 3000000000 gives 2147483647.
    if (i > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(i);
}

int64_t Value::asInt64() const {
    switch (_type) {
    case Type::Bool:
        return _bool ? 1 : 0;
    case Type::Integer:
        return _integer;
    case Type::Real:
        return clampToInt64(_real);
    case Type::String: {
        double d = 0;
        // Reads through a double, so "2.9" gives 2 and "1e3" gives 1000.
        return parseNumber(_string, d) ? clampToInt64(d) : 0;
    }
    default:
        return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
    case Type::Bool:
        return _bool ? 1 : 0;
    case Type::Integer:
        return static_cast<double>(_integer);
    case Type::Real:
        return _real;
    case Type::String: {
        double d = 0;
        return parseNumber(_string, d) ? d : 0;
    }
    default:
        return 0;
    }
}

std::string Value::asString() const {
    switch (_type) {
    case Type::Bool:
        return _bool ? "true" : "false";
    case Type::Integer:
        return std::to_string(_integer);
    case Type::Real: {
        char buf[32];
        // 17 significant digits bring a double back exactly when parsed again, at the price of 0.1
        // printing as 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", _real);
        return buf;
    }
    case Type::String:
        return _string;
    default:
        return "";
    }
}

int64_t Value::asDate() const {
    // The type check matters because Integer uses the same field; in the other direction, asInt64
    // gives 0 for a Date.
    return _type == Type::Date ? _integer : 0;
}

const std::vector<uint8_t>& Value::asData() const {
    static const std::vector<uint8_t>* empty = new std::vector<uint8_t>();
    return _type == Type::Data ? _data : *empty;
}

const ValueVector& Value::asVector() const {
    static const ValueVector* empty = new ValueVector();
    return _vector ? *_vector : *empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap* empty = new ValueMap();
    return _map ? *_map : *empty;
}

ValueVector& Value::asVector() {
    // Replaces whatever was held: a String asked for its mutable list loses its text. The
    // reference returned is invalid once this value is assigned anew.
    if (_type != Type::Vector)
        *this = Value(ValueVector{});
    return *_vector;
}

ValueMap& Value::asMap() {
    if (_type != Type::Map)
        *this = Value(ValueMap{});
    return *_map;
}

bool Value::operator==(const Value& o) const {
    // No conversion between types: Integer 1 and Real 1.0 are unequal.
    if (_type != o._type)
        return false;
    switch (_type) {
    case Type::None:
        return true;
    case Type::Bool:
        return _bool == o._bool;
    case Type::Integer:
    case Type::Date:
        return _integer == o._integer;
    case Type::Real:
        return _real == o._real;
    case Type::String:
        return _string == o._string;
    case Type::Data:
        return _data == o._data;
    case Type::Vector:
        // Compares the elements, not the pointers, so separate copies are equal.
        return *_vector == *o._vector;
    case Type::Map:
        return *_map == *o._map;
    }
    return false;
}

// The result refers into the map and lasts only as long as that entry. A key stored with a null
// Value looks the same as an absent one.
const Value& valueForKey(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it != map.end() ? it->second : nullValue();
}

} // namespace engine
