#pragma once
/// The saved settings: typed values under string keys, kept in one JSON file in the writable folder
/// ("settings.json" unless setFilePath names another). Changes stay in memory until flush(), which hands
/// the whole state to the store's writing thread; that thread replaces the file atomically and durably, so
/// the file always holds one flushed state, whole, and sync() waits until it holds the last. Writing off
/// the caller's thread keeps the disk's sync (several milliseconds, more on a busy disk or a phone's
/// flash) out of the frames of the engine thread, which flushes at every coin. A process killed before a
/// flush's write leaves the last state written, an earlier flush's.
/// A file that cannot be read, or that nests objects and arrays more than kMaxNesting levels deep (the
/// store itself writes one level), is set aside as "<file>.bad-<ms>" and never overwritten; temporaries that
/// a killed save left beside the file are removed on load. Reading a key as another type than it was stored
/// with gives the default (float and double are one type). The store owns its values; all operations are
/// thread-safe.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace engine {

class SettingsStore {
public:
    /// The deepest nesting of objects and arrays that a loaded file may have, the top object counting as 1.
    static constexpr int kMaxNesting = 64;

    /// The game's store, in the writable folder; loaded on first use.
    static SettingsStore& getInstance();

    /// A store backed by the file at path, loaded on first use.
    explicit SettingsStore(std::string path);
    /// Writes what was flushed before it goes.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Switches to another file: changes not yet flushed go to the current file first and are written,
    /// then the new file is loaded on next use.
    void setFilePath(const std::string& path);
    std::string getFilePath() const;
    /// Waits for the flushed states to be written, forgets every change not flushed and reads the file
    /// again on next use, as a new process would find it (the end of a run, engine/core/teardown.h).
    void forgetUnflushed();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    /// A value that is not finite cannot be written to the file: it is left out with a log line.
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    /// Hands the state to the writing thread when something changed since the last flush (a state not
    /// yet begun is replaced by the newer one); true when it is on its way or nothing changed. False, with
    /// a log line, when it cannot go to the file: the file is an unreadable one that was kept in place.
    /// A write that fails logs its cause and leaves the changes pending for the next flush; sync() tells.
    /// While a Batch is open the write waits for the batch's end, and flush returns true.
    bool flush();
    /// Waits until every state flushed so far is in the file: true when it is, false when the last write
    /// failed. For the moments after which the process may end: the host going to the background, the
    /// end of a run.
    bool sync();

    /// Makes the changes of one act (a purchase: the item and its price) reach the file together: while
    /// a batch lives, every flush of its store, from any thread, is held back, and when the outermost
    /// batch ends the store is flushed once if a flush was asked for meanwhile. A process killed at any
    /// moment thus leaves the file with all of the act's changes or none of them. Batches nest. Changes
    /// still reach readers of the store at once; only the file waits.
    class Batch {
    public:
        explicit Batch(SettingsStore& store = SettingsStore::getInstance());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& _store;
    };

private:
    SettingsStore() = default;
    void loadLocked();
    bool flushLocked();
    bool syncLocked(std::unique_lock<std::mutex>& lock);
    void writeLoop();
    void setAsideLocked(const char* reason);
    void setLocked(const std::string& key, nlohmann::json value);
    const nlohmann::json* findLocked(const std::string& key);

    mutable std::mutex _mutex;
    std::string _path;
    nlohmann::json _values = nlohmann::json::object();
    bool _loaded = false;
    bool _dirty = false;
    /// Set when an unreadable file could not be moved aside: writing would destroy it, so flush refuses.
    bool _fileBlocked = false;
    /// Open batches, and whether a flush was held back by them.
    int _batchDepth = 0;
    bool _flushHeldBack = false;

    /// The writing thread, started by the first flush, and what it is given: the newest state flushed and
    /// not yet begun, for the file it was flushed to.
    std::thread _writer;
    std::condition_variable _toWrite, _written;
    bool _stopping = false;
    bool _hasNext = false;
    std::string _nextText, _nextPath;
    uint64_t _flushes = 0;        // states handed to the writer
    uint64_t _flushesWritten = 0; // of them, those written or replaced by a newer one that was
    bool _lastWriteFailed = false;
};

} // namespace engine
