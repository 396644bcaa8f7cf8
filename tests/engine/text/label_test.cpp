// Text labels: UTF-8 decoding, font loading failures, layout (wrapping, alignment) and glyph pixels.
#include "engine/render/font_atlas.h"
#include "engine/render/font_utf8.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace engine;
using testing_support::EngineDriver;

namespace {

// Checks text from bytes to pixels: decoding UTF-8, loading a font, breaking lines, and finally
// the glyphs that reach the screen. The decoding and layout tests work on return values and label
// sizes without a scene. The drawing tests put labels into the scene of their base fixture,
// capture a frame and reduce it to an Ink summary, which they compare with the label's box. Nearly
// all labels use the font at this absolute path, so it has to be installed on the machine.
// Expected line counts are mostly lower bounds, because exact breaks depend on the font's metrics.
const char* const FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// ---- UTF-8 -------------------------------------------------------------------------------------------

TEST(Utf8Test, DecodesWellFormedTextAndReplacesEachBadByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Each bad byte becomes its own U+FFFD, not one for a whole broken sequence: the two bytes of
    // a cut-off character give two. The surrogate case encodes U+D800 and the one after it
    // U+110000. A hex escape swallows all hex digits that follow it, so text placed straight after
    // one must not begin with 0-9 or a-f; hence the z and Z.
    const Case cases[] = {
        {"ascii", "Hi!", U"Hi!"},
        {"chinese", "你好", U"你好"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at end", "a\xE4\xBD", U"a\uFFFD\uFFFD"},
        {"lead then ascii", "\xE4Z", U"\uFFFDZ"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF\xFE", U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.name;
        // The length counts code points, replacements included, and so must agree with the
        // decoder: "a\xE4\xBD" counts as 3.
        EXPECT_EQ(utf8Length(c.bytes), c.expected.size()) << c.name;
    }
    EXPECT_EQ(encodeUtf8(U"a你\U0001F600"), "a你\xF0\x9F\x98\x80");
}

// ---- fonts ---------------------------------------------------------------------------------------------

TEST(FontLoadingTest, MissingOrMalformedFontGivesNullAndOneLogLine) {
    EngineDriver driver;
    std::string garbage = testing::TempDir() + "not_a_font.ttf";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the font loader opens it.
    std::ofstream(garbage) << "this is not a font file at all";

    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {{"/no/such/dir/missing.ttf", "not found"}, {garbage, "not a font file"}};
    for (const Case& c : cases) {
        // Drops the lines of the previous case, so that exactly one line can be demanded of this
        // one.
        driver.clearLog();
        EXPECT_EQ(Label::createWithTTF("x", c.path, 20), nullptr) << c.path;
        ASSERT_EQ(driver.logLines().size(), 1u) << c.path;
        EXPECT_NE(driver.logLines()[0].find(c.path), std::string::npos) << driver.logLines()[0];
        EXPECT_NE(driver.logLines()[0].find(c.reason), std::string::npos) << driver.logLines()[0];
    }
    std::remove(garbage.c_str());
}

TEST(FontLoadingTest, ChineseCharactersHaveRealGlyphs) {
    FontAtlas* atlas = FontAtlasCache::getInstance().getFontAtlas(FONT, 30);
    ASSERT_NE(atlas, nullptr);
    for (char32_t c : std::u32string(U"获得神秘礼物我们去哪个地方约会呢Ab"))
        EXPECT_TRUE(atlas->hasGlyph(c)) << unsigned(c);
    EXPECT_FALSE(atlas->hasGlyph(0xE000)); // private use: no glyph
    // A missing character draws the font's box, which differs from a real character's picture.
    const GlyphInfo* real = atlas->getGlyph(U'你');
    const GlyphInfo* missing = atlas->getGlyph(0xE000);
    // A character without a glyph still yields a usable entry instead of null, so callers can draw
    // something for any input.
    ASSERT_TRUE(real && missing);
    EXPECT_NE(real->glyphIndex, missing->glyphIndex);
}

// ---- layout --------------------------------------------------------------------------------------------

TEST(LabelLayoutTest, WrapsLatinAtSpacesAndChineseAnywhere) {
    // Measures the text on a single line first; its height is the yardstick for the wrapped label.
    Label* one = Label::createWithTTF("one two three four five", FONT, 24);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getStringNumLines(), 1);
    float lineHeight = one->getContentSize().height;

    // A width of 120 with height 0 fixes only the width, and the height grows with the lines.
    Label* wrapped = Label::createWithTTF("one two three four five", FONT, 24, Size(120, 0));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GE(wrapped->getStringNumLines(), 3);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 120);
    // Three lines should come to about three single-line heights; 2.5 leaves room for spacing and
    // still rules out two lines.
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * lineHeight);

    // No spaces in Chinese: ten characters of 24 units wrap into lines of at most four.
    Label* chinese = Label::createWithTTF("获得神秘礼物我们去哪", FONT, 24, Size(100, 0));
    ASSERT_NE(chinese, nullptr);
    EXPECT_GE(chinese->getStringNumLines(), 3);

    // A word longer than the width is split rather than overflowing forever.
    Label* longWord = Label::createWithTTF("abcdefghijklmnopqrstuvwxyz", FONT, 24, Size(80, 0));
    ASSERT_NE(longWord, nullptr);
    EXPECT_GE(longWord->getStringNumLines(), 3);

    // setMaxLineWidth wraps without fixing the width; newlines always break.
    Label* maxWidth = Label::createWithTTF("one two three four five", FONT, 24);
    maxWidth->setMaxLineWidth(120);
    // Both ways of limiting the width must break the text at the same places. They differ in the
    // reported width: exactly 120 with fixed dimensions, at most 120 here.
    EXPECT_EQ(maxWidth->getStringNumLines(), wrapped->getStringNumLines());
    EXPECT_LE(maxWidth->getContentSize().width, 120);
    // Zero lifts the limit, so only the newlines break the next text: "a", "b", a blank line and
    // "c" make four.
    maxWidth->setMaxLineWidth(0);
    maxWidth->setString("a\nb\n\nc");
    EXPECT_EQ(maxWidth->getStringNumLines(), 4);
}

TEST(LabelLayoutTest, FixedDimensionsAreTheContentSizeAndEmptyTextHasNoSize) {
    Label* label = Label::createWithTTF("", FONT, 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    label->setString("Hello");
    EXPECT_GT(label->getContentSize().width, 30);
    // Before this call the text determines the size; afterwards the given dimensions do, however
    // little of them the text fills.
    label->setDimensions(300, 200);
    EXPECT_EQ(label->getContentSize(), Size(300, 200));
    EXPECT_EQ(label->getString(), "Hello");
}

TEST(LabelLayoutTest, InvalidUtf8IsKeptAndLaidOutWithReplacementCharacters) {
    // Decodes to seven characters: o, k, one replacement each for FF and C3, the space, and one
    // each for E4 and BD. C3 expects a continuation byte, but the space after it is kept as a
    // character of its own.
    std::string bad = "ok\xFF\xC3 \xE4\xBD";
    Label* label = Label::createWithTTF(bad, FONT, 24, Size(40, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), bad);
    EXPECT_EQ(label->getStringLength(), 7u);
    EXPECT_GT(label->getContentSize().height, 0);
}

// ---- pixels --------------------------------------------------------------------------------------------

/// The box of non-black pixels of the last capture, in design units (frame and design are 640 × 960).
struct Ink {
    int count = 0;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    Color4B brightest;
};

// Scans the whole image once. Alpha plays no part: a pixel counts as ink as soon as one of its
// colour channels is above zero.
Ink inkOf(Image& image) {
    Ink ink;
    // Below any possible sum, so the first inked pixel is always taken; among equally bright ones
    // the earliest stays.
    int best = -1;
    for (int row = 0; row < image.getHeight(); ++row)
        for (int col = 0; col < image.getWidth(); ++col) {
            Color4B p = image.getPixel(col, row);
            int sum = p.r + p.g + p.b;
            if (sum == 0)
                continue;
            ++ink.count;
            // Image rows run downwards while design y runs upwards: in a frame 960 high, row 0
            // becomes y 959 and row 959 becomes y 0.
            float y = float(image.getHeight() - 1 - row);
            ink.minX = std::min(ink.minX, float(col));
            // A pixel covers the span from col to col + 1, so a single one has a width of 1 rather
            // than 0.
            ink.maxX = std::max(ink.maxX, float(col + 1));
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y + 1);
            if (sum > best) {
                best = sum;
                ink.brightest = p;
            }
        }
    return ink;
}

class LabelDrawingTest : public engine_test::DrawnSceneTest {
protected:
    Ink draw() { return inkOf(*driver.capture()); }
};

TEST_F(LabelDrawingTest, GlyphsDrawInsideTheLabelsBoxOnly) {
    for (const char* text : {"Hello", "你好世界"}) {
        // Removes the label of the previous round, whose ink would otherwise be measured together
        // with this one's.
        scene->removeAllChildren();
        Label* label = Label::createWithTTF(text, FONT, 40);
        ASSERT_NE(label, nullptr);
        label->setPosition(320, 480);
        scene->addChild(label);
        Ink ink = draw();
        Rect box = label->getBoundingBox();
        EXPECT_GT(ink.count, 100) << text;
        // One unit of slack on each side allows for glyph edges that only partly cover a pixel.
        EXPECT_GE(ink.minX, box.getMinX() - 1) << text;
        EXPECT_LE(ink.maxX, box.getMaxX() + 1) << text;
        EXPECT_GE(ink.minY, box.getMinY() - 1) << text;
        EXPECT_LE(ink.maxY, box.getMaxY() + 1) << text;
        // The ink fills most of the box's width: real glyphs, not one dot.
        EXPECT_GT(ink.maxX - ink.minX, box.size.width * 0.7f) << text;
    }
}

TEST_F(LabelDrawingTest, HorizontalAlignmentPlacesTheLineInsideTheBox) {
    struct Case {
        TextHAlignment align;
        float expectedCentre; // of the ink, relative to the box's left edge, as a fraction of its width
    } cases[] = {{TextHAlignment::LEFT, 0.1f}, {TextHAlignment::CENTER, 0.5f}, {TextHAlignment::RIGHT, 0.9f}};
    for (const Case& c : cases) {
        scene->removeAllChildren();
        Label* label = Label::createWithTTF("AB", FONT, 30, Size(400, 100), c.align, TextVAlignment::CENTER);
        ASSERT_NE(label, nullptr);
        // Anchored at its lower left corner, the box covers x 100 to 500 and y 300 to 400, which
        // are the numbers the calculations below rely on.
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 300);
        scene->addChild(label);
        Ink ink = draw();
        ASSERT_GT(ink.count, 0);
        // Ink centred on x 300 gives (300 - 100) / 400 = 0.5. With a tolerance of 0.1, LEFT
        // accepts centres from x 100 to 180 and RIGHT from 420 to 500.
        float centre = ((ink.minX + ink.maxX) / 2 - 100) / 400;
        EXPECT_NEAR(centre, c.expectedCentre, 0.1f) << int(c.align);
        float middleY = (ink.minY + ink.maxY) / 2;
        EXPECT_NEAR(middleY, 350, 12); // vertically centred in 300..400
    }
}

TEST_F(LabelDrawingTest, TextColourAndOpacityTintTheGlyphs) {
    Label* label = Label::createWithTTF("Hello", FONT, 40);
    ASSERT_NE(label, nullptr);
    label->setPosition(320, 480);
    label->setTextColor(Color4B(255, 0, 0, 255));
    scene->addChild(label);
    Ink ink = draw();
    ASSERT_GT(ink.count, 0);
    EXPECT_GT(ink.brightest.r, 200);
    EXPECT_EQ(ink.brightest.g, 0);
    EXPECT_EQ(ink.brightest.b, 0);

    label->setOpacity(128);
    ink = draw();
    // Over a black background full red at opacity 128 comes out as 255 x 128 / 255 = 128; the
    // tolerance is for rounding.
    EXPECT_NEAR(ink.brightest.r, 128, 3);
    // Alpha 0 in the text colour hides the label by itself, although its opacity is still 128.
    label->setTextColor(Color4B(255, 0, 0, 0));
    EXPECT_EQ(draw().count, 0);
}

// The letter is a plain upright stroke, so the middle of its ink lies on the glyph itself. Blue
// text and a green outline keep the two apart by channel.
TEST_F(LabelDrawingTest, OutlineDrawsBeyondTheGlyphsInItsColour) {
    Label* label = Label::createWithTTF("I", FONT, 60);
    ASSERT_NE(label, nullptr);
    label->setPosition(320, 480);
    label->setTextColor(Color4B(0, 0, 255, 255));
    scene->addChild(label);
    auto greenPixels = [&] {
        RefPtr<Image> image = driver.capture();
        int n = 0;
        for (int y = 0; y < image->getHeight(); ++y)
            for (int x = 0; x < image->getWidth(); ++x)
                n += image->getPixel(x, y).g > 100;
        return n;
    };
    // Measured before the outline is enabled, as both the growth and the centre point below refer
    // to the bare glyph.
    Ink plain = draw();
    EXPECT_EQ(greenPixels(), 0);
    label->enableOutline(Color4B(0, 255, 0, 255), 3);
    Ink outlined = draw();
    EXPECT_LT(outlined.minX, plain.minX - 1);
    EXPECT_GT(outlined.maxX, plain.maxX + 1);
    EXPECT_GT(greenPixels(), 100);
    // The glyph itself stays in the text colour on top of its outline.
    Color4B centre = driver.pixelAtDesign({(plain.minX + plain.maxX) / 2, (plain.minY + plain.maxY) / 2});
    EXPECT_GT(centre.b, 200);
    EXPECT_LT(centre.g, 50);
}

// One draw call for the whole frame is possible only if all glyphs come from shared pages, so
// anything else drawn in this scene would break the count.
TEST_F(LabelDrawingTest, LabelsOfOneFontBatchIntoOneDrawCallWhateverTheirSizeOrOutline) {
    // Sizes whose atlases share a page size, some outlined: their glyphs share the pages.
    const float sizes[] = {20, 26, 33, 41};
    for (int i = 0; i < 20; ++i) {
        Label* label = Label::createWithTTF("Label " + std::to_string(i), FONT, sizes[i % 4]);
        ASSERT_NE(label, nullptr);
        // Outlines labels 0, 5, 10 and 15, whose sizes are 20, 26, 33 and 41: each size occurs
        // both with and without an outline.
        if (i % 5 == 0)
            label->enableOutline(Color4B(0, 0, 255, 255), 2);
        // Four columns and five rows; the integer division i / 4 picks the row before the
        // conversion to float.
        label->setPosition(100 + float(i % 4) * 120, 100 + float(i / 4) * 60);
        scene->addChild(label);
    }
    // The statistics read below belong to a rendered frame, so the drawing has to come first.
    const Ink ink = draw();
    EXPECT_GT(ink.count, 0);
    EXPECT_EQ(ink.brightest.b, 255) << "an outline is drawn";
    EXPECT_EQ(Director::getInstance()->getRenderer()->frameStats().drawCalls, 1u);
}

} // namespace
