/*
 * Turns the argument list into a ParsedOptions and settles which log priority applies.
 * parseHostOptions walks the arguments once and stops at the first error or at help, so a Run
 * outcome carries only values that passed their checks. resolveLogLevel then weighs the parsed
 * option against the environment variable's text, which its caller reads. Nothing here prints:
 * messages go back as strings.
 */
#include "desktop/host_options.h"

#include <charconv>

namespace desktop {

namespace {

// Bounds of a window side in pixels: below the minimum nothing is recognisable, above the maximum no
// GL implementation makes a surface.
constexpr int MIN_WINDOW_SIDE = 64;
constexpr int MAX_WINDOW_SIDE = 16384;

bool parseSide(std::string_view text, int& out) {
    if (text.empty())
        return false;
    // from_chars takes no leading space or plus sign and stops at the first non-digit, so the end
    // check is what rejects "540px". A number too big for int sets ec; a negative one fails the
    // range test. out may be written even when the result is false.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= MIN_WINDOW_SIDE &&
           out <= MAX_WINDOW_SIDE;
}

/// "540x810" (or "540X810") into two sides.
bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first cross: "540x810x2" leaves "810x2" as the second side, which parseSide
    // refuses.
    size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos)
        return false;
    return parseSide(std::string_view(text).substr(0, cross), width) &&
           parseSide(std::string_view(text).substr(cross + 1), height);
}

constexpr const char* LOG_LEVEL_NAMES = "verbose, debug, info, warn or error";

ParsedOptions failure(std::string message) {
    ParsedOptions result;
    result.outcome = ParsedOptions::Outcome::Error;
    result.error = std::move(message);
    return result;
}

} // namespace

ParsedOptions parseHostOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only names with two dashes are split, at the first '=': "--data-dir=/a=b" gives the
        // value "/a=b", while "-h=1" stays whole and is unknown.
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--help" || name == "-h") {
            if (value)
                return failure("--help takes no value");
            // Later arguments go unchecked, but an error before this one has already been
            // returned.
            result.outcome = ParsedOptions::Outcome::Help;
            return result;
        }
        if (name != "--size" && name != "--assets" && name != "--data-dir" && name != "--log-level")
            return failure("unknown option '" + args[i] + "'");
        if (!value) {
            if (i + 1 >= args.size())
                return failure(name + " needs a value");
            // Stepping i keeps the loop from reading the value as an option; the next argument is
            // taken even when it starts with dashes.
            value = args[++i];
        }
        if (name == "--size") {
            int width = 0, height = 0;
            if (!parseSize(*value, width, height))
                return failure("--size wants WIDTHxHEIGHT in pixels, each from " +
                               std::to_string(MIN_WINDOW_SIDE) + " to " + std::to_string(MAX_WINDOW_SIDE) +
                               ", not '" + *value + "'");
            // Both sides are set together: runHost tests only the width to decide on the default
            // size.
            result.options.width = width;
            result.options.height = height;
        } else if (name == "--log-level") {
            result.options.logLevel = engine::parseLogPriority(*value);
            if (!result.options.logLevel)
                return failure(std::string("--log-level wants ") + LOG_LEVEL_NAMES + ", not '" + *value +
                               "'");
        } else if (value->empty()) {
            // An empty folder in HostOptions means the default, so "--assets=" is refused rather
            // than quietly taken as unset.
            return failure(name + " needs a folder");
        } else if (name == "--assets") {
            result.options.assetsDir = *value;
        } else {
            result.options.dataDir = *value;
        }
    }
    return result;
}

engine::LogPriority resolveLogLevel(const HostOptions& options, const char* variableValue,
                                    std::string& warning) {
    if (options.logLevel)
        return *options.logLevel;
    // A variable set to an empty string counts as unset, without a warning.
    if (variableValue && *variableValue) {
        if (std::optional<engine::LogPriority> level = engine::parseLogPriority(variableValue))
            return *level;
        warning = std::string(LOG_LEVEL_VARIABLE) + " wants " + LOG_LEVEL_NAMES + ", not '" + variableValue +
                  "'; showing info and above";
    }
    return DEFAULT_LOG_LEVEL;
}

std::string hostUsage(const std::string& programName) {
    // The default size and folder name are spelled out here, so they must change along with
    // DEFAULT_WIDTH, DEFAULT_HEIGHT and GAME_FOLDER_NAME.
    return "Usage: " + programName +
           " [options]\n"
           "Runs the game in a window.\n"
           "\n"
           "  --size WxH       window size in pixels (default 540x810, fitted to the screen)\n"
           "  --assets DIR     the asset pack (default: the assets folder of the build)\n"
           "  --data-dir DIR   where the game saves (default: $XDG_DATA_HOME/makeover-game,\n"
           "                   or ~/.local/share/makeover-game)\n"
           "  --log-level L    the least important log lines shown: verbose, debug, info, warn\n"
           "                   or error (default info: the game's tracing lines are debug)\n"
           "  --help           show this text\n"
           "\n"
           "Environment: MAKEOVER_LOG_LEVEL=L does what --log-level does (the option wins);\n"
           "MAKEOVER_CHECK_JNI=1 runs the Java VM with JNI checks.\n";
}

} // namespace desktop
