#pragma once
// Helpers of the durability tests: a scratch folder that goes away with the test, file reading and
// listing, and where the built asset pack is.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace durable {

class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/durable_test_XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("no scratch folder");
        _dir = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& dir() const { return _dir; }
    std::string path(const std::string& relative) const { return _dir + "/" + relative; }

private:
    std::string _dir;
};

inline std::string assetFolder() {
    const char* assets = std::getenv("GAME_ASSETS");
    return assets ? assets : "";
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline void makeFolder(const std::string& path) {
    std::filesystem::create_directories(path);
}

/// Whether making a folder read-only stops this process from creating files in it (it does not for root).
/// The folder is made for the probe and removed after it.
inline bool readOnlyFoldersStopUs(const std::filesystem::path& scratch) {
    namespace fs = std::filesystem;
    fs::create_directories(scratch);
    fs::permissions(scratch, fs::perms::owner_read | fs::perms::owner_exec);
    const bool stopped = !std::ofstream(scratch / "probe");
    fs::permissions(scratch, fs::perms::owner_all);
    fs::remove_all(scratch);
    return stopped;
}

/// The names in a folder that start with prefix, sorted; none when the folder is missing.
inline std::vector<std::string> namesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace durable
