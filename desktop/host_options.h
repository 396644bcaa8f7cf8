#pragma once
/// The host's command line: window size, asset root and writable folder. Parsing is separate from the
/// host so that the rules are checked without a window; main() turns the result into an exit code.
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
};

struct ParsedOptions {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    HostOptions options;
    /// What was wrong, for Outcome::Error.
    std::string error;
};

/// Reads the arguments after the program name. Accepts "--name value" and "--name=value".
ParsedOptions parseHostOptions(const std::vector<std::string>& args);

/// The usage text, for --help and after an error.
std::string hostUsage(const std::string& programName);

/// The exit codes of the host.
constexpr int EXIT_OK = 0;
constexpr int EXIT_RUNTIME_FAILURE = 1;
constexpr int EXIT_BAD_OPTIONS = 2;

} // namespace desktop
