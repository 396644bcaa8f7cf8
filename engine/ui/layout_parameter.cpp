/*
 * Creates layout parameters as autoreleased objects, so a caller that keeps one must retain it.
 */
#include "engine/ui/layout_parameter.h"

namespace engine::ui {

LayoutParameter* LayoutParameter::create() {
    auto* p = new LayoutParameter();
    p->autorelease();
    return p;
}

LinearLayoutParameter* LinearLayoutParameter::create() {
    auto* p = new LinearLayoutParameter();
    p->autorelease();
    return p;
}

} // namespace engine::ui
