/*
 * Holds the resolution globals, all zero at first, and converts design sizes and points with them.
 */
#include "GameFramework/GameResolution.h"

namespace gameFramework {

int RESOLUTION_TYPE = 0;
engine::Size DESIGN_SIZE{0, 0};
float DESIGN_SCALE = 0;
float BAC_SCALE = 0;
engine::Size SCREEN_SIZE{0, 0};
engine::Vec2 DESIGN_OFFSET{0, 0};

engine::Size CFSize(const engine::Size& size) {
    if (RESOLUTION_TYPE == 1)
        return engine::Size(size.width * 2, size.height * 2);
    return size;
}

// doubleOffset wins over offset. With RESOLUTION_TYPE 1 and DESIGN_OFFSET (0, 88), the point (10,
// 20) becomes (20, 128) with offset alone and (20, 216) with doubleOffset.
engine::Vec2 CFVec2(const engine::Vec2& point, bool doubleOffset, bool offset) {
    engine::Vec2 result = RESOLUTION_TYPE == 1 ? point * 2 : point;
    if (doubleOffset)
        result += DESIGN_OFFSET * 2;
    else if (offset)
        result += DESIGN_OFFSET;
    return result;
}

engine::Vec2 CFVec2(float x, float y, bool doubleOffset, bool offset) {
    return CFVec2(engine::Vec2(x, y), doubleOffset, offset);
}

} // namespace gameFramework
