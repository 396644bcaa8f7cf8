#pragma once
/// The reward pop-up: the one place where the game hands the child coins or an item. A caller opens it over
/// the current screen (showGotCSBLayer); it animates in, waits for a get button and then grants the reward
/// once: coins fly into the running scene's coin counter, an item is unlocked in the item table and shown
/// on a small item card. With the double offer and a ready rewarded video, a second button plays the video
/// and a finished video grants twice the coins. The pop-up listens to ad events while it is up and leaves
/// every other listener registered. It belongs to its parent through the node tree; the item card lives on
/// by itself until its animation ends.
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/StudioLayer.h"

#include <functional>
#include <string>

/// The kind of reward that the reward pop-up shows.
enum GiftType {
    kGiftTypeCoin = 1,
    kGiftTypeItem = 2,
};

class GotCSBLayer : public StudioLayer, public KSAdsDelegate {
public:
    using DoneCallback = std::function<void()>;

    /// Opens the pop-up on parent at z-order 200. A parent that is an ad listener stops hearing ad events.
    static void showGotCSBLayer(engine::Node* parent, GiftType type, const std::string& icon, int count,
                                bool offerDouble, DoneCallback onDone);
    static GotCSBLayer* create(GiftType type, const std::string& icon, int count, bool offerDouble,
                               DoneCallback onDone);

    /// Takes an item icon path folder/.../sort/icon/index.ext apart; index 0 without leading digits.
    static void parseItemIconPath(const std::string& path, std::string& sort, int& index);

    ~GotCSBLayer() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override {}
    void onExit() override;
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    void onAdsClicked(int adKind) override;
    void onAdsLoaded(int adKind) override;
    void onAdsRewarded(int adKind, std::string name, int value, bool skipped) override;

    virtual bool init(GiftType type, const std::string& icon, int count, bool offerDouble,
                      DoneCallback onDone);

    /// Grants the reward (coins doubled when asked).
    void clickBtnGet(bool doubled);
    /// Shows the item card and unlocks the item.
    void loadGetCSB();
    /// Collects after a finished video.
    void showReward();

    int getCount() const { return _count; }
    GiftType getGiftType() const { return _giftType; }

private:
    /// True the first time; every later grant request of this pop-up is refused.
    bool beginGrant();
    bool doubleOfferAvailable() const;
    /// Plays an animation once and runs then at its last frame; at once when the layout lacks it.
    void playThen(const std::string& animation, std::function<void()> then);
    void leave();
    /// Resumes the music that the double button paused for its video, once.
    void resumeMusic();

    int _count = 0;
    GiftType _giftType = kGiftTypeCoin;
    std::string _iconPath;
    DoneCallback _onDone;
    bool _granting = false;
    bool _musicPaused = false; // by the double button, until its video's answer or the collect
};
