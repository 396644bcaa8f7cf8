/*
 * Holds the state of a toggle widget and the sprites that show it. The constructor creates the
 * sprites, the loaders give them textures, and the overridden hooks redraw them through showState
 * whenever the press state changes. Because the sprites exist from construction, the loaders can
 * be called in any order and called again later to change a picture.
 */
#pragma once
/// A check box: a background (with pressed and disabled variants) and a cross shown while selected. A tap
/// released inside toggles the selection and then reports SELECTED or UNSELECTED to its one event listener
/// (a later listener replaces it); the touch callback reports the phases first. setSelected reports nothing.
#include "engine/ui/widget.h"

namespace engine::ui {

// Only pointers to it are needed here, so users of this header do not pull in the sprite's own.
class Scale9Sprite;

class CheckBox : public Widget {
public:
    // Names the state after the toggle: SELECTED means that the box is selected now.
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    // Returns the box without checking that the pictures were loaded.
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    CheckBox();
    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    // Redraws at once, even when the value is unchanged.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Stores a copy of the callback; an empty function turns the reports off.
    void addEventListener(const ccCheckBoxCallback& callback) { _eventCallback = callback; }
    // Takes effect the next time showState runs, not immediately.
    void setZoomScale(float scale) { _zoomScale = scale; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getWidgetType() const override { return "CheckBox"; }

protected:
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    // Has to run after a change to the selection, or the sprites keep showing the old state.
    void showState();

    // The five pointers are set in the constructor and not cleared by this class, so its methods
    // use them without null checks.
    Scale9Sprite* _background = nullptr;
    Scale9Sprite* _backgroundSelected = nullptr;
    Scale9Sprite* _cross = nullptr;
    Scale9Sprite* _backgroundDisabled = nullptr;
    Scale9Sprite* _crossDisabled = nullptr;
    bool _selected = false;
    float _zoomScale = 0;
    ccCheckBoxCallback _eventCallback;
};

} // namespace engine::ui
