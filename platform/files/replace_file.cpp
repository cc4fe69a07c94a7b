/*
 * Replaces a file by writing a temporary one and renaming it over the target. ReplaceFile runs the
 * sequence: create, set the mode, write through the callback, sync, close, rename, sync the
 * directory. It takes target and mode as given; ResolvedTarget and ModeForReplacement work them
 * out beforehand, which matters because a rename onto a symbolic link replaces the link itself.
 */
#include "platform/files/replace_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAndClose(int fd, const std::function<bool(int fd)>& write) {
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    const bool written = write(fd) && ::fsync(fd) == 0;
    // close runs even after a failed write, and its own error counts as a failure.
    return ::close(fd) == 0 && written;
}

bool WriteInPlace(const std::string& target, mode_t mode,
                  const std::function<bool(int fd)>& write) {
    // O_TRUNC empties the target at once, so a write that fails later has already lost the old
    // content.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode & 07777);
    return fd >= 0 && WriteAndClose(fd, write);
}

// The umask read without setting it: umask() alone would change it for every thread meanwhile.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The value is octal, hence base 8; strtoul skips the blanks before it.
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

} // namespace

std::string DirectoryOf(const std::string& path) {
    // "/a/b" gives "/a", and "/a" gives "/".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a failure, since repeating it could loop forever.
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

mode_t ModeForReplacement(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // With a umask of 022 this gives 0644.
    return 0666 & ~CurrentUmask();
}

void SyncDirectoryOf(const std::string& path) {
    const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported: the rename has already taken place.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int RenameIntoPlace(const std::string& fresh, const std::string& target) {
    if (::rename(fresh.c_str(), target.c_str()) != 0)
        return errno;
    SyncDirectoryOf(target);
    return 0;
}

bool ReplaceFile(const std::string& target, const std::string& temporaryPattern, mode_t mode,
                 const std::function<bool(int fd)>& write, WithoutTemporaryFile without) {
    // mkstemp writes the chosen name over the X's, so it needs a copy it may change.
    std::string temporary = temporaryPattern;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return without == WithoutTemporaryFile::WriteInPlace && errno == EACCES &&
               WriteInPlace(target, mode, write);
    }
    const bool permitted = ::fchmod(fd, mode & 07777) == 0;
    // WriteAndClose comes first so that the descriptor is closed even when fchmod has failed.
    if (!WriteAndClose(fd, write) || !permitted || RenameIntoPlace(temporary, target) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
