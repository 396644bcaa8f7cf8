#include "GameFramework/KestroLibrary/utils/FileUtility.h"

#include "GameFramework/KestroLibrary/systemfunction/android/ZQSystemFunction.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

/// Owner may write; others may only look. The user's umask can narrow it further.
constexpr mode_t DIRECTORY_MODE = 0755;
constexpr const char* SOUND_SUFFIX = ".mp3";
constexpr size_t SOUND_SUFFIX_LENGTH = 4;

bool isDotEntry(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

/// Closes a directory stream when it goes.
struct DirCloser {
    DIR* dir;
    ~DirCloser() {
        if (dir)
            closedir(dir);
    }
};

} // namespace

bool FileUtility::createDirectory(const char* path) {
    if (!path || !*path)
        return false;
    // The process's umask is left alone: it is shared by every thread, and it is the user's say.
    if (mkdir(path, DIRECTORY_MODE) == 0)
        return true;
    // "Already there" counts only when what is there is a directory.
    return errno == EEXIST && isDir(path);
}

std::string FileUtility::getFileDirectory(const std::string& path) {
    if (path.empty())
        return path;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash >= 2)
        return path.substr(0, slash);
    return path;
}

bool FileUtility::isFileExist(const std::string& path) {
    if (path.empty())
        return false;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool FileUtility::createFile(const std::string& path) {
    if (path.empty())
        return false;
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

std::string FileUtility::getStoragePath() {
    return ZQSystemFunction().getSDCardPath();
}

bool FileUtility::removeDir(const std::string& path) {
    if (isFile(path.c_str()))
        return std::remove(path.c_str()) == 0;
    if (!isDir(path.c_str()))
        return true;
    DirCloser dir{opendir(path.c_str())};
    if (!dir.dir)
        return false;
    bool allRemoved = true;
    char child[PATH_MAX];
    while (dirent* entry = readdir(dir.dir)) {
        if (isDotEntry(entry->d_name))
            continue;
        if (!getFilePath(path.c_str(), entry->d_name, child, sizeof child)) {
            allRemoved = false;
            continue;
        }
        if (isDir(child)) {
            allRemoved = removeDir(child) && allRemoved;
            allRemoved = rmdir(child) == 0 && allRemoved;
        } else if (isFile(child)) {
            allRemoved = std::remove(child) == 0 && allRemoved;
        }
    }
    return allRemoved;
}

bool FileUtility::getFilePath(const char* dir, const char* name, char* out, size_t outSize) {
    if (!out || outSize == 0)
        return false;
    const std::string d = dir ? dir : "";
    std::string full = d;
    if (d.empty() || d.back() != '/')
        full += '/';
    full += name ? name : "";
    if (full.size() + 1 > outSize) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, full.c_str(), full.size() + 1);
    return true;
}

bool FileUtility::isDir(const char* path) {
    struct stat info {};
    return path && lstat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtility::isFile(const char* path) {
    struct stat info {};
    return path && lstat(path, &info) == 0 && S_ISREG(info.st_mode);
}

int FileUtility::getImgFileCount(const std::string& folder) {
    const int listed = ZQSystemFunction().listAssetFiles(folder);
    if (listed > 0)
        return listed;
    // Without a Java side to ask (or when it finds nothing), count the folder where the engine finds it:
    // the same answer wherever the assets lie unpacked on disk, and 0 inside a package.
    const std::string fullPath = engine::FileUtils::getInstance().fullPathForFilename(folder);
    if (fullPath.empty() || !isDir(fullPath.c_str()))
        return 0;
    DirCloser handle{opendir(fullPath.c_str())};
    int count = 0;
    char child[PATH_MAX];
    while (dirent* entry = handle.dir ? readdir(handle.dir) : nullptr)
        if (!isDotEntry(entry->d_name) && getFilePath(fullPath.c_str(), entry->d_name, child, sizeof child) &&
            isFile(child))
            ++count;
    return count;
}

std::vector<std::string> FileUtility::getSoundFileName(const std::string& dir) {
    std::vector<std::string> files;
    const std::string fullPath = engine::FileUtils::getInstance().fullPathForFilename(dir);
    if (fullPath.empty() || !isDir(fullPath.c_str()))
        return files;
    DirCloser handle{opendir(fullPath.c_str())};
    if (!handle.dir) {
        engine::log("invalid path");
        return files;
    }
    char child[PATH_MAX];
    while (dirent* entry = readdir(handle.dir)) {
        if (isDotEntry(entry->d_name))
            continue;
        if (!getFilePath(fullPath.c_str(), entry->d_name, child, sizeof child) || !isFile(child))
            continue;
        const std::string childPath = child;
        if (childPath.size() < SOUND_SUFFIX_LENGTH ||
            childPath.compare(childPath.size() - SOUND_SUFFIX_LENGTH, SOUND_SUFFIX_LENGTH, SOUND_SUFFIX) != 0)
            continue;
        files.push_back(dir + childPath.substr(childPath.rfind('/')));
    }
    return files;
}
