#pragma once
/// When the engine thread is making a frame, so that another thread can put work that would hold the
/// engine thread up into the gaps between frames. On the software GL a context that shares textures with
/// the engine thread's takes one lock with it: a texture made on the loader thread while a frame draws
/// stops that frame until the texture is made (a texture page, 16 MB of fresh storage, held it 8 to 10 ms).
/// Made at the start of a frame's gap, the same work overlaps no frame when it is shorter than the gap.
///
/// The gate reads the steady clock only to place such work; the game's time is still the host's.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace engine {

class FrameGate {
public:
    using Clock = std::chrono::steady_clock;
    /// Work may start at once this long after a frame ended.
    static constexpr Clock::duration FRESH_GAP = std::chrono::milliseconds(3);
    /// No frame ended for this long: frames have stopped (a paused host, a test that makes none), and
    /// work does not wait for them.
    static constexpr Clock::duration STOPPED = std::chrono::milliseconds(100);
    /// The longest that work waits for a frame to end.
    static constexpr Clock::duration LONGEST_WAIT = std::chrono::milliseconds(50);

    explicit FrameGate(Clock::duration longestWait = LONGEST_WAIT) : _longestWait(longestWait) {}

    /// The engine thread, around each frame. They nest: a host that presents the frame after the
    /// director's mainLoop puts both between a pair of its own, and the frame ends with the outer pair.
    void frameBegins();
    void frameEnds();

    /// Any thread, before work that would hold a frame up. Returns at once when no frame is being made
    /// and the last ended at most FRESH_GAP ago, or when frames have stopped; otherwise at the end of the
    /// frame being made or of the next one, after the longest wait at most, or when released.
    void waitForGap();
    /// Lets every waiting thread go on at once, and every wait after it until reopen() (a worker that
    /// is stopping, also one that comes to its wait only after the release).
    void release();
    void reopen();

    /// Waits that found a frame under way or the gap too old, and those of them that ended by timing out.
    uint64_t getWaits() const;
    uint64_t getTimedOutWaits() const;

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    int _depth = 0;     // frames begun and not ended, nested
    uint64_t _ends = 0; // frames ended
    bool _released = false;
    Clock::duration _longestWait;
    Clock::time_point _lastEnd{};
    uint64_t _waits = 0, _timedOut = 0;
};

} // namespace engine
