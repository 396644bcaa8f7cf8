/*
 * Shows one of two looks by building a fresh button for each change. A tap on the normal look runs
 * setStatusClicked, then the owner's onToggleClick, which in turn calls setStatusNormal on the
 * other enabled tabs.
 */
#include "GameFramework/FrameworkExpanded/GridView/TapToggle.h"

#include "GameFramework/FrameworkExpanded/GridView/TapControlView.h"
#include "engine/ui/button.h"

using namespace engine;

// There is no init step, as the constructor already builds the normal button. The result is
// autoreleased, so the caller has to add it to a parent or retain it.
TapToggle* TapToggle::create(const std::string& normalImage, const std::string& chosenImage,
                             const std::string& disabledImage) {
    auto* toggle = new TapToggle(normalImage, chosenImage, disabledImage);
    toggle->autorelease();
    return toggle;
}

TapToggle::TapToggle(const std::string& normalImage, const std::string& chosenImage,
                     const std::string& disabledImage)
    : _normalImage(normalImage), _chosenImage(chosenImage), _disabledImage(disabledImage) {
    showLook(false);
}

void TapToggle::setStatusNormal() {
    showLook(false);
}
void TapToggle::setStatusClicked() {
    showLook(true);
}

void TapToggle::showLook(bool chosen) {
    // The old button has to leave the tree before the pointer is overwritten, or it would stay on
    // screen beside the new one.
    if (_button)
        _button->removeFromParent();
    _clickedLook = chosen;
    _button = ui::Button::create(chosen ? _chosenImage : _normalImage, "", _disabledImage,
                                 ui::TextureResType::LOCAL);
    // Without a button the tab has zero size and so takes up no room in the strip's layout.
    if (!_button) {
        setContentSize(Size());
        return;
    }
    _button->setPressedActionEnabled(true);
    _button->setAnchorPoint(Vec2());
    _button->setPosition(Vec2());
    if (!chosen) {
        _button->addClickEventListener([this](Ref*) {
            setStatusClicked();
            if (_owner)
                _owner->onToggleClick(this);
        });
    }
    addChild(_button);
    // TapControlView spaces its tabs by this size, so it has to follow each new button.
    setContentSize(_button->getContentSize());
}

void TapToggle::applyDisabled(bool disabled) {
    _disabled = disabled;
    if (_button) {
        _button->setEnabled(!disabled);
        setContentSize(_button->getContentSize());
    }
}

void TapToggle::setDisabledBtn() {
    applyDisabled(true);
}
void TapToggle::setEnabledBtn() {
    applyDisabled(false);
}
