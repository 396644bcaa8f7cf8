#pragma once
/// The phone-call intro on the town map: a phone rings, the child answers, Chris and Lisa talk in six
/// spoken lines with subtitles (Chris asks Lisa out for tomorrow evening), the child hangs up, and Lisa's
/// closing thought comes with a done button. Done saves "finishDialog" and posts it, so the intro is heard
/// once per installation. The layer owns its layout, its dark overlay and its done button through the node
/// tree; after the intro it stays on the map as an empty layer until the map goes.
#include "Component/helper/GameHelper.h"
#include "GameFramework/StudioLayer.h"

#include <string>
#include <vector>

namespace engine {
class ColorLayer;
namespace ui {
class Button;
}
} // namespace engine

class CallLayer : public StudioLayer {
public:
    static constexpr int LAYER_Z = 200;
    /// The line shown when the hang-up becomes possible.
    static constexpr int LAST_LINE = 6;

    /// Adds a new intro to parent at z 200; nothing (null) when the intro cannot be built or parent is null.
    static CallLayer* showCallLayer(engine::Node* parent);
    static CallLayer* create();

    /// False when the layout does not load.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;

    void startDialog();
    void onIphoneBgClick(GameHelper::_EventParams params);
    void girlAside();
    void phoneRing(float elapsed);

    /// The intro is still on screen: its layout has not been taken away by the done button.
    bool isLive() const { return getRootNode() != nullptr && !_finished; }
    bool isAnswered() const { return _answered; }
    int getLineNumber() const { return _lineNumber; }
    bool isDialogueFinished() const { return _dialogueFinished; }
    bool isAsideShown() const { return _asideShown; }
    engine::ui::Button* getDoneButton() const { return _doneButton; }

private:
    void startRinging();
    void showSubtitle(const std::string& text);
    void onDone(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void finish();

    bool _answered = false;
    int _lineNumber = 0;
    bool _dialogueFinished = false;
    bool _asideShown = false;
    std::vector<std::string> _voiceFiles;
    /// Set by the hang-up: later taps on the phone's button are ignored.
    bool _hungUp = false;
    /// Set by the done button's first press; the layout goes at the next frame, after the press.
    bool _finished = false;
    engine::ColorLayer* _shade = nullptr;
    engine::ui::Button* _doneButton = nullptr;
};
