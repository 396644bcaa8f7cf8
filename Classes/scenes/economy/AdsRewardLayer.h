#pragma once
/// The free store: one panel per offer of the free-store table, each with a bar of watched videos, a watch
/// button that plays a rewarded video and a get button that hands out the offer's drawn item (or 10 coins
/// when none can be named) once its target is reached. Store-wide rules: a day window of 86,400 s with at
/// most 21 counted videos, and a 300 s pause after every second video, shown as a countdown. The pop-up
/// belongs to its parent through the node tree and listens to ad events while it is up.
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/StudioLayer.h"

#include <cstdint>
#include <string>

class AdsRewardLayer : public StudioLayer, public KSAdsDelegate {
public:
    static AdsRewardLayer* create();
    /// Adds the pop-up to parent, or to the running scene when parent is null.
    static void show(engine::Node* parent);
    /// Whether the store-wide rules allow a video now (reads and may renew the saved window).
    static bool isRewardAdsReady();

    ~AdsRewardLayer() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    bool onBackKeyDown() override;
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    void onAdsClicked(int adKind) override;
    void onAdsLoaded(int adKind) override;
    void onAdsRewarded(int adKind, std::string name, int value, bool skipped) override;

    void closeAdsRewardLayer();
    void updateUI();
    /// Counts a watched video for the pending offer.
    void dealWithRewardAction();
    void showGetAnimation(int amount, const std::string& iconPath);
    /// Seconds to wait before the next video; 0 for none.
    int64_t getNextAdsTime();
    void updateCountDownTime(float dt);
    std::string getWidgetData(engine::Node* node);

    /// The icon of an item, by its mode's folder, its sort and the last two digits of its id.
    static std::string iconPathOf(const std::string& mode, const std::string& sort, const std::string& id);
    const std::string& getPendingOffer() const { return _pendingOffer; }

private:
    std::string _pendingOffer;
    int64_t _windowStart = 0;
    int _windowCount = 0;
    bool _closing = false;
};

/// The small button that opens the free store; the map puts it on screen when the platform allows it.
class AdsRewardUILayer : public StudioLayer {
public:
    static AdsRewardUILayer* showInNode(engine::Node* parent);
    static AdsRewardUILayer* create(engine::Node* parent);

    void onEnter() override;
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    virtual bool init(engine::Node* parent);
};
