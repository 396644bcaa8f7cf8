#pragma once
/// Pixels in memory: RGBA8, rows from the top. Decoded pictures are premultiplied by alpha.
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image : public Ref {
public:
    static Image* create();
    /// Loads a PNG or JPEG through the search paths; null with a log line on failure.
    static Image* createWithFile(const std::string& path);
    bool initWithFile(const std::string& path);
    /// Decodes PNG or JPEG bytes; `origin` names them in log lines.
    bool initWithEncodedData(const uint8_t* data, size_t size, const std::string& origin);
    /// Takes raw RGBA8 pixels, top row first.
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied);
    /// The same, taking the pixels over (width x height x 4 bytes) instead of copying them.
    bool initWithRawData(std::vector<uint8_t>&& rgba, int width, int height, bool premultiplied);
    bool initEmpty(int width, int height);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    const uint8_t* getData() const { return _pixels.data(); }
    uint8_t* getData() { return _pixels.data(); }
    size_t getDataLen() const { return _pixels.size(); }
    const std::string& getFilePath() const { return _path; }
    /// Frees the pixels, keeping the size and the path: for a picture whose texture is made.
    void releasePixels() { std::vector<uint8_t>().swap(_pixels); }

    /// The pixel at (x, y) counted from the top left; outside the picture it is transparent.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);
    void flipVertically();
    /// Turns width x height RGBA8 pixels upside down in place (GL reads the bottom row first).
    static void flipRowsVertically(uint8_t* rgba, int width, int height);
    /// Writes PNG (by default) or JPEG (".jpg"/".jpeg") with straight alpha; false with a log line on
    /// failure.
    bool saveToFile(const std::string& path, bool unpremultiply = true) const;
    /// Encodes as PNG into memory.
    std::vector<uint8_t> encodePng(bool unpremultiply = true) const;

private:
    int _width = 0, _height = 0;
    bool _premultiplied = true;
    std::vector<uint8_t> _pixels;
    std::string _path;
};

} // namespace engine
