/*
 * Turns XML text into a Value tree in two passes: pugixml builds the document, then a recursive
 * Reader converts the single element under the root. Reader methods return false on failure and
 * leave the reason in one shared string, so a failure climbs out of any nesting and
 * parsePropertyList logs it once. The file functions stack on top: the dictionary reader calls the
 * file reader, which fetches the bytes and calls the parser. A null Value tells the outer layer
 * that the cause is already logged.
 */
#include "engine/io/plist.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Deeper documents are refused rather than risking the stack on a hostile file.
constexpr int MAX_NESTING = 256;

// One Reader serves one document: read() picks a conversion by element name, and readDict and
// readArray call it again for their children with depth + 1. The Value `out` is assigned just
// before a method returns true, so a failure leaves it as the caller passed it.
class Reader {
public:
    std::string error;

    bool read(const pugi::xml_node& node, Value& out, int depth) {
        // The value directly under <plist> has depth 0, so depth 256 still passes and 257 is
        // refused.
        if (depth > MAX_NESTING)
            return fail("nested deeper than " + std::to_string(MAX_NESTING) + " levels");
        const char* name = node.name();
        if (!std::strcmp(name, "dict"))
            return readDict(node, out, depth);
        if (!std::strcmp(name, "array"))
            return readArray(node, out, depth);
        if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
            // Even a lone space counts as content, because the parse flags keep blank text that is
            // an element's sole child.
            if (node.first_child())
                return fail(std::string("<") + name + "> has content");
            out = Value(name[0] == 't');
            return true;
        }
        std::string text;
        // The elements left are all plain text, so it is gathered before the name is examined. An
        // unknown element with a child element is therefore reported as holding an element, not as
        // unknown.
        if (!textOf(node, text))
            return false;
        if (!std::strcmp(name, "string")) {
            out = Value(std::move(text));
            return true;
        }
        if (!std::strcmp(name, "integer"))
            return readInteger(text, out);
        if (!std::strcmp(name, "real"))
            return readReal(text, out);
        if (!std::strcmp(name, "data")) {
            std::vector<uint8_t> bytes;
            if (!decodeBase64(text, bytes))
                return fail("<data> is not base64");
            out = Value(std::move(bytes));
            return true;
        }
        if (!std::strcmp(name, "date"))
            return readDate(text, out);
        return fail(std::string("unknown element <") + name + ">");
    }

private:
    bool fail(const std::string& reason) {
        if (error.empty())
            error = reason;
        return false;
    }

    // Plain text and CDATA children joined; a child element makes the value malformed.
    bool textOf(const pugi::xml_node& node, std::string& out) {
        // One text can arrive as several nodes: `ab<![CDATA[c]]>` is two and yields "abc".
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                out += c.value();
            else if (c.type() == pugi::node_element)
                return fail(std::string("<") + node.name() + "> holds an element");
        }
        return true;
    }

    // An empty string counts as blank, so the number and date readers can use this to check that
    // nothing but whitespace follows what they parsed.
    static bool isBlank(const char* s) {
        for (; *s; ++s)
            if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r')
                return false;
        return true;
    }

    // Containers hold elements only; stray text between them is an error.
    bool strayText(const pugi::xml_node& c) {
        return (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && !isBlank(c.value());
    }

    // Walks the children in pairs: c stands on a key, v runs ahead to the next element, and c
    // resumes after v.
    bool readDict(const pugi::xml_node& node, Value& out, int depth) {
        ValueMap map;
        pugi::xml_node c = node.first_child();
        while (c) {
            if (strayText(c))
                return fail("text outside a value in <dict>");
            if (c.type() != pugi::node_element) {
                c = c.next_sibling();
                continue;
            }
            if (std::strcmp(c.name(), "key") != 0)
                return fail(std::string("<dict> has <") + c.name() + "> where a <key> belongs");
            std::string key;
            if (!textOf(c, key))
                return false;
            pugi::xml_node v = c.next_sibling();
            while (v && v.type() != pugi::node_element) {
                if (strayText(v))
                    return fail("text outside a value in <dict>");
                v = v.next_sibling();
            }
            if (!v)
                return fail("key \"" + key + "\" has no value");
            // Catches `<key>a</key><key>b</key>` while the key lacking a value can still be named;
            // read() would only report an unknown element.
            if (!std::strcmp(v.name(), "key"))
                return fail("key \"" + key + "\" has no value");
            // The result of emplace below is not looked at, so without this test a repeated key
            // would pass unnoticed.
            if (map.count(key))
                return fail("key \"" + key + "\" appears twice");
            Value value;
            if (!read(v, value, depth + 1))
                return false;
            map.emplace(std::move(key), std::move(value));
            c = v.next_sibling();
        }
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const pugi::xml_node& node, Value& out, int depth) {
        ValueVector list;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (strayText(c))
                return fail("text outside a value in <array>");
            if (c.type() != pugi::node_element)
                continue;
            Value value;
            if (!read(c, value, depth + 1))
                return false;
            list.push_back(std::move(value));
        }
        out = Value(std::move(list));
        return true;
    }

    // Blanks around the number are allowed: " 42 " gives 42. "" fails because no digit was
    // consumed, and "4.5" because ".5" is left over.
    bool readInteger(const std::string& text, Value& out) {
        const char* s = text.c_str();
        while (*s == ' ' || *s == '\n' || *s == '\t' || *s == '\r')
            ++s;
        char* end = nullptr;
        // strtoll does not reset errno on success, so an ERANGE left by an earlier call would
        // reject a good number.
        errno = 0;
        long long v = std::strtoll(s, &end, 10);
        if (end == s || !isBlank(end))
            return fail("<integer> \"" + text + "\" is not a whole number");
        if (errno == ERANGE)
            return fail("<integer> \"" + text + "\" is out of range");
        out = Value(int64_t(v));
        return true;
    }

    bool readReal(const std::string& text, Value& out) {
        const char* s = text.c_str();
        char* end = nullptr;
        errno = 0;
        double v = std::strtod(s, &end);
        if (end == s || !isBlank(end))
            return fail("<real> \"" + text + "\" is not a number");
        // ERANGE can also mean underflow, so the size is tested too: "1e400" comes back as
        // infinity and is refused, while "1e-400" is accepted as a value at or next to zero.
        if (errno == ERANGE && (v > 1 || v < -1))
            return fail("<real> \"" + text + "\" is out of range");
        out = Value(v);
        return true;
    }

    // Days from 1970-01-01 to a proleptic Gregorian date.
    static int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
        // Years are counted from March, which puts the leap day at the end. 2027-01-15 falls in
        // year 2026: era 5, year 26 of it, day 320, so 5 * 146097 + 9816 - 719468 = 20833 days.
        y -= m <= 2;
        // Taking off 399 makes the division round down for negative years: year -1 belongs to era
        // -1, not 0.
        const int64_t era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        // The month term gives the days before a month, counted from March: 0 for March, 31 for
        // April, 61 for May.
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + static_cast<int64_t>(doe) - 719468;
    }

    bool readDate(const std::string& text, Value& out) {
        int y, mo, d, h, mi, s;
        char z = 0;
        int used = 0;
        // The count is compared first, so the fields are not read unless all seven were filled. %n
        // is not part of that count; it stores where the date ended.
        if (std::sscanf(text.c_str(), " %4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z, &used) !=
                7 ||
            z != 'Z' || !isBlank(text.c_str() + used) || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 ||
            mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0)
            return fail("<date> \"" + text + "\" is not of the form YYYY-MM-DDTHH:MM:SSZ");
        int64_t days = daysFromCivil(y, unsigned(mo), unsigned(d));
        // 2027-01-15T08:00:00Z gives 20833 * 86400 + 28800 = 1800000000. Second 60, a leap second,
        // lands on the start of the next minute.
        out = Value::date(days * 86400 + h * 3600 + mi * 60 + s);
        return true;
    }
};

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

// Bytes are stored as soon as they are complete, so after a false result `out` may hold the part
// decoded so far.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t acc = 0;
    int bits = 0, digits = 0, padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = base64Digit(c);
        if (v < 0 || padding > 0) // a digit after padding is out of place too
            return false;
        // Old bits need no clearing: the uint8_t cast cuts them off. In "TWE=", T and W make 12
        // bits, which give 'M' and leave 4; E makes 10, which give 'a', and the last 2 are
        // dropped.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        ++digits;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    // A lone digit in the last group cannot carry a byte; padding must complete the group of four.
    if (digits % 4 == 1 || padding > 2 || (padding > 0 && (digits + padding) % 4 != 0))
        return false;
    return true;
}

Value parsePropertyList(const char* text, size_t size, const std::string& origin) {
    pugi::xml_document doc;
    // parse_ws_pcdata_single keeps a <string> made only of spaces, without adding nodes for the
    // indentation between elements.
    pugi::xml_parse_result parsed =
        doc.load_buffer(text, size, pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    std::string reason;
    Value result;
    if (!parsed) {
        reason = std::string("not well-formed XML (") + parsed.description() + " at byte " +
                 std::to_string(parsed.offset) + ")";
    } else {
        pugi::xml_node root = doc.document_element();
        pugi::xml_node value;
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) {
                // Emptying `value` makes the chain below skip the Reader, so this reason reaches
                // the log unless the root name is wrong too, which replaces it.
                if (value) {
                    value = pugi::xml_node();
                    reason = "<plist> holds more than one value";
                    break;
                }
                value = c;
            }
        if (std::strcmp(root.name(), "plist") != 0)
            reason = std::string("the root element is <") + root.name() + ">, not <plist>";
        else if (!value && reason.empty())
            reason = "<plist> is empty";
        else if (value) {
            Reader reader;
            if (!reader.read(value, result, 0)) {
                reason = reader.error;
                result = Value();
            }
        }
    }
    if (!reason.empty()) {
        logPrint(LogPriority::Error, "engine", "parsePropertyList: %s: %s", origin.c_str(), reason.c_str());
        return Value();
    }
    return result;
}

Value readPropertyListFile(const std::string& path) {
    FileUtils& files = FileUtils::getInstance();
    // Looking the name up first lets a missing file be logged here, without calling getContents.
    if (path.empty() || files.fullPathForFilename(path).empty()) {
        logPrint(LogPriority::Error, "engine", "readPropertyListFile: %s: no such file", path.c_str());
        return Value();
    }
    std::vector<uint8_t> bytes;
    if (!files.getContents(path, bytes))
        return Value(); // getContents logged the cause
    return parsePropertyList(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path);
}

ValueMap readPropertyListDictionary(const std::string& path) {
    Value v = readPropertyListFile(path);
    if (v.isNull())
        return {};
    // A null was handled above, so this is a valid list with another root, such as an <array>, and
    // nothing has been logged yet.
    if (v.getType() != Value::Type::Map) {
        logPrint(LogPriority::Error, "engine", "readPropertyListDictionary: %s: the root is not a <dict>",
                 path.c_str());
        return {};
    }
    return std::move(v.asMap());
}

} // namespace engine
