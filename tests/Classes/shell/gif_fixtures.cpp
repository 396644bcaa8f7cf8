/*
 * Builds GIF files in memory and on disk for the tests. A Spec with its list of Frame values goes
 * into encode, which drives giflib's encoder and collects the bytes through a callback into a
 * vector. The bytes then go to a named file in a folder made once per process, and the path comes
 * back. Failures are reported to gtest as non-fatal, so a caller still gets a vector or a path and
 * the running test is marked as failed.
 */
#include "gif_fixtures.h"

#include <cstdio>
#include <filesystem>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace gif_fixtures {

const std::vector<Colour> PALETTE = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

namespace {

// giflib hands over encoded bytes in pieces. Each piece is appended to the vector that encode
// passed as user data, and returning the full length tells giflib that the write succeeded.
int writeToVector(GifFileType* file, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(file->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// giflib makes a map only for a colour count that is a power of two, such as the four of PALETTE.
// The caller owns the map and frees it with GifFreeMapObject.
ColorMapObject* makeMap(const std::vector<Colour>& palette) {
    std::vector<GifColorType> colours;
    for (const Colour& c : palette)
        colours.push_back(GifColorType{c.r, c.g, c.b});
    return GifMakeMapObject(int(colours.size()), colours.data());
}

std::string testFolder() {
    // The static is initialised on the first call only, and the process id in the name keeps test
    // programs running at the same time out of each other's files.
    static std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("gif_fixtures_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

} // namespace

Frame solid(int left, int top, int width, int height, uint8_t index) {
    Frame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.pixels.assign(size_t(width) * size_t(height), index);
    return f;
}

std::vector<uint8_t> encode(const Spec& spec) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* file = EGifOpen(&bytes, writeToVector, &error);
    if (!file) {
        ADD_FAILURE() << "EGifOpen: " << GifErrorString(error);
        return bytes;
    }
    EGifSetGifVersion(file, true);
    ColorMapObject* map = makeMap(spec.palette);
    // From here ok carries the first failure: every later write is guarded by it, so nothing more
    // is written after an error.
    bool ok = EGifPutScreenDesc(file, spec.width, spec.height, 8, spec.backgroundIndex, map) == GIF_OK;
    for (const Frame& f : spec.frames) {
        if (f.withControlBlock) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = f.disposal;
            gcb.DelayTime = f.delayCentiseconds;
            gcb.TransparentColor = f.transparentIndex < 0 ? NO_TRANSPARENT_COLOR : f.transparentIndex;
            GifByteType block[4];
            size_t length = EGifGCBToExtension(&gcb, block);
            ok = ok && EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(length), block) == GIF_OK;
        }
        ok = ok && EGifPutImageDesc(file, f.left, f.top, f.width, f.height, false, nullptr) == GIF_OK;
        std::vector<GifPixelType> row(size_t(f.width));
        for (int y = 0; ok && y < f.height; ++y) {
            // Rows lie one after another in pixels, so row y starts at y x width; row 2 of a frame
            // 4 wide starts at index 8. The vector must therefore hold width x height entries.
            std::copy_n(f.pixels.begin() + ptrdiff_t(y) * f.width, f.width, row.begin());
            ok = EGifPutLine(file, row.data(), f.width) == GIF_OK;
        }
    }
    if (!ok)
        ADD_FAILURE() << "encoding: " << GifErrorString(file->Error);
    EGifCloseFile(file, &error);
    GifFreeMapObject(map);
    return bytes;
}

std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = testFolder() + "/" + name;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        ADD_FAILURE() << "cannot write " << path;
        return path;
    }
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return path;
}

std::string writeGif(const std::string& name, const Spec& spec) {
    return writeFile(name, encode(spec));
}

} // namespace gif_fixtures
