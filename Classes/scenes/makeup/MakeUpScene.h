#pragma once
/// The make-up table (scene type 4): the girl's face in the middle, twelve pages of make-up tools in the
/// tray, a remover on a shelf at the left and the item panel sliding in from the right. Tools paint onto
/// the face's bones; used tools pay coins; the finish renders the kept paint for the dressing room.
/// The scene is split by concern: MakeUpScene.cpp (set-up, pages, buttons, life cycle),
/// MakeUpSceneTools.cpp (tool rules, rewards, voices) and MakeUpSceneLocks.cpp (locks and item choices).
///
/// Ownership: everything on screen is in the node tree; the members borrow it. The scene registers with
/// the rewarded-video manager and the event dispatcher and removes both registrations when it leaves or
/// is destroyed.
#include "GameFramework/KestroLibrary/KSRewardAdsDelegate.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "engine/ui/widget.h"
#include "scenes/common/RewardedVideoListening.h"
#include "scenes/common/RewardedVideoRequest.h"
#include "scenes/common/TrayLocks.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class EventCustom;
class EventListenerCustom;
class Scene;
class Sprite;
} // namespace engine

class UIButtonLayer;
class VirtualCurrencyLayer;

class MakeUpScene : public MakeUpLayer, public KSRewardAdsDelegate {
public:
    static constexpr int PAGE_COUNT = 12;
    static constexpr int BADGE_PLAIN = tray_locks::BADGE_PLAIN, BADGE_VIDEO = tray_locks::BADGE_VIDEO,
                         BADGE_COIN = tray_locks::BADGE_COIN;
    static constexpr const char* MODEL_FILE = "animations/make/make up.ExportJson";
    static constexpr const char* TOOL_TABLE = "configs/MakeUpConfig.csv";

    static engine::Scene* createScene();
    static MakeUpScene* create();

    // ---- the pictures that the page rules name by number -------------------------------------------
    /// The face of model number n, put on once a face tool of page 1 has covered enough.
    static std::string facePicture(int model);
    /// What lash strip k of page 6 leaves on the lashes' canvas.
    static std::string lashStripTarget(int style);
    /// The use picture of mascara tool i (from 2) of page 7.
    static std::string mascaraUsePicture(int position);
    /// The use picture of the blusher brush after colour `index` is chosen.
    static std::string blusherUsePicture(long index);
    bool init() override;
    ~MakeUpScene() override;

    // ---- hooks of the base layer -------------------------------------------------------------------
    void initModel() override;
    void replaceModel() override;
    void initSaveBoneNames(std::vector<std::string>& names) override;
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void itemClick(GridView* grid, long index) override;
    void pageChange(long page) override;
    void toolAdded(Tool* tool) override;
    bool touchTool(Tool* tool) override;
    void toolCanNotUse(Tool* tool) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    bool changeClothes(const std::string& key, long index) override;
    /// The base's, and for a blusher the brush's picture of that colour.
    std::vector<std::string> itemPictures(Tool* gridTool, const std::string& key, long index) override;
    virtual void changeGridDataSuitble(const std::string& key) { changeGridData(key); }
    /// The base's fill; a change of category also forgets the pending second tap on a coin item.
    void changeGridData(const std::string& key) override;

    void logicDone(engine::EventCustom* event);
    /// Asks a video for grid item (key, index) when the network is there; only its report unlocks it.
    void askVideoFor(const std::string& key, long index);
    void onRewardAdsPlayed(const std::string& name, int code, bool skipped, const std::string& rewardName,
                           int rewardIndex, int value) override;
    void onRewardAdsStateChanged() override;
    void updateToolRewardLock(engine::Sprite* badge);

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override {}
    bool onBackKeyDown() override;

    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void toolPrecentCallback(Tool* tool, float fraction);

    void initUi();
    void initLeftTable();
    void initRemover();
    void initToolPages();
    void initRightTable();
    void showRemoverTable();
    void hideRemoverTable();
    void showPrompt();
    void removePrompt();
    void toolPrecentAddVoice(Tool* tool);
    void itemClickAddVoice(const std::string& key);
    bool changeRougeIndex(Tool* tool);
    bool changeLipRougeIndex(Tool* tool);
    void closeGuideLayerNoti(engine::Ref*) {}
    void addGuideMask() {}

    // ---- read by tests and the tour ----------------------------------------------------------------
    engine::Armature* getModel() const { return m_model; }
    ToolPageControl* getToolPages() const { return m_toolPages; }
    Tool* getRemoverTool() const { return m_removerTool; }
    Tool* getRewardTool() const { return m_rewardTool.get(); }
    GridView* getGridView() const { return m_gridView; }
    TBXAdapter* getAdapter() const { return m_adapter; }
    engine::Sprite* getRemoverTable() const { return m_removerTable; }
    UIButtonLayer* getButtonBar() const { return m_buttonBar; }
    VirtualCurrencyLayer* getCurrency() const { return m_currency; }

private:
    MakeUpScene();
    /// (page, position) of a tool on the tray, both from 1; (0, 0) when it is not there.
    engine::Vec2 placeOf(const Tool* tool) const;
    void addVideoBadge(Tool* tool);
    void addCoinBadge(Tool* tool, int price);
    void showToolTip(const std::string& image, float scale, const std::string& boneName);
    GridPlaces gridPlaces() const;
    void setupRemoverForPage(long page);
    void finish();
    void removeLogicListener();
    void zoomModelForPage(long page);
    void playRandomVoice(const std::vector<const char*>& lines);
    /// Has the voice lines that follow a tool or an item decoded ahead, so that none is decoded in the
    /// frame that says it.
    void preloadVoices();
    void buyToolWithCoins(Tool* tool);
    void itemCoinTap(const std::string& key, long index, long previous, bool& applyNow);
    void applyChosenItem(GridView* grid, const std::string& key, long index);

    engine::RefPtr<engine::EventListenerCustom> m_logicDoneListener;
    bool m_firstEnter = true;
    UIButtonLayer* m_buttonBar = nullptr;
    VirtualCurrencyLayer* m_currency = nullptr;
    engine::Sprite* m_gridPanel = nullptr;
    engine::Sprite* m_removerTable = nullptr;
    Tool* m_removerTool = nullptr;
    engine::Vec2 m_panelShownPos, m_panelHiddenPos;
    engine::Vec2 m_gridShownPos, m_gridHiddenPos;
    std::vector<engine::RefPtr<engine::Node>> m_videoBadges;
    std::vector<engine::RefPtr<engine::Node>> m_coinBadges;
    engine::RefPtr<Tool> m_rewardTool;
    std::map<std::string, bool> m_rewardedKeys;
    engine::RefPtr<Tool> m_coinTool;
    bool m_firstPreview = true;
    RewardedVideoListening m_videoListening;
    RewardedVideoRequest m_videoRequest;
    engine::Vec2 m_modelStart;
};
