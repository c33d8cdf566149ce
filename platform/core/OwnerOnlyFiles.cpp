/*
 * Creates files and folders with access for their owner only, through POSIX calls. Both writing a
 * whole file and opening one go through the same open call, which also narrows a file that already
 * exists.
 */
#include "platform/core/OwnerOnlyFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rt {

int openOwnerOnlyFile(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat info {};
    // The mode given to open applies only to a new file. For an existing one the mask drops group
    // and other bits: 0644 becomes 0600.
    if (fd >= 0 && ::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) ::fchmod(fd, info.st_mode & 0700);
    return fd;
}

bool writeOwnerOnlyFile(const std::string& path, std::string_view bytes) {
    const int fd = openOwnerOnlyFile(path, O_WRONLY | O_TRUNC);
    if (fd < 0) return false;
    bool written = true;
    for (size_t at = 0; written && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        // An interrupted write is retried from the same offset, and a short one continues after
        // the bytes already taken.
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) at += static_cast<size_t>(n);
    }
    // close comes first in the test so that it runs even after a failed write.
    return ::close(fd) == 0 && written;
}

bool makeOwnerOnlyFolders(const std::string& path) {
    // Searching from index 1 skips a leading slash: "/a/b" makes "/a", then "/a/b".
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return true;
}

bool makeOwnOwnerOnlyFolder(const std::string& path) {
    if (!makeOwnerOnlyFolders(path)) return false;
    struct stat info {};
    // lstat looks at the path itself, so a symbolic link to a folder is refused.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return (info.st_mode & 077) == 0 || ::chmod(path.c_str(), info.st_mode & 0700) == 0;
}

}  // namespace rt
