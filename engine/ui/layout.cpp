/*
 * Arranges child widgets in a row or a column and draws a panel with an optional colour, picture
 * and clipping. doLinearLayout walks the children with a cursor that moves past each placed
 * widget, reading margins and gravity from its layout parameter. The background picture is a
 * protected child created on demand, and onSizeChanged fits it whenever the panel, the picture or
 * its mode changes. visit draws from back to front: colour, protected children, then ordinary
 * children.
 */
#include "engine/ui/layout.h"

#include "engine/render/renderer.h"
#include "engine/ui/layout_component.h"
#include "engine/ui/layout_parameter.h"
#include "engine/ui/scale9_sprite.h"

namespace engine::ui {

Layout* Layout::create() {
    return createAutoreleased<Layout>();
}
Layout::Layout() {
    _anchorPoint = Vec2(0, 0);
}
Layout::~Layout() = default;

bool Layout::init() {
    _anchorPoint = Vec2(0, 0);
    _ignoreSize = false;
    return true;
}

void Layout::setLayoutType(Type type) {
    _layoutType = type;
}

void Layout::forceDoLayout() {
    doLayout(this);
}

void Layout::doLinearLayout() {
    // The other layout types are not handled here, and their children are left where they are.
    if (_layoutType != Type::VERTICAL && _layoutType != Type::HORIZONTAL)
        return;
    using Gravity = LinearLayoutParameter::LinearGravity;
    // The y axis points up, so a column starts at the top edge and the cursor falls, while a row
    // starts at 0 and the cursor rises.
    float cursor = _layoutType == Type::VERTICAL ? _contentSize.height : 0;
    for (Node* child : getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        // Plain nodes keep their position and take up no room in the row or column.
        if (!widget)
            continue;
        Margin m;
        Gravity gravity = Gravity::NONE;
        if (auto* p = widget->getLayoutParameter()) {
            m = p->getMargin();
            if (auto* linear = dynamic_cast<LinearLayoutParameter*>(p))
                gravity = linear->getGravity();
        }
        // A node that ignores its anchor is positioned by its lower left corner, which is the same
        // as an anchor of (0, 0).
        Vec2 a = child->isIgnoreAnchorPointForPosition() ? Vec2() : child->getAnchorPoint();
        float w = child->getContentSize().width * child->getScaleX();
        float h = child->getContentSize().height * child->getScaleY();
        Vec2 pos = child->getPosition();
        if (_layoutType == Type::VERTICAL) {
            float top = cursor - m.top;
            // Turns the top edge into the anchor's position. In a panel 200 high, a child 40 high
            // with a top margin of 10 and anchor y of 0.5 has its top at 190 and is placed at 170.
            // With a bottom margin of 5 the next child starts from 145.
            pos.y = top - (1 - a.y) * h;
            if (gravity == Gravity::RIGHT)
                pos.x = _contentSize.width - m.right - (1 - a.x) * w;
            else if (gravity == Gravity::CENTER_HORIZONTAL)
                pos.x = (_contentSize.width - w) / 2 + a.x * w;
            else
                pos.x = m.left + a.x * w;
            cursor = top - h - m.bottom;
        } else {
            // The same steps along x: with a left margin of 10, a width of 60 and anchor x of 0.5,
            // the first child is placed at 40. With a right margin of 5 the cursor moves on to 75.
            // Gravity only affects the other axis, and a value not tested below puts the child at
            // the top.
            float left = cursor + m.left;
            pos.x = left + a.x * w;
            if (gravity == Gravity::BOTTOM)
                pos.y = m.bottom + a.y * h;
            else if (gravity == Gravity::CENTER_VERTICAL)
                pos.y = (_contentSize.height - h) / 2 + a.y * h;
            else
                pos.y = _contentSize.height - m.top - (1 - a.y) * h;
            cursor = left + w + m.right;
        }
        child->setPosition(pos);
    }
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    if (name.empty()) {
        removeBackGroundImage();
        return;
    }
    if (!_backgroundImage) {
        _backgroundImage = Scale9Sprite::create();
        addProtectedChild(_backgroundImage, -1);
    }
    _backgroundImage->setTexture(name, type, "Layout::setBackGroundImage");
    // The new picture may have another size, so the sprite has to be fitted again.
    onSizeChanged();
}

void Layout::removeBackGroundImage() {
    if (_backgroundImage) {
        removeProtectedChild(_backgroundImage);
        // The other methods take a set pointer to mean that there is a picture, so it must not
        // outlive the removed child.
        _backgroundImage = nullptr;
    }
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    // Creating the sprite here lets the mode be chosen before a picture is set; setBackGroundImage
    // then reuses this sprite.
    if (!_backgroundImage) {
        _backgroundImage = Scale9Sprite::create();
        addProtectedChild(_backgroundImage, -1);
    }
    _backgroundImage->setScale9Enabled(enabled);
    onSizeChanged();
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
    if (_backgroundImage)
        _backgroundImage->setCapInsets(insets);
}

void Layout::onSizeChanged() {
    if (!_backgroundImage)
        return;
    // A plain picture keeps its own size, centred; a scale9 picture fills the panel.
    Size s = _backgroundImage->isScale9Enabled() ? _contentSize : _backgroundImage->getOriginalSize();
    _backgroundImage->setContentSize(s);
    _backgroundImage->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void Layout::drawBackgroundColor(Renderer& renderer, const AffineTransform& t) {
    if (_colorType == BackGroundColorType::NONE || _contentSize.isEmpty())
        return;
    // The background's own opacity is combined with the displayed one: 128 and 128 give 128 * 128
    // / 255 = 64, rounded down.
    unsigned a = unsigned(_colorOpacity) * _displayedOpacity / 255;
    auto premultiplied = [&](Color3B c) {
        // Tinted first, then multiplied by alpha: a red of 200 under a white tint with an alpha of
        // 64 becomes 200 * 64 / 255 = 50.
        return Color4B(uint8_t(c.r * _displayedColor.r / 255 * a / 255),
                       uint8_t(c.g * _displayedColor.g / 255 * a / 255),
                       uint8_t(c.b * _displayedColor.b / 255 * a / 255), uint8_t(a));
    };
    // A solid background gives the same colour to both ends, so one shaded quad serves for solid
    // and gradient alike.
    Color4B top = premultiplied(_colorType == BackGroundColorType::SOLID ? _color : _startColor);
    Color4B bottom = premultiplied(_colorType == BackGroundColorType::SOLID ? _color : _endColor);
    // The white texture leaves the vertex colours unchanged. The blend function must be the
    // premultiplied one because alpha is already in the colours; an ordinary alpha blend would
    // apply it twice.
    renderer.drawQuad(Quad::shaded(t, _contentSize, top, bottom), renderer.whiteTexture(), nullptr,
                      BlendFunc::premultiplied());
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // A hidden panel skips its children too, and returns before a scissor is pushed.
    if (!_visible)
        return;
    AffineTransform world = worldTransformFor(parentTransform);
    // Pushed before anything is drawn, so the background is clipped along with the children. The
    // pop at the end must match it: a return added in between would leave the scissor in force for
    // whatever is drawn next.
    if (_clipping)
        renderer.pushScissor(world.applyToRect(Rect(Vec2(), _contentSize)));
    drawBackgroundColor(renderer, world);
    for (auto& child : _protectedChildren)
        child->visit(renderer, world);
    visitChildren(renderer, world);
    if (_clipping)
        renderer.popScissor();
}

} // namespace engine::ui
