#pragma once
// Keeps the lines the engine's log writes while it lives, oldest first, for a test to look through: each
// line's message, or "tag: message" when asked for tags. It adds a log sink when made and removes it when
// it ends, so it must not outlive the test that made it. Header-only, for the tests that run without the
// rest of the test driver too.
#include "engine/core/log.h"

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    explicit LogCapture(bool withTags = false) {
        _sink = engine::addLogSink([this, withTags](engine::LogPriority priority, const std::string& tag,
                                                    const std::string& message) {
            _lines.push_back(withTags ? tag + ": " + message : message);
            _priorities.push_back(priority);
        });
    }
    ~LogCapture() { engine::removeLogSink(_sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    /// Whether any line so far contains the text.
    bool contains(const std::string& text) const {
        for (const std::string& line : _lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    /// The priority of the first line so far that contains the text; nothing when no line does.
    std::optional<engine::LogPriority> priorityOf(const std::string& text) const {
        for (size_t i = 0; i < _lines.size(); ++i)
            if (_lines[i].find(text) != std::string::npos)
                return _priorities[i];
        return std::nullopt;
    }
    void clear() {
        _lines.clear();
        _priorities.clear();
    }

private:
    std::vector<std::string> _lines;
    std::vector<engine::LogPriority> _priorities;
    int _sink = 0;
};

} // namespace testing_support
