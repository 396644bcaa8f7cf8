#pragma once
/// The title screen, scene type 1: the animated title over the home picture, the play button that leads to
/// the town map, the parents' privacy page, one box that mutes or unmutes all sound, and two promotion
/// buttons shown only when the platform offers them. It keeps the banner hidden while it is shown and speaks
/// the title only on the home screen that follows the splash. The screen owns its layout, its title
/// skeleton and its sparkle through the node tree; the fields below borrow them.
#include "GameFramework/StudioLayer.h"

namespace engine {
class Scene;
class SkeletonAnimation;
} // namespace engine

class HomeScene : public StudioLayer {
public:
    static engine::Scene* createScene();
    static HomeScene* create();
    /// Drops the screen's observers also when it was made but never shown (a second scene switch can
    /// replace it before it runs), so that no notification reaches it once it is gone.
    ~HomeScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    /// Asks the platform's quit dialog; the key is always taken.
    bool onBackKeyDown() override;

    void uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void checkBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    void onIntegralWallReward(engine::Ref* object);

    engine::SkeletonAnimation* getTitleSkeleton() const { return _titleSkeleton; }

private:
    void initHomeSpine();
    void initUi();

    engine::SkeletonAnimation* _titleSkeleton = nullptr;
    bool _firstEntry = true;
};
