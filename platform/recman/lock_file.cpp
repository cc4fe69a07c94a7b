/*
 * Locks single bytes of a lock file kept beside the data file: byte 0 for use of the file, one far
 * byte for opening it, and those between for records. Open has to succeed before a lock is asked
 * for. Except for the waiting opening lock, locks are set and dropped through SetLock, which tries
 * once and reports a conflict with the status its caller chose.
 */
#include "platform/recman/lock_file.h"

#include "platform/recman/btrcall.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uint64_t FILE_USE_BYTE = 0;                // record positions start at 1
constexpr uint64_t OPENING_BYTE = uint64_t{1} << 40; // beyond every 32-bit record position
constexpr auto LOCK_RETRY_INTERVAL = std::chrono::milliseconds(10);

struct flock OneByte(short type, uint64_t offset) {
    // Zeroed because the OFD commands demand an l_pid of 0.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = 1;
    return lock;
}

} // namespace

int16_t StatusFromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return B_FILE_NOT_FOUND;
    case ENAMETOOLONG:
    case EISDIR:
        return B_INVALID_FILE_NAME;
    case EACCES:
    case EPERM:
    case EROFS:
        return B_PERMISSION_ERROR;
    case ENOSPC:
    case EDQUOT:
        return B_DISK_FULL;
    default:
        return B_IO_ERROR;
    }
}

LockFile::~LockFile() {
    Close();
}

int16_t LockFile::Open(const std::string& dataPath) {
    Close();
    const std::string path = dataPath + ".lck";
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    return m_fd < 0 ? StatusFromErrno(errno) : int16_t{B_OK};
}

void LockFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd); // drops every lock of this open
        m_fd = -1;
    }
}

int16_t LockFile::SetLock(short type, uint64_t offset, int16_t busyStatus) {
    struct flock lock = OneByte(type, offset);
    if (::fcntl(m_fd, F_OFD_SETLK, &lock) == 0) {
        return B_OK;
    }
    // POSIX allows either errno for a conflicting lock.
    return (errno == EAGAIN || errno == EACCES) ? busyStatus : int16_t{B_LOCK_ERROR};
}

int16_t LockFile::UseFile(bool exclusive) {
    return SetLock(exclusive ? F_WRLCK : F_RDLCK, FILE_USE_BYTE, B_FILE_IN_USE);
}

bool LockFile::SoleUser() const {
    struct flock lock = OneByte(F_WRLCK, FILE_USE_BYTE);
    // The kernel answers F_UNLCK when a write lock could be placed. Locks of this same open do not
    // conflict, so its own use mark is not counted.
    return ::fcntl(m_fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
}

int16_t LockFile::BeginOpening() {
    struct flock lock = OneByte(F_WRLCK, OPENING_BYTE);
    while (::fcntl(m_fd, F_OFD_SETLKW, &lock) != 0) {
        // A signal can interrupt the wait, which is then simply resumed.
        if (errno != EINTR) {
            return B_LOCK_ERROR;
        }
    }
    return B_OK;
}

void LockFile::EndOpening() {
    SetLock(F_UNLCK, OPENING_BYTE, B_LOCK_ERROR);
}

int16_t LockFile::LockRecord(uint32_t position, bool wait) {
    int16_t status = SetLock(F_WRLCK, position, B_RECORD_IN_USE);
    if (!wait) {
        return status;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(RECORD_LOCK_WAIT_MS);
    // Only a busy record is retried, about 200 times at most; another failure ends the wait at
    // once.
    while (status == B_RECORD_IN_USE && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(LOCK_RETRY_INTERVAL);
        status = SetLock(F_WRLCK, position, B_RECORD_IN_USE);
    }
    return status;
}

void LockFile::UnlockRecord(uint32_t position) {
    SetLock(F_UNLCK, position, B_LOCK_ERROR);
}
