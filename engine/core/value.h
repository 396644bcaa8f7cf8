#pragma once
/// A loosely typed value as read from a property list: nothing, a bool, an integer, a real, a text, raw
/// bytes, a date, a list or a keyed map. Lists and maps hold their elements by value, so copying a Value
/// copies the whole tree. The as...() conversions are lenient (a real read as an integer truncates, a
/// numeric text reads as its number) and give the type's zero when nothing fits.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
/// Ordered by key, so that iteration (and anything built from it) does not depend on hashing.
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { None, Bool, Integer, Real, String, Data, Date, Vector, Map };

    Value() = default;
    explicit Value(bool b);
    explicit Value(int i);
    explicit Value(int64_t i);
    explicit Value(double d);
    explicit Value(float f);
    explicit Value(const char* s);
    explicit Value(std::string s);
    explicit Value(std::vector<uint8_t> bytes);
    explicit Value(ValueVector v);
    explicit Value(ValueMap m);
    /// A date: seconds since the Unix epoch, UTC.
    static Value date(int64_t secondsSinceEpoch);

    Value(const Value& o);
    Value(Value&& o) noexcept = default;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept = default;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::None; }
    bool isNumber() const { return _type == Type::Integer || _type == Type::Real; }

    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    /// Texts as they are, numbers and bools in their plain text form; "" for the rest.
    std::string asString() const;
    /// The date in seconds since the epoch; 0 for any other type.
    int64_t asDate() const;

    /// The const views give an empty object for any other type; the mutable ones first turn a value of
    /// another type into an empty list or map.
    const std::vector<uint8_t>& asData() const;
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    ValueVector& asVector();
    ValueMap& asMap();

    bool operator==(const Value& o) const;

private:
    Type _type = Type::None;
    bool _bool = false;
    int64_t _integer = 0; // also the date
    double _real = 0;
    std::string _string;
    std::vector<uint8_t> _data;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
};

/// The value under a key, or a null Value when the map has no such key.
const Value& valueForKey(const ValueMap& map, const std::string& key);

} // namespace engine
