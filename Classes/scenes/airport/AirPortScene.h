#pragma once
/// The airport photo scene (scene type 8): the girl and the boy dressed in the two rooms wait off-screen
/// in the hall, the child picks a destination, the couple walks in before it and is photographed with
/// praise bubbles and celebration effects; "btn_next" pays a reward and returns to the town map. The
/// couple, the picker, the bar and the counter belong to the node tree; the fields borrow them. The
/// run state keeps the dressed couple, which this scene only borrows.
#include "GameFramework/StudioLayer.h"
#include "engine/core/types.h"
#include "scenes/dressup/DressedBoy.h"

namespace engine {
class Armature;
class Scene;
class SkeletonAnimation;
class Timeline;
} // namespace engine

class UIButtonLayer;
class VirtualCurrencyLayer;

class AirPortScene : public StudioLayer {
public:
    static constexpr const char* ARMATURE_FILE = DressedBoy::ARMATURE_FILE;
    static constexpr const char* ARMATURE_NAME = DressedBoy::ARMATURE_NAME;
    static constexpr const char* SKELETON_JSON = "animations/dress/skeleton.json";
    static constexpr const char* SKELETON_ATLAS = "animations/dress/skeleton.atlas";
    static constexpr const char* FIRST_BUBBLE_KEY = "isFirseClickParBtn";
    static constexpr const char* BUBBLE_TIMER = "showRandomBtn";
    static constexpr float BUBBLE_INTERVAL = 2.0f;

    static engine::Scene* createScene();
    static AirPortScene* create();
    ~AirPortScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override;

    void initUi();
    void initGirlModel();
    void replaceGirlModel(engine::SkeletonAnimation* girl);
    void initBoyModel();
    void initPhotographCSB();
    void showChoosePlaceTip();
    /// The picker's answer: pays, shows the destination and brings the couple in.
    void onPlaceChosen(int card, int price);

    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showRandomBtn(float elapsed);
    void showClickBtnPrompt();
    void afterClickParBtneNotification(engine::Ref* object);
    void closePhotoFrameNotification(engine::Ref* object);

    void addParticlesHeart(float elapsed);
    void addParticlesStar();
    void addParticlesBollon();
    void addParticlesFireworks();
    void removeParticles();
    void playRandomVoice();

    engine::Armature* getBoyModel() const { return boyModel; }
    engine::SkeletonAnimation* getGirlModel() const { return girlModel; }
    engine::Node* getPhotographLayout() const { return photographLayout; }
    bool isBubbleStreamRunning() const;
    /// Cleared the first time any airport scene of this run sees the photo preview close.
    static bool isFirstPhotoClose;

protected:
    AirPortScene() = default;

private:
    void startBubbleStream();
    void stopBubbleStream();
    void showCelebrationButtons();
    engine::Vec2 design(float x, float y) const;

    bool isFirstEnter = true;
    UIButtonLayer* buttonLayer = nullptr;
    VirtualCurrencyLayer* currencyLayer = nullptr;
    engine::Armature* boyModel = nullptr;
    engine::SkeletonAnimation* girlModel = nullptr;
    engine::Node* photographLayout = nullptr;
    engine::Timeline* photographTimeline = nullptr;
    bool isFirstPhoto = true;
};
