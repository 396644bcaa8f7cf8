#pragma once
/// What the girl's and the boy's dress-up rooms do alike, told by a table of each room's values: the tab
/// strip of categories with its pop-up item grid, the badges and their unlocks (a rewarded video, or a
/// second tap that pays coins), the first-time coin of each item, the button bar (map, done, pre, next)
/// and the visit's life cycle. A room supplies its model, what happens to the model when an item goes on,
/// and where the model moves. The bar and the counter belong to the node tree; the fields borrow them.
#include "GameFramework/KestroLibrary/KSRewardAdsDelegate.h"
#include "depends/module/dressup/DressLayer.h"
#include "engine/core/types.h"
#include "scenes/common/RewardedVideoRequest.h"

#include <map>
#include <string>
#include <vector>

class UIButtonLayer;
class VirtualCurrencyLayer;

class DressRoom : public DressLayer, public KSRewardAdsDelegate {
public:
    /// The values that tell the rooms apart.
    struct RoomConfig {
        const char* layout;
        const char* background;
        const char* leadVoice;
        const char* analyticsEvent;
        std::vector<std::string> categories; ///< in the order the strip is reset; the first opens
        std::vector<std::string> compliments;
        int nextScene;        ///< where the reward of "btn_next" leads
        bool photoLogo;       ///< the bar stamps the logo on photos
        bool scrollTabs;      ///< a chosen tab is scrolled into view
        bool loadWhileSwitch; ///< a tab tapped during the grid's switch loads its icons at once
    };

    static constexpr const char* BADGE_LOCK = "content/public/lock.png";
    static constexpr const char* BADGE_VIDEO = "content/public/lock_getfree.png";
    static constexpr const char* BADGE_COIN = "res/assets_ld/public/currency/gold.png";
    static constexpr const char* CHOSEN_FRAME = "content/public/icon_select.png";
    static constexpr const char* GUIDANCE = "content/public/guidance.png";
    static constexpr const char* REWARD_ICON = "res/assets_ld/public/gift/gift_star.png";
    static constexpr const char* MUSIC = "sounds/bgm/LATIN SUMMER.mp3";

    explicit DressRoom(RoomConfig config);
    ~DressRoom() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override;

    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void itemClick(GridView* grid, long index) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;
    void onRewardAdsStateChanged() override;
    /// Asks a video for item (category, index) when the network is there; only its report unlocks it.
    void askVideoFor(const std::string& category, long index);
    void onRewardAdsPlayed(const std::string& name, int code, bool skipped, const std::string& rewardName,
                           int rewardIndex, int value) override;

    virtual void initUi();
    virtual void addGuidanceNode();
    /// Shortens the tab column, stretched to the frame's height by its layout, to whole tabs, keeping its
    /// top edge: otherwise it ends in a tab cut across, which looks like a column running off the screen.
    void fitTabStripToWholeTabs();
    virtual void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool isPopupShown() const { return popupShown; }
    bool isGridSwitching() const { return gridSwitching; }
    const std::string& getLastTabName() const { return lastTabName; }
    VirtualCurrencyLayer* getCurrencyLayer() const { return currencyLayer; }
    UIButtonLayer* getButtonLayer() const { return buttonLayer; }
    /// The categories of the tab strip, in the order the strip is reset.
    const std::vector<std::string>& getCategories() const { return config.categories; }

protected:
    /// A free or just bought item goes on (the room's own steps, ending with DressLayer::itemClick).
    virtual void putOnItem(GridView* grid, long index, const std::string& category) = 0;
    /// A video unlocked item number index of the category.
    virtual void afterVideoUnlock(const std::string& category, long index) = 0;
    /// The model follows the pop-up: a new tab opened it, the chosen tab was tapped off, done or pre.
    virtual void onPopupOpenedByTab() {}
    virtual void onTabDeselected() {}
    virtual void onDoneWithPopupOut() {}
    virtual void onPreReopened() {}
    /// After "btn_pre" showed the grid again.
    virtual void afterPre() {}
    /// After showGrid switched or opened the grid.
    virtual void afterShowGrid() {}
    /// Leaving: the dressed model goes to the run state. Before the scene switch: the room's clean-up.
    virtual void storeModel() = 0;
    virtual void beforeLeaving() {}

    /// Fly one coin into the counter the first time this item goes on in this visit.
    void payFirstTry(const std::string& category, long index);
    void speakCompliment(int pick);
    void addSparkle(engine::Node* parent, const char* file, engine::Vec2 at);
    void selectTab(const std::string& name);
    engine::ui::CheckBox* findTab(const std::string& name) const;
    void playTimeline(const std::string& animation);
    engine::Vec2 screenCentre() const;

    RoomConfig config;
    VirtualCurrencyLayer* currencyLayer = nullptr;
    UIButtonLayer* buttonLayer = nullptr;
    bool popupShown = true;
    bool firstEnter = true;
    bool gridSwitching = false;
    std::string lastTabName;
    std::map<std::string, bool> triedItems;
    bool firstDone = true;

private:
    /// Steps of a tap on a badged cell; true when the item is to be put on.
    bool unlockByBadge(GridView* grid, long index, long previous, const std::string& category);
    void showUnlockHint(long index);
    void scrollTabIntoView(engine::ui::CheckBox* tab);
    void leaveToMap();

    RewardedVideoRequest videoRequest;
};
