/*
 * Holds named settings as one JSON object in memory and saves it in the background. The first
 * access loads the file; getters answer from memory, and setters change it and mark it dirty. A
 * flush turns the object into text and leaves it in a single slot for the writer thread, which
 * does the disk work without the lock; sync() waits for that thread. _mutex guards this state, and
 * methods ending in Locked expect the caller to hold it.
 */
#include "engine/io/settings_store.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace engine {
namespace {

const char* const TAG = "engine";
const char* const kDefaultFileName = "settings.json";
/// Spaces per level in the written file, so that a person can read it.
constexpr int kIndent = 2;

using Json = nlohmann::json;

/// What a caller stored: the file cannot tell an int from an unsigned or a float from a double.
enum class Kind { Bool, Integer, Real, String, Other };

// Signed and unsigned are one kind: a 5 parsed from the file is unsigned, a 5 set by a caller is
// signed.
Kind kindOf(const Json& v) {
    if (v.is_boolean())
        return Kind::Bool;
    if (v.is_number_integer())
        return Kind::Integer;
    if (v.is_number_float())
        return Kind::Real;
    if (v.is_string())
        return Kind::String;
    return Kind::Other;
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore* instance = new SettingsStore; // never destroyed: the game may save at exit
    return *instance;
}

SettingsStore::SettingsStore(std::string path) : _path(std::move(path)) {}

SettingsStore::~SettingsStore() {
    {
        // Set under the lock, so the writer cannot test its condition, miss the change and sleep
        // through the notification.
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _toWrite.notify_all();
    if (_writer.joinable())
        _writer.join(); // it writes what it was given first
}

// Saves pending changes to the old file, even inside a batch, and waits for the writer. If the
// path names the same file again, the next load then reads finished text.
void SettingsStore::setFilePath(const std::string& path) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_loaded && _dirty)
        flushLocked();
    syncLocked(lock);
    _path = path;
    _values = Json::object();
    _loaded = false;
    _dirty = false;
    _fileBlocked = false;
}

// The wait comes first because a failed write sets _dirty again, and because the next access
// reloads the file, which should hold the last flush by then.
void SettingsStore::forgetUnflushed() {
    std::unique_lock<std::mutex> lock(_mutex);
    syncLocked(lock);
    _values = Json::object();
    _loaded = false;
    _dirty = false;
    _fileBlocked = false;
}

std::string SettingsStore::getFilePath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _path.empty() ? FileUtils::getInstance().getWritablePath() + kDefaultFileName : _path;
}

void SettingsStore::loadLocked() {
    if (_loaded)
        return;
    // Set before reading, so every early return below counts as a load and a bad file is handled
    // once, not at each access.
    _loaded = true;
    if (_path.empty())
        _path = FileUtils::getInstance().getWritablePath() + kDefaultFileName;
    // A process killed while saving leaves its temporary; the file itself is whole either way.
    FileUtils::getInstance().removeStaleTemporaries(_path);
    if (!pathExists(_path))
        return; // first start
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance().getContents(_path, bytes)) {
        setAsideLocked("it cannot be read");
        return;
    }
    // Writing a value back walks it recursively, so a file nested deeper than the store ever writes is
    // refused here, while the parser (which keeps its own stack) reads it.
    bool tooDeep = false;
    // The root arrives with depth 0, so kMaxNesting containers inside one another pass. The flag
    // is needed because parsing still succeeds with the deep part left out, and saving that result
    // would lose it.
    auto checkDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxNesting) {
            tooDeep = true;
            return false; // drop the deep part at once instead of building it
        }
        return true;
    };
    Json parsed = Json::parse(bytes.begin(), bytes.end(), checkDepth, false);
    if (parsed.is_discarded()) {
        setAsideLocked("it is not valid JSON");
        return;
    }
    if (tooDeep) {
        const std::string reason = "it is nested deeper than " + std::to_string(kMaxNesting) + " levels";
        setAsideLocked(reason.c_str());
        return;
    }
    if (!parsed.is_object()) {
        setAsideLocked("it does not hold an object");
        return;
    }
    _values = std::move(parsed);
}

// Moving the file away keeps its contents and lets the next flush start a new one. If that fails,
// _fileBlocked stops flushes while getters and setters go on working in memory.
void SettingsStore::setAsideLocked(const char* reason) {
    std::string aside = _path + ".bad-" + std::to_string(Clock::nowMilliseconds());
    // rename replaces an existing target, so a free name is sought, with -1, -2 and so on added to
    // the time.
    for (int n = 1; pathExists(aside); ++n)
        aside = _path + ".bad-" + std::to_string(Clock::nowMilliseconds()) + "-" + std::to_string(n);
    if (::rename(_path.c_str(), aside.c_str()) != 0) {
        _fileBlocked = true;
        logPrint(
            LogPriority::Error, TAG,
            "SettingsStore::load: %s is unusable (%s) and cannot be set aside (%s); it will not be written",
            _path.c_str(), reason, strerror(errno));
        return;
    }
    logPrint(LogPriority::Error, TAG, "SettingsStore::load: %s is unusable (%s); set aside as %s",
             _path.c_str(), reason, aside.c_str());
}

// The pointer leads into _values: use it only under the lock and before the next change.
const Json* SettingsStore::findLocked(const std::string& key) {
    loadLocked();
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

void SettingsStore::setLocked(const std::string& key, Json value) {
    loadLocked();
    auto it = _values.find(key);
    // The library finds 1 equal to 1.0, so kinds are compared too. Otherwise replacing integer 1
    // by real 1.0 would be skipped, and getDoubleForKey would keep returning its default.
    if (it != _values.end() && kindOf(*it) == kindOf(value) && *it == value)
        return; // unchanged: the next flush need not write
    _values[key] = std::move(value);
    _dirty = true;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Json* v = findLocked(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Json* v = findLocked(key);
    if (!v || !v->is_number_integer())
        return defaultValue;
    // The parser stores non-negative numbers as unsigned. A number outside int, such as
    // 3000000000, gives the default instead of being cut off.
    if (v->is_number_unsigned())
        return v->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX) ? static_cast<int>(v->get<uint64_t>())
                                                                    : defaultValue;
    int64_t n = v->get<int64_t>();
    return n >= INT_MIN && n <= INT_MAX ? static_cast<int>(n) : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Json* v = findLocked(key);
    return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : defaultValue;
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Json* v = findLocked(key);
    return v && v->is_number_float() ? v->get<double>() : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    const Json* v = findLocked(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(_mutex);
    setLocked(key, Json(value));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(_mutex);
    setLocked(key, Json(static_cast<int64_t>(value)));
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    // Takes no lock, since setDoubleForKey locks _mutex, which one thread cannot lock twice.
    // Widening to double loses nothing, so getFloatForKey returns the same float.
    setDoubleForKey(key, value);
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    // JSON has no NaN or infinity. The key keeps its earlier value.
    if (!std::isfinite(value)) {
        logPrint(LogPriority::Error, TAG, "SettingsStore::set: %s is not a finite number; not stored",
                 key.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    setLocked(key, Json(value));
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    setLocked(key, Json(value));
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Without loading first, the erase would miss a key that is still only in the file.
    loadLocked();
    if (_values.erase(key) > 0)
        _dirty = true;
}

// True does not mean the text is on disk: it may be handed to the writer, held back by a batch, or
// there was nothing to write. sync() reports the write itself.
bool SettingsStore::flush() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_batchDepth > 0) {
        _flushHeldBack = true;
        return true;
    }
    return flushLocked();
}

SettingsStore::Batch::Batch(SettingsStore& store) : _store(store) {
    std::lock_guard<std::mutex> lock(_store._mutex);
    ++_store._batchDepth;
}

// Batches nest, and the last to close flushes once if anyone asked: five flush() calls inside two
// nested batches give one write.
SettingsStore::Batch::~Batch() {
    std::lock_guard<std::mutex> lock(_store._mutex);
    if (--_store._batchDepth > 0 || !_store._flushHeldBack)
        return;
    _store._flushHeldBack = false;
    _store.flushLocked();
}

bool SettingsStore::flushLocked() {
    loadLocked();
    if (!_dirty)
        return true;
    if (_fileBlocked) {
        logPrint(LogPriority::Error, TAG,
                 "SettingsStore::flush: %s holds an unreadable store; not overwriting it", _path.c_str());
        return false;
    }
    // Text that is not UTF-8 cannot go into JSON as it is; the bad bytes become U+FFFD instead of failing.
    _nextText = _values.dump(kIndent, ' ', false, Json::error_handler_t::replace) + "\n";
    // A text the writer has not yet taken is replaced; nothing is lost, as each text holds the
    // whole store.
    _nextPath = _path;
    _hasNext = true;
    ++_flushes;
    // Cleared before the write, so that changes made during it count as new; writeLoop sets it
    // again on failure.
    _dirty = false;
    if (!_writer.joinable())
        _writer = std::thread([this] { writeLoop(); });
    _toWrite.notify_one();
    return true;
}

bool SettingsStore::sync() {
    std::unique_lock<std::mutex> lock(_mutex);
    return syncLocked(lock);
}

// Waits for flushes already made, not for unflushed changes. wait() releases the mutex, which the
// writer needs to finish.
bool SettingsStore::syncLocked(std::unique_lock<std::mutex>& lock) {
    const uint64_t flushed = _flushes;
    _written.wait(lock, [&] { return _flushesWritten >= flushed; });
    return !_lastWriteFailed;
}

void SettingsStore::writeLoop() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _toWrite.wait(lock, [this] { return _hasNext || _stopping; });
        if (!_hasNext)
            return; // stopping, and everything given is written
        const std::string text = std::move(_nextText), path = std::move(_nextPath);
        // Read under the same lock as the text, so it counts just the flushes this text covers. If
        // flushes 4 and 5 arrive while 3 is being written, one write serves both and
        // _flushesWritten goes from 3 to 5.
        const uint64_t upTo = _flushes;
        _hasNext = false;
        // The store stays free for readers, writers and flushes while the disk works.
        lock.unlock();
        const bool written = FileUtils::getInstance().writeStringToFile(text, path); // logs its cause
        lock.lock();
        _lastWriteFailed = !written;
        // A newer state given meanwhile holds these changes too; otherwise they wait for the next flush.
        if (!written && !_hasNext && path == _path)
            _dirty = true;
        _flushesWritten = upTo;
        _written.notify_all();
    }
}

} // namespace engine
