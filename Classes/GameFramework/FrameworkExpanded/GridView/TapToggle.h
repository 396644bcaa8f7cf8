#pragma once
/// One tab of a TapControlView: a button with a normal and a chosen picture. A tap on the normal look
/// switches the tab to its chosen look (and tells its owner strip, when it has one); a tap on the chosen
/// look does nothing. Each change of look replaces the tab's button by a new one.
#include "engine/scene/node.h"

#include <string>

namespace engine::ui {
class Button;
}

class TapControlView;

class TapToggle : public engine::Node {
public:
    static TapToggle* create(const std::string& normalImage, const std::string& chosenImage,
                             const std::string& disabledImage);
    TapToggle(const std::string& normalImage, const std::string& chosenImage,
              const std::string& disabledImage);

    void setStatusNormal();
    void setStatusClicked();
    /// Sets or clears the disabled flag and gives the current button the opposite enabled state.
    void setDisabledBtn();
    void setEnabledBtn();
    bool getIsDisabled() const { return _disabled; }
    /// True while the chosen look is shown.
    bool isClickedLook() const { return _clickedLook; }

    void setOwner(TapControlView* owner) { _owner = owner; }
    TapControlView* getOwner() const { return _owner; }
    engine::ui::Button* getButton() const { return _button; }

private:
    void showLook(bool chosen);
    void applyDisabled(bool disabled);

    TapControlView* _owner = nullptr;
    engine::ui::Button* _button = nullptr;
    std::string _normalImage;
    std::string _chosenImage;
    std::string _disabledImage;
    bool _disabled = false;
    bool _clickedLook = false;
};
