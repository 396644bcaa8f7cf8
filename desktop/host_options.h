#pragma once
/// The host's command line: window size, asset root, writable folder and how much of the log is shown.
/// Parsing is separate from the host so that the rules are checked without a window; main() turns the result
/// into an exit code.
#include "engine/core/log.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct HostOptions {
    /// The window size in screen pixels (also the frame size when the display does not scale). Unset:
    /// the default size, clamped to the display.
    std::optional<int> width, height;
    /// The asset pack's folder; empty: the one beside the build.
    std::string assetsDir;
    /// The folder for saved files; empty: the user's data folder.
    std::string dataDir;
    /// The lowest priority of the log lines shown; unset: the variable LOG_LEVEL_VARIABLE, else info.
    std::optional<engine::LogPriority> logLevel;
};

/// The environment variable that sets the lowest priority shown when --log-level is not given.
constexpr const char* LOG_LEVEL_VARIABLE = "MAKEOVER_LOG_LEVEL";
/// Shown without --log-level or the variable: info, warnings and errors, not the game's tracing lines.
constexpr engine::LogPriority DEFAULT_LOG_LEVEL = engine::LogPriority::Info;

struct ParsedOptions {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    HostOptions options;
    /// What was wrong, for Outcome::Error.
    std::string error;
};

/// Reads the arguments after the program name. Accepts "--name value" and "--name=value".
ParsedOptions parseHostOptions(const std::vector<std::string>& args);

/// The lowest priority to show: --log-level, else the variable's value (null when unset), else the
/// default. A variable that names no priority is ignored, with the reason in warning.
engine::LogPriority resolveLogLevel(const HostOptions& options, const char* variableValue,
                                    std::string& warning);

/// The usage text, for --help and after an error.
std::string hostUsage(const std::string& programName);

/// The exit codes of the host.
constexpr int EXIT_OK = 0;
constexpr int EXIT_RUNTIME_FAILURE = 1;
constexpr int EXIT_BAD_OPTIONS = 2;

} // namespace desktop
