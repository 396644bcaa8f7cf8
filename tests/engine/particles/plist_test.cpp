// The property-list reader: every element kind, and the malformed documents it must refuse with one log
// line that names the document and the cause.
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/io/plist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Feeds property-list text to the reader and checks the Value tree that comes back, or, for broken
// text, a null Value and the single message it logged. Most documents are short bodies put into a
// standard frame by a helper. A log sink that lives as long as its object collects the messages,
// so it has to be created before the parse it watches. The closing tests cover base64 decoding and
// the conversions of Value on their own, without a document.
Value parse(const std::string& text, const std::string& origin = "test.plist") {
    return parsePropertyList(text.data(), text.size(), origin);
}

// The XML declaration has to be the first thing in the document, so the body goes after it. Cases
// about the frame itself, such as a wrong root, pass their text without this helper.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Collects the message text of each log call made while the object lives; priority and the second
// argument are dropped. The sink holds a pointer to this object, so the destructor has to remove
// it before the object is gone.
class LogCapture {
public:
    LogCapture() {
        _id =
            addLogSink([this](LogPriority, const std::string&, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { removeLogSink(_id); }
    std::vector<std::string> lines;

private:
    int _id;
};

TEST(PropertyListTest, ReadsEveryElementKind) {
    Value v = parse(wrap(R"(
        <dict>
            <key>name</key><string>a &amp; b</string>
            <key>blank</key><string>  </string>
            <key>empty</key><string/>
            <key>count</key><integer>-42</integer>
            <key>big</key><integer>9000000000</integer>
            <key>ratio</key><real>2.5e-1</real>
            <key>on</key><true/>
            <key>off</key><false/>
            <key>bytes</key><data>
                aGVs
                bG8=
            </data>
            <key>when</key><date>2027-01-15T08:00:00Z</date>
            <key>list</key><array><integer>1</integer><string>two</string><array/></array>
            <key>nested</key><dict><key>x</key><real>1</real></dict>
        </dict>)"));
    ASSERT_EQ(v.getType(), Value::Type::Map);
    const ValueMap& m = v.asMap();
    EXPECT_EQ(valueForKey(m, "name").asString(), "a & b");
    // Spaces inside a string are content and are kept, unlike the line breaks and indents between
    // elements.
    EXPECT_EQ(valueForKey(m, "blank").asString(), "  ");
    // The type is checked because an empty string has to stay distinct from a missing value, which
    // is null.
    EXPECT_EQ(valueForKey(m, "empty").getType(), Value::Type::String);
    EXPECT_EQ(valueForKey(m, "count").asInt(), -42);
    // Nine thousand million does not fit in 32 bits, so the integer has to be held in 64.
    EXPECT_EQ(valueForKey(m, "big").asInt64(), 9000000000LL);
    EXPECT_DOUBLE_EQ(valueForKey(m, "ratio").asDouble(), 0.25);
    EXPECT_TRUE(valueForKey(m, "on").asBool());
    EXPECT_EQ(valueForKey(m, "off").getType(), Value::Type::Bool);
    EXPECT_FALSE(valueForKey(m, "off").asBool());
    const std::vector<uint8_t>& bytes = valueForKey(m, "bytes").asData();
    // The data is split over two indented lines; the white space is skipped and the groups join
    // into five bytes.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
    // The date comes back as whole seconds since the start of 1970, UTC.
    EXPECT_EQ(valueForKey(m, "when").asDate(), 1800000000);
    const ValueVector& list = valueForKey(m, "list").asVector();
    // ASSERT, because the elements are indexed next.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_TRUE(list[2].asVector().empty());
    EXPECT_EQ(valueForKey(valueForKey(m, "nested").asMap(), "x").asFloat(), 1.0f);
    EXPECT_TRUE(valueForKey(m, "missing").isNull());
}

TEST(PropertyListTest, CopiesAreDeep) {
    Value a = parse(wrap("<dict><key>k</key><array><integer>1</integer></array></dict>"));
    Value b = a;
    // Changes an array two levels down in the copy. With shared contents the original would grow
    // to 2 as well.
    b.asMap()["k"].asVector().push_back(Value(2));
    EXPECT_EQ(valueForKey(a.asMap(), "k").asVector().size(), 1u);
    EXPECT_EQ(valueForKey(b.asMap(), "k").asVector().size(), 2u);
    EXPECT_FALSE(a == b);
}

// One refused document, given whole, with the text its log line has to contain.
struct MalformedCase {
    const char* name;
    std::string text;
    const char* reason; // a part of the log line
};

TEST(PropertyListTest, MalformedDocumentsGiveNullAndOneLogLine) {
    const MalformedCase cases[] = {
        {"not xml", "<plist><dict>", "not well-formed XML"},
        {"empty file", "", "not well-formed XML"},
        {"wrong root", "<dict/>", "root element is <dict>"},
        {"empty plist", wrap(""), "<plist> is empty"},
        {"two values", wrap("<true/><false/>"), "more than one value"},
        {"unknown element", wrap("<dict><key>a</key><number>1</number></dict>"), "unknown element <number>"},
        {"key without value", wrap("<dict><key>a</key></dict>"), "key \"a\" has no value"},
        {"two keys in a row", wrap("<dict><key>a</key><key>b</key><true/></dict>"), "key \"a\" has no value"},
        {"value without key", wrap("<dict><true/></dict>"), "where a <key> belongs"},
        {"duplicate key", wrap("<dict><key>a</key><true/><key>a</key><false/></dict>"), "appears twice"},
        {"bad integer", wrap("<integer>12abc</integer>"), "not a whole number"},
        {"real as integer", wrap("<integer>1.5</integer>"), "not a whole number"},
        {"huge integer", wrap("<integer>99999999999999999999</integer>"), "out of range"},
        {"bad real", wrap("<real>one</real>"), "not a number"},
        {"bad base64", wrap("<data>ab$d</data>"), "not base64"},
        {"bad date", wrap("<date>yesterday</date>"), "<date>"},
        {"text in a dict", wrap("<dict>stray<key>a</key><true/></dict>"), "text outside a value"},
        {"element in a string", wrap("<string>a<b/></string>"), "holds an element"},
        {"content in true", wrap("<true>yes</true>"), "has content"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of one below covers this parse alone.
        LogCapture log;
        Value v = parse(c.text, "broken.plist");
        EXPECT_TRUE(v.isNull());
        // One cause gives one line, even where the reader could go on and find more. The check
        // also guards the indexing below.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("broken.plist"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }
}

// The 5000 arrays are properly closed, so the depth limit is the one reason to refuse them. The
// single log line also shows that the failure is not reported again at each level on the way out.
TEST(PropertyListTest, DeepNestingIsRefusedNotRecursedWithoutEnd) {
    std::string body;
    for (int i = 0; i < 5000; ++i)
        body += "<array>";
    for (int i = 0; i < 5000; ++i)
        body += "</array>";
    LogCapture log;
    EXPECT_TRUE(parse(wrap(body)).isNull());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("nested deeper"), std::string::npos);
}

// The dictionary reader answers failure with an empty map instead of a null Value, so the log line
// is what tells a missing file from an empty dictionary.
TEST(PropertyListTest, MissingFileGivesOneLogLine) {
    LogCapture log;
    EXPECT_TRUE(readPropertyListDictionary("/nonexistent/particle.plist").empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("/nonexistent/particle.plist"), std::string::npos);
}

TEST(Base64Test, DecodesPaddedUnpaddedAndRefusesBrokenText) {
    // Each character carries 6 bits. Three of them, as in "TWE", hold 18 bits and give two bytes
    // even without padding, but a lone "T" cannot fill one byte. Padding that is present has to be
    // complete: after two characters "==" is accepted, while "=" and "===" are refused.
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
    } cases[] = {
        {"", true, ""},       {"TQ==", true, "M"},      {"TWE=", true, "Ma"}, {"TWFu", true, "Man"},
        {"TWE", true, "Ma"},  {"T W\nFu", true, "Man"}, {"T", false, ""},     {"TQ=a", false, ""},
        {"TQ===", false, ""}, {"TQ=", false, ""},       {"T*Fu", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> out;
        EXPECT_EQ(decodeBase64(c.text, out), c.ok);
        // For refused text the contents of out are left unchecked.
        if (c.ok) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
        }
    }
}

TEST(ValueTest, ConversionsAreLenientButNotInventive) {
    EXPECT_EQ(Value("12.75").asInt(), 12);
    EXPECT_FLOAT_EQ(Value("12.75").asFloat(), 12.75f);
    // The whole text has to be a number; a leading 12 is not picked out of it.
    EXPECT_EQ(Value("12 apples").asInt(), 0);
    EXPECT_EQ(Value(3.9).asInt(), 3);
    // A value too large for int is held at the largest int instead of wrapping.
    EXPECT_EQ(Value(1e30).asInt(), 2147483647);
    EXPECT_EQ(Value(int64_t(7)).asString(), "7");
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_FALSE(Value("no").asBool());
    // Asking a map for its vector gives an empty one and not a failure.
    EXPECT_TRUE(Value(ValueMap{}).asVector().empty());
}

} // namespace
