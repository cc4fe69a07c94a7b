// A data file opened through one position block: its store, its lock file, its currency (the
// key path and place of the last read, and the current record) and the locks it holds.
#pragma once

#include "platform/recman/file_store.h"
#include "platform/recman/lock_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The caller's buffers of one call.
struct CallBuffers {
    uint8_t* data;
    uint16_t* dataLength;
    uint8_t* key;
    uint8_t keyLength;
    int8_t keyNumber;
};

enum class LockRequest { None, Single, Multiple };

struct ReadLock {
    LockRequest request = LockRequest::None;
    bool wait = false;
};

class RecordFile {
public:
    // The file must exist; key number -2 opens it read-only, -4 exclusively.
    int16_t Open(const std::string& path, int8_t mode);
    // 37 while the caller's transaction holds changes of this file.
    int16_t Close();
    bool InTransaction() const { return m_store.InTransaction(); }
    int16_t EndTransaction(bool commit) { return m_store.EndTransaction(commit); }

    int16_t Insert(const CallBuffers& call, bool inTransaction);
    int16_t Update(const CallBuffers& call, bool inTransaction);
    int16_t Delete(bool inTransaction);
    // Get Equal to Get Last.
    int16_t Read(uint16_t operation, ReadLock lock, const CallBuffers& call);
    int16_t GetDirect(ReadLock lock, const CallBuffers& call);
    int16_t GetPosition(const CallBuffers& call);
    int16_t Stat(const CallBuffers& call);
    int16_t Unlock(const CallBuffers& call);

    static std::string LayoutWithCount(const std::string& layout, uint32_t count);

private:
    bool ValidKey(int keyNumber) const;
    int16_t CheckKeyBuffer(const CallBuffers& call) const;
    int16_t CheckWritable(const CallBuffers& call) const;
    std::string EncodeKeyBuffer(int key, const uint8_t* value) const;
    std::vector<std::string> EncodeRecordKeys(const uint8_t* record) const;
    int16_t Seek(uint16_t operation, const CallBuffers& call, FoundRecord& found);
    int16_t Deliver(const FoundRecord& found, int key, ReadLock lock, const CallBuffers& call);
    void PutKeyValue(int key, const uint8_t* record, const CallBuffers& call) const;
    void SetCurrent(int key, int64_t position, const std::string& storedKey,
                    const std::string& data);

    int16_t AcquireLock(uint32_t position, ReadLock lock);
    bool HoldsLock(uint32_t position) const;
    void ReleaseSingleLock();
    void DropLockIfUnheld(uint32_t position);
    void ReleaseAllLocks();
    // Takes the record for one write unless this file already holds it; 84 if another does.
    int16_t GuardRecord(uint32_t position, bool& guarded);
    // Reads the current record for a write: 80 when it is gone or changed since this file
    // read or wrote it.
    int16_t ReadUnchangedCurrent(std::vector<std::string>& storedKeys);
    // One write on the current record: guarded, in one write of the store, on the record as
    // this file last saw it; change gets its stored keys and answers the write's status.
    int16_t ChangeCurrent(uint32_t position, bool inTransaction, bool& guarded,
                          std::vector<std::string>& storedKeys,
                          const std::function<int16_t()>& change);

    FileStore m_store;
    LockFile m_locks;
    bool m_readOnly = false;

    int m_pathKey = -1;          // key of the last read, -1 before any
    std::string m_pathStoredKey; // its place on that key path
    int64_t m_current = 0;       // position of the current record, 0 when there is none
    std::string m_currentData;   // the current record as this file last read or wrote it

    std::optional<uint32_t> m_singleLock;
    std::set<uint32_t> m_multipleLocks;
    FoundRecord m_found; // reused between reads
};
