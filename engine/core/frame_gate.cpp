/*
 * Tracks nested frames under one mutex and wakes waiting workers when the outermost frame ends or
 * the gate is released.
 */
#include "engine/core/frame_gate.h"

namespace engine {

void FrameGate::frameBegins() {
    std::lock_guard<std::mutex> lock(_mutex);
    ++_depth;
}

void FrameGate::frameEnds() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_depth == 0 || --_depth > 0)
            return; // an end without its beginning, or an inner frame
        _lastEnd = Clock::now();
        ++_ends;
    }
    _changed.notify_all();
}

void FrameGate::waitForGap() {
    std::unique_lock<std::mutex> lock(_mutex);
    const Clock::duration sinceEnd = Clock::now() - _lastEnd;
    // With no frame open, a gap of 2 ms or of 100 ms passes at once, while one of 50 ms waits for
    // the next frame to end.
    if (_released || (_depth == 0 && (sinceEnd <= FRESH_GAP || sinceEnd >= STOPPED)))
        return;
    ++_waits;
    // Comparing the count of ended frames, not the depth, lets a waiter go on even if another
    // frame has begun before it wakes.
    const uint64_t seen = _ends;
    if (!_changed.wait_for(lock, _longestWait, [&] { return _ends != seen || _released; }))
        ++_timedOut;
}

void FrameGate::release() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _released = true;
    }
    _changed.notify_all();
}

void FrameGate::reopen() {
    std::lock_guard<std::mutex> lock(_mutex);
    _released = false;
}

uint64_t FrameGate::getWaits() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _waits;
}

uint64_t FrameGate::getTimedOutWaits() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _timedOut;
}

} // namespace engine
