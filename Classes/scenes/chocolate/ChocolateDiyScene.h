#pragma once
/// The chocolate decorating screen (scene type 7), entered straight from the kitchen. Six tray pages read
/// from "configs/ChocolateConfig.csv": choose the chocolate's shape, smear a chocolate colour inside it,
/// lay a pattern and stickers on it, put it into a gift box with a wrapping paper and a ribbon, and close
/// the box. Tools with a grid key open the item panel on the right; some items are locked behind a
/// rewarded video or coins. The last "next" pays coins and leads on to the airport.
/// The scene is split by concern: ChocolateDiyScene.cpp (set-up, panel, pages, buttons, life cycle),
/// ChocolateDiySceneLocks.cpp (tool locks, rewards, item choices, videos), ChocolateDiySceneModel.cpp (the
/// chocolate, its fill, pattern and stickers) and ChocolateDiySceneBox.cpp (the gift box).
///
/// Ownership: everything on screen lives in the node tree and the members borrow it, except the badge
/// lists, the decoration clipping nodes and the box prompt timeline, which the scene also retains. The
/// scene registers with the rewarded-video manager and removes that registration when it leaves or dies.
#include "Component/helper/GameHelper.h"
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
class ClippingNode;
class Scene;
class SkeletonAnimation;
class Sprite;
class Texture2D;
class Timeline;
} // namespace engine

class UIButtonLayer;
class VirtualCurrencyLayer;

class ChocolateDiyScene : public MakeUpLayer, public KSRewardAdsDelegate {
public:
    static constexpr int PAGE_COUNT = 6;
    static constexpr int FILL_PAGE = 2;
    static constexpr int BOX_PAGE = 4;
    static constexpr int CLOSE_PAGE = 5;
    static constexpr int DONE_PAGE = 6;
    static constexpr int BADGE_PLAIN = tray_locks::BADGE_PLAIN, BADGE_VIDEO = tray_locks::BADGE_VIDEO,
                         BADGE_COIN = tray_locks::BADGE_COIN;
    static constexpr const char* TOOL_TABLE = "configs/ChocolateConfig.csv";
    /// The grid of wrapping papers.
    static constexpr const char* PAPER_KEY = "Wrapping paper";
    /// Side 1 (outside) or 2 (inside) of a paper, counted from 1.
    static std::string paperPicture(long paper, int side);
    static constexpr const char* MODEL_FILE = "animations/chocolate_vanto/DIYgift VANTO.ExportJson";
    static constexpr const char* MODEL_NAME = "DIYgift VANTO";
    static constexpr const char* BOX_JSON = "animations/chocolate_spine/skeleton.json";
    static constexpr const char* BOX_ATLAS = "animations/chocolate_spine/skeleton.atlas";

    static engine::Scene* createScene();
    static ChocolateDiyScene* create();
    bool init() override;
    ~ChocolateDiyScene() override;

    // ---- hooks of the base layer -------------------------------------------------------------------
    void initModel() override;
    void replaceModel() override;
    void initSaveBoneNames(std::vector<std::string>& /*names*/) override {}
    void initGridAndAdapter() override;
    void showGrid() override;
    void hideGrid() override;
    void itemClick(GridView* grid, long index) override;
    void pageChange(long page) override;
    void toolAdded(Tool* tool) override;
    bool touchTool(Tool* tool) override;
    void toolCanNotUse(Tool* /*tool*/) override {}
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void toolClick(Tool* tool) override;
    std::string getMakeUpRootPath() override { return "content/chocolate"; }
    bool changeClothes(const std::string& key, long index) override;
    /// The base's, and for a wrapping paper the box's two sides of it.
    std::vector<std::string> itemPictures(Tool* gridTool, const std::string& key, long index) override;
    /// The base's fill; a change of category also forgets the pending second tap on a coin item.
    void changeGridData(const std::string& key) override;

    virtual void changeGridDataSuitble(const std::string& key) { changeGridData(key); }
    void onRewardAdsStateChanged() override;
    /// Asks a video for grid item (key, index) when the network is there; only its report unlocks it.
    void askVideoFor(const std::string& key, long index);
    void onRewardAdsPlayed(const std::string& name, int code, bool skipped, const std::string& rewardName,
                           int rewardIndex, int value) override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override {}
    bool onBackKeyDown() override;

    // ---- screen furniture and flow (ChocolateDiyScene.cpp) -----------------------------------------
    void initUi();
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void initToolPages();
    void initRightTable();
    void initLeftTable();
    void initRemover();
    void showGridNoAction();
    void showRemoverTable();
    void hideRemoverTable();
    /// Turns the bar's "next" into "done" on the last page, else "done" back into "next".
    void showBtnDone(bool done);

    // ---- locks and rewards (ChocolateDiySceneLocks.cpp) --------------------------------------------
    void updateToolRewardLock(engine::Sprite* badge);
    /// Pays 2 or 3 coins once the tool has covered 30 % of its rectangle.
    void toolPrecentCallback(Tool* tool, float share);

    // ---- the chocolate (ChocolateDiySceneModel.cpp) ------------------------------------------------
    void initDecoChocolateLayer();
    /// Points the decoration layers and the fill at shape n.
    void setClippingNode(int shape);
    /// Fills the whole shape with colour 1.
    void primeFill();
    void addPattern(const std::string& file);
    void addDeco(const std::string& file);
    void deleteStickerSprite(engine::Ref* sender);
    void showSmearPrompt() {}
    void removeSmearPrompt() {}

    // ---- the gift box (ChocolateDiySceneBox.cpp) ---------------------------------------------------
    void initModelSpine();
    /// The decorated chocolate as a texture, upright.
    engine::Texture2D* saveChocolatePicture();
    void addChocolateBox();
    void removeChocolateBox();
    void changeChocolateBox(long paper);
    void changeChocolateRibbon(long ribbon);
    void closeBoxAnimation(GameHelper::_EventParams params);
    void automoticCloseBoxAnimation();
    void showClickPrompt();
    void removeClickPrompt();

    // ---- read by tests and the tour ----------------------------------------------------------------
    engine::Armature* getModel() const { return m_model; }
    ToolPageControl* getToolPages() const { return m_toolPages; }
    GridView* getGridView() const { return m_gridView; }
    TBXAdapter* getAdapter() const { return m_adapter; }
    engine::Sprite* getRightTable() const { return m_rightTable; }
    UIButtonLayer* getButtonLayer() const { return m_buttonLayer; }
    VirtualCurrencyLayer* getCurrencyLayer() const { return m_currencyLayer; }
    engine::ClippingNode* getStickerClip() const { return m_stickerClip.get(); }
    engine::Sprite* getPatternSprite() const { return m_patternSprite; }
    engine::SkeletonAnimation* getBox() const { return m_box; }
    engine::Node* getClickPrompt() const { return m_clickPrompt; }
    const engine::Rect& getDecoRect() const { return m_decoRect; }
    int getShapeIndex() const { return m_shapeIndex; }
    int getPureIndex() const { return m_pureIndex; }
    bool isBoxShown() const { return m_boxShown; }
    int getCloseStep() const { return m_closeStep; }
    Tool* getFillTool() const;

private:
    ChocolateDiyScene();
    /// (page, place) of a tool on the tray, both from 1; (0, 0) when it is not there.
    engine::Vec2 placeOf(const Tool* tool) const;
    bool isTool(const Tool* tool, int page, int place) const;
    GridPlaces gridPlaces() const;
    void addVideoBadge(Tool* tool);
    void addCoinBadge(Tool* tool, const std::string& group);
    /// The coin cell's two taps; true when the item was bought just now.
    bool itemCoinTap(const std::string& key, long index, long previous);
    void applyItem(const std::string& key, long index);
    void payFirstPick(const std::string& key);
    /// The x, at most `x`, at which a node reaching `reach` right of its origin stays clear of the open
    /// item panel (content-layer coordinates).
    float besidePanel(float x, float reach) const;
    /// Slides the box beside the opening panel, or back to the middle when it closes.
    void moveBoxForPanel(bool panelOpen, float seconds);
    void finish();
    void dropModelData();
    /// Plays closing animation n on track n with the drop sound. In a chain that began at step
    /// `chainFrom` (0: none), step n + 1 follows when this one ends, up to "6".
    void playCloseStep(int n, int chainFrom = 0);
    /// Locks the screen for the box's closing step for `seconds` (a new lock restarts the time).
    void lockForBox(float seconds);

    bool m_firstEnter = true;
    UIButtonLayer* m_buttonLayer = nullptr;
    VirtualCurrencyLayer* m_currencyLayer = nullptr;
    engine::Sprite* m_rightTable = nullptr;
    engine::Sprite* m_removerTable = nullptr;
    Tool* m_remover = nullptr;
    engine::Vec2 m_tableShownPos, m_tableHiddenPos;
    engine::Vec2 m_gridShownPos, m_gridHiddenPos;
    std::vector<engine::RefPtr<engine::Node>> m_videoLocks;
    std::vector<engine::RefPtr<engine::Node>> m_coinLocks;
    engine::Rect m_decoRect;
    int m_shapeIndex = 1;
    engine::RefPtr<engine::ClippingNode> m_stickerClip;
    engine::RefPtr<engine::ClippingNode> m_patternClip;
    engine::Sprite* m_patternSprite = nullptr;
    int m_pureIndex = 1;
    int m_ribbonIndex = 1;
    engine::SkeletonAnimation* m_box = nullptr;
    engine::Vec2 m_boxHomePos; // the box's place while the item panel is closed
    float m_boxReach = 0;      // how far the open box reaches right of its origin
    bool m_boxShown = false;
    bool m_firstDone = true;
    int m_closeStep = 1;
    engine::Node* m_clickPrompt = nullptr;
    engine::RefPtr<engine::Timeline> m_clickPromptTimeline;
    std::map<std::string, bool> m_pickedSorts;

    RewardedVideoListening m_videoListening;
    RewardedVideoRequest m_videoRequest;
    engine::Node* m_toolTable = nullptr;
};
