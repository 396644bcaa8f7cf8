#pragma once
/// The chocolate cooking screen, scene type 9. A kitchen skeleton tells a fixed story in numbered
/// animations "1" to "24": the child drags five ingredients onto the stove (each pours and melts in its
/// own animation), stirs the pot with a sixth utensil until the progress bar is full, then taps the spoon
/// four times; the "next" button then leads straight on to the decorating screen.
///
/// Ownership: the layer owns, through the node tree, the kitchen, the ingredients (DragSprite), the button
/// bar, the coin counter, the progress bar and the spoon hint; the fields below borrow them. The spoon tap
/// listener belongs to the event dispatcher and lives with the kitchen.
#include "Component/helper/GameHelper.h"
#include "GameFramework/StudioLayer.h"

#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class Scene;
class SkeletonAnimation;
class Timeline;
} // namespace engine

class DragSprite;
class UIButtonLayer;
class VirtualCurrencyLayer;

class ChocolateMakeScene : public StudioLayer {
public:
    static engine::Scene* createScene();
    static ChocolateMakeScene* create();

    /// Track numbers of the kitchen's animation state.
    static constexpr int TRACK_ONCE = 101002;
    static constexpr int TRACK_LOOP = 101001;
    static constexpr int TRACK_STIR = 0;
    /// Stir progress at which the stirring is done; each reported move adds STIR_STEP.
    static constexpr int STIR_DONE = 1800;
    static constexpr int STIR_STEP = 3;
    /// Tag of the timed pouring sounds run on this layer.
    static constexpr int POUR_SOUND_TAG = 0x504f5552;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override;

    void initUi();
    void initSpine();
    /// Offers the ingredient of the current step; nothing once the stirring is done.
    void toolEnter();
    void addLoadingbarCsb();
    void removeLoadingbarCsb();
    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onSpineAnimationEnd(int trackIndex, int loopCount);
    void onToolRespond(engine::Ref* sender);
    void onToolMoved(engine::Ref* sender, engine::Vec2 location);
    void onSpoonClicked(GameHelper::_EventParams params);
    void showSpoonTip();

    engine::SkeletonAnimation* getKitchen() const { return _kitchen; }
    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    int getStep() const { return _step; }
    int getStirProgress() const { return _stirProgress; }
    bool isSpoonBusy() const { return _spoonBusy; }
    engine::Node* getLoadingBarNode() const { return _loadingBarNode; }
    engine::Node* getSpoonTipNode() const { return _spoonTipNode; }
    /// The looping sounds started by the pouring steps and not yet let go.
    const std::vector<unsigned>& getLoopSoundIds() const { return _loopIds; }

private:
    /// The bone's world position through the kitchen node.
    engine::Vec2 boneWorldPosition(const std::string& bone) const;
    /// The number of the animation on the track; 0 when none plays there.
    int animationNumber(int track) const;
    void playOnce(int number);
    void playLoop(int number);

    engine::SkeletonAnimation* _kitchen = nullptr;
    UIButtonLayer* _buttonLayer = nullptr;
    int _step = 1;
    int _stirProgress = 0;
    bool _spoonBusy = false;
    engine::EventListenerTouchOneByOne* _spoonListener = nullptr;
    VirtualCurrencyLayer* _currencyLayer = nullptr;
    engine::Node* _spoonTipNode = nullptr;
    engine::Timeline* _spoonTipTimeline = nullptr;
    engine::Node* _loadingBarNode = nullptr;
    engine::Timeline* _loadingBarTimeline = nullptr;
    /// Looping sounds this screen started; they end when it is left.
    std::vector<unsigned> _loopIds;
    /// The number of the animation whose end is being handled; 0 outside the kitchen's listener.
    int _endedNumber = 0;
};
