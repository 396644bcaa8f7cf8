#pragma once
/// The daily bonus panel of the town map: five day cells of which the child claims one per UTC day, in
/// order. The first cycle gives 20 coins and then four items of the item table's mode "20"; later cycles
/// give coins only. A claim may first play a rewarded video; the reward is handed to the reward pop-up,
/// which credits the coins or unlocks the item. After a claim the panel counts down 24 hours. At most one
/// panel is up at a time (m_pDBLayer, which borrows it and is cleared when it goes). The panel is modal and
/// belongs to its parent through the node tree.
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/StudioLayer.h"

#include <cstdint>
#include <string>
#include <vector>

class DailyBoundsLayer : public StudioLayer, public KSAdsDelegate {
public:
    enum DailyShowType {
        /// Only when today's bonus is still open.
        kShowWhenOpen = 0,
        /// Always.
        kShowAlways = 1,
    };

    /// The panel shown on parent (the open one when a panel is up already), or null when type 0 finds
    /// nothing to claim or the panel cannot be made.
    static DailyBoundsLayer* showInNode(engine::Node* parent, DailyShowType type, engine::Node* target);
    static DailyBoundsLayer* create(engine::Node* target);
    static DailyBoundsLayer* m_pDBLayer;

    ~DailyBoundsLayer() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override;
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;
    virtual bool init(engine::Node* target);

    void onAdsClicked(int adKind) override;
    void onAdsLoaded(int adKind) override;
    void onAdsRewarded(int adKind, std::string name, int value, bool skipped) override;

    void showDailyBounds();
    void initEveryDayIcon();
    bool isBoundsTime();
    bool isStepOverDay();
    int todayAwayFrom();
    void updateTodayAwayFrom();
    int getSavedDaily();
    void updateDaily(int n);
    void showReward();
    void closeDailyBounds(float delay);
    void hideDailyBonuds();
    void showCountDown(bool show);
    void updateCountDownTime(float dt);
    int64_t getLeftTime();
    void updateUI() {}

    const std::vector<std::string>& getRewardIcons() const { return rewardIcons; }
    /// A claim is waiting for its rewarded video.
    bool isClaimPending() const { return _claimPending; }

private:
    engine::Node* cell(int day) const;
    bool videoCondition() const;

    engine::Node* panel = nullptr;
    std::vector<std::string> rewardIcons;
    int nextDaily = 0;
    bool _claimPending = false;
    bool _closing = false;
};
