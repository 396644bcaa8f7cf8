#pragma once
/// The tutorial overlay: darkens the whole parent except one spot (the shape of a mask node), points at
/// the spot with a tapping hand and lets the child's next tap through to whatever lies there. A tap that
/// begins and ends in the spot removes the overlay, the hand and its ring, and posts "click_guide". An
/// optional tip panel shows lines of text that its handlers step through and voice.
///
/// Ownership: the overlay lives inside a clipping node ("clipping") that the entry points add to the
/// parent; the hand ("hand"), its ring ("mask_box") and the tip panel are children of the parent. The
/// overlay borrows the parent and the mask (the clipping node keeps the mask as its stencil).
#include "engine/layout/timeline.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class GuideLayer : public engine::ColorLayer {
public:
    /// `hand`: 0 shows no hand, any other value shows it. `delay`: seconds after which the tip panel
    /// closes the guide by itself; 0 never. The result is the overlay, or null when nothing was added.
    static GuideLayer* showGuideWithMaskNodeWithTipWords(engine::Node* parent, engine::Node* mask,
                                                         const std::vector<std::string>& words, float hand,
                                                         float delay);
    /// The hole takes the target's exact outline: the target is drawn into a picture that becomes the mask.
    static GuideLayer* showGuideOnNodeWithTipWords(engine::Node* parent, engine::Node* target,
                                                   const std::vector<std::string>& words, float hand,
                                                   float delay);
    static GuideLayer* showGuideOnNodeWithTipConfig(engine::Node* parent, engine::Node* target,
                                                    std::string config, float hand, float delay);
    /// The tip words are the "value" column of the CSV table `config` (none when it is empty).
    static GuideLayer* showGuideWithMaskNodeWithTipConfig(engine::Node* parent, engine::Node* mask,
                                                          std::string& config, float hand, float delay);
    static void showGuideOnNodes(engine::Node* parent, const std::vector<engine::Node*>& nodes, std::string);

    static GuideLayer* createWithGuideNode(engine::Node* parent, engine::Node* mask,
                                           std::function<void()> close, const std::vector<std::string>& words,
                                           float hand, float delay);
    GuideLayer();
    ~GuideLayer() override;
    virtual bool initWithGuideNode(engine::Node* parent, engine::Node* mask, std::function<void()> close,
                                   const std::vector<std::string>& words, float hand, float delay);

    // Handlers that a caller may attach to the tip panel's input.
    bool tipTouchBegin(engine::Touch* touch);
    void tipTouchMove(engine::Touch* touch);
    void tipTouchEnd(engine::Touch* touch);
    void tipTouchCancel(engine::Touch* touch);
    void onSkipButtonClicked(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void loadNextTipWords();

    /// Adds another hand and ring over the mask.
    void showHandClickAnimation();

    engine::Node* getTipPanel() const { return _tipPanel.get(); }

protected:
    virtual bool touchBegin(engine::Touch* touch);
    virtual void touchMove(engine::Touch* touch);
    virtual void touchEnd(engine::Touch* touch);
    virtual void touchCancel(engine::Touch* touch);

private:
    void loadTipModelAndWords(float delay);
    void showWord(size_t index);
    bool isOnSkipButton(engine::Touch* touch) const;
    void rememberWordsHeard();
    /// Sets the listener's swallowing for the touch being dispatched: off only for a touch that began in
    /// the hole. The dispatcher reads it after every call, so each phase sets it again.
    void swallowUnlessPassing(engine::Touch* touch);

    engine::Rect _holeRect;
    engine::Node* _mask = nullptr;
    engine::Node* _parent = nullptr;
    std::function<void()> _close;
    /// Held so that a panel that someone else removed is never reached through a dangling pointer.
    engine::RefPtr<engine::Node> _tipPanel;
    engine::RefPtr<engine::Timeline> _tipTimeline;
    int _wordIndex = 0;
    std::vector<std::string> _words;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
    /// Ids of the fingers down that began in the hole: they reach what lies under it.
    std::set<int> _passingTouches;
};
