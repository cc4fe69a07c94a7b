// Record and file locks as OFD byte-range locks on "<data file>.lck". An OFD lock belongs to
// one open of the lock file, so each open data file locks against every other one, in this
// process or another, and the kernel drops the locks when their holder dies.
#pragma once

#include <cstdint>
#include <string>

// The status for a failed system call on a data or lock file.
int16_t StatusFromErrno(int error);

class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    int16_t Open(const std::string& dataPath);
    void Close();

    // Marks the data file as in use: shared by every normal open, exclusive for an exclusive
    // open or while the file is replaced. 85 when the other kind is held elsewhere.
    int16_t UseFile(bool exclusive);
    // True when no other open holds the data file in use.
    bool SoleUser() const;

    // Serialises the opens of the data file, so that one that finds itself the sole user stays
    // so until it has looked at the file. Waits while another open is in progress.
    int16_t BeginOpening();
    void EndOpening();

    // Locks one record position. 84 when another holder has it; a waiting lock retries for
    // RECORD_LOCK_WAIT_MS first so that the caller's thread never blocks for good.
    int16_t LockRecord(uint32_t position, bool wait);
    void UnlockRecord(uint32_t position);

    static constexpr int RECORD_LOCK_WAIT_MS = 2000;

private:
    int16_t SetLock(short type, uint64_t offset, int16_t busyStatus);

    int m_fd = -1;
};
