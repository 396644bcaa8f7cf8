#include "GameFramework/KestroLibrary/utils/ImageColorHelper.h"

#include "engine/core/log.h"
#include "engine/render/image.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr const char* LOG_TAG = "ImageColorHelper";

int clampChannel(int v) {
    return std::clamp(v, 0, 255);
}

/// The hue in degrees brought into 0..360 (360 itself stays, and is the same as 0).
int wrapHue(int h) {
    if (h < 0)
        h = h % 360 + 360;
    else if (h > 360)
        h = h % 360;
    return h;
}

/// Rotates the hue and changes the saturation of one colour; grey colours are left alone.
void shiftHueAndSaturation(int& r, int& g, int& b, int hue, int saturation) {
    int maxV = std::max({r, g, b});
    int minV = std::min({r, g, b});
    int delta = maxV - minV;
    if (delta == 0)
        return;
    int sum = maxV + minV;
    int lightness = sum / 2;
    int sat = lightness < 128 ? delta * 255 / sum : delta * 255 / (510 - sum);

    int wr = r, wg = g, wb = b;
    if (hue != 0) {
        int h;
        if (r == maxV)
            h = (g - b) * 60 / delta;
        else if (g == maxV)
            h = (b - r) * 60 / delta + 120;
        else
            h = (r - g) * 60 / delta + 240;
        h = wrapHue(h + hue);

        int sector = h / 60;
        int f = h % 60;
        if (sector % 2 == 1)
            f = 60 - f;
        f = (f * 255 + 30) / 60;
        int mid = f - (255 - sat) * (f - 128) / 255;
        int d = lightness - 128;
        if (d > 0)
            mid += (d * (255 - mid) + 64) / 128;
        else if (d < 0)
            mid += d * mid / 128;
        mid = clampChannel(mid);

        switch (sector) {
        case 1:
            wr = mid, wg = maxV, wb = minV;
            break;
        case 2:
            wr = minV, wg = maxV, wb = mid;
            break;
        case 3:
            wr = minV, wg = mid, wb = maxV;
            break;
        case 4:
            wr = mid, wg = minV, wb = maxV;
            break;
        case 5:
            wr = maxV, wg = minV, wb = mid;
            break;
        default:
            wr = maxV, wg = mid, wb = minV;
            break; // 0 and 6
        }
    }

    if (saturation != 0) {
        int amount = saturation;
        if (amount > 0) {
            int t = amount + sat >= 255 ? sat : 255 - amount;
            amount = 65025 / t - 255;
        }
        wr = clampChannel(wr + amount * (wr - lightness) / 255);
        wg = clampChannel(wg + amount * (wg - lightness) / 255);
        wb = clampChannel(wb + amount * (wb - lightness) / 255);
    }
    r = wr, g = wg, b = wb;
}

/// Moves the colour towards white (scaled by alpha, the channels being premultiplied) or towards black.
int brighten(int v, int alpha, int brightness) {
    if (brightness > 0)
        v = alpha * (v + brightness * (255 - v) / 255) / 255;
    else if (brightness < 0)
        v = v + brightness * v / 255;
    return clampChannel(v);
}

} // namespace

engine::Image* ImageColorHelper::imageWithHSB(engine::Image* image, int hue, int saturation, int brightness) {
    if (hue == 0 && saturation == 0 && brightness == 0)
        return image;
    saturation = saturation * 255 / 100;
    brightness = brightness * 255 / 100;
    if (!image || image->getDataLen() == 0 || image->getWidth() <= 0 || image->getHeight() <= 0) {
        engine::logPrint(engine::LogPriority::Debug, LOG_TAG, "Create PixelData error!");
        return nullptr;
    }

    uint8_t* px = image->getData();
    size_t count = size_t(image->getWidth()) * size_t(image->getHeight());
    for (size_t i = 0; i < count; ++i, px += 4) {
        int r = px[0], g = px[1], b = px[2], a = px[3];
        if (r == 0 && g == 0 && b == 0)
            continue;
        shiftHueAndSaturation(r, g, b, hue, saturation);
        px[0] = uint8_t(brighten(r, a, brightness));
        px[1] = uint8_t(brighten(g, a, brightness));
        px[2] = uint8_t(brighten(b, a, brightness));
    }
    return image;
}

engine::Color4B ImageColorHelper::readImageRGBA(engine::Image* image, const engine::Vec2& point) {
    // Compared as floats before truncating, so that NaN and far-off points never reach the conversion.
    bool inside = image && image->getDataLen() != 0 && point.x > -1.0f && point.y > -1.0f &&
                  point.x < float(image->getWidth()) && point.y < float(image->getHeight());
    if (!inside) {
        engine::logPrint(engine::LogPriority::Error, LOG_TAG,
                         "ImageColorHelper::readImageRGBA: (%g, %g) lies outside the image", point.x,
                         point.y);
        return engine::Color4B(0, 0, 0, 0);
    }
    int x = int(point.x), y = int(point.y);
    const uint8_t* p = image->getData() + (size_t(y) * size_t(image->getWidth()) + size_t(x)) * 4;
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}
