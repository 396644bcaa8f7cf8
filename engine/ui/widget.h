#pragma once
/// The base of the UI widgets: a node with the widget touch model. A touch-enabled widget owns one
/// one-by-one touch listener (registered with scene-graph priority, swallowing by default) and reports
/// began, moved, ended and cancelled phases to ONE touch callback; adding another callback replaces it.
/// A touch is the widget's when it begins inside its content rectangle (edges count as inside) and inside
/// every clipping ancestor; it ends with ENDED when the finger is released inside, else with CANCELED.
/// Touches are offered to the nearest widget ancestor too (interceptTouchEvent), so that a scroll view can
/// take over a drag that began on a button inside it.
///
/// Widgets draw through renderer nodes of their own (the "virtual renderer"), which are not children:
/// getChildren() shows only what the game added. The widget retains its renderers and its listener.
#include "engine/render/texture.h"
#include "engine/scene/node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Touch;
class Event;
class Texture2D;
class SpriteFrame;
} // namespace engine

namespace engine::ui {

class LayoutComponent;
class LayoutParameter;

/// Where a widget's picture comes from: a file through the texture cache, or a frame of a loaded atlas.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

/// A texture region found by name: the whole picture for LOCAL, the frame's rectangle for PLIST.
struct TextureRegion {
    RefPtr<Texture2D> texture;
    Rect rect; // texture pixels from the top left
    bool rotated = false;
    Vec2 offset;       // of a trimmed frame's centre from the original's
    Size originalSize; // untrimmed size
    bool valid() const { return bool(texture); }
};
/// Null texture with a log line naming the function, the file and the cause when it is missing.
TextureRegion loadTextureRegion(const std::string& name, TextureResType type, const char* caller);

/// True for names of font files (.ttf, .ttc, .otf); other font names mean the system font.
bool isFontFileName(const std::string& name);
/// Gives the label the named font: a font file at `size`, else the system font of that name (its size
/// stays as it was).
void setLabelFont(Label& label, const std::string& name, float size);

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    enum class BrightStyle { NONE = -1, NORMAL = 0, HIGHLIGHT = 1 };
    enum class SizeType { ABSOLUTE = 0, PERCENT = 1 };
    enum class PositionType { ABSOLUTE = 0, PERCENT = 1 };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    // ---- touch ---------------------------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    /// Whether touches on this widget are offered to its widget ancestors (true by default).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    /// The one touch callback; a later call replaces the earlier callback (an empty one removes it).
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchCallback = callback; }
    const ccWidgetTouchCallback& getTouchEventListener() const { return _touchCallback; }
    /// Called once when a touch ends inside, after the touch callback's ENDED.
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickCallback = callback; }
    /// World point inside the content rectangle (edges included).
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// World point inside every clipping layout above this widget.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    /// Called by descendants for their touches; forwards upwards by default.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    Vec2 getTouchBeganPosition() const { return _touchBeganPosition; }
    Vec2 getTouchMovePosition() const { return _touchMovePosition; }
    Vec2 getTouchEndPosition() const { return _touchEndPosition; }

    // ---- state ---------------------------------------------------------------------------------------
    /// A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    /// The widget under a parent widget that carries it (nearest widget ancestor), or null.
    Widget* getWidgetParent() const;

    // ---- size and layout -----------------------------------------------------------------------------
    void setContentSize(const Size& size) override;
    /// True: the content size follows the picture's natural size; false: the picture stretches to it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }
    /// The natural size of what the widget shows (its picture or text).
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    /// The node that draws the widget's main picture (a sprite, a label), or null.
    virtual Node* getVirtualRenderer() { return nullptr; }
    void setSizeType(SizeType type);
    SizeType getSizeType() const { return _sizeType; }
    /// Size as fractions (0..1) of the parent's content size, applied by the layout pass.
    void setSizePercent(const Vec2& percent);
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return _positionType; }
    Vec2 getPositionPercent() const;
    /// The widget's layout component (made on first use); it carries percent sizes and edge margins.
    LayoutComponent* getOrCreateLayoutComponent();
    /// The widget's linear layout parameter (a default one with zero margins is made on first use).
    LayoutParameter* getLayoutParameter();
    Vec2 getWorldPosition() const { return convertToWorldSpace(getAnchorPointInPoints()); }

    // ---- data for loaders and screens ----------------------------------------------------------------
    void setCallbackName(const std::string& name) { _callbackName = name; }
    const std::string& getCallbackName() const { return _callbackName; }
    void setCallbackType(const std::string& type) { _callbackType = type; }
    const std::string& getCallbackType() const { return _callbackType; }
    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    /// The kind of widget, for logs and loaders ("Button", "CheckBox", ...).
    virtual std::string getWidgetType() const { return "Widget"; }

    // ---- renderers and drawing -----------------------------------------------------------------------
    /// Adds a node that draws part of the widget; it is drawn in z order before the children.
    void addProtectedChild(Node* child, int localZOrder = 0);
    void removeProtectedChild(Node* child);
    const std::vector<RefPtr<Node>>& getProtectedChildren() const { return _protectedChildren; }
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    std::string getDescription() const override;

protected:
    // Touch handlers of the widget's own listener.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    void dispatchTouchEvent(TouchEventType type);
    /// Hooks for subclasses around the callbacks.
    virtual void pushDownEvent() { dispatchTouchEvent(TouchEventType::BEGAN); }
    virtual void moveEvent() { dispatchTouchEvent(TouchEventType::MOVED); }
    virtual void releaseUpEvent();
    virtual void cancelUpEvent() { dispatchTouchEvent(TouchEventType::CANCELED); }
    /// Look changes of the press states.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    /// The content size changed: renderers follow it.
    virtual void onSizeChanged() {}
    /// Picks the content size after the natural size changed (ignoring, or keeping the custom size).
    void updateContentSizeWithRendererSize(const Size& rendererSize);
    virtual void onFlipChanged() {}
    bool isAncestorsVisible() const;
    bool isAncestorsEnabled() const;
    void registerTouchListener();
    void unregisterTouchListener();
    void updateRendererColors();

    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    BrightStyle _brightStyle = BrightStyle::NONE;
    bool _ignoreSize = false;
    Size _customSize;
    SizeType _sizeType = SizeType::ABSOLUTE;
    PositionType _positionType = PositionType::ABSOLUTE;
    bool _flippedX = false, _flippedY = false;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    ccWidgetTouchCallback _touchCallback;
    ccWidgetClickCallback _clickCallback;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    RefPtr<LayoutParameter> _layoutParameter;
    std::vector<RefPtr<Node>> _protectedChildren;
    std::string _callbackName, _callbackType;
    int _actionTag = 0;
};

} // namespace engine::ui
