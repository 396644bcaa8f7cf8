// Decoding and composing GIF frames: timing, transparency, the disposal methods and damaged files.
#include "Component/extend/gif/GIFMovie.h"
#include "engine/core/log.h"
#include "gif_fixtures.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using namespace gif_fixtures;

namespace {

const Rgba TRANSPARENT{0, 0, 0, 0};
const Rgba OPAQUE_WHITE{255, 255, 255, 255};
// Rgba takes alpha first, then red, green and blue, unlike the engine's Color4B, which takes alpha
// last.
const Rgba OPAQUE_RED{255, 255, 0, 0};
const Rgba OPAQUE_GREEN{255, 0, 255, 0};
const Rgba OPAQUE_BLUE{255, 0, 0, 255};

// Column first, then row, both counted from the top left of the whole canvas and not of the
// frame's own rectangle. The frame must hold a bitmap, since the pointer is followed without a
// check.
Rgba pixel(const GifFrame& frame, int x, int y) {
    return *frame.m_bm->getAddr(x, y);
}

using testing_support::LogCapture;

} // namespace

// Delays are stored in hundredths of a second: 0 and 2 mean 0 and 20 ms and are raised to 50,
// while 10 means 100 ms and is kept. A frame without a control block has no delay at all and gets
// 50 as well, so the four add up to 250 ms.
TEST(GifMovie, FrameDelaysBelowFiftyMillisecondsPlayFiftyAndTenHundredthsPlayOneHundred) {
    Spec spec;
    for (int delay : {0, 2, 10}) {
        Frame f = solid(0, 0, 4, 4, RED);
        f.delayCentiseconds = delay;
        spec.frames.push_back(f);
    }
    Frame noControlBlock = solid(0, 0, 4, 4, GREEN);
    noControlBlock.withControlBlock = false;
    spec.frames.push_back(noControlBlock);
    auto movie = GIFMovie::create(writeGif("delays.gif", spec).c_str());
    ASSERT_TRUE(movie);

    EXPECT_EQ(movie->getGifCount(), 4);
    EXPECT_EQ(movie->duration(), 50u + 50u + 100u + 50u);
    EXPECT_EQ(movie->getGifFrameByIndex(0).m_frameData.duration, 50u);
    EXPECT_EQ(movie->getGifFrameByIndex(1).m_frameData.duration, 50u);
    EXPECT_EQ(movie->getGifFrameByIndex(2).m_frameData.duration, 100u);
    EXPECT_EQ(movie->getGifFrameByIndex(3).m_frameData.duration, 50u);
    EXPECT_EQ(movie->width(), 4u);
    EXPECT_EQ(movie->height(), 4u);
    EXPECT_FALSE(movie->isOpaque());
}

// The end of a span still belongs to its frame: 100 ms shows frame 0 and 101 ms frame 1. A time
// equal to the duration, 300, stays on the last frame, and only times past it wrap: 350 becomes 50
// in frame 0, and 550 becomes 250 in frame 2.
TEST(GifMovie, ClockPicksTheFrameWhoseSpanHoldsTheTimeAndWrapsPastTheEnd) {
    Spec spec;
    spec.frames = {solid(0, 0, 4, 4, RED), solid(0, 0, 4, 4, GREEN), solid(0, 0, 4, 4, BLUE)};
    auto movie = GIFMovie::create(writeGif("clock.gif", spec).c_str());
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->duration(), 300u);

    struct Case {
        uint32_t ms;
        int index;
        Rgba colour;
    };
    for (const Case& c : {Case{0, 0, OPAQUE_RED}, Case{100, 0, OPAQUE_RED}, Case{101, 1, OPAQUE_GREEN},
                          Case{300, 2, OPAQUE_BLUE}, Case{350, 0, OPAQUE_RED}, Case{550, 2, OPAQUE_BLUE}}) {
        movie->setTime(c.ms);
        EXPECT_EQ(movie->getCurrentIndex(), c.index) << c.ms << " ms";
        Bitmap* canvas = movie->bitmap();
        // A fatal check, because the next line follows the pointer.
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(*canvas->getAddr(3, 3), c.colour) << c.ms << " ms";
    }
    EXPECT_FALSE(movie->setTime(550)) << "the same time changes nothing";
    // Relies on the time that the loop left behind: 550 was wrapped to 250, and 100 more gives
    // 350, which wraps to 50. The order of these last calls therefore matters.
    EXPECT_TRUE(movie->appendTime(100)) << "350 ms wraps to 50";
    EXPECT_EQ(movie->getCurrentIndex(), 0);
}

TEST(GifMovie, TransparentPixelsShowTheFrameBelow) {
    Spec spec;
    Frame top = solid(1, 1, 2, 2, GREEN);
    // Rows from the top: green at canvas (1, 1), white at (2, 1), white at (1, 2), green at (2,
    // 2). White is the transparent index, so those two pixels must keep the red of frame 0.
    top.pixels = {GREEN, WHITE, WHITE, GREEN};
    top.transparentIndex = WHITE;
    spec.frames = {solid(0, 0, 4, 4, RED), top};
    auto movie = GIFMovie::create(writeGif("transparent.gif", spec).c_str());
    ASSERT_TRUE(movie);

    GifFrame frame = movie->getGifFrameByIndex(1);
    ASSERT_NE(frame.m_bm, nullptr);
    EXPECT_EQ(pixel(frame, 1, 1), OPAQUE_GREEN);
    EXPECT_EQ(pixel(frame, 2, 1), OPAQUE_RED);
    EXPECT_EQ(pixel(frame, 1, 2), OPAQUE_RED);
    EXPECT_EQ(pixel(frame, 2, 2), OPAQUE_GREEN);
    EXPECT_EQ(pixel(frame, 0, 0), OPAQUE_RED);
}

TEST(GifMovie, EachDisposalMethodLeavesTheCanvasItDescribes) {
    // Frame 0 fills the canvas red; frame 1 paints a green square at (1, 1) with the disposal method
    // under test; frame 2 is one transparent pixel in a corner, so what frame 1 left shows through.
    struct Case {
        int disposal;
        Rgba squareAfterFrame2;
    };
    for (const Case& c : {Case{0, OPAQUE_GREEN}, Case{1, OPAQUE_GREEN},
                          Case{2, OPAQUE_BLUE}, // cleared to the background colour (index 3)
                          Case{3, OPAQUE_RED}}) {
        Spec spec;
        // Blue is painted by no frame here, so a blue pixel can only come from clearing to the
        // background.
        spec.backgroundIndex = BLUE;
        Frame square = solid(1, 1, 2, 2, GREEN);
        square.disposal = c.disposal;
        Frame corner = solid(0, 0, 1, 1, WHITE);
        corner.transparentIndex = WHITE;
        spec.frames = {solid(0, 0, 4, 4, RED), square, corner};
        auto movie = GIFMovie::create(writeGif("disposal.gif", spec).c_str());
        ASSERT_TRUE(movie);

        GifFrame first = movie->getGifFrameByIndex(1);
        // Disposal takes effect after a frame has been shown, so the square is green here for
        // every method, even those that remove it later.
        EXPECT_EQ(pixel(first, 1, 1), OPAQUE_GREEN) << "method " << c.disposal << ": frame 1 itself shows";
        GifFrame last = movie->getGifFrameByIndex(2);
        // Methods 0 and 1 leave the green square, 2 replaces it with the background blue, and 3
        // brings back the red that frame 0 had put there. Two opposite corners of the square are
        // read to see that the whole area was treated.
        EXPECT_EQ(pixel(last, 1, 1), c.squareAfterFrame2) << "method " << c.disposal;
        EXPECT_EQ(pixel(last, 2, 2), c.squareAfterFrame2) << "method " << c.disposal;
        // Disposal may touch only the rectangle of its own frame, so a pixel outside the square
        // stays red for every method.
        EXPECT_EQ(pixel(last, 0, 3), OPAQUE_RED) << "method " << c.disposal << ": outside the square";

        // Composed again from the start when asked out of order, with the same result.
        movie->getGifFrameByIndex(0);
        EXPECT_EQ(pixel(movie->getGifFrameByIndex(2), 1, 1), c.squareAfterFrame2) << "method " << c.disposal;
    }
}

// Frame 1 asks to be cleared to blue, but frame 2 covers the full canvas and has no transparent
// index. Each pixel of the result therefore comes from frame 2, and no blue may remain where the
// square was.
TEST(GifMovie, ClearedFrameCoveredByAnOpaqueFrameIsNotClearedFirst) {
    Spec spec;
    spec.backgroundIndex = BLUE;
    Frame square = solid(1, 1, 2, 2, GREEN);
    square.disposal = 2;
    Frame cover = solid(0, 0, 4, 4, RED);
    // Frame 2 is otherwise the same red as frame 0. The white corner tells the two apart, so the
    // test cannot pass on a canvas that still shows frame 0.
    cover.pixels[0] = WHITE;
    spec.frames = {solid(0, 0, 4, 4, RED), square, cover};
    auto movie = GIFMovie::create(writeGif("covered.gif", spec).c_str());
    ASSERT_TRUE(movie);
    GifFrame frame = movie->getGifFrameByIndex(2);
    EXPECT_EQ(pixel(frame, 0, 0), OPAQUE_WHITE);
    EXPECT_EQ(pixel(frame, 1, 1), OPAQUE_RED);
}

// Frame 1 paints the top left quarter green and frame 2 the bottom right quarter blue, both with
// method 3. The picture kept for frame 2 must be taken after frame 1 is undone; taken earlier, it
// would hold the green, and that would return at (0, 0) in frame 3.
TEST(GifMovie, RestoringFramesInARowEachRestoreThePictureBeforeThem) {
    Spec spec;
    Frame a = solid(0, 0, 2, 2, GREEN);
    a.disposal = 3;
    Frame b = solid(2, 2, 2, 2, BLUE);
    b.disposal = 3;
    Frame corner = solid(3, 0, 1, 1, WHITE);
    // The last frame paints nothing visible, so it shows just what the restoring steps left: red
    // in both quarters.
    corner.transparentIndex = WHITE;
    spec.frames = {solid(0, 0, 4, 4, RED), a, b, corner};
    auto movie = GIFMovie::create(writeGif("restore.gif", spec).c_str());
    ASSERT_TRUE(movie);

    GifFrame second = movie->getGifFrameByIndex(2);
    EXPECT_EQ(pixel(second, 0, 0), OPAQUE_RED) << "frame 1 was restored before frame 2";
    EXPECT_EQ(pixel(second, 3, 3), OPAQUE_BLUE);
    GifFrame last = movie->getGifFrameByIndex(3);
    EXPECT_EQ(pixel(last, 0, 0), OPAQUE_RED);
    EXPECT_EQ(pixel(last, 3, 3), OPAQUE_RED);
}

TEST(GifMovie, TransparentFirstFrameStartsOnTransparentBlackInEveryMovie) {
    // The first movie's opaque first frame sets its painting colour to its background; a later movie
    // with a transparent first frame must not inherit it.
    Spec opaque;
    opaque.backgroundIndex = BLUE;
    opaque.frames = {solid(0, 0, 2, 2, RED)};
    auto first = GIFMovie::create(writeGif("opaque_bg.gif", opaque).c_str());
    ASSERT_TRUE(first);
    // The frame covers only columns and rows 0 and 1, so (3, 3) shows what the canvas was filled
    // with before painting, here the blue background.
    EXPECT_EQ(pixel(first->getGifFrameByIndex(0), 3, 3), OPAQUE_BLUE);

    Spec clear;
    clear.backgroundIndex = GREEN;
    Frame f = solid(0, 0, 2, 2, WHITE);
    f.transparentIndex = WHITE;
    clear.frames = {f};
    auto second = GIFMovie::create(writeGif("clear_bg.gif", clear).c_str());
    ASSERT_TRUE(second);
    GifFrame frame = second->getGifFrameByIndex(0);
    // (0, 0) lies inside the frame, where the pixel itself is transparent, and (3, 3) lies outside
    // it. Both must be transparent black, so neither this file's green background nor the blue of
    // the movie before shows up.
    EXPECT_EQ(pixel(frame, 0, 0), TRANSPARENT);
    EXPECT_EQ(pixel(frame, 3, 3), TRANSPARENT);
}

TEST(GifMovie, FramesReachingPastTheCanvasAreClipped) {
    Spec spec;
    spec.frames = {solid(0, 0, 4, 4, RED), solid(2, 2, 2, 2, GREEN)};
    std::vector<uint8_t> bytes = encode(spec);
    // Shrink the logical screen to 3 x 3 (bytes 6..9 of the header), so frame 1 pokes out of it.
    bytes[6] = 3;
    // Width and height are 16-bit values with the low byte first, at bytes 6 and 8. The high bytes
    // are already 0 because the encoded size was 4.
    bytes[8] = 3;
    auto movie = GIFMovie::create(writeFile("clipped.gif", bytes).c_str());
    ASSERT_TRUE(movie);
    GifFrame frame = movie->getGifFrameByIndex(1);
    EXPECT_EQ(frame.m_bm->m_width, 3u);
    // Frame 1 covers columns and rows 2 and 3. On the 3 x 3 canvas only its pixel (2, 2) is left,
    // while (1, 1) still belongs to frame 0.
    EXPECT_EQ(pixel(frame, 2, 2), OPAQUE_GREEN);
    EXPECT_EQ(pixel(frame, 1, 1), OPAQUE_RED);
}

TEST(GifMovie, DamagedOrMissingFilesGiveNullAndALogLine) {
    Spec spec;
    spec.frames = {solid(0, 0, 4, 4, RED), solid(0, 0, 4, 4, GREEN)};
    std::vector<uint8_t> whole = encode(spec);
    // Dropping the last six bytes removes the trailer and the end of the last image's data, so the
    // first frame is whole and the second is not. The file as a whole is refused, without keeping
    // the good frame.
    std::vector<uint8_t> truncated(whole.begin(), whole.begin() + ptrdiff_t(whole.size() - 6));
    // Six bytes of signature and seven of screen description make 13, so the file ends just where
    // the colour map should begin.
    std::vector<uint8_t> headerOnly(whole.begin(), whole.begin() + 13);
    std::vector<uint8_t> notGif = {'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A damaged header claiming a 65535 x 65535 screen (bytes 6..9), whose canvases would take 34 GB.
    std::vector<uint8_t> hugeScreen = whole;
    hugeScreen[6] = hugeScreen[7] = hugeScreen[8] = hugeScreen[9] = 0xff;

    struct Case {
        const char* name;
        std::string path;
    };
    for (const Case& c :
         {Case{"truncated", writeFile("truncated.gif", truncated)},
          Case{"header only", writeFile("header.gif", headerOnly)},
          Case{"not a GIF", writeFile("not.gif", notGif)}, Case{"empty", writeFile("empty.gif", {})},
          Case{"huge screen", writeFile("huge.gif", hugeScreen)},
          Case{"missing", "/nonexistent/folder/none.gif"}}) {
        // A new capture for each case, so a line logged for an earlier file cannot satisfy the
        // check for this one.
        LogCapture log;
        EXPECT_FALSE(GIFMovie::create(c.path.c_str())) << c.name;
        EXPECT_TRUE(log.contains("GIFMovie::init")) << c.name;
    }
    // A null path gives no movie either; unlike the cases above, nothing is expected here about
    // the log.
    EXPECT_FALSE(GIFMovie::create(nullptr));
}

// The map has two colours, so only indexes 0 and 1 can be looked up. A pixel with any other index
// is left as the canvas was, and as background 200 has no colour either, that is transparent
// black.
TEST(GifMovie, ColourIndexesPastTheColourMapAreNotLookedUp) {
    // Hand-made: a 2 x 1 screen with a two-colour map (black, white) and background index 200; one
    // image whose LZW code size of 8 lets its pixels name index 5 and then index 1.
    const std::vector<uint8_t> bytes = {
        'G',  'I',  'F',  '8',  '9',  'a',  2, 0, 1, 0, 0x80, 200, 0, // screen: global map of 2 colours
        0,    0,    0,    255,  255,  255,                            // the map
        0x2C, 0,    0,    0,    0,    2,    0, 1, 0, 0,               // image 2 x 1 at (0, 0)
        8,                                                            // LZW code size
        5,    0x00, 0x0B, 0x04, 0x08, 0x08,                           // clear, 5, 1, end (9-bit codes)
        0,    0x3B};
    auto movie = GIFMovie::create(writeFile("bad_indexes.gif", bytes).c_str());
    ASSERT_TRUE(movie);
    GifFrame frame = movie->getGifFrameByIndex(0);
    ASSERT_NE(frame.m_bm, nullptr);
    EXPECT_EQ(pixel(frame, 0, 0), TRANSPARENT) << "index 5 has no colour; the bad background gives none";
    // Index 1 is valid and still gets its colour, so one bad pixel does not end the decoding of
    // the row.
    EXPECT_EQ(pixel(frame, 1, 0), OPAQUE_WHITE);
}

namespace {
/// A movie whose information cannot be read, so its duration is 0.
class EmptyMovie : public Movie {
protected:
    // Returning false is what makes the movie report a duration of 0.
    bool onGetInfo(Info*) override { return false; }
    bool onSetTime(uint32_t) override { return true; }
    // With no picture to give, bitmap() has to return null.
    bool onGetBitmap(Bitmap*) override { return false; }
};
} // namespace

TEST(GifMovie, AMovieWithoutLengthStaysAtTimeZero) {
    EmptyMovie movie;
    EXPECT_EQ(movie.duration(), 0u);
    // The first call reports a change although the time stays 0. The second one, with 900, comes
    // out at the same time 0 and so reports none.
    EXPECT_TRUE(movie.setTime(250));
    EXPECT_FALSE(movie.setTime(900)) << "every time is 0 in an empty movie";
    EXPECT_EQ(movie.bitmap(), nullptr);
}

TEST(GifBitmap, EraseColourPremultipliesTranslucentColoursAndTheDebugBitmapHasThreeBands) {
    Bitmap bitmap;
    // The size has to be set before allocateBitmap, which takes no arguments of its own.
    bitmap.m_width = 2;
    bitmap.m_hight = 2;
    ASSERT_TRUE(bitmap.allocateBitmap());
    EXPECT_FALSE(bitmap.allocateBitmap()) << "allocating twice is refused";
    // Alpha 128 scales the colours: 255 x 128 / 256 is 127.5, cut to 127, and 100 x 128 / 256 is
    // 50. Alpha itself is stored as given.
    bitmap.eraseColor(Rgba(128, 255, 100, 0));
    EXPECT_EQ(*bitmap.getAddr(1, 1), Rgba(128, 127, 50, 0));
    // Full alpha must leave the colours alone: 255 stays 255, where scaling by 255 / 256 would
    // give 254.
    bitmap.eraseColor(Rgba(255, 255, 100, 0));
    EXPECT_EQ(*bitmap.getAddr(0, 0), Rgba(255, 255, 100, 0));

    auto debug = Bitmap::getDebugBitmap();
    ASSERT_TRUE(debug && debug->isValid());
    // Rows 19 and 20 stand on either side of the border between the red and the green band; row 63
    // lies in the blue one. Column 63 shows that a band reaches that far to the right.
    EXPECT_EQ(*debug->getAddr(63, 19), OPAQUE_RED);
    EXPECT_EQ(*debug->getAddr(0, 20), OPAQUE_GREEN);
    EXPECT_EQ(*debug->getAddr(5, 63), OPAQUE_BLUE);
}
