#pragma once
/// One decoration sticker on the chocolate. One finger drags it, two fingers scale it (between a minimum
/// and a maximum) and turn it; while it is held a faint copy of it is drawn above everything else. When the
/// last finger leaves it and it lies wholly outside its active rectangle (world coordinates), it reports
/// itself through `deleteCallback` and the owner decides what to do. Only one sticker in the whole game
/// is held at a time (`isHasDecoSelect`).
///
/// Ownership: the owner places and removes the sticker; the sticker owns its touch listener and its
/// highlight (a child). The held touches are borrowed from the dispatcher for the length of a touch.
#include "engine/core/types.h"
#include "engine/scene/sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class NailDecoSprite : public engine::Sprite {
public:
    /// True while some sticker is held by at least one finger.
    static bool isHasDecoSelect;

    /// Null with one log line when the picture cannot be loaded.
    static NailDecoSprite* create(const std::string& file);
    ~NailDecoSprite() override;

    virtual bool init(const std::string& file);
    virtual float getMinScale() const { return _minScale; }
    virtual void setMinScale(float scale) { _minScale = scale; }
    virtual float getMaxScale() const { return _maxScale; }
    virtual void setMaxScale(float scale) { _maxScale = scale; }
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchcancel(engine::Touch* touch, engine::Event* event);
    /// Replaces the touch listener; none when off.
    virtual void setTouchEnable(bool enable);

    void onEnter() override;
    void onExit() override;

    void initData(const std::string& file);
    void setactiveRect(const engine::Rect& rect) { _activeRect = rect; }
    /// The unrotated rectangle in world coordinates.
    engine::Rect getViewRect();
    /// Moves the anchor under the world point without moving the picture.
    void achorMagic(const engine::Vec2& worldPoint);

    engine::Sprite* getHighlight() const { return _highlight; }
    size_t getHeldTouchCount() const { return _touches.size(); }

    std::function<void(engine::Ref*)> deleteCallback;

private:
    engine::Rect worldBox() const;
    void takeBaseline();
    void releaseHold();

    float _minScale = 0.3f;
    float _maxScale = 1.2f;
    engine::EventListenerTouchOneByOne* _listener = nullptr;
    std::vector<engine::Touch*> _touches;
    float _startDistance = 0;
    float _startScale = 1;
    float _startAngle = 0;
    float _startRotation = 0;
    engine::Sprite* _highlight = nullptr;
    engine::Rect _activeRect;
};
