/*
 * Plays skeleton animations on numbered tracks, each with a current entry, a queue of followers
 * and at times an older entry being faded out. update advances the times, records events, starts
 * queued entries that are due and then poses the skeleton through apply. Listeners are not called
 * during any of this: Start, End, Complete and Event records collect in _pending until
 * dispatchEvents delivers them in the order they were recorded.
 */
#include "engine/skeleton/animation_state.h"

#include "engine/core/log.h"
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A long frame may wrap a short looping animation many times; only the latest wraps report events.
constexpr int MAX_LOOPS_PER_UPDATE = 1000;

/// The animation time an entry is posed at: wrapped when looping, held at the end otherwise.
float poseTime(const TrackEntry* e) {
    float d = e->getDuration();
    // A zero length is answered first, as fmod by zero has no usable result. With d = 2 and a time
    // of 5, a looping entry is posed at 1 and a one-shot at 2.
    if (d <= 0)
        return 0;
    return e->getLoop() ? std::fmod(e->getTime(), d) : std::min(e->getTime(), d);
}

/// Index of the last key at or before t, or -1.
template <class Key> int keyAt(const std::vector<Key>& keys, float t) {
    // Relies on keys sorted by time, as the scan stops at the first later key. Times 0, 1, 2 with
    // t = 1.5 give index 1; of keys sharing a time, the last wins.
    int i = -1;
    while (i + 1 < int(keys.size()) && keys[size_t(i + 1)].time <= t)
        ++i;
    return i;
}

void sampleCurve(const std::vector<CurveKey>& keys, float t, float& a, float& b) {
    // Needs at least one key. Before the first key its value holds, and after the last key that
    // one's value holds, so nothing is extrapolated.
    int i = keyAt(keys, t);
    if (i < 0) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    const CurveKey& k = keys[size_t(i)];
    if (size_t(i) + 1 == keys.size()) {
        a = k.a;
        b = k.b;
        return;
    }
    const CurveKey& n = keys[size_t(i) + 1];
    // The next key is later than t, so the divisor is above zero. Keys at 1 and 3 with t = 1.5
    // give 0.25 before easing; the easing belongs to the key being left.
    float p = applyTweenEasing(k.easing, (t - k.time) / (n.time - k.time));
    a = lerp(k.a, n.a, p);
    b = lerp(k.b, n.b, p);
}

Color4F lerpColor(Color4F x, Color4F y, float t) {
    return Color4F(lerp(x.r, y.r, t), lerp(x.g, y.g, t), lerp(x.b, y.b, t), lerp(x.a, y.a, t));
}

Color4F sampleColor(const std::vector<ColorKey>& keys, float t) {
    // Follows the rules of sampleCurve: at least one key, held at both ends, eased by the earlier
    // key.
    int i = keyAt(keys, t);
    if (i < 0)
        return keys.front().color;
    const ColorKey& k = keys[size_t(i)];
    if (size_t(i) + 1 == keys.size())
        return k.color;
    const ColorKey& n = keys[size_t(i) + 1];
    return lerpColor(k.color, n.color, applyTweenEasing(k.easing, (t - k.time) / (n.time - k.time)));
}
} // namespace

AnimationState::AnimationState(SkeletonData* data) : _data(data) {}

RefPtr<TrackEntry> AnimationState::makeEntry(int track, const std::string& name, bool loop,
                                             const char* caller) {
    const SkeletonAnimationData* anim = _data->findAnimation(name);
    // An unknown name ends here, before the callers touch _tracks, so a failed request leaves the
    // track and its queue as they were.
    if (!anim) {
        log("AnimationState::%s: %s has no animation \"%s\"", caller, _data->getPath().c_str(), name.c_str());
        return nullptr;
    }
    RefPtr<TrackEntry> e = adopt(new TrackEntry());
    e->_trackIndex = track;
    e->_animation = anim;
    e->_loop = loop;
    return e;
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    RefPtr<TrackEntry> entry = makeEntry(track, name, loop, "setAnimation");
    if (!entry)
        return nullptr;
    Track& t = _tracks[track];
    // The queue is emptied before setCurrent, which would otherwise schedule its old head behind
    // the new entry.
    t.queue.clear();
    setCurrent(t, entry);
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    RefPtr<TrackEntry> entry = makeEntry(track, name, loop, "addAnimation");
    if (!entry)
        return nullptr;
    entry->_delay = std::max(0.f, delay);
    Track& t = _tracks[track];
    // An idle track has no end to wait for, so the delay counts from now in t.idle, and an entry
    // without delay starts at once.
    if (!t.current && t.queue.empty()) {
        t.idle = 0;
        if (entry->_delay <= 0) {
            setCurrent(t, entry);
            return entry.get();
        }
    }
    t.queue.push_back(entry);
    // Only the head of the queue has a start time. Later entries get theirs when they reach the
    // front, from setCurrent.
    if (t.queue.size() == 1)
        scheduleHead(t);
    return entry.get();
}

void AnimationState::scheduleHead(Track& t) {
    if (t.queue.empty() || !t.current)
        return;
    // The start is measured in the current entry's own time. For a loop of length 2 at time 5, the
    // playing loop ends at (2 + 1) * 2 = 6, so a delay of 0.5 gives 6.5. A one-shot simply ends at
    // its duration.
    TrackEntry* cur = t.current.get();
    float d = cur->getDuration();
    float end = d;
    if (cur->_loop && d > 0)
        end = (std::floor(cur->_time / d) + 1) * d; // the end of the loop now playing
    t.queue.front()->_startAfter = end + t.queue.front()->_delay;
}

void AnimationState::setCurrent(Track& t, RefPtr<TrackEntry> entry) {
    RefPtr<TrackEntry> old = t.current;
    if (old) {
        // End is recorded when the successor takes over, ahead of its Start, even though the old
        // entry may go on being posed for the length of the crossfade.
        _pending.push_back({Pending::Kind::End, old, 0, {}});
        // A duration set on the entry itself wins over the one stored for this pair of names.
        float mix = entry->_mixDurationSet ? entry->_mixDuration
                                           : getMix(old->getAnimationName(), entry->getAnimationName());
        if (mix > 0) {
            // Cutting the older link ends any crossfade still under way: the animation two steps
            // back stops contributing at once, and no chain of entries builds up.
            old->_mixingFrom = nullptr; // only one level of crossfade
            entry->_mixingFrom = old;
            entry->_mixDuration = mix;
            entry->_mixTime = 0;
        }
    }
    t.current = entry;
    t.idle = 0;
    _pending.push_back({Pending::Kind::Start, entry, 0, {}});
    scheduleHead(t);
}

TrackEntry* AnimationState::getCurrent(int track) const {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : it->second.current.get();
}

void AnimationState::clearTrack(int track) {
    auto it = _tracks.find(track);
    if (it == _tracks.end())
        return;
    // The record holds a reference, so the entry outlives the track until its End is delivered.
    // The skeleton is not touched and keeps its pose, and the queue goes with the track.
    if (it->second.current)
        _pending.push_back({Pending::Kind::End, it->second.current, 0, {}});
    _tracks.erase(it);
}

void AnimationState::clearTracks() {
    // The indices are gathered first because clearTrack erases from _tracks, which must not happen
    // while looping over it.
    std::vector<int> indices;
    for (auto& [index, t] : _tracks)
        indices.push_back(index);
    for (int i : indices)
        clearTrack(i);
}

void AnimationState::setMix(const std::string& from, const std::string& to, float seconds) {
    _mixes[{from, to}] = seconds;
}

float AnimationState::getMix(const std::string& from, const std::string& to) const {
    // The pair is ordered: a mix set from A to B says nothing about B to A, which falls back to
    // the default.
    auto it = _mixes.find({from, to});
    return it == _mixes.end() ? _defaultMix : it->second;
}

void AnimationState::update(float dt, Skeleton& skeleton) {
    float sdt = std::max(0.f, dt * _timeScale);
    std::vector<RefPtr<TrackEntry>> finished;
    for (auto& [index, t] : _tracks) {
        if (!t.current) {
            if (t.queue.empty())
                continue;
            t.idle += sdt;
            // Idle time builds up until the head's delay has passed. The entry started here is
            // first advanced by the next update, but apply below already poses it in this one.
            if (t.idle >= t.queue.front()->_delay) {
                RefPtr<TrackEntry> next = t.queue.front();
                t.queue.pop_front();
                setCurrent(t, next);
            }
            continue;
        }
        TrackEntry* e = t.current.get();
        // The old and new times bound the stretch that collectEvents searches, so the old one must
        // be saved before the advance.
        e->_lastTime = e->_time;
        e->_time += sdt * e->_timeScale;
        if (TrackEntry* from = e->_mixingFrom.get()) {
            // The entry being faded out keeps moving, but collectEvents is not called for it, so
            // it reports no further events or completions.
            from->_lastTime = from->_time;
            from->_time += sdt * from->_timeScale;
            e->_mixTime += sdt;
            if (e->_mixTime >= e->_mixDuration)
                e->_mixingFrom = nullptr;
        }
        // Runs before the switch below, so that events reached in this step are recorded ahead of
        // the End and Start of the change.
        collectEvents(e);
        // While an entry waits, a one-shot past its end stays current, held at its last pose until
        // the head is due. Only with an empty queue does it leave the track.
        if (!t.queue.empty()) {
            if (e->_time >= t.queue.front()->_startAfter) {
                RefPtr<TrackEntry> next = t.queue.front();
                t.queue.pop_front();
                setCurrent(t, next);
            }
        } else if (!e->_loop && e->_time >= e->getDuration()) {
            finished.emplace_back(e);
        }
    }
    apply(skeleton); // finished one-shots are posed at their end before they leave
    for (auto& e : finished) {
        auto it = _tracks.find(e->_trackIndex);
        if (it != _tracks.end() && it->second.current == e) {
            _pending.push_back({Pending::Kind::End, e, 0, {}});
            // The track stays in the map without a current entry. apply then skips it, so the
            // skeleton keeps the final pose.
            it->second.current = nullptr;
            e->_mixingFrom = nullptr;
        }
    }
}

void AnimationState::collectEvents(TrackEntry* e) {
    const SkeletonAnimationData* anim = e->_animation;
    float d = anim->duration, last = e->_lastTime, now = e->_time;
    // The first step includes its starting time, so that an event at time 0 fires. Later steps
    // exclude it, because the step before already covered that moment.
    bool first = !e->_eventsStarted;
    e->_eventsStarted = true;
    auto fire = [&](const SkeletonEvent& ev) { _pending.push_back({Pending::Kind::Event, e, 0, ev}); };
    auto complete = [&] {
        ++e->_completedLoops;
        _pending.push_back({Pending::Kind::Complete, e, e->_completedLoops, {}});
    };
    // With no length there is no loop to count and d cannot be a divisor: events fire once and
    // completion is reported once, even for a looping entry.
    if (d <= 0) {
        for (const SkeletonEvent& ev : anim->events)
            if (first)
                fire(ev);
        if (e->_completedLoops == 0)
            complete();
        return;
    }
    if (!e->_loop) {
        for (const SkeletonEvent& ev : anim->events)
            if ((first ? ev.time >= last : ev.time > last) && ev.time <= std::min(now, d))
                fire(ev);
        // True only in the step that crosses the end, so a held one-shot does not complete again.
        if (last < d && now >= d)
            complete();
        return;
    }
    // These are the first and last loops the step touches. With d = 1 and a step from 0.9 to 2.1
    // they are 0 and 2: an event at 0.5 fires once, at 1.5, and completions are recorded at 1 and
    // 2.
    long k0 = long(std::floor(last / d)), k1 = long(std::floor(now / d));
    // Keeps the last loop and up to 1000 before it; earlier ones give no events and do not add to
    // _completedLoops.
    k0 = std::max(k0, k1 - MAX_LOOPS_PER_UPDATE);
    for (long k = k0; k <= k1; ++k) {
        float base = float(k) * d;
        for (const SkeletonEvent& ev : anim->events) {
            float at = base + ev.time;
            bool after = (first && k == k0) ? at >= last : at > last;
            // The end of one loop is also the start of the next, so an event placed exactly at d
            // is left out here, while the one-shot branch does fire it.
            if (after && at <= now && ev.time < d)
                fire(ev);
        }
        float end = base + d;
        // Checked after the loop's events, so its completion is recorded behind them and before
        // those of the next loop.
        if (end > last && end <= now)
            complete();
    }
}

void AnimationState::resetKeyed(const SkeletonAnimationData* anim, Skeleton& skeleton) const {
    const auto& bones = skeleton.getBones();
    // Returns only keyed values to the setup pose, because applyEntry blends from whatever the
    // bone or slot holds, which would otherwise be last frame's result. Bones without a timeline
    // keep values set elsewhere; attachments and draw order are not reset.
    for (const BoneTimeline& tl : anim->boneTimelines) {
        SkeletonBone& bone = *bones[size_t(tl.bone)];
        const SkeletonBoneData& s = bone.getData();
        SkeletonBone::Pose& p = bone.pose();
        switch (tl.kind) {
        case BoneTimeline::Kind::Rotate:
            p.rotation = s.rotation;
            break;
        case BoneTimeline::Kind::Translate:
            p.x = s.x;
            p.y = s.y;
            break;
        case BoneTimeline::Kind::Scale:
            p.scaleX = s.scaleX;
            p.scaleY = s.scaleY;
            break;
        }
    }
    for (const SlotColorTimeline& tl : anim->colorTimelines) {
        Slot& slot = *skeleton.getSlots()[size_t(tl.slot)];
        slot.setColor(slot.getData().color);
    }
}

void AnimationState::applyEntry(const TrackEntry* e, float alpha, bool drawOrder, Skeleton& skeleton) const {
    const SkeletonAnimationData* anim = e->_animation;
    float t = poseTime(e);
    const auto& bones = skeleton.getBones();
    for (const BoneTimeline& tl : anim->boneTimelines) {
        SkeletonBone& bone = *bones[size_t(tl.bone)];
        const SkeletonBoneData& s = bone.getData();
        SkeletonBone::Pose& p = bone.pose();
        float a = 0, b = 0;
        sampleCurve(tl.keys, t, a, b);
        switch (tl.kind) {
        case BoneTimeline::Kind::Rotate:
            // Bone keys are relative to the setup pose: rotation and translation add to it, and
            // scale multiplies it. With setup rotation 10, a key of 20 and a bone now at 10, the
            // target is 30 and an alpha of 0.5 gives 20.
            p.rotation = lerp(p.rotation, s.rotation + a, alpha);
            break;
        case BoneTimeline::Kind::Translate:
            p.x = lerp(p.x, s.x + a, alpha);
            p.y = lerp(p.y, s.y + b, alpha);
            break;
        case BoneTimeline::Kind::Scale:
            p.scaleX = lerp(p.scaleX, s.scaleX * a, alpha);
            p.scaleY = lerp(p.scaleY, s.scaleY * b, alpha);
            break;
        }
    }
    const auto& slots = skeleton.getSlots();
    for (const SlotColorTimeline& tl : anim->colorTimelines) {
        Slot& slot = *slots[size_t(tl.slot)];
        // Colour keys are absolute, unlike bone keys, so the setup colour plays no part beyond the
        // reset.
        slot.setColor(lerpColor(slot.getColor(), sampleColor(tl.keys, t), alpha));
    }
    if (alpha < 0.5f)
        return; // discrete keys switch half-way through a crossfade
    for (const SlotAttachmentTimeline& tl : anim->attachmentTimelines) {
        int i = keyAt(tl.keys, t);
        // Before the first key the slot keeps the attachment it has.
        if (i < 0)
            continue;
        const std::string& name = tl.keys[size_t(i)].name;
        Slot& slot = *slots[size_t(tl.slot)];
        slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(tl.slot, name));
    }
    // apply passes false for the entry being faded out, so only a current entry can change the
    // draw order.
    if (drawOrder && !anim->drawOrder.empty()) {
        int i = keyAt(anim->drawOrder, t);
        if (i >= 0)
            skeleton.setDrawOrder(anim->drawOrder[size_t(i)].order);
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    // All tracks are reset before any is applied. In a single loop, the reset for one track would
    // wipe out what an earlier track had just posed on the same bone.
    for (const auto& [index, t] : _tracks) {
        if (!t.current)
            continue;
        if (t.current->_mixingFrom)
            resetKeyed(t.current->_mixingFrom->_animation, skeleton);
        resetKeyed(t.current->_animation, skeleton);
    }
    for (const auto& [index, t] : _tracks) {
        const TrackEntry* e = t.current.get();
        if (!e)
            continue;
        float alpha = 1;
        if (const TrackEntry* from = e->_mixingFrom.get()) {
            // The outgoing entry is posed at full weight and the current one is blended over it. A
            // mix time of 0.1 out of 0.4 gives an alpha of 0.25, so values keyed by both are still
            // three quarters the old animation.
            applyEntry(from, 1, false, skeleton);
            alpha = e->_mixDuration > 0 ? std::clamp(e->_mixTime / e->_mixDuration, 0.f, 1.f) : 1.f;
        }
        applyEntry(e, alpha, true, skeleton);
    }
}

void AnimationState::dispatchEvents() {
    if (_pending.empty())
        return;
    std::vector<Pending> events;
    events.swap(_pending); // listeners may change tracks; what they cause waits for the next dispatch
    for (const Pending& p : events) {
        // The record keeps the entry alive, so listeners get a valid pointer even when its track
        // has since been cleared.
        TrackEntry* e = p.entry.get();
        switch (p.kind) {
        case Pending::Kind::Start:
            // The entry's own listener runs before the shared one. Both are copied into the list
            // before either is called, so one replaced during a call takes effect from the next
            // record.
            for (auto l : {e->_onStart, _onStart})
                if (l)
                    (*l)(e);
            break;
        case Pending::Kind::End:
            for (auto l : {e->_onEnd, _onEnd})
                if (l)
                    (*l)(e);
            break;
        case Pending::Kind::Complete:
            for (auto l : {e->_onComplete, _onComplete})
                if (l)
                    (*l)(e, p.loopCount);
            break;
        case Pending::Kind::Event:
            for (auto l : {e->_onEvent, _onEvent})
                if (l)
                    (*l)(e, p.event);
            break;
        }
    }
}

} // namespace engine
