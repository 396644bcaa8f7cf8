#pragma once
/// The yes/no question pop-up: a studio layout whose panel "rate_abs" pops in, a yes button
/// ("btn_rateit") and two no buttons ("btn_rateit_0", "btn_cloes"), and a function for each answer. At
/// most one is open; m_pPopDialog borrows it and is cleared when it is removed or dies
/// (with its scene, say).
/// While open it swallows every touch that its buttons do not take, so the screen beneath gets none. The
/// dialog does not take the back key. Engine thread only.
#include "GameFramework/StudioLayer.h"

#include <functional>
#include <string>

class PopDialog : public StudioLayer {
public:
    /// Opens a dialog in parent at z-order 200 and plays its animation; nothing while one is open.
    static void showInNode(engine::Node* parent, const std::string& animation, std::function<void()> yes,
                           engine::Node* anchor, std::function<void()> no, const std::string& layoutFile);
    /// Removes the open dialog at once, without animation or answer.
    static void clearDialog();
    /// The dialog on screen, or null.
    static PopDialog* getOpenDialog() { return m_pPopDialog; }

    static PopDialog* create(const std::string& layoutFile, engine::Node* anchor);
    ~PopDialog() override;

    virtual bool init(const std::string& layoutFile, engine::Node* anchor);
    void setYesBtnCall(std::function<void()> yes) { _yes = std::move(yes); }
    void setNoBtnCall(std::function<void()> no) { _no = std::move(no); }
    void dialogShow(const std::string& animation);
    /// The panel flies back and shrinks for 0.5 s, then the answer runs and the dialog goes.
    void dialogClose(bool yes);

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    bool onBackKeyDown() override { return false; }

private:
    static PopDialog* m_pPopDialog;

    engine::Vec2 _startPosition;
    engine::Node* _panel = nullptr;
    std::function<void()> _yes;
    std::function<void()> _no;
    bool _closing = false;
};
