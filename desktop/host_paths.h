#pragma once
/// Where the host finds its parts and keeps the game's files. The build lays out
///   <build>/desktop/makeover-game      the host
///   <build>/desktop/java/game.jar      the Java side
///   <build>/assets/                    the asset pack
/// and the host finds them from its own path, so it runs from any working folder.
#include <string>

namespace desktop {

/// The folder of the running executable (from /proc/self/exe), without a trailing '/'; "" on failure.
std::string executableDir();

/// The asset pack beside the build: <executable dir>/../assets.
std::string defaultAssetsDir(const std::string& executableDir);

/// The Java side's jar: <executable dir>/java/game.jar.
std::string javaClassPath(const std::string& executableDir);

/// The user's data folder for the game, following the XDG base directory rules: $XDG_DATA_HOME when it is
/// an absolute path, else <home>/.local/share; then "/makeover-game". The arguments are the values of
/// XDG_DATA_HOME and HOME (null when unset). "" when neither gives a folder.
std::string defaultDataDir(const char* xdgDataHome, const char* home);

/// $HOME, or the home folder in the user database when HOME is unset; "" when neither has one.
std::string homeDir();

/// The folder of the shared library that holds the given address (dladdr), or "" when none does.
std::string libraryDirOf(const void* address);

/// True when a display server is named in the environment (DISPLAY or WAYLAND_DISPLAY), or SDL is told to
/// use a driver of its own (SDL_VIDEODRIVER).
bool displayNamedInEnvironment();

} // namespace desktop
