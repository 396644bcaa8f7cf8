#pragma once
// A folder under the system's temporary folder that belongs to this test process alone: ctest runs each
// case in a process of its own, many at once, and a folder shared by name lets one case overwrite or
// remove another's files while it reads them. Made empty on first use and removed when the process ends.
// Header-only, for the tests that run without the rest of the test driver too.
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testing_support {

inline std::filesystem::path processFolder(const std::string& name) {
    struct Folders {
        std::map<std::string, std::filesystem::path> made;
        ~Folders() {
            std::error_code ignored;
            for (const auto& [name, path] : made)
                std::filesystem::remove_all(path, ignored);
        }
    };
    static Folders folders;
    auto it = folders.made.find(name);
    if (it != folders.made.end())
        return it->second;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path);
    folders.made.emplace(name, path);
    return path;
}

} // namespace testing_support
