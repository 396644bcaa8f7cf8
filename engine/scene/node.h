#pragma once
/// The scene graph's node: a transform, children sorted by z order, and the hooks through which
/// actions, timers and listeners run. A node retains its children; the parent pointer borrows.
///
/// Coordinates: Y is up. Position is the anchor point's place in the parent's space; rotation is in
/// degrees, clockwise. Children draw in ascending z order, equal z in the order they were added;
/// children with negative z draw before the node itself.
#include "engine/core/ref.h"
#include "engine/core/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Component;
class Renderer;
class Scene;
class ProgramState;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- tree --------------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return _parent; }
    /// Only for containers that own a child's place themselves (bone displays); the caller keeps the tree
    /// sane.
    void setParent(Node* parent) { _parent = parent; }
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Depth-first, pre-order search of this node and its whole subtree; the node itself comes first.
    Node* findByName(const std::string& name);
    template <class T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();
    /// The scene this node is in, or null.
    Scene* getScene() const;

    // ---- identity ----------------------------------------------------------------------------------
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    Ref* getUserObject() const { return _userObject.get(); }
    void setUserObject(Ref* obj) { _userObject = obj; }

    // ---- geometry ----------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& p);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return _contentSize; }
    /// When true the anchor does not shift the node's placement: (0, 0) of the node sits at its position.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setScale(float s);
    void setScale(float sx, float sy);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return _rotationX; }
    /// Separate rotations of the x axis and the y axis (a skew); setRotation sets both.
    void setRotationSkewX(float degrees);
    void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return _rotationX; }
    float getRotationSkewY() const { return _rotationY; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    /// Parent-relative transform, from this node's space to its parent's.
    virtual const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    /// Up to the root of the tree (the scene's space is the design space).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    /// An extra transform applied after the parent-relative one (used by bone displays); null clears it.
    /// Virtual so that a custom bone display can place itself from its bone instead.
    virtual void setAdditionalTransform(const AffineTransform* t);
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The node's content rectangle in its parent's space.
    virtual Rect getBoundingBox() const;

    // ---- look --------------------------------------------------------------------------------------
    virtual void setVisible(bool v) { _visible = v; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    /// Per-node shader program and its uniform values; null means the node's default.
    void setProgramState(ProgramState* state);
    ProgramState* getProgramState() const { return _programState.get(); }

    // ---- drawing -----------------------------------------------------------------------------------
    /// Draws this node and its subtree. parentTransform maps the parent's space to the target's space.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws the node itself; transform maps node space to the target's space.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    // ---- life cycle --------------------------------------------------------------------------------
    /// Parents enter before their children; timers, actions and listeners of the node resume.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Children leave first; the node's timers, actions and listeners pause.
    virtual void onExit();
    /// Stops actions and timers of this node and its subtree, and removes its listeners.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    /// Lets the node track its own running state, for displays that are entered by hand.
    void setRunning(bool running) { _running = running; }

    // ---- actions -----------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // ---- timers ------------------------------------------------------------------------------------
    /// update(dt) every frame at the given priority (lower runs first).
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// A keyed timer: interval 0 fires every frame; repeat counts the extra runs (REPEAT_FOREVER by default).
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void pause();
    void resume();

    // ---- components --------------------------------------------------------------------------------
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;

    /// Enumerates the node's description for logs: "<Node | Tag = 3>".
    virtual std::string getDescription() const;

protected:
    /// Called when a child is added while this node runs, after the child entered.
    virtual void onChildAdded(Node*) {}
    void markTransformDirty() { _transformDirty = true; }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);
    AffineTransform worldTransformFor(const AffineTransform& parentTransform) const;
    /// Calls onEnter for the child when this node runs.
    void enterChildIfRunning(Node* child);
    void visitChildren(Renderer& renderer, const AffineTransform& world);

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    bool _reorderChildDirty = false;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotationX = 0, _rotationY = 0;
    float _skewX = 0, _skewY = 0;
    bool _ignoreAnchorPointForPosition = false;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    bool _hasAdditionalTransform = false;
    AffineTransform _additionalTransform;

    bool _visible = true;
    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacity = true;
    bool _cascadeColor = false;
    RefPtr<ProgramState> _programState;

    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    RefPtr<Ref> _userObject;
    std::vector<RefPtr<Component>> _components;

    bool _running = false;
    bool _updateScheduled = false;
};

/// Whether a draws before b among siblings: lower z first, then earlier arrival.
bool drawsBefore(const Node* a, const Node* b);
/// Sorts by z order and then by arrival; stable for equal keys.
void sortNodes(std::vector<Node*>& nodes);

} // namespace engine
