/*
 * Looks files up through search paths, reads them whole, replaces them atomically and manages
 * folders, on POSIX calls. Reading and existence checks go through fullPathForFilename, which
 * remembers hits in _fullPathCache; a new root or new search paths empty that cache. Writing,
 * renaming, removing and creating take their path as given, without a search. _cacheMutex guards
 * the cache, the writable path and the application name; the root and search paths must be set
 * before other threads look files up.
 */
#include "engine/io/file_utils.h"

#include "engine/core/log.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

const char* const TAG = "engine";

/// Attempts at finding an unused temporary name before a write gives up.
constexpr int kTemporaryNameAttempts = 16;

// An empty path stays empty: as "/" it would turn a relative name joined to it into one at the top
// of the file system.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool statPath(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

// Works on the text alone: "save.dat" gives ".", "/save.dat" gives "/" and "/data/save.dat" gives
// "/data".
std::string parentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than offered, so the loop moves on by what was taken: 4 of 10
        // leave 6 for the next round. An interrupted call is repeated; on other errors errno is
        // left for the caller's log.
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

/// Makes a rename inside the folder durable. Some file systems refuse fsync on a folder (EINVAL); the
/// rename has happened then and nothing more can be done, so only real I/O errors count as failure.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    return rc == 0 || err == EINVAL || err == EROFS;
}

/// A temporary's name is the target's, this marker, the writer's process id, '-' and a number.
const char* const kTemporaryMarker = ".tmp-";

/// Opens a new temporary file beside target, created exclusively so that two writers never share one.
int openTemporaryBeside(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // The counter keeps threads of one process apart, the process id keeps processes apart;
        // "save.dat" becomes, say, "save.dat.tmp-1234-0". A clash, such as a leftover from an
        // earlier process with the same id, moves on to the next number, while any other error
        // ends the search at once.
        tempPath = target + kTemporaryMarker + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string homeFolder() {
    const char* home = ::getenv("HOME");
    if (home && *home)
        return home;
    struct passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "/tmp";
}

bool removeTree(const std::string& path) {
    struct stat st;
    // lstat, not stat: a symbolic link inside the tree is unlinked itself and the folder it points
    // to stays untouched.
    if (::lstat(path.c_str(), &st) != 0) {
        logPrint(LogPriority::Error, TAG, "FileUtils::removeDirectory: cannot examine %s: %s", path.c_str(),
                 strerror(errno));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (::unlink(path.c_str()) == 0)
            return true;
        logPrint(LogPriority::Error, TAG, "FileUtils::removeDirectory: cannot remove %s: %s", path.c_str(),
                 strerror(errno));
        return false;
    }
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        logPrint(LogPriority::Error, TAG, "FileUtils::removeDirectory: cannot open %s: %s", path.c_str(),
                 strerror(errno));
        return false;
    }
    bool ok = true;
    // The names are gathered first, so that entries are not removed while readdir walks the folder
    // and no folder stays open during the recursion.
    std::vector<std::string> children;
    while (struct dirent* entry = ::readdir(dir)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            children.push_back(path + "/" + entry->d_name);
    }
    ::closedir(dir);
    // The call stands before && so that the remaining children are still tried after one has
    // failed.
    for (const std::string& child : children)
        ok = removeTree(child) && ok;
    if (::rmdir(path.c_str()) != 0) {
        logPrint(LogPriority::Error, TAG, "FileUtils::removeDirectory: cannot remove %s: %s", path.c_str(),
                 strerror(errno));
        return false;
    }
    return ok;
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils* instance = [] {
        auto* f = new FileUtils; // never destroyed: files may be read during static teardown
        char buffer[4096];
        if (::getcwd(buffer, sizeof buffer))
            f->_root = withTrailingSlash(buffer);
        return f;
    }();
    return *instance;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    _root = withTrailingSlash(path);
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const std::string& p : paths)
        _searchPaths.push_back(withTrailingSlash(p));
    purgeCachedEntries();
}

// The first match wins in a lookup, so a front entry overrides same-named files further back. The
// cache must go, because a remembered hit would hide the new entry.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string entry = withTrailingSlash(path);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), entry);
    else
        _searchPaths.push_back(entry);
    purgeCachedEntries();
}

// Returns "" when nothing is found; folders are found as well as files. Misses are not remembered,
// so a file created later turns up at the next call. Hits are: a same-named file added later in an
// earlier search path stays hidden until the cache is purged.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty())
        return "";
    struct stat st;
    if (isAbsolutePath(filename))
        return statPath(filename, st) ? filename : "";
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto it = _fullPathCache.find(filename);
        if (it != _fullPathCache.end()) {
            if (statPath(it->second, st))
                return it->second;
            _fullPathCache.erase(it); // the file went away since it was found
        }
    }
    // Each search path in order, then the resource root itself unless a search path already named it.
    bool rootSearched = false;
    std::string found;
    for (const std::string& entry : _searchPaths) {
        // With root "/app/" and search paths "hd/" and "/data/", "a.png" is tried as
        // "/app/hd/a.png", "/data/a.png" and last "/app/a.png".
        std::string base = isAbsolutePath(entry) ? entry : _root + entry;
        rootSearched = rootSearched || base == _root;
        if (statPath(base + filename, st)) {
            found = base + filename;
            break;
        }
    }
    if (found.empty() && !rootSearched && statPath(_root + filename, st))
        found = _root + filename;
    if (!found.empty()) {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        _fullPathCache[filename] = found;
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    return !full.empty() && !isDirectory(full);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    return !full.empty() && isDirectory(full);
}

bool FileUtils::getContents(const std::string& filename, std::vector<uint8_t>& out) const {
    out.clear();
    std::string full = fullPathForFilename(filename);
    if (full.empty()) {
        logPrint(LogPriority::Error, TAG, "FileUtils::getContents: no file %s", filename.c_str());
        return false;
    }
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logPrint(LogPriority::Error, TAG, "FileUtils::getContents: cannot open %s: %s", full.c_str(),
                 strerror(errno));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        logPrint(LogPriority::Error, TAG, "FileUtils::getContents: %s is not a plain file", full.c_str());
        return false;
    }
    // The size only saves reallocations; the loop runs until read returns 0, so a file that grows
    // or shrinks meanwhile is still taken to its end.
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            logPrint(LogPriority::Error, TAG, "FileUtils::getContents: cannot read %s: %s", full.c_str(),
                     strerror(errno));
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0)
            break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

// An empty result may mean an empty file or a failed read; getContents tells the two apart.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> data;
    getContents(filename, data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<uint8_t> data;
    if (!getContents(filename, data))
        return "";
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    if (fullPath.empty()) {
        logPrint(LogPriority::Error, TAG, "FileUtils::writeDataToFile: empty path");
        return false;
    }
    // Readers see either the old file or the new one, whole: the data goes to a temporary beside the
    // target, reaches the disk, and only then replaces the target by a rename, itself made durable.
    std::string tempPath;
    // The temporary shares the target's folder because rename cannot cross file systems; that
    // folder must already exist.
    int fd = openTemporaryBeside(fullPath, tempPath);
    if (fd < 0) {
        logPrint(LogPriority::Error, TAG, "FileUtils::writeDataToFile: cannot create a file beside %s: %s",
                 fullPath.c_str(), strerror(errno));
        return false;
    }
    const char* failedStep = nullptr;
    if (!writeAll(fd, data.data(), data.size()))
        failedStep = "write";
    else if (::fsync(fd) != 0)
        failedStep = "sync";
    // Saved now because close and unlink may overwrite the errno that the log is to show.
    int savedErrno = errno;
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "close";
        savedErrno = errno;
    }
    if (!failedStep && ::rename(tempPath.c_str(), fullPath.c_str()) != 0) {
        failedStep = "rename";
        savedErrno = errno;
    }
    if (failedStep) {
        ::unlink(tempPath.c_str());
        logPrint(LogPriority::Error, TAG, "FileUtils::writeDataToFile: %s failed for %s: %s", failedStep,
                 fullPath.c_str(), strerror(savedErrno));
        return false;
    }
    // The new contents are already in place here, so false from this point means that they may not
    // survive a power loss, not that the old file is still there.
    if (!syncFolder(parentFolder(fullPath))) {
        logPrint(LogPriority::Error, TAG, "FileUtils::writeDataToFile: cannot sync the folder of %s: %s",
                 fullPath.c_str(), strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), fullPath);
}

// Clears up what writers of this target left when they died between creating the temporary and
// renaming it. For "/data/save.dat" it scans "/data" for names starting with "save.dat.tmp-";
// returns how many were removed.
int FileUtils::removeStaleTemporaries(const std::string& fullPath) const {
    const std::string folder = parentFolder(fullPath);
    const size_t slash = fullPath.find_last_of('/');
    const std::string prefix =
        (slash == std::string::npos ? fullPath : fullPath.substr(slash + 1)) + kTemporaryMarker;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0; // no folder yet: nothing was left in it
    int removed = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // Only names of our own form: "<pid>-<number>", digits only.
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        // "1234-0" passes; "1234", "-0", "1234-", "12a-0" and "1-2-3" do not.
        if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() ||
            rest.find_first_not_of("0123456789-") != std::string::npos ||
            rest.find('-', dash + 1) != std::string::npos)
            continue;
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        // Signal 0 sends nothing and just asks whether the process exists. Only ESRCH proves it
        // gone; EPERM means it runs under another user. Our own id is skipped because another
        // thread may be writing, and ids of 0 or less would address process groups.
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue; // its writer may still be at work
        const std::string path = folder + "/" + name;
        if (::unlink(path.c_str()) == 0)
            ++removed;
        else
            logPrint(LogPriority::Error, TAG, "FileUtils::removeStaleTemporaries: cannot remove %s: %s",
                     path.c_str(), strerror(errno));
    }
    ::closedir(dir);
    return removed;
}

// The path is worked out once and kept; a copy is taken under the lock, which is released before a
// folder is created. The path comes back even when the folder cannot be made, and createDirectory
// has then logged why.
std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        if (_writablePath.empty()) {
            const char* xdg = ::getenv("XDG_DATA_HOME");
            // The XDG rules ignore a relative XDG_DATA_HOME.
            std::string base = xdg && xdg[0] == '/' ? std::string(xdg) : homeFolder() + "/.local/share";
            _writablePath = withTrailingSlash(base) + _applicationName + "/";
        }
        path = _writablePath;
    }
    if (!isDirectory(path))
        createDirectory(path);
    return path;
}

// An empty path brings the default back, since getWritablePath works it out anew when
// _writablePath is empty.
void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _writablePath = withTrailingSlash(path);
}

// Counts only if set before getWritablePath first settles the path, or after setWritablePath("")
// has cleared it.
void FileUtils::setApplicationName(const std::string& name) {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _applicationName = name;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        logPrint(LogPriority::Error, TAG, "FileUtils::createDirectory: empty path");
        return false;
    }
    // Each level in turn, from the top, so that the parents are made too.
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from one past pos skips a leading slash: "/a/b" gives the levels "/a" and
        // "/a/b". The last round, with pos at npos, takes the whole path.
        pos = path.find('/', pos + 1);
        std::string level = path.substr(0, pos);
        if (level.empty() || level == "/")
            continue;
        struct stat st;
        if (statPath(level, st)) {
            if (S_ISDIR(st.st_mode))
                continue;
            logPrint(LogPriority::Error, TAG, "FileUtils::createDirectory: %s is not a folder",
                     level.c_str());
            return false;
        }
        // Another thread or process may create the same level between the check and mkdir; a
        // folder that exists by then counts as success.
        if (::mkdir(level.c_str(), 0777) != 0 && !(errno == EEXIST && isDirectory(level))) {
            logPrint(LogPriority::Error, TAG, "FileUtils::createDirectory: cannot create %s: %s",
                     level.c_str(), strerror(errno));
            return false;
        }
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT; // nothing to remove
    if (!S_ISDIR(st.st_mode)) {
        logPrint(LogPriority::Error, TAG, "FileUtils::removeDirectory: %s is not a folder", path.c_str());
        return false;
    }
    std::string trimmed = path;
    // With a trailing slash lstat follows a link to a folder; once it is cut, removeTree sees the
    // link itself and unlinks only that. "a/b//" becomes "a/b", and "/" stays.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return removeTree(trimmed);
}

// Unlike in removeDirectory, a missing path is a failure here. The lookup cache needs no purge:
// fullPathForFilename checks that a remembered path still exists.
bool FileUtils::removeFile(const std::string& path) const {
    if (::unlink(path.c_str()) != 0) {
        logPrint(LogPriority::Error, TAG, "FileUtils::removeFile: cannot remove %s: %s", path.c_str(),
                 strerror(errno));
        return false;
    }
    return true;
}

// An existing file at newPath is replaced. Both paths must lie on one file system, and nothing is
// synced to disk as writeDataToFile does.
bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    if (::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        logPrint(LogPriority::Error, TAG, "FileUtils::renameFile: cannot rename %s to %s: %s",
                 oldPath.c_str(), newPath.c_str(), strerror(errno));
        return false;
    }
    return true;
}

long FileUtils::getFileSize(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    struct stat st;
    if (full.empty() || !statPath(full, st) || !S_ISREG(st.st_mode)) {
        logPrint(LogPriority::Error, TAG, "FileUtils::getFileSize: no file %s", filename.c_str());
        return -1;
    }
    return static_cast<long>(st.st_size);
}

// Must not be called with _cacheMutex held: one thread cannot lock a std::mutex twice.
void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _fullPathCache.clear();
}

} // namespace engine
