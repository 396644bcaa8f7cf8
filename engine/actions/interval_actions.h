#pragma once
/// Timed changes of one node property: position (move, jump, bezier), scale, rotation, skew, opacity,
/// colour and visibility (blink), and the plain wait. Each lands exactly on its end value.
///
/// Moves are relative to what others do to the position meanwhile: each move remembers the position it
/// set last and carries over any change made by someone else, so two moves running on one node at once
/// add up. A "To" move is its "By" counterpart measured when it starts.
#include "engine/actions/action_interval.h"
#include "engine/core/types.h"

#include <cstdint>

namespace engine {

/// Base of the actions that move a node along a path from where it stood at start.
class PathAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    /// The position at progress t, for a node not moved by anyone else.
    virtual Vec2 placeAt(float t) const = 0;

    Vec2 _start;
    Vec2 _previous;
    Vec2 _drift; // the sum of the changes other writers made to the position since start
};

class MoveBy : public PathAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 placeAt(float t) const override;
    Vec2 _delta;
};

class MoveTo : public PathAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    /// Null: a move to a place has no backwards.
    MoveTo* reverse() const override;

protected:
    Vec2 placeAt(float t) const override;
    Vec2 _end;
};

/// Travels by delta making `jumps` hops of `height` (a negative height dips below the path).
class JumpBy : public PathAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 placeAt(float t) const override;
    float hopAt(float t) const;
    Vec2 _delta;
    float _height = 0;
    int _jumps = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    /// Null.
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    Vec2 placeAt(float t) const override;
    Vec2 _end;
};

/// A cubic Bezier path: from the start through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

/// The points are relative to the start position.
class BezierBy : public PathAction {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    Vec2 placeAt(float t) const override;
    BezierConfig _config;
};

/// The points are in the parent's space.
class BezierTo : public PathAction {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    /// Null.
    BezierTo* reverse() const override;

protected:
    Vec2 placeAt(float t) const override;
    BezierConfig _config;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    /// Null.
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startX = 1, _startY = 1;
    float _endX = 1, _endY = 1;
};

/// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    float _factorX = 1, _factorY = 1;
};

/// Turns to an angle (degrees, clockwise) the shorter way round and ends exactly on that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    /// Null.
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _end = 0;
    float _start = 0;
    float _turn = 0;
};

/// Turns by an angle (degrees, clockwise) from the rotation at start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _angle = 0;
    float _start = 0;
};

class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    SkewTo* clone() const override;
    /// Null.
    SkewTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startX = 0, _startY = 0;
    float _endX = 0, _endY = 0;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    SkewBy* clone() const override;
    SkewBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    float _deltaX = 0, _deltaY = 0;
};

/// Changes the opacity from whatever it is at start to the given value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    /// Null.
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _from = 255;
    uint8_t _to = 255;
};

/// A fade to 255 from the opacity at start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

/// A fade to 0 from the opacity at start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, {r, g, b});
    }
    TintTo* clone() const override;
    /// Null.
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B _from, _to;
};

/// Adds signed amounts to the colour at start; channels stay within 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _from, _to;
};

/// Blinks `times` times: each blink flips the visibility for its first half and restores it for its second.
/// At the end the node has the visibility it had at start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    int _times = 1;
    bool _originalVisible = true;
};

/// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

} // namespace engine
