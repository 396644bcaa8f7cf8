#pragma once
/// The scene helper: the one object through which every screen does the chores around the scene graph
/// (node lookup, touch hooks, the input lock, layouts and timelines, random choices, the clock and small
/// text utilities). It is a process-wide singleton, made on first use and never deleted; it owns no
/// engine object. Engine thread only.
///
/// The operations are grouped by concern, each group in its own source file beside this header
/// (GameHelper_<concern>.cpp); a new group adds its declarations here under its own heading.
#include "engine/core/ref.h"
#include "engine/core/types.h"
#include "engine/ui/widget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Action;
class ActionInterval;
class Armature;
class Bone;
class ColorLayer;
class Event;
class EventListener;
class EventListenerTouchOneByOne;
class Node;
class RenderTexture;
class Sprite;
class Timeline;
class Touch;
} // namespace engine

class GameHelper {
public:
    /// The one helper, created on the first call.
    static GameHelper* getInstance();

    // ---- node lookup, touch hooks and the input lock ----------------------------------------------

    /// What a touch hook reports: the hooked node, the phase (0 began, 1 moved, 2 ended, 3 cancelled),
    /// and the engine's touch and event (borrowed for the call).
    struct _EventParams {
        engine::Ref* ref = nullptr;
        int phase = 0;
        engine::Touch* touch = nullptr;
        engine::Event* event = nullptr;

        bool isTouchBegan() const { return phase == 0; }
        bool isTouchMoved() const { return phase == 1; }
        bool isTouchEnded() const { return phase == 2; }
        /// The touch's current location lies in the node's bounding box (parent space, edges included).
        bool isTouchInSide() const;
        bool isTouchEndedInSide() const { return isTouchEnded() && isTouchInSide(); }
        template <class T> T* getRef() const { return ref ? dynamic_cast<T*>(ref) : nullptr; }
    };
    using EventCallback = std::function<void(_EventParams)>;
    using WidgetCallback = engine::ui::Widget::ccWidgetTouchCallback;

    /// The tag, z-order and colour of the lock layer; the guidance marker's tag and z-order.
    static constexpr int LOCK_LAYER_TAG = 34817;
    static constexpr int LOCK_LAYER_Z = 65534;
    static constexpr int GUIDANCE_TAG = 33333;
    static constexpr int GUIDANCE_Z = 100;
    /// A margin side given as this value keeps its current value.
    static constexpr float MARGIN_KEEP = -32768;

    /// The first node of that name in root's subtree (root included) when it is a widget, else null; the
    /// callback, when set, becomes the widget's touch listener.
    engine::ui::Widget* findViewByName(engine::Node* root, const std::string& name,
                                       const WidgetCallback& callback = nullptr) const;
    /// The same for any type: the node as a T, or null; the callback attaches only to widgets.
    template <class T>
    T* findViewByName(engine::Node* root, const std::string& name,
                      const WidgetCallback& callback = nullptr) const {
        T* result = dynamic_cast<T*>(findNode(root, name));
        if constexpr (std::is_base_of_v<engine::Node, T>)
            attachWidgetCallback(dynamic_cast<engine::ui::Widget*>(result), callback);
        return result;
    }

    /// Hooks touches that begin inside the node's bounding box while it and its ancestors are visible.
    /// With `move` the node follows the finger. Returns the registered listener (it lives with the node).
    engine::EventListenerTouchOneByOne* setNodeEvent(engine::Node* node, bool move, EventCallback callback,
                                                     bool swallow);
    engine::EventListenerTouchOneByOne* addNodeEvent(engine::Node* node, EventCallback callback,
                                                     bool swallow);
    void addNodeMoveEvent(engine::Node* node, EventCallback callback);
    /// Hooks the widget of that name below root; null when there is none.
    engine::EventListenerTouchOneByOne* addCSBEvent(engine::Node* root, const std::string& name,
                                                    EventCallback callback);
    void addWidgetEvent(engine::ui::Widget* widget, const std::string& name, const WidgetCallback& callback);
    /// A touch area over the bone's current display, added to parent and hooked. Nothing for a missing
    /// bone or a bone that shows nothing.
    void addBoneEvent(engine::Node* parent, engine::Armature* armature, const std::string& boneName,
                      EventCallback callback);
    /// Removes the node's own listeners (its children keep theirs).
    void removeNodeEvent(engine::Node* node);
    /// The node and every ancestor are visible; true for null.
    bool isAncestorsVisible(engine::Node* node) const;

    /// Lays an invisible layer over the whole visible rectangle into node (default: the running scene)
    /// that swallows every touch that begins on it. Locks do not stack: one unlockScreen always unlocks.
    void lockScreen(engine::Node* node = nullptr);
    void unlockScreen(engine::Node* node = nullptr);

    /// A colour layer centred on the rectangle's origin with the rectangle's size.
    engine::ColorLayer* createLayerColor(const engine::Rect& rect, const engine::Color4B& color) const;
    /// Centres the layer on the visible area and gives it the visible size.
    void setLayerColorCenterOfScreen(engine::ColorLayer* layer) const;
    /// A pulsing marker in the node's top-right corner.
    void addGuidanceToNode(engine::Node* node);
    void removeGuidance(engine::Node* node);
    /// World-space origin of the node's (0, 0), with its unscaled content size.
    engine::Rect getNodeRect(engine::Node* node) const;
    bool isPointInNode(const engine::Vec2& worldPoint, engine::Node* node) const;
    void setPositionBy(engine::Node* node, float dx, float dy) const;

    /// A widget's layout margin (left, top, right, bottom): set, or changed by; MARGIN_KEEP keeps a side.
    void widgetMarginTo(engine::ui::Widget* widget, float left, float top, float right, float bottom) const;
    void widgetMarginBy(engine::ui::Widget* widget, float left, float top, float right, float bottom) const;
    /// An action (not run) that moves the widget by the offset and then stores the matching margin. A
    /// duration of 0 moves it at once and the action only stores the margin again.
    engine::Action* widgetMoveBy(engine::ui::Widget* widget, float duration, engine::Vec2 offset) const;

    /// Debugging aids; they do nothing unless setDebugEnable(true).
    void setDebugEnable(bool enabled) { debugEnabled = enabled; }
    void debugRect(const engine::Rect& rect, engine::Node* node = nullptr);
    void debugEnter(const engine::Vec2& point, engine::Node* node, std::function<void()> callback);
    void debugPosition(engine::Node* node, const engine::Vec2& origin);
    void debugScale(engine::Node* node, float step);

    // ---- layouts, timelines, armatures and capture -------------------------------------------------

    /// The layout's tree after a layout pass; with a size node, the root takes that node's content size.
    /// Null when the file does not load.
    engine::Node* loadCSB(const std::string& file, const std::string& sizeNodeName = "");
    /// The file's timeline, already run on node (it plays nothing until asked); null when it has none.
    engine::Timeline* getActionTimeLine(const std::string& file, engine::Node* node);
    /// Loads the layout, plays one animation and calls back once, at the end of its first pass.
    engine::Node* loadRunCSBAction(const std::string& file, const std::string& animation, bool loop,
                                   std::function<void(engine::Node*, engine::Timeline*)> callback);
    engine::ui::Widget* loadWidgetFromJson(const std::string& file);
    /// The callback on every top-most widget below root (or every button, looking inside other widgets).
    void setWidgetsEvent(engine::Node* root, const WidgetCallback& callback);
    void setButtonsEvent(engine::Node* root, const WidgetCallback& callback);

    void changeBoneSkin(engine::Armature* armature, const std::string& boneName, const std::string& image);
    void changeBoneSkin(engine::Armature* armature, const std::string& boneName, engine::Sprite* sprite);
    void hideBone(engine::Armature* armature, const std::string& boneName);
    void showBone(engine::Armature* armature, const std::string& boneName);
    bool isTouchInBone(engine::Bone*, const engine::Vec2&) const { return false; }
    void setBonesBlendFuncAlpha(engine::Armature* armature);
    void changeSkinWithScale(engine::Armature* armature, const std::string& boneName, engine::Node* node,
                             float scale);
    /// Plays the named movements one after the other. The list after `first` ends with the text
    /// "SequenceEnd" (or a null pointer). One chain runs at a time, shared by every armature.
    void sequenceAniamtions(engine::Armature* armature, const char* first, ...);
    void sequenceAniamtions(engine::Armature* armature, const std::vector<std::string>& names);

    /// The nodes drawn into a new canvas of the size, each with its anchor on the canvas centre, scaled to
    /// fit the visible area into the size (or at scale 1 with scaleOne). Rendered before returning.
    engine::RenderTexture* captureScreen(const std::vector<engine::Node*>& nodes, engine::Size size,
                                         bool scaleOne);
    engine::RenderTexture* captureScreenWithSize(const std::vector<engine::Node*>& nodes, engine::Size size);
    /// The node alone at its content size.
    engine::RenderTexture* captureNodeImage(engine::Node* node);
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);

    /// Calls back once after the delay, on a helper node under `node` (default: the running scene); the
    /// call is dropped when that parent leaves first. Returns a fresh identifier.
    std::string delayInvoked(float delay, std::function<void()> callback, engine::Node* node = nullptr);

    // ---- random numbers, time and text -------------------------------------------------------------
    // Every random draw comes from the process-wide lrand48 generator, seeded once at launch; none of
    // these keeps state of its own, so the sequence a screen sees depends on every other draw.

    /// A civil date and time. `time` is the millisecond timestamp that was converted, unchanged.
    struct kDate {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int64_t time = 0;
    };

    /// Seeds the process-wide generators (lrand48 and rand, which are separate on Linux). The launch calls
    /// it once with engine::Clock::randomSeed(), so that a test seed replays a run.
    static void seedRandom(uint32_t seed);

    /// An integer from min to max, both included. min > max is a caller error: logged, and min returned.
    int randomI(int min, int max) const;
    /// A value from min upwards in steps of 10^-digits, up to max + 1 - 10^-digits (the step count is
    /// (max - min + 1) x 10^digits, which callers rely on). min > max: logged, and min returned.
    float randomF(float min, float max, float digits) const;
    /// True with probability p, for p from 0 to 1 (in steps of one per cent).
    bool percentToDo(float p) const;
    /// 36 random letters in the layout 8-4-4-4-12 with '-' between the groups (no hexadecimal digits).
    std::string randomUUID(bool lowerCase) const;

    /// Wall-clock milliseconds since 1970-01-01 00:00 UTC (through engine::Clock, so tests can set it).
    int64_t currentTimeMillis() const;
    std::string currentTimeMillisString() const;
    /// The civil date of an instant given in milliseconds, shifted by `zone` hours.
    kDate convertToDate(int64_t milliseconds, int zone) const;
    /// The current date at a fixed offset of +8 hours, whatever the device's time zone.
    kDate currentTimeDate() const;
    /// printf of year, month, day, hour, minute and second (six ints) with the format; at most 63
    /// characters, longer results are cut.
    std::string convertToDateFormat(kDate date, const char* format) const;
    std::string getCurrentTimeFormat(const char* format) const;
    /// Days from 0001-01-01 (which gives 0) in the proleptic Gregorian calendar; only the date is used.
    int absDay(kDate date) const;
    /// Whether the local calendar day differs from the one saved at the previous call (saved settings
    /// "Year" and "Day"; the first call ever answers false).
    bool isNewDay() const;
    /// True the first time it is asked for a key, false afterwards, also after a restart (a saved flag).
    bool isFirstTimeToDo(const std::string& key) const;

    /// The pieces between delimiters, empty pieces kept, no empty piece after a final delimiter.
    /// An empty delimiter is a caller error: logged, and the whole text returned as the one piece.
    std::vector<std::string> split(std::string text, std::string delimiter) const;
    /// The text between the last character of `left` found in the text and the next `right` after it;
    /// empty when either edge is missing.
    std::string splitEdges(const std::string& text, const std::string& left, const std::string& right) const;
    /// The decimal digits of an integer, with '-' for negatives.
    template <class T> std::string atos(T value) const {
        static_assert(std::is_integral_v<T>, "atos converts integers");
        return std::to_string(value);
    }
    bool isiPhoneSystem() const { return false; }
    bool isAndroidSystem() const { return true; }

private:
    engine::Node* findNode(engine::Node* root, const std::string& name) const;
    static void attachWidgetCallback(engine::ui::Widget* widget, const WidgetCallback& callback);
    void startSequenceStep(engine::Armature* armature);

    GameHelper() = default;
    GameHelper(const GameHelper&) = delete;
    GameHelper& operator=(const GameHelper&) = delete;

    static GameHelper* _pHelper;
    /// Turns the debugging hooks on; false unless setDebugEnable changes it.
    bool debugEnabled = false;
};
