#pragma once
/// The level-up gift pop-up: the old and the new level and four gift boxes in a 2 x 2 grid, holding coins
/// or locked gift items of the item table. The child taps one box, which opens; a second later the others
/// open too, and a get button collects the chosen box's reward once through the reward pop-up (after a
/// rewarded video while one is ready; when none can play, at once). It listens to ad events beside the
/// other listeners and acts only on the answer to its own video, so an answer meant for the screen below
/// still reaches it. The pop-up owns its background and boxes through the node tree.
#include "Component/helper/GameHelper.h"
#include "GameFramework/KestroLibrary/KSAdsDelegate.h"
#include "GameFramework/KestroLibrary/KSRewardAdsDelegate.h"
#include "GameFramework/KestroLibrary/RewardedVideoClaim.h"
#include "GameFramework/StudioLayer.h"

#include <functional>
#include <string>
#include <vector>

class UpgradeLayer : public StudioLayer, public KSAdsDelegate, public KSRewardAdsDelegate {
public:
    using CloseCallback = std::function<void()>;

    /// Creates the pop-up and adds it to parent at z-order 0.
    static void show(engine::Node* parent, CloseCallback onClose);
    static UpgradeLayer* create(CloseCallback onClose);
    ~UpgradeLayer() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override { StudioLayer::onEnterTransitionDidFinish(); }
    void onExit() override;
    bool onBackKeyDown() override { return true; }
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    void onRewardAdsPlayed(const std::string& name, int code, bool skipped, const std::string& rewardName,
                           int rewardIndex, int value) override;
    void onRewardAdsStateChanged() override;
    void onAdsClicked(int adKind) override;
    void onAdsLoaded(int adKind) override;
    void onAdsRewarded(int adKind, std::string name, int value, bool skipped) override;

    bool init(CloseCallback onClose);
    void initUpgradeBg();
    void updateBgLevel();
    void initUpgradeContainer();
    engine::Node* initBox();
    void addBox(int index);
    void initBoxReward(engine::Node* box, int variant);
    void changeBoxGiftInfo(engine::Node* box, const std::string& picture, int count);
    void changeBoxTexture(engine::Node* box, int variant);
    void onBoxClick(GameHelper::_EventParams params);
    void openClickBoxReward(const std::string& boxName);
    void openNoClickReward(const std::string& chosenName);
    void setOpenBoxReward(engine::Node* box) { _openedBox = box; }
    /// Grants the opened box's reward (once) and closes.
    void getOpenBoxReward();
    void close();
    std::vector<std::string> getAllUnpurchaseRewardIconPath() const;
    std::vector<std::string> getUpgradeRandomRewardIconPath() const;
    void changeBtnGetState();

    engine::Node* getBackground() const { return _background; }
    engine::Node* getOpenedBox() const { return _openedBox; }
    bool isOpened() const { return _opened; }
    const std::vector<int>& getBoxVariants() const { return _boxVariants; }

private:
    engine::Node* container() const;
    engine::ui::Widget* getButton() const;
    void releaseLock();
    /// The get button's look and name: the video one while a video is ready and none was asked for yet.
    void setButtonLook(engine::ui::Widget* button, bool video);
    /// Plays a video before the gift, or gives the gift at once when no video can play.
    void askForVideo();
    /// Ends this pop-up's own video request (answered, or given up) and resumes the music it paused.
    void endVideoRequest();

    CloseCallback _onClose;
    engine::Node* _background = nullptr;
    engine::RefPtr<engine::Timeline> _bgTimeline;
    engine::Node* _openedBox = nullptr;
    bool _opened = false;
    std::vector<std::string> _boxIcons;
    std::vector<engine::Vec2> _boxPositions;
    std::vector<int> _boxVariants;
    RewardedVideoClaim _video; // the video that the get button asked for; the music is paused meanwhile
    bool _chosen = false;
    bool _locked = false;
    bool _granted = false;
};
