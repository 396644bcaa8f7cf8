#pragma once
/// The engine's log, standing in for the platform log: every line goes to standard error and to any
/// installed sinks (tests capture lines to check what the game reported). Thread-safe.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

/// Writes one line with a priority and a tag, printf style.
void logPrint(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/// Writes one debug line with the engine's tag, printf style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// A sink sees every line after it has been formatted. Returns an id for removeLogSink.
using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& message)>;
int addLogSink(LogSink sink);
void removeLogSink(int id);

/// When false, lines are not echoed to standard error (sinks still see them).
void setLogEcho(bool echo);

/// Lines below this priority are not echoed to standard error (sinks still see them). Verbose, the
/// default, echoes every line.
void setLogEchoPriority(LogPriority lowest);
LogPriority logEchoPriority();

/// A priority by its name ("verbose", "debug", "info", "warn", "error", in any case) or its letter
/// ("V", "D", "I", "W", "E"); nothing for anything else.
std::optional<LogPriority> parseLogPriority(std::string_view name);

/// Reports a failed assertion: logs "Assert failed: <message>" with file and line, then carries on.
void assertFailed(const char* file, int line, const char* condition, const char* message);

} // namespace engine

/// Assertions log and go on, so that a programming error shows in the log instead of ending the game.
#define ENGINE_ASSERT(cond, msg)                                                                             \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::engine::assertFailed(__FILE__, __LINE__, #cond, (msg));                                        \
    } while (0)
