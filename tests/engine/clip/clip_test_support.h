#pragma once
// Pictures and checks shared by the clipping and render-texture tests.
#include "tests/engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cliptest {

using engine::Color4B;

using engine_test::expectColor;
using engine_test::solidTexture;
using engine_test::textureOf;
using engine_test::topRedBottomBlue;

/// An opaque white disc filling the square picture; transparent outside it.
inline engine::RefPtr<engine::Texture2D> disc(int size) {
    return textureOf(size, size, [size](int x, int y) {
        float r = size / 2.0f;
        bool in = std::hypot(x + 0.5f - r, y + 0.5f - r) <= r;
        return in ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
    });
}

constexpr Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), BLACK(0, 0, 0, 255);

} // namespace cliptest
