// The tour's check that the scenery covers the whole frame: the frame is cleared to black before a
// screen is drawn, so an outer row or column of the picture that is mostly pure black is a band that no
// background reached. The artwork's darkest colour, the outline, is far from pure black.
#include "tests/tour/tour.h"

#include "engine/render/image.h"

#include <cstdio>

namespace tour {

namespace {

/// A row or column counts as a band when more than this share of it is pure black; bar buttons that sit
/// on a band cover the rest.
constexpr float BAND_SHARE = 0.5f;

bool pureBlack(engine::Color4B c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}

/// Whether the line of `count` pixels from (x, y) in steps of (dx, dy) is mostly pure black.
bool isBand(const engine::Image& frame, int x, int y, int dx, int dy, int count) {
    int black = 0;
    for (int i = 0; i < count; ++i)
        if (pureBlack(frame.getPixel(x + i * dx, y + i * dy)))
            ++black;
    return float(black) > BAND_SHARE * float(count);
}

} // namespace

bool frameCovered(const std::string& stop, const engine::Image& frame) {
    const int w = frame.getWidth(), h = frame.getHeight();
    struct Edge {
        const char* name;
        int x, y, dx, dy, count;
    };
    const Edge edges[] = {{"top", 0, 0, 1, 0, w},
                          {"bottom", 0, h - 1, 1, 0, w},
                          {"left", 0, 0, 0, 1, h},
                          {"right", w - 1, 0, 0, 1, h}};
    bool ok = true;
    for (const Edge& edge : edges) {
        if (isBand(frame, edge.x, edge.y, edge.dx, edge.dy, edge.count)) {
            std::fprintf(stderr, "game_tour: %s at %dx%d: black band at the %s edge\n", stop.c_str(), w, h,
                         edge.name);
            ok = false;
        }
    }
    return ok;
}

} // namespace tour
