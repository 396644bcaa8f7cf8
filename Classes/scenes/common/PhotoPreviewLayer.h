#pragma once
/// The pop-up that shows the photo just taken, fitted into a frame, with buttons to save it to the album
/// and to share it. A share pays 20 coins through the reward pop-up, at most once per 30-second window.
/// Touching the frame's "photo" area closes it. The preview owns the photo from creation on; it lives as a
/// child of the button bar that opened it.
#include "GameFramework/StudioLayer.h"
#include "engine/render/image.h"

class PhotoPreviewLayer : public StudioLayer {
public:
    /// Creates the preview with the image and adds it to parent at z-order 100; nothing when that fails.
    static PhotoPreviewLayer* showPhotoPreviewLayer(engine::Node* parent, engine::Image* image);
    static PhotoPreviewLayer* create(engine::Image* image);

    virtual bool init(engine::Image* image);
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    void onExit() override;

    /// Plays the out animation, then unlocks input and removes the preview; posts "close_airport_photo".
    void closePreviewLayer();
    /// The share result (any code pays while the window is open); the pop-up part runs at a later pass.
    void onSocialNeworkResult(int result);
    void showSocialNeworkResultUI();

    engine::Image* getPhoto() const { return _photo.get(); }

private:
    void fitPhoto();

    engine::RefPtr<engine::Image> _photo;
};
