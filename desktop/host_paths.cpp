/*
 * Works out the folders the host starts from, using the running program's location, the loaded
 * game library and the user's environment. A lookup that fails gives an empty string, which
 * resolvePaths in host.cpp checks for.
 */
#include "desktop/host_paths.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace desktop {

namespace {

constexpr const char* GAME_FOLDER_NAME = "makeover-game";

std::string parentDir(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

bool isSet(const char* value) {
    return value && *value;
}

} // namespace

std::string executableDir() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "";
    return self.parent_path().string();
}

std::string defaultAssetsDir(const std::string& executableDir) {
    // For a program in /build/bin this is /build/assets, beside the program's folder and not
    // inside it.
    return (std::filesystem::path(executableDir).parent_path() / "assets").string();
}

std::string javaClassPath(const std::string& executableDir) {
    return (std::filesystem::path(executableDir) / "java" / "game.jar").string();
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
    // The base directory rules say a relative XDG_DATA_HOME is invalid and to be ignored.
    if (isSet(xdgDataHome) && xdgDataHome[0] == '/')
        return (std::filesystem::path(xdgDataHome) / GAME_FOLDER_NAME).string();
    if (isSet(home))
        return (std::filesystem::path(home) / ".local" / "share" / GAME_FOLDER_NAME).string();
    return "";
}

std::string libraryDirOf(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname)
        return "";
    std::error_code error;
    // Links are resolved to reach the library's real folder; if that fails, the loader's own name
    // for it is used as it stands.
    std::filesystem::path path = std::filesystem::canonical(info.dli_fname, error);
    return error ? parentDir(info.dli_fname) : path.parent_path().string();
}

std::string homeDir() {
    if (const char* home = std::getenv("HOME"); isSet(home))
        return home;
    // Without a usable HOME the password database is asked; a user with no entry there gives an
    // empty string.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

bool displayNamedInEnvironment() {
    // SDL_VIDEODRIVER counts too, since it can name a driver that needs no display server, such as
    // dummy.
    return isSet(std::getenv("DISPLAY")) || isSet(std::getenv("WAYLAND_DISPLAY")) ||
           isSet(std::getenv("SDL_VIDEODRIVER"));
}

} // namespace desktop
