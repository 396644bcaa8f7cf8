#pragma once
/// Directory and file operations on the device's file system, plus two questions passed to the Java side
/// (the external-storage path and the number of files in an asset folder). Stateless.
#include <cstddef>
#include <string>
#include <vector>

class FileUtility {
public:
    /// Creates one directory level with permissions 0755 under the process's umask, which it leaves as it
    /// is; true when created or when a directory is already there, false otherwise (also when a plain file
    /// holds the name).
    static bool createDirectory(const char* path);
    /// The part of the path before its last "/" when that slash is at index 2 or later, else the path.
    static std::string getFileDirectory(const std::string& path);
    static bool isFileExist(const std::string& path);
    /// Creates the file or empties it.
    static bool createFile(const std::string& path);
    /// The external-storage path from the Java side; "" when unknown.
    static std::string getStoragePath();
    /// Removes a file, or empties a directory tree (the directory itself stays). False when any removal
    /// failed.
    static bool removeDir(const std::string& path);
    /// Writes dir, "/" unless dir ends with one, and name into out, which holds outSize bytes. False, with
    /// out emptied, when the path does not fit.
    static bool getFilePath(const char* dir, const char* name, char* out, size_t outSize);
    /// The path itself is examined, not a link's target.
    static bool isDir(const char* path);
    static bool isFile(const char* path);
    /// The number of files of the asset folder, as the Java side counts them.
    static int getImgFileCount(const std::string& folder);
    /// The ".mp3" files of a sound folder as "<dir>/<name>", in the file system's order.
    static std::vector<std::string> getSoundFileName(const std::string& dir);
};
