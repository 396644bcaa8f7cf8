#pragma once
/// Hand-written GL drawing that the benchmarks hold the engine against: the default program fed straight
/// from a vertex buffer, with none of the renderer's batching or state cache. Callers reset the renderer's
/// GL state cache when they are done.
#include "engine/render/renderer.h"

#include <cstdint>

namespace engine {
class Texture2D;
}

namespace bench {

/// A vertex as the default program reads it: position, texture coordinate, premultiplied colour.
struct RawVertex {
    float x, y, u, v;
    uint8_t c[4];
};

/// Clears the window's framebuffer of width × height to opaque black.
void clearWindow(int width, int height);
/// Makes the default program current with the projection, the texture on unit 0 and premultiplied
/// blending.
void useDefaultProgram(const engine::Projection& projection, engine::Texture2D* texture);
/// Points the default program's attributes at RawVertex data in the bound array buffer.
void pointAttributesAtRawVertices();

} // namespace bench
