#pragma once
/// The settings panel that the town map opens: music and sound effects on or off, one volume for both, a
/// button that opens the store page to rate the game (a reported rating pays 50 coins through the reward
/// pop-up, whether or not the panel is still open) and one that opens the maker's web site. What it changes
/// is the audio service's saved switches and volumes and the saved flag "KEY_RATED_FLAG". The panel belongs
/// to its parent through the node tree; the widget fields borrow widgets of its layout.
#include "GameFramework/StudioLayer.h"

#include <functional>
#include <string>

namespace engine::ui {
class Slider;
}

class SettingLayer : public StudioLayer {
public:
    using DismissCallback = std::function<void(std::string&)>;
    static constexpr int LAYER_Z = 200;
    static constexpr int REWARD_COINS = 50;

    /// Adds a new panel to parent at z 200; null when it cannot be built or parent is null.
    static SettingLayer* showInNode(engine::Node* parent, DismissCallback callback);
    static SettingLayer* create();

    /// False when the layout does not load.
    bool init() override;
    void updateUI();
    void setDismissCallback(DismissCallback callback) { _dismissCallback = std::move(callback); }

    void onEnter() override;
    void onExit() override;
    bool onBackKeyDown() override { return false; }
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;

    /// The rating-result callback: queues the reward onto the engine thread (safe from any thread).
    static void showRatingReward();

    /// The slider's change, as the percentage 0 to 100.
    void onVolumeChanged(int percent);

private:
    static void grantRatingReward();

    DismissCallback _dismissCallback;
    engine::ui::CheckBox* _musicBox = nullptr;
    engine::ui::CheckBox* _effectBox = nullptr;
    engine::ui::Slider* _volumeSlider = nullptr;
};
