#pragma once
/// The rate-us prompt that the town map and the airport photo scene offer. It appears only once a full day
/// has passed since the first launch, while the rating reward has not been paid, while the platform allows a
/// rating entry, and not again in a run after the child closed it. Its rate button opens the store page and
/// pays 50 coins when the platform reports the rating result; a second button only opens the rating page.
///
/// The prompt belongs to its parent through the node tree. The rating result may arrive after the prompt
/// is gone: the reward step needs no prompt, and it closes the prompt only while one is alive.
#include "GameFramework/StudioLayer.h"

#include <cstdint>

class RatingGuideLayer : public StudioLayer {
public:
    /// The time after the first launch from which the prompt may be offered, in milliseconds.
    static constexpr int64_t RATE_DELAY_MS = 86'400'000;
    static constexpr int REWARD_COINS = 50;

    /// Adds the prompt to parent at z 100 when every condition holds; else null (also for a null parent).
    static RatingGuideLayer* showInNode(engine::Node* parent, int value);
    static RatingGuideLayer* create(engine::Node* parent, int value);
    ~RatingGuideLayer() override;

    virtual bool init(engine::Node* parent, int value);
    void onEnter() override;
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    bool onBackKeyDown() override { return false; }

    /// A day has passed since the first launch recorded in the saved settings.
    static bool isShowRateCountTime();
    /// The rating-result callback: queues the reward step onto the engine thread (safe from any thread).
    static void showRatingReward();
    void showRatingGuideLayer();
    /// Plays "out" and then removes the prompt; a second call while it closes does nothing.
    void removeRatingBag();

    /// A second timing test and a direct rate action, kept for the platform's own rating flow.
    static bool shouldShowRating();
    static void doIosRateAction();

    /// The prompt now on screen and not closing, or null.
    static RatingGuideLayer* getLivePrompt() { return s_livePrompt; }
    static bool isClosedThisRun() { return closedThisRun; }
    /// Forgets the close of this run, as a restart of the process does.
    static void resetRun() { closedThisRun = false; }

private:
    static void grantRatingReward();

    static bool closedThisRun;
    static RatingGuideLayer* s_livePrompt;
    bool _closing = false;
};
