/*
 * Formats each line once, then echoes it to standard error if the settings allow and hands it to
 * the sinks. Settings and sinks share one mutex-guarded state, and the mutex is held only while
 * they are read or changed, not during output.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, LogSink> sinks;
    int nextId = 1;
    bool echo = true;
    LogPriority lowestEchoed = LogPriority::Verbose;
};

LogState& state() {
    static LogState* s = new LogState; // never destroyed: logging may happen during static teardown
    return *s;
}

const char* priorityLetter(LogPriority p) {
    switch (p) {
    case LogPriority::Verbose:
        return "V";
    case LogPriority::Debug:
        return "D";
    case LogPriority::Info:
        return "I";
    case LogPriority::Warn:
        return "W";
    case LogPriority::Error:
        return "E";
    }
    return "?";
}

void emit(LogPriority priority, const char* tag, const char* format, va_list args) {
    char stackBuffer[1024];
    va_list copy;
    // A va_list can be walked only once, so the measuring pass uses a copy and leaves args for the
    // second pass below.
    va_copy(copy, args);
    int needed = vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    std::string message;
    if (needed < 0) {
        // When formatting fails, the raw format string is logged so that the line is not lost.
        message = format;
    } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        // Up to 1023 characters fit beside the terminator; a message of 1024 takes the branch
        // below.
        message.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        // One extra byte holds the terminator that vsnprintf writes; the second resize cuts it off
        // again.
        message.resize(static_cast<size_t>(needed) + 1);
        vsnprintf(message.data(), message.size(), format, args);
        message.resize(static_cast<size_t>(needed));
    }
    LogState& s = state();
    // Sinks are copied under the lock and called after it is dropped, so a sink may itself log,
    // add or remove sinks without deadlock. In return, a sink removed from another thread can
    // still receive a line already under way.
    std::vector<LogSink> sinks;
    bool echo;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        echo = s.echo && priority >= s.lowestEchoed;
        // The map is ordered by id, so sinks are called in the order they were added.
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    if (echo)
        fprintf(stderr, "%s/%s: %s\n", priorityLetter(priority), tag, message.c_str());
    for (auto& sink : sinks)
        sink(priority, tag, message);
}

} // namespace

void logPrint(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(priority, tag ? tag : "", format, args);
    va_end(args);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogPriority::Debug, "engine", format, args);
    va_end(args);
}

int addLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a newer
    // sink.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void removeLogSink(int id) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(id);
}

void setLogEcho(bool echo) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

void setLogEchoPriority(LogPriority lowest) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lowestEchoed = lowest;
}

LogPriority logEchoPriority() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lowestEchoed;
}

std::optional<LogPriority> parseLogPriority(std::string_view name) {
    struct Named {
        const char* word;
        LogPriority priority;
    };
    static constexpr Named NAMES[] = {{"verbose", LogPriority::Verbose},
                                      {"debug", LogPriority::Debug},
                                      {"info", LogPriority::Info},
                                      {"warn", LogPriority::Warn},
                                      {"error", LogPriority::Error}};
    std::string lower(name);
    // The cast to unsigned char matters: tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Either the whole word or its first letter matches: "W" and "Warn" both give Warn, while "wa"
    // and an empty name give nothing.
    for (const Named& named : NAMES)
        if (lower == named.word || (lower.size() == 1 && lower[0] == named.word[0]))
            return named.priority;
    return std::nullopt;
}

void assertFailed(const char* file, int line, const char* condition, const char* message) {
    logPrint(LogPriority::Error, "assert", "Assert failed: %s (%s) at %s:%d", message ? message : "",
             condition, file, line);
}

} // namespace engine
