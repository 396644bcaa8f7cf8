/*
 * Manages one block of pixels whose length follows from the width and height fields. Callers set
 * the size first, then allocate, then fill or write through addresses into the block.
 */
#include "Component/extend/gif/Bitmap.h"

#include "engine/core/log.h"

#include <algorithm>
#include <new>
#include <utility>

bool Bitmap::allocateBitmap() {
    if (!(m_data == nullptr && getPixelLenth() > 0)) {
        ENGINE_ASSERT(false, "m_data == NULL && m_width * m_hight > 0");
        return false;
    }
    // The nothrow form returns null instead of throwing, which lets a lack of memory be reported
    // as false.
    m_data.reset(new (std::nothrow) Rgba[getPixelLenth()]);
    if (!m_data) {
        engine::logPrint(engine::LogPriority::Error, "gif", "Bitmap::allocateBitmap: no memory for %u x %u",
                         m_width, m_hight);
        return false;
    }
    return true;
}

void Bitmap::eraseColor(Rgba colour) {
    // Opaque colours skip this because the shift divides by 256, not 255: 255 * 255 >> 8 would
    // darken 255 to 254. At alpha 128 a red of 255 becomes 127.
    if (colour.alpha != 255) {
        colour.red = uint8_t((colour.alpha * colour.red) >> 8);
        colour.green = uint8_t((colour.alpha * colour.green) >> 8);
        colour.blue = uint8_t((colour.alpha * colour.blue) >> 8);
    }
    if (m_data)
        std::fill(m_data.get(), m_data.get() + getPixelLenth(), colour);
}

void Bitmap::swap(Bitmap* other) {
    if (!other || other == this)
        return;
    // Only the pointers change hands, so an address taken earlier from getAddr now points into the
    // other bitmap.
    std::swap(m_data, other->m_data);
    std::swap(m_width, other->m_width);
    std::swap(m_hight, other->m_hight);
}

std::unique_ptr<Bitmap> Bitmap::getDebugBitmap() {
    static constexpr uint32_t SIDE = 64;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->m_width = SIDE;
    bitmap->m_hight = SIDE;
    if (!bitmap->allocateBitmap())
        return nullptr;
    for (uint32_t y = 0; y < SIDE; ++y) {
        Rgba colour = y < 20 ? Rgba(255, 255, 0, 0) : y < 40 ? Rgba(255, 0, 255, 0) : Rgba(255, 0, 0, 255);
        std::fill(bitmap->getAddr(0, int(y)), bitmap->getAddr(0, int(y)) + SIDE, colour);
    }
    return bitmap;
}
