// Recolouring pictures in memory: hue, saturation and brightness, and reading pixels.
#include "GameFramework/KestroLibrary/utils/ImageColorHelper.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using engine::Color4B;

namespace {

// The smallest picture that can be recoloured: one pixel of four bytes in the order red, green,
// blue, alpha, so a test can compare a single colour before and after.
engine::RefPtr<engine::Image> onePixel(Color4B c) {
    uint8_t px[4] = {c.r, c.g, c.b, c.a};
    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    image->initWithRawData(px, 1, 1, true);
    return image;
}

// The picture is changed in place and the same pointer comes back, which is checked on every call.
// The result is therefore read from the image that went in.
Color4B recolour(Color4B c, int hue, int saturation, int brightness) {
    auto image = onePixel(c);
    EXPECT_EQ(ImageColorHelper::imageWithHSB(image.get(), hue, saturation, brightness), image.get());
    return ImageColorHelper::readImageRGBA(image.get(), engine::Vec2(0, 0));
}

} // namespace

// Hue is a turn in degrees, while saturation and brightness run from -100 to 100, with 0 for no
// change. Each case gets a new one-pixel picture, so no result builds on an earlier one.
TEST(ImageColorHelper, AdjustsHueSaturationAndBrightnessOfEachPixel) {
    struct Case {
        const char* what;
        Color4B in;
        int hue, saturation, brightness;
        Color4B out;
    };
    for (const Case& c : {
             // Black and grey have three equal channels and so no hue or saturation to change;
             // only brightness acts on them. Brightness +100 goes up to the pixel's alpha and not
             // to 255, hence 128 at alpha 128. Saturation -100 ends at the middle of the largest
             // and smallest channel: (200 + 100) / 2 = 150. The pink comes back with blue 127
             // instead of 128, as the way there and back is not exact.
             Case{"black stays black", {0, 0, 0, 255}, 120, 50, 100, {0, 0, 0, 255}},
             Case{"grey keeps its hue and saturation", {128, 128, 128, 255}, 90, 80, 0, {128, 128, 128, 255}},
             Case{"grey is only brightened", {100, 100, 100, 255}, 90, 80, -100, {0, 0, 0, 255}},
             Case{"hue 120 turns red green", {255, 0, 0, 255}, 120, 0, 0, {0, 255, 0, 255}},
             Case{"hue 240 turns red blue", {255, 0, 0, 255}, 240, 0, 0, {0, 0, 255, 255}},
             Case{"hue -120 turns red blue", {255, 0, 0, 255}, -120, 0, 0, {0, 0, 255, 255}},
             Case{"a full turn back keeps red", {255, 0, 0, 255}, -360, 0, 0, {255, 0, 0, 255}},
             // This pink has hue -30; a turn of -360 gives -390, which one correction of +360 would
             // leave negative (and turn red): wrapped into 0..360 it is 330, the same pink.
             Case{"a full turn back from a negative hue", {255, 0, 128, 255}, -360, 0, 0, {255, 0, 127, 255}},
             Case{"brightness +100 on opaque gives white",
                  {10, 200, 60, 255},
                  0,
                  0,
                  100,
                  {255, 255, 255, 255}},
             Case{"brightness +100 at half alpha gives 128",
                  {10, 60, 100, 128},
                  0,
                  0,
                  100,
                  {128, 128, 128, 128}},
             Case{"brightness -100 gives black", {10, 200, 60, 255}, 0, 0, -100, {0, 0, 0, 255}},
             Case{"saturation -100 greys the colour", {200, 100, 100, 255}, 0, -100, 0, {150, 150, 150, 255}},
         }) {
        Color4B out = recolour(c.in, c.hue, c.saturation, c.brightness);
        EXPECT_EQ(out, c.out) << c.what << ": got " << int(out.r) << "," << int(out.g) << "," << int(out.b)
                              << "," << int(out.a);
    }
}

TEST(ImageColorHelper, ZeroAmountsTouchNothingAndAMissingPictureIsReported) {
    auto image = onePixel({12, 34, 56, 78});
    EXPECT_EQ(ImageColorHelper::imageWithHSB(image.get(), 0, 0, 0), image.get());
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image.get(), {0, 0}), Color4B(12, 34, 56, 78));
    // With all amounts 0 the argument is returned before it is looked at, so null in gives null
    // out.
    EXPECT_EQ(ImageColorHelper::imageWithHSB(nullptr, 0, 0, 0), nullptr) << "untouched, even without data";

    // The capture starts only now, so the count of lines below covers just the next two calls.
    testing_support::LogCapture log;
    engine::RefPtr<engine::Image> empty = engine::adopt(new engine::Image());
    EXPECT_EQ(ImageColorHelper::imageWithHSB(empty.get(), 10, 0, 0), nullptr);
    // The picture is one pixel wide, so column 1 is already outside. The answer is transparent
    // black and one log line, the second of the two counted below.
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image.get(), {1, 0}), Color4B(0, 0, 0, 0));
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Create PixelData error!");
    EXPECT_EQ(log.priorityOf("Create PixelData error!"), engine::LogPriority::Debug) << "the engine's log";
}

TEST(ImageColorHelper, ReadsPixelsByColumnAndRowFromTheFirstRow) {
    // Two rows of two pixels: 1 to 4 and 5 to 8 in the first row, 9 to 12 and 13 to 16 in the
    // second.
    uint8_t px[2 * 2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    image->initWithRawData(px, 2, 2, true);
    // Coordinates are cut to whole numbers, not rounded: (1.9, 0.2) is column 1 of row 0, which
    // starts at byte (0 x 2 + 1) x 4 = 4. (0, 1) starts at byte 8, so rows count from the first
    // one in memory.
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image.get(), {1.9f, 0.2f}), Color4B(5, 6, 7, 8));
    EXPECT_EQ(ImageColorHelper::readImageRGBA(image.get(), {0, 1}), Color4B(9, 10, 11, 12));
}
