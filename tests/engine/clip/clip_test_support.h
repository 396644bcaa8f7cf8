#pragma once
// Pictures and checks shared by the clipping and render-texture tests.
#include "engine/core/ref.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace cliptest {

using engine::Color4B;

inline engine::RefPtr<engine::Texture2D> pictureOf(int w, int h,
                                                   const std::function<Color4B(int x, int y)>& at) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = at(x, y);
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    engine::RefPtr<engine::Texture2D> t = engine::adopt(new engine::Texture2D());
    t->initWithData(px.data(), w, h, true);
    return t;
}

inline engine::RefPtr<engine::Texture2D> solid(int w, int h, Color4B c) {
    return pictureOf(w, h, [c](int, int) { return c; });
}

/// An opaque white disc filling the square picture; transparent outside it.
inline engine::RefPtr<engine::Texture2D> disc(int size) {
    return pictureOf(size, size, [size](int x, int y) {
        float r = size / 2.0f;
        bool in = std::hypot(x + 0.5f - r, y + 0.5f - r) <= r;
        return in ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
    });
}

/// Top half red, bottom half blue: shows whether a picture comes out upright.
inline engine::RefPtr<engine::Texture2D> topRedBottomBlue(int w, int h) {
    return pictureOf(
        w, h, [h](int, int y) { return y < h / 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255); });
}

constexpr Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), BLACK(0, 0, 0, 255);

inline void expectColor(Color4B actual, Color4B expected, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

} // namespace cliptest
