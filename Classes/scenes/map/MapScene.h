#pragma once
/// The town map, scene type 2: a wide town that the child drags sideways over a slower background, with
/// one building for each game; a tap on a building (not a drag) switches to that game. A bar of buttons
/// opens the daily bonus, the settings, the phone messages and the more-games page. The map also puts the
/// first-run questions (gender, then age), the phone-call intro and the rate-us prompt on top of the town,
/// and pops the daily bonus after a game has been visited. Its back key goes home.
///
/// The map owns everything through the node tree: the scroll view and its town in the content layer, the
/// parallax background in the background layer, the bar, the coin counter and the questions in the UI layer
/// (the phone-call intro rides on the coin counter). The fields below borrow those nodes.
#include "Component/helper/GameHelper.h"
#include "GameFramework/StudioLayer.h"

#include <array>

class CorrectUIScrollView;
class UIButtonLayer;
class VirtualCurrencyLayer;
namespace engine {
class Layer;
class Scene;
class SkeletonAnimation;
namespace ui {
class ScrollView;
}
} // namespace engine

class MapScene : public StudioLayer {
public:
    /// The scroll content: seven tiles of 768 points side by side.
    static constexpr float CONTENT_WIDTH = 5376;
    static constexpr float CONTENT_HEIGHT = 1400;
    /// The tag of the first building's hot-spot; the others follow.
    static constexpr int FIRST_BUILDING_TAG = 1000;
    static constexpr int BUILDING_COUNT = 6;
    /// The scene type entered from each building, by tag - FIRST_BUILDING_TAG.
    static constexpr std::array<int, BUILDING_COUNT> BUILDING_SCENES = {3, 4, 5, 6, 9, 8};

    static engine::Scene* createScene();
    static MapScene* create();
    /// Drops the screen's observers also when it was made but never shown (a second scene switch can
    /// replace it before it runs), so that no notification reaches it once it is gone.
    ~MapScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    /// Goes home; the key is always taken.
    bool onBackKeyDown() override;

    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void daliyBoundsFinishNotification(engine::Ref* object);
    void daliyBoundsCloseNotification(engine::Ref* object);
    void callCloseNotification(engine::Ref* object);
    void onIntegralWallReward(engine::Ref* object);
    void moveScrollNotification(engine::Ref* object);

    /// False only when today's daily bonus has been claimed.
    bool isShowGuidance() const;
    /// Offers the phone-call intro while it has not been heard and none is on screen.
    void showCall();
    void showClickPrompt();
    void removeClickPrompt();
    void showEachModulePrompt();
    void addGuidanceToNode();
    void listenerCallback(GameHelper::_EventParams params);

    // ---- first-run questionnaire ---------------------------------------------------------------------
    void countSex();
    void countAge();

    CorrectUIScrollView* getScrollView() const { return scrollView; }
    engine::Layer* getBackgroundLayer() const { return backgroundLayer; }
    UIButtonLayer* getButtonLayer() const { return buttonLayer; }
    VirtualCurrencyLayer* getCurrencyLayer() const { return currencyLayer; }
    engine::Node* getClickPrompt() const { return clickPrompt; }
    engine::Node* getAgeQuestion() const { return ageQuestion; }

private:
    void initScrollView();
    void initBackGround();
    void initFrontGround();
    void initMapSpine();
    void initUi();
    void addListener();
    void tapBuilding(int tag, engine::Vec2 touchLocation);

    CorrectUIScrollView* scrollView = nullptr;
    engine::SkeletonAnimation* mapSpine = nullptr;
    bool isFirstEnter = true;
    UIButtonLayer* buttonLayer = nullptr;
    VirtualCurrencyLayer* currencyLayer = nullptr;
    engine::Layer* backgroundLayer = nullptr;
    float lastInnerX = 0;
    bool isTouchMoved = false;
    engine::Node* clickPrompt = nullptr;
    engine::Timeline* clickPromptTimeline = nullptr;
    engine::Node* ageQuestion = nullptr;
};
