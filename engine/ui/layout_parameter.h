#pragma once
/// How a widget sits inside a linear layout: its margins and its gravity across the layout's direction.
/// A widget retains its parameter.
#include "engine/core/ref.h"

namespace engine::ui {

struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const Margin&) const = default;
};

class LayoutParameter : public Ref {
public:
    enum class Type { NONE = 0, LINEAR = 1, RELATIVE = 2 };
    static LayoutParameter* create();
    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }
    virtual Type getLayoutType() const { return Type::NONE; }

protected:
    Margin _margin;
};

class LinearLayoutParameter : public LayoutParameter {
public:
    enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };
    static LinearLayoutParameter* create();
    Type getLayoutType() const override { return Type::LINEAR; }
    void setGravity(LinearGravity gravity) { _gravity = gravity; }
    LinearGravity getGravity() const { return _gravity; }

private:
    LinearGravity _gravity = LinearGravity::NONE;
};

} // namespace engine::ui
