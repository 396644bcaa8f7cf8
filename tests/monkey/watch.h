#pragma once
/// What the monkey watches while it plays: which of the game's screens is running (counted each time one
/// is entered), and whether the game is stuck with no way on. Stuck means one of: the screen lock
/// (GameHelper's lock layer) stays on, a loading layer never hands over to its scene, or a scene change
/// never ends, for longer than a limit of virtual time. Time, not touches, is the measure: the monkey keeps
/// touching and pressing back the whole while, so a lock that outlives the limit had no way off.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace monkey {

class Watch {
public:
    /// A limit in virtual milliseconds for each stuck state.
    explicit Watch(int64_t stuckLimitMs) : _limitMs(stuckLimitMs) {}

    /// Looks at the running scene at the virtual time nowMs (after a frame).
    void look(int64_t nowMs);
    /// The game was launched again: the next scene seen is an entry, even at a reused address.
    void relaunched() { _sceneSeen = nullptr; }
    /// The screen running at the last look ("" while none of the game's is), and since when.
    const std::string& screen() const { return _screen; }
    int64_t screenSinceMs() const { return _screenSinceMs; }
    /// Nodes in the running scene at the last look (a cheap fingerprint of the game's state).
    int nodeCount() const { return _nodeCount; }
    /// The reason the game is stuck, or "" while it is not.
    const std::string& stuck() const { return _stuck; }

    /// Entries into each screen, by class name; the nine game scene types are always listed.
    const std::map<std::string, int>& entries() const { return _entries; }
    /// The class name of each of the nine scene types, in type order (1 to 9).
    static const std::vector<std::string>& sceneNames();

private:
    void watchState(bool on, const char* what, int64_t nowMs, int64_t& since);

    int64_t _limitMs;
    std::string _screen;
    int64_t _screenSinceMs = 0;
    const void* _sceneSeen = nullptr;
    int64_t _lockSince = 0, _loadingSince = 0, _transitionSince = 0;
    std::string _stuck;
    int _nodeCount = 0;
    std::map<std::string, int> _entries;
};

} // namespace monkey
