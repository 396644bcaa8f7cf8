/*
 * Decodes a whole GIF from memory and composes its frames one over the other onto a full-size
 * canvas. Once init has filled _gif, the frames are only read: onSetTime or getGifFrameByIndex
 * chooses _currentIndex, and onGetBitmap plays on from the frame after _lastDrawIndex, or again
 * from frame 0. After frame 0, disposeFrame clears up the previous frame before drawFrame paints
 * the next, so the canvas, _backup and _lastDrawIndex must stay in step.
 */
#include "Component/extend/gif/GIFMovie.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <vector>

namespace {

constexpr const char* LOG_TAG = "gif";

// Disposal methods 2 and 3 (DISPOSE_BACKGROUND, DISPOSE_PREVIOUS) come from gif_lib.h.
constexpr int GRAPHICS_CONTROL = GRAPHICS_EXT_FUNC_CODE; // 0xF9
/// Frames shorter than this (0 included) are shown this long, in milliseconds.
constexpr uint32_t MIN_FRAME_MS = 50;
constexpr uint32_t DELAY_UNIT_MS = 10;
/// The widest and tallest logical screen a movie accepts, in pixels. Its canvas becomes a texture, and
/// phones' textures stop at this size or below; a damaged header may claim 65535 x 65535, whose two
/// canvases would take 34 GB.
constexpr int MAX_SCREEN_SIDE = 4096;

/// The bytes of the file being decoded and how far giflib has read.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

/// Copies what giflib asks for, never past the end: a truncated file gives a short read, which giflib
/// reports as an error.
int readFromMemory(GifFileType* file, GifByteType* out, int length) {
    auto* reader = static_cast<MemoryReader*>(file->UserData);
    if (!reader || length <= 0)
        return 0;
    // position never passes size, so the subtraction cannot wrap. With size 10, position 8 and
    // length 5, two bytes are copied and position ends at 10.
    size_t count = std::min(size_t(length), reader->size - reader->position);
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
    return int(count);
}

bool isUsableMap(const ColorMapObject* map) {
    return map && map->BitsPerPixel >= 1 && map->BitsPerPixel <= 8 &&
           map->ColorCount == (1 << map->BitsPerPixel);
}

} // namespace

/// Transparency and disposal of a frame, from its graphics control block.
struct GIFMovie::Graphics {
    bool transparent = false;
    int disposal = 0;
    int transparentIndex = -1;
};

void GIFMovie::FileCloser::operator()(GifFileType* file) const {
    int error = 0;
    DGifCloseFile(file, &error);
}

std::unique_ptr<GIFMovie> GIFMovie::create(const char* path) {
    auto movie = std::make_unique<GIFMovie>();
    if (!movie->init(path))
        return nullptr;
    return movie;
}

GIFMovie::GIFMovie() = default;
GIFMovie::~GIFMovie() = default;

bool GIFMovie::init(const char* path) {
    if (!path) {
        engine::logPrint(engine::LogPriority::Error, LOG_TAG, "GIFMovie::init: no path");
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!engine::FileUtils::getInstance().getContents(path, bytes) || bytes.empty()) {
        engine::logPrint(engine::LogPriority::Error, LOG_TAG, "GIFMovie::init: %s cannot be read", path);
        return false;
    }
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    int error = 0;
    GifFileType* file = DGifOpen(&reader, readFromMemory, &error);
    if (!file) {
        engine::logPrint(engine::LogPriority::Error, LOG_TAG, "GIFMovie::init: %s is not a GIF (%s)", path,
                         GifErrorString(error));
        return false;
    }
    // From here each early return closes the file through held. _gif is set only at the end, so a
    // non-null _gif is a decoded file within the size limit.
    std::unique_ptr<GifFileType, FileCloser> held(file);
    int slurped = DGifSlurp(file);
    file->UserData = nullptr; // the bytes go when init returns; the record keeps its own copies
    if (slurped != GIF_OK) {
        engine::logPrint(engine::LogPriority::Error, LOG_TAG, "GIFMovie::init: %s is damaged (%s)", path,
                         GifErrorString(file->Error));
        return false;
    }
    if (file->SWidth > MAX_SCREEN_SIDE || file->SHeight > MAX_SCREEN_SIDE) {
        engine::logPrint(engine::LogPriority::Error, LOG_TAG,
                         "GIFMovie::init: %s is %d x %d, larger than %d pixels a side", path, file->SWidth,
                         file->SHeight, MAX_SCREEN_SIDE);
        return false;
    }
    _gif = std::move(held);
    return true;
}

int GIFMovie::getGifCount() const {
    return _gif ? _gif->ImageCount : 0;
}

// Takes the delay from the first graphics control block, where b[1] and b[2] hold it low byte
// first in hundredths of a second. Bytes 0x2C and 0x01 give 300, so 3000 ms; a delay of 2 gives 20
// ms and is raised to 50. The caller makes sure that _gif is set and index is in range.
uint32_t GIFMovie::frameDuration(int index) const {
    const SavedImage& frame = _gif->SavedImages[index];
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (block.Function != GRAPHICS_CONTROL)
            continue;
        uint32_t ms = 0;
        if (block.ByteCount > 3) {
            auto* b = reinterpret_cast<const uint8_t*>(block.Bytes);
            ms = uint32_t(b[1] | (b[2] << 8)) * DELAY_UNIT_MS;
        }
        return std::max(ms, MIN_FRAME_MS);
    }
    return MIN_FRAME_MS;
}

// Unlike frameDuration this scans all blocks, so the last control block of four bytes wins;
// without one the frame is opaque with disposal 0.
GIFMovie::Graphics GIFMovie::frameGraphics(int index) const {
    Graphics graphics;
    const SavedImage& frame = _gif->SavedImages[index];
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (block.Function != GRAPHICS_CONTROL || block.ByteCount != 4)
            continue;
        auto* b = reinterpret_cast<const uint8_t*>(block.Bytes);
        // Bit 0 of the flags marks transparency and bits 2 to 4 hold the disposal: 0x09 is a
        // transparent frame with disposal 2, DISPOSE_BACKGROUND.
        graphics.transparent = (b[0] & 0x01) != 0;
        graphics.disposal = (b[0] >> 2) & 0x07;
        graphics.transparentIndex = b[3];
    }
    return graphics;
}

bool GIFMovie::onGetInfo(Info* info) {
    if (!_gif)
        return false;
    uint64_t total = 0;
    for (int i = 0; i < _gif->ImageCount; ++i)
        total += frameDuration(i);
    // Staying below UINT32_MAX keeps every time that setTime wraps into the duration apart from
    // Movie's marker for a clock not yet set.
    info->duration = uint32_t(std::min<uint64_t>(total, UINT32_MAX - 1));
    info->width = uint32_t(std::max(_gif->SWidth, 0));
    info->height = uint32_t(std::max(_gif->SHeight, 0));
    info->opaque = false;
    return true;
}

// Walks the end times of the frames; a frame still shows at its own end. With two frames of 100
// ms, time 100 gives frame 0 and 101 gives frame 1. The result compares with the last composed
// frame, not the last chosen one.
bool GIFMovie::onSetTime(uint32_t ms) {
    if (!_gif || _gif->ImageCount < 1)
        return false;
    uint64_t sum = 0;
    for (int i = 0; i < _gif->ImageCount; ++i) {
        sum += frameDuration(i);
        if (sum >= ms) {
            _currentIndex = i;
            return i != _lastDrawIndex;
        }
    }
    _currentIndex = _gif->ImageCount - 1;
    return true;
}

bool GIFMovie::onGetBitmap(Bitmap* canvas) {
    if (!_gif || _gif->ImageCount < 1 || !canvas)
        return false;
    if (_gif->SWidth < 1 || _gif->SHeight < 1)
        return false;
    uint32_t width = uint32_t(_gif->SWidth), height = uint32_t(_gif->SHeight);
    if (canvas->m_width != width || canvas->m_hight != height) {
        canvas->resetBitmap();
        canvas->m_width = width;
        canvas->m_hight = height;
    }

    // Happens, for instance, when the clock moved to another frame and back before a redraw.
    if (_lastDrawIndex >= 0 && _lastDrawIndex == _currentIndex)
        return true;

    // Frames build on each other, so composing only goes forward. With frame 1 composed and 3
    // wanted, 2 and 3 are played; with 3 composed and 1 wanted, start is 4, past 1, and the replay
    // begins at 0.
    int start = _lastDrawIndex + 1;
    if (_lastDrawIndex < 0 || !canvas->isValid()) {
        canvas->resetBitmap();
        _backup.resetBitmap();
        _backup.m_width = width;
        _backup.m_hight = height;
        if (!canvas->allocateBitmap() || !_backup.allocateBitmap())
            return false;
        start = 0;
    } else if (start > _currentIndex) {
        start = 0; // the animation wrapped
    }
    int end = std::clamp(_currentIndex, 0, _gif->ImageCount - 1);

    Rgba background;
    const ColorMapObject* globalMap = _gif->SColorMap;
    if (globalMap && _gif->SBackGroundColor >= 0 && _gif->SBackGroundColor < globalMap->ColorCount) {
        const GifColorType& c = globalMap->Colors[_gif->SBackGroundColor];
        background = Rgba(255, c.Red, c.Green, c.Blue);
    }

    for (int i = start; i <= end; ++i) {
        if (i == 0) {
            // The background colour applies only when frame 0 has no transparency and there is a
            // global map; otherwise _paintingColour keeps its value. disposeFrame clears with the
            // same colour, so it is settled here, before later frames.
            if (!frameGraphics(0).transparent && globalMap)
                _paintingColour = background;
            canvas->eraseColor(_paintingColour);
            _backup.eraseColor(_paintingColour);
        } else {
            disposeFrame(canvas, i - 1, i);
        }
        int disposal = frameGraphics(i).disposal;
        // A frame that is cleared or undone before the next one adds nothing lasting, so it is
        // drawn only when it is the one shown.
        if (i == end || (disposal != DISPOSE_BACKGROUND && disposal != DISPOSE_PREVIOUS))
            drawFrame(canvas, i);
    }
    _lastDrawIndex = end;
    return true;
}

// Must run before frame next is drawn: it first undoes previous as its disposal asks, then saves
// the canvas if next is itself to be undone later.
void GIFMovie::disposeFrame(Bitmap* canvas, int previous, int next) {
    const GifImageDesc& prev = _gif->SavedImages[previous].ImageDesc;
    const GifImageDesc& cur = _gif->SavedImages[next].ImageDesc;
    Graphics prevGraphics = frameGraphics(previous);
    Graphics nextGraphics = frameGraphics(next);

    if (prevGraphics.disposal == DISPOSE_BACKGROUND || prevGraphics.disposal == DISPOSE_PREVIOUS) {
        bool covers = cur.Left <= prev.Left && prev.Left + prev.Width <= cur.Left + cur.Width &&
                      cur.Top <= prev.Top && prev.Top + prev.Height <= cur.Top + cur.Height;
        // The clean-up is skipped when next has no transparent index and its rectangle contains
        // that of previous: a 10 x 10 frame at (5, 5) lies inside a 20 x 20 one at (0, 0).
        if (nextGraphics.transparent || !covers) {
            if (prevGraphics.disposal == DISPOSE_BACKGROUND) {
                int x0 = std::max(prev.Left, 0), y0 = std::max(prev.Top, 0);
                int x1 = std::min(prev.Left + prev.Width, int(canvas->m_width));
                int y1 = std::min(prev.Top + prev.Height, int(canvas->m_hight));
                // Clipping can leave x1 below x0, as with Left 30, Width 10 and a canvas 25 wide;
                // the max in the fill then makes the range empty instead of reversed.
                for (int y = y0; y < y1; ++y)
                    std::fill(canvas->getAddr(x0, y), canvas->getAddr(std::max(x0, x1), y), _paintingColour);
            } else {
                // A swap is enough to restore: _backup is left with the spent pixels, but it is
                // written again before the next frame that relies on it.
                canvas->swap(&_backup);
            }
        }
    }
    if (nextGraphics.disposal == DISPOSE_PREVIOUS)
        std::copy(canvas->getRGBA(), canvas->getRGBA() + canvas->getPixelLenth(), _backup.getRGBA());
}

void GIFMovie::drawFrame(Bitmap* canvas, int index) const {
    const SavedImage& frame = _gif->SavedImages[index];
    Graphics graphics = frameGraphics(index);
    // A pixel index is a byte, so -1 matches no pixel of an opaque frame.
    int transparentIndex = graphics.transparent ? graphics.transparentIndex : -1;
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : _gif->SColorMap;
    if (!isUsableMap(map) || !frame.RasterBits)
        return;

    const GifImageDesc& desc = frame.ImageDesc;
    int x1 = std::min(desc.Left + desc.Width, int(canvas->m_width));
    int y1 = std::min(desc.Top + desc.Height, int(canvas->m_hight));
    for (int y = std::max(desc.Top, 0); y < y1; ++y) {
        // Rows and columns count from the frame's own corner: with Left 10 on a canvas 25 wide, a
        // frame 20 wide shows its columns 0 to 14.
        const GifByteType* row = frame.RasterBits + size_t(y - desc.Top) * size_t(desc.Width);
        for (int x = std::max(desc.Left, 0); x < x1; ++x) {
            int colourIndex = row[x - desc.Left];
            // An index past the map has no colour: the pixel keeps what lies under it, as a transparent one.
            if (colourIndex == transparentIndex || colourIndex >= map->ColorCount)
                continue;
            const GifColorType& c = map->Colors[colourIndex];
            *canvas->getAddr(x, y) = Rgba(255, c.Red, c.Green, c.Blue);
        }
    }
}

// Jumps to a frame without moving the Movie clock. It composes into the same _bitmap that bitmap()
// returns, so jumping and timed playing on one movie share a canvas and a current index.
GifFrame GIFMovie::getGifFrameByIndex(unsigned index) {
    GifFrame frame;
    if (!_gif || index >= unsigned(_gif->ImageCount))
        return frame;
    _currentIndex = int(index);
    onGetBitmap(&_bitmap);
    frame.m_bm = &_bitmap;
    frame.m_frameData.duration = frameDuration(int(index));
    frame.m_frameData.index = index;
    return frame;
}
