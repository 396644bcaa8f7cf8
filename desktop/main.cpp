// The desktop host of the game: a window with an OpenGL ES context, the Java VM, and the game library
// loaded by the Java side, as on a phone.
//
// A sanitized build runs as it is (see sanitizer_defaults.cpp). Useful environment:
//   MAKEOVER_LOG_LEVEL=debug       show the game's tracing lines too (as --log-level; default info)
//   MAKEOVER_CHECK_JNI=1           run the Java VM with -Xcheck:jni
//   SDL_AUDIODRIVER=dummy          no sound device (the game also plays silently when none is found)
//   LIBGL_ALWAYS_SOFTWARE=1        draw with Mesa's software renderer
#include "desktop/host.h"
#include "desktop/host_options.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    const std::string programName =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "makeover-game";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    desktop::ParsedOptions parsed = desktop::parseHostOptions(args);
    switch (parsed.outcome) {
    case desktop::ParsedOptions::Outcome::Help:
        std::fputs(desktop::hostUsage(programName).c_str(), stdout);
        return desktop::EXIT_OK;
    case desktop::ParsedOptions::Outcome::Error:
        std::fprintf(stderr, "%s: %s\n%s", programName.c_str(), parsed.error.c_str(),
                     desktop::hostUsage(programName).c_str());
        return desktop::EXIT_BAD_OPTIONS;
    case desktop::ParsedOptions::Outcome::Run:
        break;
    }
    return desktop::runHost(parsed.options, programName);
}
