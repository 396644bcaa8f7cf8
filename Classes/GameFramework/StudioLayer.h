#pragma once
/// A screen built from a studio layout (.csb): the layout's root sits in the UI layer over the visible
/// area, every button and check box of it reports to one handler (onClick / onCBClick, which forward to
/// the screen's callback fields or to its overridable onButtonClick / onCheckBoxClick), a widget whose
/// subtree holds an audio component named "<widget>_Audio" plays that sound when clicked, and widgets are
/// found by name. The layer owns its root and background through the node tree and keeps the layout's
/// timeline, which runs on the root.
#include "GameFramework/CFLayer.h"
#include "engine/layout/timeline.h"
#include "engine/ui/check_box.h"
#include "engine/ui/widget.h"

#include <functional>
#include <string>
#include <type_traits>

namespace engine {
class Sprite;
}

class StudioLayer : public CFLayer {
public:
    /// (sender, touch phase): 0 began, 1 moved, 2 ended, 3 cancelled.
    using TouchCallback = engine::ui::Widget::ccWidgetTouchCallback;
    /// (sender, check-box event): 0 selected, 1 unselected.
    using CheckBoxCallback = engine::ui::CheckBox::ccCheckBoxCallback;

    ~StudioLayer() override;

    /// A layer showing the layout file; null when the base layers cannot be made.
    static StudioLayer* createWithCSB(const std::string& csbFile);
    /// A layer showing an older JSON widget file.
    static StudioLayer* create(const std::string& jsonFile);

    /// Loads the layout. A file that does not load leaves the screen empty and still answers true.
    virtual bool initWithCSBFile(const std::string& csbFile);
    virtual bool initWithFile(const std::string& jsonFile);

    void onEnter() override;
    void onExit() override;

    /// The first call adds a sprite of the image at the screen's centre; later calls change its picture.
    void setBackground(const std::string& image);
    engine::Node* getRootNode() const { return _rootNode.get(); }
    engine::Timeline* getActionTimeLine() const { return _timeline.get(); }
    engine::Sprite* getBackground() const { return _background; }

    /// The first node of that name in root's subtree (root included) as a T, or null; when it is a widget
    /// and the callback is set, the callback becomes its touch listener.
    template <class T>
    T* findViewByName(engine::Node* root, const std::string& name,
                      const TouchCallback& callback = nullptr) const {
        if (!root)
            return nullptr;
        T* result = dynamic_cast<T*>(root->findByName(name));
        attachIfWidget(result, callback);
        return result;
    }

    /// Every button of the subtree (the node included) reports to the callback, or to onClick when empty.
    void setClickForBtns(engine::Node* node, const TouchCallback& callback);
    /// Every check box of the subtree reports to the callback, or to onCBClick when empty.
    void setClickForCheckBoxs(engine::Node* node, const CheckBoxCallback& callback);
    /// Gives the callback to the direct children of the node that are buttons.
    void setBtnClickCall(engine::Node* node, const TouchCallback& callback);

    /// Makes the named check box the all-audio switch, showing selected while audio is off.
    void setMusicClick(const std::string& checkBoxName);
    void setMusicClick(const std::string& checkBoxName, const std::string& soundFile);

    /// Plays the click sound that the layout gives the node: the audio component "<name>_Audio" on the node
    /// of that name in its subtree, when audio is on.
    void playEffectByNode(engine::Node* node);

    virtual void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void onCBClick(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    virtual void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type);

    /// Screens route the layout's buttons and check boxes to their own handler through these.
    TouchCallback _touchCallback;
    CheckBoxCallback _checkBoxCallback;

protected:
    template <class T> static void attachIfWidget(T* result, const TouchCallback& callback) {
        if constexpr (std::is_base_of_v<engine::Node, T>) {
            auto* widget = dynamic_cast<engine::ui::Widget*>(result);
            if (widget && callback)
                widget->addTouchEventListener(callback);
        }
    }

    engine::RefPtr<engine::Node> _rootNode;
    engine::Sprite* _background = nullptr;
    engine::RefPtr<engine::Timeline> _timeline;
};
