#pragma once
/// The spa (scene type 3): the girl in the middle with messy hair, a dull face, spots and dark circles,
/// and ten pages of spa tools in the tray. The tools foam, rinse, wear away and reveal her bones'
/// pictures; the scene makes her react (water on the hair, the drier, the towel, closed eyes, eye masks,
/// the dark-circle hint, the tweezers), pays coins for tools used enough and ends with a reward, after
/// which the make-up table follows. Split by concern: SpaScene.cpp (set-up, pages, buttons, life cycle),
/// SpaSceneTools.cpp (tool rules, frame animations, voices) and SpaSceneLocks.cpp (locks and rewards).
///
/// Ownership: everything on screen is in the node tree and the members borrow it; the badge lists hold
/// their badges. The scene listens to rewarded videos from init until it leaves or is destroyed.
#include "GameFramework/KestroLibrary/KSRewardAdsDelegate.h"
#include "depends/module/makeup/SpaLayer.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"
#include "scenes/common/RewardedVideoListening.h"
#include "scenes/common/RewardedVideoRequest.h"
#include "scenes/common/TrayLocks.h"

#include <string>
#include <vector>

namespace engine {
class Action;
class Scene;
class Sprite;
} // namespace engine

class UIButtonLayer;
class VirtualCurrencyLayer;

class SpaScene : public SpaLayer, public KSRewardAdsDelegate {
public:
    static constexpr int PAGE_COUNT = 10;
    static constexpr int BADGE_VIDEO = tray_locks::BADGE_VIDEO, BADGE_COIN = tray_locks::BADGE_COIN;
    static constexpr const char* MODEL_FILE = "animations/spa/make up vanto.ExportJson";
    static constexpr const char* TOOL_TABLE = "configs/SpaConfig.csv";

    static engine::Scene* createScene();
    static SpaScene* create();
    bool init() override;
    ~SpaScene() override;

    // ---- hooks of the base layer -------------------------------------------------------------------
    void initModel() override;
    void replaceModel() override;
    void preHideModel() override;
    void toolAdded(Tool* tool) override;
    bool touchTool(Tool* tool) override;
    void toolCanNotUse(Tool* tool) override;
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void logicDone(engine::EventCustom* event) override;
    void pageChange(long page) override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override {}
    bool onBackKeyDown() override;

    /// A watched video unlocks the tool that asked for it, takes its badge off and brings the music back.
    void onRewardAdsPlayed(const std::string& name, int code, bool skipped, const std::string& rewardName,
                           int rewardIndex, int value) override;

    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void toolPrecentCallback(Tool* tool, float fraction);
    void updateToolRewardLock(engine::Sprite*) {}

    void initUi();
    void initToolPages();
    void initAnimation();
    void resetEyeMask();
    void toolEndAddVoice(Tool* tool);
    void toolPercentAddVoice(Tool* tool);
    void addAnimationToCache(const std::string& key, const std::vector<std::string>& files, float delay,
                             int loops, bool restore);
    /// A new frame animation of the cached one; null when the key is unknown.
    engine::Action* getAnimateByKey(const std::string& key);
    void runBoneAction(const std::string& boneName, engine::Action* action);
    void stopBoneAllAction(const std::string& boneName);

    // ---- read by tests and the tour ----------------------------------------------------------------
    engine::Armature* getModel() const { return m_model; }
    ToolPageControl* getToolPages() const { return m_toolPages; }
    UIButtonLayer* getButtonBar() const { return m_buttonBar; }
    VirtualCurrencyLayer* getCurrency() const { return m_currency; }
    Tool* getRewardTool() const { return m_rewardTool.get(); }
    bool isEyeMaskOn() const { return m_eyeMaskOn; }

private:
    SpaScene();
    /// (page, position) of a tool on the tray, both from 1; (0, 0) when it is not there.
    engine::Vec2 placeOf(const Tool* tool) const;
    bool isTool(const Tool* tool, int page, int position) const;
    void dryLook(bool fading);
    void towelLook(bool fading);
    void completionPayout(Tool* tool);
    void eyeMaskDone(Tool* tool);
    void handBubbles(Tool* from, int page);
    void playVoice(const std::string& file);
    /// Has every voice line of the tools decoded ahead, so that none is decoded in the touch that says it.
    void preloadVoices();
    void finish();
    void reportBadRow(Tool* tool) const;
    void addVideoBadge(Tool* tool);
    void addCoinBadge(Tool* tool, int price);
    void buyToolWithCoins(Tool* tool);

    bool m_firstEnter = true;
    bool m_eyeMaskOn = false;
    long m_scenePage = 1;
    UIButtonLayer* m_buttonBar = nullptr;
    VirtualCurrencyLayer* m_currency = nullptr;
    std::vector<engine::RefPtr<engine::Node>> m_videoBadges;
    std::vector<engine::RefPtr<engine::Node>> m_coinBadges;
    engine::RefPtr<Tool> m_coinTool;
    bool m_finalRewardPending = true;
    /// The video-locked tool whose video is playing; null when none.
    engine::RefPtr<Tool> m_rewardTool;
    RewardedVideoListening m_videoListening;
    RewardedVideoRequest m_videoRequest;
    engine::Vec2 m_modelStart;
};
