#pragma once
/// The common button bar of the game scenes and the town map, loaded from "res/btn_ui.csb" (the map:
/// "res/map_btn_ui.csb"). It gives the shared buttons their shared behaviour (home, rate-us, privacy page,
/// more games, audio switch, fold), reports every button to the scene's callback and then locks input for
/// 0.5 s, and holds the photo mode: done turns the bar into a preview whose camera button flashes the
/// screen, captures the scene's capture layers (with the logo stamped in) and opens the photo preview.
/// The mode lives only in the buttons' names and pictures.
///
/// Ownership: the bar is a child of its scene; it retains its logo; the capture layers belong to the scene
/// and are borrowed. The camera button and the flash live in the bar's UI layer.
#include "GameFramework/StudioLayer.h"
#include "engine/render/render_texture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Action;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

class UIButtonLayer : public StudioLayer {
public:
    using SceneCallback = std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>;
    using PreviewCallback = std::function<void(bool entering)>;

    /// Null only when the base layer cannot be made; a layout that does not load gives an empty bar.
    static UIButtonLayer* create(const std::string& layoutFile, bool preview);
    ~UIButtonLayer() override;

    virtual bool init(const std::string& layoutFile, bool preview);
    virtual bool getPreviewEnable() const { return _previewEnabled; }
    virtual void setPreviewEnable(bool enabled) { _previewEnabled = enabled; }
    virtual std::vector<engine::Node*> getCaptureLayers() const { return _captureLayers; }
    virtual void setCaptureLayers(std::vector<engine::Node*> layers) { _captureLayers = std::move(layers); }
    virtual PreviewCallback getPreviewActionCallBack() const { return _previewCallback; }
    virtual void setPreviewActionCallBack(PreviewCallback callback) {
        _previewCallback = std::move(callback);
    }
    virtual engine::Sprite* getLogo() const { return _logo.get(); }
    /// Retains the new logo before the old one is released.
    virtual void setLogo(engine::Sprite* logo);

    void setDelegate(SceneCallback callback) { _sceneCallback = std::move(callback); }
    /// Handed to the timeline by init only, so a callback stored after create has no effect.
    void setLastFrameDelegate(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }

    void playUIAction(const std::string& animation, bool loop);
    void playUIAction(const std::string& nodeName, engine::Action* action);
    void stopUIAction(const std::string& nodeName);
    void playEnterAction();
    void playExitAction();
    void setButtonVisable(const std::string& name, bool visible);
    void playRewardBtnAnimate();

    void showPreview();
    void hidePreview();
    /// The flash, then showPhotoFrame.
    void startCapture();
    /// Captures the capture layers (with the logo) and opens the photo preview on the bar.
    void showPhotoFrame();
    void hidePhotoFrame();

    bool onBackKeyDown() override { return false; }
    void onEnter() override;
    void onExit() override;
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;

    /// The share result of the bar's own share branch: every result pays 20 coins through the gift pop-up.
    void onSocialNeworkResult(int result);
    void onSocialNeworkResultFunc();

    engine::ui::Button* getPhotoButton() const { return _photoButton; }
    engine::Node* getGiftPopup() const { return _giftPopup.get(); }

private:
    void initPreview();
    /// Renames a button and gives it another normal picture; nothing when there is no such button.
    void renameButton(const std::string& from, const std::string& to, const char* picture);
    /// Runs `then` once, at the last frame of "btn_out" (at once when the bar has no timeline).
    void afterButtonsOut(std::function<void()> then);
    void lockBriefly();
    void saveFrameCapture();
    void shareFrameCapture();
    void collectShareReward();

    SceneCallback _sceneCallback;
    std::function<void()> _lastFrameCallback;
    engine::ui::Button* _photoButton = nullptr;
    bool _previewEnabled = false;
    std::vector<engine::Node*> _captureLayers;
    PreviewCallback _previewCallback;
    engine::RefPtr<engine::Sprite> _logo;
    engine::RefPtr<engine::Node> _frameNode;
    engine::RefPtr<engine::RenderTexture> _frameCapture;
    engine::RefPtr<engine::Node> _giftPopup;
    engine::RefPtr<engine::Timeline> _giftTimeline;
};
