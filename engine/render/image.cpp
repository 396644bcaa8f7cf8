/*
 * Holds a picture's RGBA8 pixels and moves them between encoded files, raw buffers and
 * single-pixel access. Loading runs from createWithFile through initWithFile to
 * initWithEncodedData, which decodes to four channels and premultiplies. Saving goes the other
 * way, dividing alpha back out of a copy before encoding, so the stored pixels stay as they are.
 * The init methods check their input before they touch the members, so a rejected input leaves the
 * earlier picture in place.
 */
#include "engine/render/image.h"

#include "engine/core/log.h"
#include "engine/io/file_utils.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

/// Allocations from this size up get their own mapping, given back to the system when freed.
constexpr int LARGE_BUFFER_BYTES = 1 << 20;

/// Decoded pictures (up to 12 MiB for a 1536 x 2048 background) live only until their texture is made.
/// After such a buffer is freed, glibc raises its mapping threshold on its own and serves later ones
/// from the heap, where freed buffers stay resident and the process grows from scene to scene; a fixed
/// threshold turns that off. Process-wide, set once before the first picture is decoded.
void returnLargeBuffersToTheSystem() {
#if defined(__GLIBC__)
    // The initializer of a static local runs once, even when several threads decode at the same
    // time; later calls only test that it is done.
    static const bool set = mallopt(M_MMAP_THRESHOLD, LARGE_BUFFER_BYTES) == 1;
    (void)set;
#endif
}

// Adding 127 before the division rounds to nearest: 201 at alpha 128 gives (25728 + 127) / 255 =
// 101, where truncation would give 100.
void premultiplyInPlace(std::vector<uint8_t>& px) {
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 255)
            continue;
        px[i] = uint8_t((px[i] * a + 127) / 255);
        px[i + 1] = uint8_t((px[i + 1] * a + 127) / 255);
        px[i + 2] = uint8_t((px[i + 2] * a + 127) / 255);
    }
}

// Undoes premultiplyInPlace on a copy: 101 at alpha 128 gives (25755 + 64) / 128 = 201. Low alphas
// lose precision, since at alpha 1 a premultiplied channel can only be 0 or 1 and comes back as 0
// or 255.
std::vector<uint8_t> straightCopy(const std::vector<uint8_t>& px) {
    std::vector<uint8_t> out = px;
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        unsigned a = out[i + 3];
        // Alpha 0 must be skipped because it is the divisor below; alpha 255 would leave the
        // colour unchanged.
        if (a == 0 || a == 255)
            continue;
        // The clamp matters when a channel exceeds its alpha, which setPixel does not prevent: 200
        // at alpha 100 works out at 510, and the cast alone would wrap it to 254.
        for (int k = 0; k < 3; ++k)
            out[i + k] = uint8_t(std::min(255u, (out[i + k] * 255u + a / 2) / a));
    }
    return out;
}

// Write callback for stb, with the output vector as its context. It appends because the encoder
// may deliver one picture in several pieces.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Only the characters of s are lowered, so suffix must be given in lower case; "A.JPG" then
// matches ".jpg".
bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    return true;
}

} // namespace

// The result has size 0 x 0 and no pixels until one of the init methods succeeds.
Image* Image::create() {
    auto* img = new Image();
    img->autorelease();
    return img;
}

Image* Image::createWithFile(const std::string& path) {
    auto* img = new Image();
    if (img->initWithFile(path)) {
        img->autorelease();
        return img;
    }
    // A failed image was never handed to the autorelease pool, so it is deleted directly.
    delete img;
    return nullptr;
}

bool Image::initWithFile(const std::string& path) {
    // One log line per failure: a missing file is reported here, a read error by getContents.
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(path)) {
        logPrint(LogPriority::Error, "engine", "Image::initWithFile: %s: file not found", path.c_str());
        return false;
    }
    std::vector<uint8_t> data;
    if (!files.getContents(path, data))
        return false;
    if (!initWithEncodedData(data.data(), data.size(), path))
        return false;
    // Recorded only after decoding succeeds. The other init methods do not touch _path.
    _path = path;
    return true;
}

bool Image::initWithEncodedData(const uint8_t* data, size_t size, const std::string& origin) {
    returnLargeBuffersToTheSystem();
    // stb takes the length as an int, so anything above INT32_MAX is refused before the cast
    // below.
    if (!data || size == 0 || size > size_t(INT32_MAX)) {
        logPrint(LogPriority::Error, "engine", "Image::initWithEncodedData: %s: empty data", origin.c_str());
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA output whatever the file holds, which is why the copy below counts
    // four bytes per pixel. channels receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    if (!pixels) {
        logPrint(LogPriority::Error, "engine", "Image::initWithEncodedData: %s: %s", origin.c_str(),
                 stbi_failure_reason() ? stbi_failure_reason() : "cannot decode");
        return false;
    }
    _width = w;
    _height = h;
    // Starting the product with size_t keeps it out of int arithmetic. The pixels are copied so
    // that stb's buffer can be freed at once with stb's own function.
    _pixels.assign(pixels, pixels + size_t(w) * h * 4);
    stbi_image_free(pixels);
    premultiplyInPlace(_pixels);
    _premultiplied = true;
    return true;
}

// The buffer's length cannot be checked here: the caller must provide width x height x 4 readable
// bytes.
bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0)
        return false;
    _width = width;
    _height = height;
    _pixels.assign(rgba, rgba + size_t(width) * height * 4);
    _premultiplied = premultiplied;
    return true;
}

bool Image::initWithRawData(std::vector<uint8_t>&& rgba, int width, int height, bool premultiplied) {
    // The size must match exactly; on a mismatch nothing is moved and the caller's vector keeps
    // its pixels.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return false;
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _premultiplied = premultiplied;
    return true;
}

bool Image::initEmpty(int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    _width = width;
    _height = height;
    // All zeros is transparent black in both straight and premultiplied form, so _premultiplied
    // can keep its value.
    _pixels.assign(size_t(width) * height * 4, 0);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return {0, 0, 0, 0};
    // Rows are packed without padding: in a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92.
    const uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Stores the colour as given, without multiplying by alpha; writes outside the picture are
// ignored.
void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::flipVertically() {
    flipRowsVertically(_pixels.data(), _width, _height);
}

void Image::flipRowsVertically(uint8_t* rgba, int width, int height) {
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> row(stride);
    // Half the height is enough because each step swaps two rows. With 5 rows, 0 swaps with 4 and
    // 1 with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba + size_t(y) * stride;
        uint8_t* b = rgba + size_t(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

std::vector<uint8_t> Image::encodePng(bool unpremultiply) const {
    std::vector<uint8_t> out;
    if (_pixels.empty())
        return out;
    std::vector<uint8_t> px = (unpremultiply && _premultiplied) ? straightCopy(_pixels) : _pixels;
    // The encoder's result is not tested here; saveToFile takes an empty vector as failure.
    stbi_write_png_to_func(appendBytes, &out, _width, _height, 4, px.data(), _width * 4);
    return out;
}

bool Image::saveToFile(const std::string& path, bool unpremultiply) const {
    if (_pixels.empty()) {
        logPrint(LogPriority::Error, "engine", "Image::saveToFile: %s: empty image", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
        std::vector<uint8_t> px = (unpremultiply && _premultiplied) ? straightCopy(_pixels) : _pixels;
        // JPEG stores no alpha, so only the colour channels reach the file. The last argument is
        // the quality, out of 100.
        stbi_write_jpg_to_func(appendBytes, &bytes, _width, _height, 4, px.data(), 90);
    } else {
        bytes = encodePng(unpremultiply);
    }
    if (bytes.empty()) {
        logPrint(LogPriority::Error, "engine", "Image::saveToFile: %s: encoding failed", path.c_str());
        return false;
    }
    return FileUtils::getInstance().writeDataToFile(bytes, path);
}

} // namespace engine
