#pragma once
/// The pixels of a decoded GIF frame: a width x height array of RGBA bytes, rows from the top, owned by
/// the bitmap. The movie composes frames on one and the sprites upload it as a texture.
#include <cstdint>
#include <memory>

/// One pixel: red, green, blue, alpha in memory order. The constructor and setColor take alpha first.
struct Rgba {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;

    Rgba() = default;
    Rgba(uint8_t a, uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b), alpha(a) {}
    void setColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
        red = r;
        green = g;
        blue = b;
        alpha = a;
    }
    bool operator==(const Rgba&) const = default;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    virtual ~Bitmap() = default;

    /// Allocates width x height pixels (not cleared). Allocating over existing pixels or with a size of 0
    /// is a programming error: logged, and false. False with a log line when memory runs out.
    bool allocateBitmap();
    void resetBitmap() { m_data.reset(); }
    bool hasData() const { return m_data != nullptr; }
    bool isValid() const { return m_width != 0 && m_hight != 0 && m_data != nullptr; }
    size_t getPixelLenth() const { return size_t(m_width) * size_t(m_hight); }
    Rgba* getRGBA() const { return m_data.get(); }
    /// Fills every pixel; a colour that is not opaque is premultiplied by its alpha first.
    void eraseColor(Rgba colour);
    /// The pixel at column x, row y (the caller keeps them inside the bitmap).
    Rgba* getAddr(int x, int y) const { return m_data.get() + size_t(y) * m_width + size_t(x); }
    /// Exchanges pixels and size with another bitmap.
    void swap(Bitmap* other);
    /// A 64 x 64 test picture: rows 0 to 19 opaque red, 20 to 39 opaque green, 40 to 63 opaque blue.
    static std::unique_ptr<Bitmap> getDebugBitmap();

    uint32_t m_width = 0;
    uint32_t m_hight = 0;

private:
    std::unique_ptr<Rgba[]> m_data;
};
