/*
 * Plays keyframe tracks on the nodes below a root. Starting on a root binds tracks to the nodes at
 * their paths; play and goto calls choose a frame and show it, and step() turns elapsed time into
 * whole frames, each shown by showFrame() and then reported by reachFrame(). A play may be chosen
 * before the timeline runs: nothing is bound yet, so the frame is remembered and shown at the
 * start. Because callbacks can restart or stop the play, _generation and the target are checked
 * again after each one.
 */
#include "engine/layout/timeline.h"

#include "engine/actions/action_interval.h"
#include "engine/core/log.h"
#include "engine/layout/layout_assets.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Elapsed time this close below a whole frame counts as the frame: dt * rate rarely sums exactly.
constexpr float FRAME_TOLERANCE = 1e-3f;
/// More frames than this due in one step (at 60 frames a second, almost three minutes of play) are not
/// played one by one: the play head jumps to where they end. Stepping through them would take seconds, and
/// beyond 2^24 a float no longer counts down by one at all.
constexpr float MAX_FRAMES_PER_STEP = 10000;

// An empty path gives the root itself. "a/b" goes to child a, then to its child b; a name without
// a match ends the walk with null.
Node* nodeAtPath(Node* root, const std::string& path) {
    Node* node = root;
    size_t begin = 0;
    while (node && begin < path.size()) {
        size_t slash = path.find('/', begin);
        std::string part = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        begin = slash == std::string::npos ? path.size() : slash + 1;
        node = node->getChildByName(part);
    }
    return node;
}

// A node counts as hanging below itself, so tracks bound to the root pass too.
bool hangsBelow(const Node* node, const Node* root) {
    for (; node; node = node->getParent())
        if (node == root)
            return true;
    return false;
}

// Clamps before narrowing: 270 becomes 255, where a bare cast would wrap it to 14.
uint8_t toByte(float v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

Color3B mixColor(Color3B a, Color3B b, float t) {
    return Color3B(toByte(mixExact(a.r, b.r, t)), toByte(mixExact(a.g, b.g, t)),
                   toByte(mixExact(a.b, b.b, t)));
}

Vec2 mixVec(Vec2 a, Vec2 b, float t) {
    return Vec2(mixExact(a.x, b.x, t), mixExact(a.y, b.y, t));
}

// The picture's name decides between an atlas frame and a file of its own. Nodes of other classes
// are left as they are.
void swapPicture(Node* node, const std::string& picture) {
    if (picture.empty())
        return; // reported as missing when the file was read
    bool frame = LayoutAssets::isSpriteFrame(picture);
    auto type = frame ? ui::TextureResType::PLIST : ui::TextureResType::LOCAL;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (frame)
            sprite->setSpriteFrame(picture);
        else
            sprite->setTexture(picture);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        image->loadTexture(picture, type);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        button->loadTextureNormal(picture, type);
    }
}

} // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) {
        log("Timeline::create: no timeline data");
        return nullptr;
    }
    auto* timeline = new Timeline(std::move(data));
    timeline->autorelease();
    return timeline;
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : _data(std::move(data)) {}

// Shares the data only: bindings, callbacks, speed and play position start fresh in the copy.
Timeline* Timeline::clone() const {
    return create(_data);
}

// ---- binding ---------------------------------------------------------------------------------------------

void Timeline::startWithTarget(Node* root) {
    Action::startWithTarget(root);
    // Running again on the same root keeps the bindings. Binding anew would measure position
    // offsets from nodes the animation has already moved.
    if (!isBoundTo(root))
        bind(root);
    if (_positioned)
        showFrame(_current, true);
}

bool Timeline::isBoundTo(Node* root) const {
    if (!root || root != _boundRoot)
        return false;
    // The root's address alone is weak proof, since a new node may reuse it, so the held nodes
    // must also still hang below it.
    return std::all_of(_bindings.begin(), _bindings.end(),
                       [root](const Binding& b) { return hangsBelow(b.node.get(), root); });
}

void Timeline::bind(Node* root) {
    _bindings.clear();
    _boundRoot = root;
    if (!root)
        return;
    std::vector<std::string> missing;
    for (const Track& track : _data->tracks) {
        Node* node = nodeAtPath(root, track.nodePath);
        if (!node) {
            // Several tracks can share a path; it is logged once.
            if (std::find(missing.begin(), missing.end(), track.nodePath) == missing.end())
                missing.push_back(track.nodePath);
            continue;
        }
        Binding b{&track, node, Vec2()};
        // With a file position of (100, 50) and the node now at (120, 50), the offset is (20, 0),
        // so a key at (200, 50) puts the node at (220, 50).
        if (track.filePosition)
            b.positionOffset = node->getPosition() - *track.filePosition;
        _bindings.push_back(std::move(b));
    }
    for (const std::string& path : missing)
        log("Timeline::startWithTarget: %s: no node at \"%s\" under the root; its keys do nothing",
            _data->path.c_str(), path.c_str());
}

// ---- playing ---------------------------------------------------------------------------------------------

bool Timeline::play(const std::string& animationName, bool loop) {
    const AnimationInfo* info = _data->findAnimation(animationName);
    if (!info) {
        log("Timeline::play: %s has no animation named \"%s\"", _data->path.c_str(), animationName.c_str());
        return false;
    }
    startPlay(info->startFrame, info->endFrame, loop);
    return true;
}

bool Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    return gotoFrameAndPlay(startFrame, _data->duration, loop);
}

bool Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    if (startFrame < 0 || endFrame < startFrame || endFrame > _data->duration) {
        log("Timeline::gotoFrameAndPlay: %s: frames %d to %d are not within 0 to %d", _data->path.c_str(),
            startFrame, endFrame, _data->duration);
        return false;
    }
    startPlay(startFrame, endFrame, loop);
    return true;
}

void Timeline::startPlay(int startFrame, int endFrame, bool loop) {
    ++_generation;
    _start = startFrame;
    _end = endFrame;
    _current = startFrame;
    _loop = loop;
    _playing = true;
    _paused = false;
    _timeZero = true;
    // Time left from an earlier play must not shorten the first frame of this one.
    _pendingFrames = 0;
    _positioned = true;
    showFrame(_current, true);
}

// Raising _generation ends a step that is in progress when a callback calls this. With _playing
// off, resume() does not set the play going again.
void Timeline::gotoFrameAndPause(int frame) {
    ++_generation;
    _current = std::clamp(frame, 0, _data->duration);
    _playing = false;
    _paused = false;
    _positioned = true;
    showFrame(_current, true);
}

// Does not touch _generation: when a callback pauses, the frame's remaining events still fire,
// then the loop in step() ends. Unplayed time stays in _pendingFrames for resume().
void Timeline::pause() {
    _paused = true;
}

void Timeline::resume() {
    _paused = false;
}

void Timeline::setTimeSpeed(float speed) {
    _speed = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
}

void Timeline::step(float dt) {
    if (!isPlaying() || !_target)
        return;
    RefPtr<Timeline> self(this); // a callback may stop the timeline and drop the last other reference
    const unsigned generation = _generation;
    if (_timeZero) {
        _timeZero = false;
        // A range of one frame ends right here. _playing is cleared before the callbacks run, so a
        // play started by one of them is not switched off afterwards.
        if (_current == _end && !_loop)
            _playing = false;
        reachFrame(_current);
        return;
    }
    // At 60 frames a second and speed 1, a dt of 0.025 adds 1.5 frames: one is shown now and 0.5
    // waits for the next step.
    _pendingFrames += std::max(dt, 0.0f) * _data->frameRate * _speed;
    // Written as a negation so that NaN, which fails every comparison, also goes to jumpAhead()
    // instead of staying in the sum.
    if (!(_pendingFrames <= MAX_FRAMES_PER_STEP)) {
        jumpAhead();
        return;
    }
    while (_pendingFrames >= 1 - FRAME_TOLERANCE && stillPlaying(generation)) {
        // The tolerance lets 0.9995 count as a frame, which would leave a small negative rest
        // without the max.
        _pendingFrames = std::max(_pendingFrames - 1, 0.0f);
        // A play still going at its end frame is a loop. Going back to the start is a jump, so
        // held values are set again as well.
        bool wrapped = _current >= _end;
        _current = wrapped ? _start : _current + 1;
        showFrame(_current, wrapped);
        if (_current == _end && !_loop)
            _playing = false;
        if (!reachFrame(_current))
            return;
    }
}

void Timeline::jumpAhead() {
    // Where the due frames end, as whole passes over the range: only that frame shows and has its events.
    const double span = double(_end) - double(_start) + 1;
    // For a loop over 10 to 19 at frame 15 with 12003 frames due, ahead is 5 + 12003 = 12008; the
    // remainder by 10 is 8, so the head lands on 18. Without a loop it stops at 19. An endless or
    // NaN amount lands on the start of a loop, or else on the end.
    const double ahead =
        std::isfinite(_pendingFrames)
            ? double(_current - _start) + std::floor(double(_pendingFrames) + FRAME_TOLERANCE)
            : 2 * span; // past the end, or a whole number of passes
    _pendingFrames = 0;
    if (_loop) {
        _current = _start + int(std::fmod(ahead, span));
    } else {
        // Compared as doubles first, because ahead may be too large for an int.
        _current = ahead >= span - 1 ? _end : _start + int(ahead);
        _playing = _current != _end;
    }
    showFrame(_current, true);
    reachFrame(_current);
}

bool Timeline::stillPlaying(unsigned generation) const {
    return generation == _generation && isPlaying() && _target && _target->isRunning();
}

// Events fire in track order, then key order, and before the last-frame callback. The first
// callback that changes the play drops the rest, which belonged to the old one.
bool Timeline::reachFrame(int frame) {
    const unsigned generation = _generation;
    auto unchanged = [&] { return generation == _generation && _target && _target->isRunning(); };
    if (_frameEvent) {
        // Gathered first: a callback may remove nodes, and the bindings hold them while the calls run.
        std::vector<FrameEvent> events;
        for (const Binding& b : _bindings) {
            if (b.track->property != TrackProperty::Event)
                continue;
            for (const Keyframe& key : b.track->keys)
                if (key.frame == frame)
                    events.push_back({key.text, frame, b.node.get()});
        }
        for (const FrameEvent& event : events) {
            FrameEventCallback callback = _frameEvent; // it may clear or replace itself
            if (callback)
                callback(event);
            if (!unchanged())
                return false;
        }
    }
    if (frame == _end && _lastFrame) {
        LastFrameCallback callback = _lastFrame;
        callback();
        if (!unchanged())
            return false;
    }
    return true;
}

// ---- showing frames --------------------------------------------------------------------------------------

void Timeline::showFrame(int frame, bool jumped) {
    for (const Binding& b : _bindings)
        if (b.track->property != TrackProperty::Event)
            applyTrack(b, frame, jumped);
}

// Needs at least one key, sorted by frame. With keys at 0, 10 and 20, frame 10 finds 20 as the
// next key and 10 as the current one, so it is on a key; frame 15 lies between the two.
void Timeline::applyTrack(const Binding& binding, int frame, bool jumped) {
    const Track& track = *binding.track;
    const std::vector<Keyframe>& keys = track.keys;
    // The last key at or before the frame (or the first key, held, before it).
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](int f, const Keyframe& k) { return f < k.frame; });
    const bool beforeFirst = after == keys.begin();
    const Keyframe& from = beforeFirst ? keys.front() : *(after - 1);
    const bool onKey = !beforeFirst && from.frame == frame;
    const bool between = !beforeFirst && after != keys.end();
    if (!jumped && !onKey && (track.isDiscrete() || !between))
        return; // held values are set once, so the game may change them in between
    const Keyframe* to = (between && !track.isDiscrete() && !onKey) ? &*after : nullptr;
    // The earlier key's ease shapes the whole stretch to the next: frame 15 between keys at 10 and
    // 20 passes 0.5 to it.
    float t = to ? from.ease.apply(float(frame - from.frame) / float(to->frame - from.frame)) : 0;

    Node* node = binding.node.get();
    switch (track.property) {
    case TrackProperty::Position:
        node->setPosition((to ? mixVec(from.vec, to->vec, t) : from.vec) + binding.positionOffset);
        break;
    case TrackProperty::Scale: {
        Vec2 s = to ? mixVec(from.vec, to->vec, t) : from.vec;
        node->setScale(s.x, s.y);
        break;
    }
    case TrackProperty::Anchor:
        node->setAnchorPoint(to ? mixVec(from.vec, to->vec, t) : from.vec);
        break;
    case TrackProperty::Rotation:
        node->setRotation(to ? mixExact(from.number, to->number, t) : from.number);
        break;
    case TrackProperty::Opacity:
        node->setOpacity(toByte(to ? mixExact(from.number, to->number, t) : from.number));
        break;
    case TrackProperty::Color:
        node->setColor(to ? mixColor(from.color, to->color, t) : from.color);
        break;
    case TrackProperty::Visible:
        node->setVisible(from.flag);
        break;
    case TrackProperty::ZOrder:
        // A node with a parent is reordered through it; one without, such as a detached root, just
        // takes the number.
        if (node->getParent())
            node->getParent()->reorderChild(node, from.integer);
        else
            node->setLocalZOrder(from.integer);
        break;
    case TrackProperty::Texture:
        swapPicture(node, from.text);
        break;
    // showFrame() skips event tracks; reachFrame() handles them.
    case TrackProperty::Event:
        break;
    }
}

} // namespace engine
