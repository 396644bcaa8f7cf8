/*
 * Runs a modal yes/no question from opening to answer. showInNode() builds the dialog, registers
 * it as the open one, puts it in the tree, stores the two answers and starts the animation. A
 * released button reaches onButtonClick(), which picks the answer and calls dialogClose(); the
 * stored function runs only after the closing animation, and the dialog is removed after that.
 * clearDialog() skips all of this.
 */
#include "GameFramework/PopDialog.h"

#include "GameFramework/GameResolution.h"
#include "GameFramework/KestroLibrary/ZQAudioUtil.h"
#include "engine/actions/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"

namespace {

constexpr int DIALOG_Z = 200;
constexpr const char* PANEL_NAME = "rate_abs";
constexpr const char* CLICK_SOUND = "sounds/ui/bt_common.mp3";
constexpr float POP_SCALE = 1.2f;
constexpr float POP_UP_SECONDS = 0.2f;
constexpr float POP_SETTLE_SECONDS = 0.1f;
constexpr float CLOSE_SECONDS = 0.5f;
/// The centre of the 640 x 960 design area, where the panel flies back to without an anchor.
const engine::Vec2 DESIGN_CENTRE{320, 480};

} // namespace

PopDialog* PopDialog::m_pPopDialog = nullptr;

void PopDialog::showInNode(engine::Node* parent, const std::string& animation, std::function<void()> yes,
                           engine::Node* anchor, std::function<void()> no, const std::string& layoutFile) {
    // While a dialog is open a further request is dropped, and neither of its answer functions is
    // called.
    if (m_pPopDialog || !parent)
        return;
    PopDialog* dialog = create(layoutFile, anchor);
    if (!dialog)
        return;
    m_pPopDialog = dialog;
    parent->addChild(dialog, DIALOG_Z);
    dialog->setYesBtnCall(std::move(yes));
    dialog->setNoBtnCall(std::move(no));
    dialog->dialogShow(animation);
}

void PopDialog::clearDialog() {
    if (!m_pPopDialog)
        return;
    PopDialog* dialog = m_pPopDialog;
    // Cleared before the removal, so that code run by the removal already finds no open dialog;
    // the local copy is what remains to call.
    m_pPopDialog = nullptr;
    dialog->removeFromParent();
}

PopDialog* PopDialog::create(const std::string& layoutFile, engine::Node* anchor) {
    return engine::initAutoreleased(new PopDialog(), layoutFile, anchor);
}

PopDialog::~PopDialog() {
    // A dialog that dies with its scene must not stay registered as the open one.
    if (m_pPopDialog == this)
        m_pPopDialog = nullptr;
}

bool PopDialog::init(const std::string& layoutFile, engine::Node* anchor) {
    if (!initWithCSBFile(layoutFile))
        return false;
    if (anchor) {
        const engine::Size size = anchor->getContentSize();
        // The anchor's centre is taken once, at opening, in world space: a node of 80 x 40 gives
        // its local point (40, 20). Later moves of the anchor do not change where the panel flies.
        _startPosition = anchor->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    } else {
        _startPosition = gameFramework::CFVec2(DESIGN_CENTRE, false, false);
    }
    // The dim screen behind the panel is part of the question: a tap on it must not reach the screen
    // beneath. The listener follows this layer, so the buttons in front of it still come first.
    auto* modal = engine::EventListenerTouchOneByOne::create();
    modal->setSwallowTouches(true);
    // Answering true claims each touch that gets this far, wherever it lands, so the swallowing
    // covers more than the panel.
    modal->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(modal,
                                                                                                  this);
    // Null when the layout did not load, which initWithCSBFile() does not report, or when it has
    // no such node. Showing and closing both check for that.
    _panel = findViewByName<engine::Node>(getRootNode(), PANEL_NAME);
    if (_panel) {
        // With the anchor point in force and centred, the panel scales about its middle, and the
        // closing move brings that middle onto the start position.
        _panel->setIgnoreAnchorPointForPosition(false);
        _panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    }
    return true;
}

void PopDialog::dialogShow(const std::string& animation) {
    if (engine::Timeline* timeline = getActionTimeLine())
        timeline->play(animation, false);
    if (_panel)
        _panel->runAction(engine::Sequence::create(engine::ScaleTo::create(POP_UP_SECONDS, POP_SCALE),
                                                   engine::ScaleTo::create(POP_SETTLE_SECONDS, 1.0f),
                                                   engine::CallFunc::create([] {})));
}

void PopDialog::dialogClose(bool yes) {
    // The buttons stay in place during the closing animation, so without this flag a second tap
    // would start another close and another answer. It is not reset: a dialog closes once.
    if (_closing)
        return;
    _closing = true;
    auto finish = engine::CallFunc::create([this, yes] {
        // The answer may remove this dialog, yet the function being run is its own member, so it
        // has to stay alive until the end of the block.
        engine::RefPtr<PopDialog> self(this);
        const std::function<void()>& answer = yes ? _yes : _no;
        if (answer)
            answer();
        // Read again after the answer, because an answer that calls clearDialog() leaves null here
        // and nothing to remove. Until this point the dialog counts as open, so a showInNode()
        // made directly by the answer is ignored.
        if (m_pPopDialog) {
            PopDialog* open = m_pPopDialog;
            m_pPopDialog = nullptr;
            open->removeFromParent();
        }
    });
    // Without a panel there is nothing to animate, and the answer runs as an action of the layer
    // itself.
    if (!_panel) {
        runAction(finish);
        return;
    }
    // The start position is in world space; the panel moves in its parent's.
    engine::Vec2 target =
        _panel->getParent() ? _panel->getParent()->convertToNodeSpace(_startPosition) : _startPosition;
    // Move and shrink run side by side, so the finish comes after 0.5 s rather than 1 s.
    // EaseBackIn first pulls slightly the other way before heading for the target.
    _panel->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseBackIn::create(engine::MoveTo::create(CLOSE_SECONDS, target)),
                              engine::EaseBackIn::create(engine::ScaleTo::create(CLOSE_SECONDS, 0.0f))),
        finish));
}

void PopDialog::onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const std::string name = node ? node->getName() : std::string();
    // The names have to match the layout's letter for letter. A button with another name closes
    // nothing but still gets the click sound below.
    if (name == "btn_rateit")
        dialogClose(true);
    else if (name == "btn_rateit_0" || name == "btn_cloes")
        dialogClose(false);
    ZQAudioUtil::getInstance()->playEffect(CLICK_SOUND, false);
}
