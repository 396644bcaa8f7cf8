#pragma once
/// Finds and reads the game's files. Relative names are looked up under each search path in order (the
/// first existing file wins), each search path relative to the resource root; the root itself is searched
/// last unless a search path names it. Found paths are cached and checked again on each hit. The writable
/// folder holds what the game saves. Engine thread for the search-path list; reads are thread-safe.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    /// The folder that relative search paths start from (the asset pack).
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return _root; }
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Appends a search path (or puts it first when front is true). A trailing '/' is added.
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    /// The full path of an existing file or folder, or "" when none is found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    /// Whole-file reads through the search paths; false/empty with a log line when missing.
    bool getContents(const std::string& filename, std::vector<uint8_t>& out) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    /// Writes atomically and durably: a temporary beside the target is written and synced, renamed over
    /// the target, and the folder synced. After a failure or a kill the target holds its old contents or
    /// the new ones, whole. False with a log line on failure; the parent folder must exist.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    /// Removes the temporaries that writes of fullPath left behind when their process was killed (those of
    /// a process still running are kept); returns how many were removed.
    int removeStaleTemporaries(const std::string& fullPath) const;

    /// The folder for saved files, ending in '/'; created on first use. Unless set, it is
    /// $XDG_DATA_HOME/<application name>/, or ~/.local/share/<application name>/ without XDG_DATA_HOME.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    /// The folder name used for the default writable path.
    void setApplicationName(const std::string& name);

    /// Creates the folder and its parents; false when a plain file is in the way or creation fails.
    bool createDirectory(const std::string& path) const;
    /// Removes the folder and everything in it (links are removed, not followed); true when nothing is there,
    /// false when the path is a plain file or any removal failed.
    bool removeDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    /// The size in bytes through the search paths, or -1 with a log line when there is no such file.
    long getFileSize(const std::string& filename) const;

    /// Forgets cached lookups (after the search paths or the files change).
    void purgeCachedEntries();

private:
    std::string _root;
    std::vector<std::string> _searchPaths;
    mutable std::string _writablePath;
    std::string _applicationName = "makeover-game";
    mutable std::mutex _cacheMutex;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

} // namespace engine
