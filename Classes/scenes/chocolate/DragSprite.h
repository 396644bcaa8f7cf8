#pragma once
/// One ingredient or utensil of the cooking kitchen that the child drags with one finger towards its
/// target area (the response rectangle, world coordinates). A drop that overlaps the target is handed to
/// the owner through the response callback; any other drop, or a lost touch, flies the sprite home. While
/// it overlaps the target during a drag, every move is reported through the move callback. While nobody
/// touches it, a tapping hand plays on it every 5 seconds.
///
/// Ownership: the owner creates, places and removes the sprite; the sprite owns its touch listener and its
/// hint node (a child). The callbacks may remove the sprite from its parent: the sprite keeps itself alive
/// until its own touch handler has returned.
#include "engine/core/types.h"
#include "engine/scene/sprite.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Texture2D;
class Timeline;
class Touch;
} // namespace engine

class DragSprite : public engine::Sprite {
public:
    using ResponseCallback = std::function<void(engine::Ref*)>;
    using MoveCallback = std::function<void(engine::Ref*, engine::Vec2)>;

    /// Null with one log line when the picture cannot be loaded.
    static DragSprite* create(const std::string& file);
    static DragSprite* create(engine::Texture2D* texture);
    ~DragSprite() override;

    virtual bool init(engine::Texture2D* texture);
    /// Replaces the touch listener (none when off) and starts the hint timer either way.
    virtual void setTouchEnable(bool enable);
    virtual engine::Rect getResponseRect() const { return _responseRect; }
    virtual void setResponseRect(const engine::Rect& rect) { _responseRect = rect; }
    virtual int getItemID() const { return _itemId; }
    virtual void setItemID(int id) { _itemId = id; }
    virtual ResponseCallback getResponseCallback() const { return _responseCallback; }
    virtual void setResponseCallback(ResponseCallback callback) { _responseCallback = std::move(callback); }
    virtual MoveCallback getMoveCallback() const { return _moveCallback; }
    virtual void setMoveCallback(MoveCallback callback) { _moveCallback = std::move(callback); }
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchcancel(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    /// Flies home (distance / 1920 s), scales back to 1, then restores the remembered z-order.
    void resetItemStatus();
    void setOriginalPosition(const engine::Vec2& position) { _homePosition = position; }
    engine::Vec2 getOriginalPosition() const { return _homePosition; }
    /// Shows one tapping-hand hint.
    void checkTip(float elapsed);

    engine::Node* getHintNode() const { return _hintNode; }

    /// Tag of the flight home, so that a new grab can stop it.
    static constexpr int RETURN_ACTION_TAG = 0x44524147;
    static constexpr int NO_Z_ORDER = -1;

private:
    engine::Rect worldBox() const;
    void startHintTimer();
    void stopHintTimer();

    engine::EventListenerTouchOneByOne* _listener = nullptr;
    engine::Vec2 _homePosition;
    int _rememberedZOrder = NO_Z_ORDER;
    engine::Rect _responseRect;
    int _itemId = 0;
    ResponseCallback _responseCallback;
    MoveCallback _moveCallback;
    engine::Node* _hintNode = nullptr;
    engine::Timeline* _hintTimeline = nullptr;
    unsigned _useSoundId = 0;
};
