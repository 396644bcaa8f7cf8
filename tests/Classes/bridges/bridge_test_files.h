#pragma once
// A private folder for one test: the asset root and the writable folder point into it, and it is removed
// afterwards. Files are made with write().
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace bridgetest {

class TempFolder {
public:
    TempFolder() {
        _root = std::filesystem::temp_directory_path() /
                ("bridges-" + std::to_string(getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "data");
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(_root.string() + "/");
        files.setSearchPaths({});
        files.setWritablePath((_root / "data").string() + "/");
        files.purgeCachedEntries();
    }
    ~TempFolder() {
        engine::SettingsStore::getInstance().sync(); // the last save is written before its folder goes
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    std::string path(const std::string& relative = "") const { return (_root / relative).string(); }
    void write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative, std::ios::binary) << bytes;
    }

private:
    static inline int s_counter = 0;
    std::filesystem::path _root;
};

} // namespace bridgetest
