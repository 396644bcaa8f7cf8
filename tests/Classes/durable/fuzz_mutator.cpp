/*
 * Makes a damaged copy of a byte string, drawing each random choice from the Mutator's one
 * generator, so the order of the draws is part of what a seed means: a draw added or moved changes
 * the cases that existing seeds give. mutate may first offer the bytes to damageJson and then
 * damageMarkup, which change parsed values or leaf elements and so keep the syntax. When both
 * refuse, they have neither changed the bytes nor drawn a number, and the byte-level edits run
 * instead. Those work in place, one on the result of the other.
 */
#include "fuzz_mutator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <regex>
#include <utility>
#include <vector>

namespace durable {
namespace {

/// Bytes that mean something to one of the formats: structure, quoting, line ends, and invalid text.
const char kStructuralBytes[] = "{}[]\",:<>/\\\r\n=&;'";
// Put in as text, so the length may change. Several sit just past a limit: 9223372036854775808 is
// one more than a signed 64-bit integer holds, and 1e309 overflows a double.
const char* const kExtremeNumbers[] = {
    "-1",        "0",      "-0",   "2147483647", "-2147483648", "4294967296", "9223372036854775808",
    "1e309",     "-1e309", "nan",  "inf",        "1e-320",      "99999999",   "-99999999",
    "0.0000001", "65535",  "65536"};
constexpr int kMaxDamages = 4;
// Also the size at which damageJson stops growing an array; duplicateRange allows itself four
// times as much.
constexpr size_t kMaxRun = 64; // bytes inserted, deleted or copied at once
constexpr size_t kHeadBytes = 48;

// Each step can be undone (the multipliers are odd and the arithmetic wraps at 64 bits), so
// different inputs always give different outputs.
uint64_t mix(uint64_t x) { // splitmix64's finaliser
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

bool isTokenByte(char c) {
    // std::isalnum is undefined for negative values, hence the cast. Bytes from 0x80 up count as
    // token bytes, so a multi-byte UTF-8 character is not split.
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '.' || c == '-' || c == '+' || c == '_' || u >= 0x80;
}

/// Runs of letters, digits and signs, and single other bytes.
std::vector<std::pair<size_t, size_t>> tokens(const std::string& b) {
    // Pairs of offset and length that cover the string without gaps: "a=-12;" gives (0,1), (1,1),
    // (2,3) and (5,1).
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0; i < b.size();) {
        size_t j = i + 1;
        if (isTokenByte(b[i]))
            while (j < b.size() && isTokenByte(b[j]))
                ++j;
        out.emplace_back(i, j - i);
        i = j;
    }
    return out;
}

} // namespace

uint64_t caseSeed(uint64_t runSeed, const std::string& reader, int index) {
    uint64_t h = 1469598103934665603ULL; // FNV-1a of the reader's name
    for (char c : reader)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    // The index is mixed before the xor, so neighbouring cases differ in many bits. For one run
    // seed and reader, no two indexes share a seed.
    return mix(mix(runSeed) ^ h ^ mix(static_cast<uint64_t>(index)));
}

std::string Mutator::mutate(std::string bytes) {
    // Half of the JSON and property-list cases keep their syntax, so that the checks after parsing are
    // reached.
    if (std::uniform_int_distribution<int>(0, 1)(_random) == 0 && (damageJson(bytes) || damageMarkup(bytes)))
        return bytes;
    const int damages = std::uniform_int_distribution<int>(1, kMaxDamages)(_random);
    // An edit may be handed an empty string, since a cut before it can leave nothing, so each
    // helper has to cope with that.
    for (int d = 0; d < damages; ++d) {
        switch (std::uniform_int_distribution<int>(0, 9)(_random)) {
        case 0:
        case 1:
            flipBits(bytes);
            break;
        case 2:
            cut(bytes);
            break;
        case 3:
        case 4:
            insertBytes(bytes);
            break;
        case 5:
            deleteBytes(bytes);
            break;
        case 6:
        case 7:
            swapTokens(bytes);
            break;
        case 8:
            duplicateRange(bytes);
            break;
        default:
            replaceNumber(bytes);
            break;
        }
    }
    return bytes;
}

void Mutator::flipBits(std::string& b) {
    // position includes its upper bound, so picking an index takes size - 1, which would wrap to a
    // huge number for an empty string. The same guard stands in the other edits that need an
    // existing byte.
    if (b.empty())
        return;
    const int flips = std::uniform_int_distribution<int>(1, 8)(_random);
    // A third of the flips hit the head of the file, where binary formats keep their sizes and flags.
    const bool inHead = std::uniform_int_distribution<int>(0, 2)(_random) == 0;
    const size_t range = inHead ? std::min(b.size(), kHeadBytes) : b.size();
    for (int i = 0; i < flips; ++i)
        b[position(range - 1)] ^= static_cast<char>(1u << std::uniform_int_distribution<int>(0, 7)(_random));
}

void Mutator::cut(std::string& b) {
    // The new length runs from 0 to the present size, both included, so the result can be empty or
    // whole but never longer.
    b.resize(position(b.size()));
}

void Mutator::insertBytes(std::string& b) {
    // The size itself is a valid place here: it appends, and it makes an empty string usable.
    const size_t at = position(b.size());
    const size_t count = std::uniform_int_distribution<size_t>(1, kMaxRun)(_random);
    std::string run;
    const bool structural = std::uniform_int_distribution<int>(0, 1)(_random) == 0;
    // The choice above holds for the whole run. sizeof counts the terminating zero, and position
    // includes its bound, hence the 2 taken off.
    for (size_t i = 0; i < count; ++i)
        run += structural ? kStructuralBytes[position(sizeof kStructuralBytes - 2)]
                          : static_cast<char>(std::uniform_int_distribution<int>(0, 255)(_random));
    b.insert(at, run);
}

void Mutator::deleteBytes(std::string& b) {
    if (b.empty())
        return;
    const size_t at = position(b.size() - 1);
    // erase stops at the end of the string, so a run drawn near the end just takes what is left.
    b.erase(at, std::uniform_int_distribution<size_t>(1, kMaxRun)(_random));
}

void Mutator::swapTokens(std::string& b) {
    auto t = tokens(b);
    if (t.size() < 2)
        return;
    size_t i = position(t.size() - 1), j = position(t.size() - 1);
    if (i == j)
        return;
    if (i > j)
        std::swap(i, j);
    // Both texts are copied before either replacement overwrites them. Swapping the outer tokens
    // of "a=12" gives "a=a" and then "12=a".
    const std::string first = b.substr(t[i].first, t[i].second), second = b.substr(t[j].first, t[j].second);
    // The later one first, so that the earlier position stays valid.
    b.replace(t[j].first, t[j].second, first);
    b.replace(t[i].first, t[i].second, second);
}

void Mutator::duplicateRange(std::string& b) {
    if (b.empty())
        return;
    const size_t from = position(b.size() - 1);
    // substr shortens a run that passes the end. The copy may land anywhere, also inside the range
    // it came from.
    const std::string copy = b.substr(from, std::uniform_int_distribution<size_t>(1, kMaxRun * 4)(_random));
    b.insert(position(b.size()), copy);
}

void Mutator::replaceNumber(std::string& b) {
    std::vector<std::pair<size_t, size_t>> numbers;
    // Only the first byte decides, so "12px" is replaced whole, while "x12" and a lone "-" are
    // left alone.
    for (const auto& t : tokens(b))
        if (std::isdigit(static_cast<unsigned char>(b[t.first])) || (b[t.first] == '-' && t.second > 1))
            numbers.push_back(t);
    if (numbers.empty())
        return;
    const auto& t = numbers[position(numbers.size() - 1)];
    b.replace(t.first, t.second, kExtremeNumbers[position(std::size(kExtremeNumbers) - 1)]);
}

namespace {

using Json = nlohmann::json;

/// A value in the document with where it sits: parent null for the root.
struct JsonPlace {
    // Both pointers lead into the live document and can dangle once a container is changed, so a
    // list of places serves one damage only.
    Json* value;
    Json* parent;
    std::string key; // in an object parent
    size_t index;    // in an array parent
};

void collectPlaces(Json& value, Json* parent, const std::string& key, size_t index,
                   std::vector<JsonPlace>& out) {
    // The value goes in before its children, so the root comes first and the list is never empty.
    out.push_back({&value, parent, key, index});
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            collectPlaces(it.value(), &value, it.key(), 0, out);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            collectPlaces(value[i], &value, "", i, out);
    }
}

/// Values of every kind and of the sizes that break arithmetic.
Json strangeValue(std::mt19937_64& random) {
    static const Json kValues[] = {-1,
                                   0,
                                   1,
                                   -2147483648LL,
                                   2147483647,
                                   4294967296LL,
                                   1e308,
                                   -1e308,
                                   1e-300,
                                   0.5,
                                   -0.5,
                                   "",
                                   "x",
                                   "-1",
                                   nullptr,
                                   true,
                                   false,
                                   Json::array(),
                                   Json::object(),
                                   Json::array({0, 0}),
                                   65536,
                                   100000000};
    return kValues[std::uniform_int_distribution<size_t>(0, std::size(kValues) - 1)(random)];
}

} // namespace

bool Mutator::damageJson(std::string& b) {
    // With exceptions off, bad input gives a discarded value. A bare scalar such as 12 parses but
    // is refused as well, which leaves it to the other edits.
    Json doc = Json::parse(b, nullptr, false);
    if (doc.is_discarded() || !doc.is_structured())
        return false;
    const int damages = std::uniform_int_distribution<int>(1, 3)(_random);
    for (int d = 0; d < damages; ++d) {
        std::vector<JsonPlace> places;
        collectPlaces(doc, nullptr, "", 0, places);
        // The root can be picked too: {"a":[1,2]} has four places, the root, the array and its two
        // elements.
        const JsonPlace& p = places[position(places.size() - 1)];
        switch (std::uniform_int_distribution<int>(0, 4)(_random)) {
        case 0:
        case 1:
            *p.value = strangeValue(_random);
            break;
        case 2: // a member or element missing
            // The root has no parent, so picking it removes nothing.
            if (p.parent && p.parent->is_object())
                p.parent->erase(p.key);
            else if (p.parent)
                p.parent->erase(p.index);
            break;
        case 3: // more of the same: an array's elements repeated, or an object's member under a new name
            if (p.value->is_array() && !p.value->empty()) {
                // Reading from a copy keeps the loop from repeating what it has just added: [1,2]
                // becomes [1,2,1,2]. An array of 40 stops at 64, and one already that long stays
                // as it is.
                const Json copy = *p.value;
                for (size_t i = 0; i < copy.size() && p.value->size() < kMaxRun; ++i)
                    p.value->push_back(copy[i]);
            } else if (p.parent && p.parent->is_object()) {
                (*p.parent)[p.key + "_"] = *p.value;
            }
            break;
        default: { // a value where another belongs
            const JsonPlace& other = places[position(places.size() - 1)];
            // Only scalars are copied, so this case cannot multiply whole subtrees.
            if (other.value != p.value && !other.value->is_structured())
                *p.value = *other.value;
            break;
        }
        }
    }
    // The text is written anew, so the spacing of the original is lost even where no value
    // changed.
    b = doc.dump(1);
    return true;
}

bool Mutator::damageMarkup(std::string& b) {
    // The back reference makes the closing tag match the opening one, and content without "<"
    // limits matches to elements with no children, so containers are never touched.
    static const std::regex kLeaf("<(real|integer|string|key|date|data)>([^<]*)</\\1>");
    static const char* const kKinds[] = {"real", "integer", "string", "data", "date"};
    // None of these holds "<" or "&", so the element around them stays well formed.
    static const char* const kContents[] = {"",
                                            "-1",
                                            "0",
                                            "1e309",
                                            "nan",
                                            "-2147483649",
                                            "99999999",
                                            "x",
                                            "{{0,0},{-16,1e9}}",
                                            "{{-5,-5},{0,0}}",
                                            "{1,2,3}",
                                            "{",
                                            "AAAA====",
                                            "2027-13-45T99:00:00Z",
                                            "true"};
    struct Leaf {
        // The span covers the whole element with its tags, as found in the bytes before any
        // replacement.
        size_t at, length;
        std::string kind, content;
    };
    std::vector<Leaf> leaves;
    for (auto it = std::sregex_iterator(b.begin(), b.end(), kLeaf); it != std::sregex_iterator(); ++it)
        leaves.push_back({size_t(it->position()), size_t(it->length()), (*it)[1].str(), (*it)[2].str()});
    if (leaves.empty())
        return false;
    const int damages = std::uniform_int_distribution<int>(1, 3)(_random);
    std::vector<size_t> picked;
    for (int d = 0; d < damages; ++d)
        picked.push_back(position(leaves.size() - 1));
    // unique drops only neighbours, so the sort comes first: 7, 2, 7 becomes 2, 7. Replacing a
    // leaf twice would use a length that no longer fits.
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    // From the back, so that earlier positions stay valid.
    for (auto p = picked.rbegin(); p != picked.rend(); ++p) {
        // A copy, so that the list keeps the original contents for later rounds to borrow.
        Leaf leaf = leaves[*p];
        switch (std::uniform_int_distribution<int>(0, 2)(_random)) {
        case 0:
            leaf.content = kContents[position(std::size(kContents) - 1)];
            break;
        case 1:
            // A key stays a key, and no other leaf becomes one, so keys and values still
            // alternate.
            if (leaf.kind != "key")
                leaf.kind = kKinds[position(std::size(kKinds) - 1)];
            break;
        default: // another leaf's content, which for a key repeats that key
            leaf.content = leaves[position(leaves.size() - 1)].content;
            break;
        }
        // Both tags are built from the same kind, so they agree after a change:
        // <integer>5</integer> can become <string>5</string>.
        b.replace(leaf.at, leaf.length, "<" + leaf.kind + ">" + leaf.content + "</" + leaf.kind + ">");
    }
    return true;
}

} // namespace durable
