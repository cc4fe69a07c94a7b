// The three entry points: the record manager's state for this process (started flag, open
// files by position block, the caller's transaction) and the dispatch of one call.
#include "platform/recman/btrcall.h"

#include "platform/recman/file_layout.h"
#include "platform/recman/file_store.h"
#include "platform/recman/lock_file.h"
#include "platform/recman/record_file.h"

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr uint32_t POSITION_BLOCK_MAGIC = 0x4D524C53;

// What an open writes into the caller's position block. The token makes a stale or forged
// block fail to match even when its handle number is in use.
struct PositionTag {
    uint32_t magic;
    uint32_t handle;
    uint64_t token;
};
// The tag fills 16 of the caller's 128 bytes. It is moved with memcpy in Open, Find and Close, so
// the caller's block needs no particular alignment.
static_assert(sizeof(PositionTag) <= POS_BLOCK_SIZE);

struct OpenFile {
    uint64_t token = 0;
    RecordFile file;
};

// Codes 5 to 13 are tested as one range, so this relies on their staying consecutive. Call accepts
// a lock bias on these operations alone.
bool IsRead(uint16_t operation) {
    return (operation >= B_GET_EQUAL && operation <= B_GET_LAST) || operation == B_GET_DIRECT;
}

// Tested before Find, so an unknown code is reported as an invalid operation even when the
// position block is bad too. The default branch of FileOperation depends on this list: what is let
// through here and has no case there is treated as a read.
bool IsFileOperation(uint16_t operation) {
    switch (operation) {
    case B_CLOSE:
    case B_INSERT:
    case B_UPDATE:
    case B_DELETE:
    case B_STAT:
    case B_GET_POSITION:
    case B_UNLOCK:
        return true;
    default:
        return IsRead(operation);
    }
}

ReadLock ReadLockOf(uint16_t bias) {
    switch (bias) {
    case B_SINGLE_WAIT_LOCK:
        return {LockRequest::Single, true};
    case B_SINGLE_NOWAIT_LOCK:
        return {LockRequest::Single, false};
    case B_MULTI_WAIT_LOCK:
        return {LockRequest::Multiple, true};
    case B_MULTI_NOWAIT_LOCK:
        return {LockRequest::Multiple, false};
    default:
        return {};
    }
}

// The path in the key buffer, zero-terminated within its length. Text after the zero means a
// name with a zero byte inside, which would reach another file: empty, so the call is refused.
std::string PathOf(const CallBuffers& call) {
    if (call.key == nullptr) {
        return {};
    }
    // Without a zero in the buffer, find gives npos and the path takes the full key length. A key
    // of "a.btw" and two zeros gives "a.btw"; "a", zero, "b" gives an empty path.
    const std::string_view buffer(reinterpret_cast<const char*>(call.key), call.keyLength);
    const std::string_view path = buffer.substr(0, buffer.find('\0'));
    if (buffer.find_first_not_of('\0', path.size()) != std::string_view::npos) {
        return {};
    }
    return std::string(path);
}

// Calls must not overlap: nothing here takes a mutex around the shared members. A file stays in
// m_files from a successful Open until Close, Reset or Stop removes it.
class RecordManager {
public:
    // A repeated start changes nothing, so blocks of files already open keep matching. After a
    // Stop, the next start draws a new token base.
    int16_t Start() {
        if (!m_started) {
            std::random_device random;
            m_tokenBase = (static_cast<uint64_t>(random()) << 32) ^ random();
            m_started = true;
        }
        return B_OK;
    }

    // Also reached through B_STOP. Afterwards Call answers B_RECORD_MANAGER_INACTIVE until Start
    // runs again.
    int16_t Stop() {
        Reset();
        m_started = false;
        return B_OK;
    }

    int16_t Call(uint16_t op, void* positionBlock, const CallBuffers& call) {
        if (!m_started) {
            return B_RECORD_MANAGER_INACTIVE;
        }
        // The last two decimal digits are the operation and the rest is the lock bias: 205 splits
        // into B_GET_EQUAL and 200, a single lock without waiting.
        const uint16_t operation = op % 100;
        const uint16_t bias = static_cast<uint16_t>(op - operation);
        // The highest bias is 400, so 500 and above cannot be valid. A bias on a non-read is
        // refused too: 102 would be an insert with a lock.
        if (op >= 500 || (bias != 0 && !IsRead(operation))) {
            return B_INVALID_OPERATION;
        }
        switch (operation) {
        case B_OPEN:
            return Open(positionBlock, call);
        case B_CREATE:
            return Create(call);
        case B_BEGIN_TRANS:
            return BeginTransaction();
        case B_END_TRANS:
            return EndTransaction(true);
        case B_ABORT_TRANS:
            return EndTransaction(false);
        case B_STOP:
            return Stop();
        case B_RESET:
            return Reset();
        default:
            break;
        }
        if (!IsFileOperation(operation)) {
            return B_INVALID_OPERATION;
        }
        RecordFile* file = Find(positionBlock);
        if (file == nullptr) {
            return B_FILE_NOT_OPEN;
        }
        return FileOperation(*file, operation, ReadLockOf(bias), positionBlock, call);
    }

private:
    int16_t FileOperation(RecordFile& file, uint16_t operation, ReadLock lock, void* positionBlock,
                          const CallBuffers& call) {
        switch (operation) {
        case B_CLOSE:
            return Close(file, positionBlock);
        case B_INSERT:
            return file.Insert(call, m_inTransaction);
        case B_UPDATE:
            return file.Update(call, m_inTransaction);
        case B_DELETE:
            return file.Delete(m_inTransaction);
        case B_STAT:
            return file.Stat(call);
        case B_GET_POSITION:
            return file.GetPosition(call);
        case B_GET_DIRECT:
            return file.GetDirect(lock, call);
        case B_UNLOCK:
            return file.Unlock(call);
        // Only the reads by key arrive here, since IsFileOperation has already turned away unknown
        // codes.
        default:
            return file.Read(operation, lock, call);
        }
    }

    // Gives null for a null block, a wrong magic number, an unknown handle or a token that
    // differs. The pointer is good until the entry leaves m_files.
    RecordFile* Find(const void* positionBlock) {
        if (positionBlock == nullptr) {
            return nullptr;
        }
        PositionTag tag;
        std::memcpy(&tag, positionBlock, sizeof tag);
        if (tag.magic != POSITION_BLOCK_MAGIC) {
            return nullptr;
        }
        const auto found = m_files.find(tag.handle);
        if (found == m_files.end() || found->second->token != tag.token) {
            return nullptr;
        }
        return &found->second->file;
    }

    int16_t Open(void* positionBlock, const CallBuffers& call) {
        if (positionBlock == nullptr) {
            return B_FILE_NOT_OPEN;
        }
        const std::string path = PathOf(call);
        if (path.empty()) {
            return B_INVALID_FILE_NAME;
        }
        // The entry joins the map and the caller's block is written after the file has opened, so
        // a failed open leaves both as they were.
        auto entry = std::make_unique<OpenFile>();
        if (int16_t status = entry->file.Open(path, call.keyNumber)) {
            return status;
        }
        const uint32_t handle = m_nextHandle++;
        // The multiplier is odd, so different handles give different products modulo 2^64 and
        // therefore different tokens under one base.
        entry->token = m_tokenBase ^ (handle * 0x9E3779B97F4A7C15ULL);
        const PositionTag tag{POSITION_BLOCK_MAGIC, handle, entry->token};
        std::memset(positionBlock, 0, POS_BLOCK_SIZE);
        std::memcpy(positionBlock, &tag, sizeof tag);
        m_files.emplace(handle, std::move(entry));
        return B_OK;
    }

    // If the file fails to close, the entry and the block stay valid and the caller can try again.
    int16_t Close(RecordFile& file, void* positionBlock) {
        if (int16_t status = file.Close()) {
            return status;
        }
        PositionTag tag;
        std::memcpy(&tag, positionBlock, sizeof tag);
        // This destroys the object that the file parameter refers to, so the parameter must not be
        // used from here on.
        m_files.erase(tag.handle);
        // With the magic number gone, a further call on this block gets B_FILE_NOT_OPEN.
        std::memset(positionBlock, 0, sizeof tag);
        return B_OK;
    }

    int16_t Create(const CallBuffers& call) {
        const std::string path = PathOf(call);
        if (path.empty()) {
            return B_INVALID_FILE_NAME;
        }
        FileLayout layout;
        // A missing length counts as 0, which ParseFileLayout refuses with B_DATA_BUFFER_LENGTH.
        // The layout is checked before the disk is touched.
        const std::size_t length = call.dataLength ? *call.dataLength : 0;
        if (int16_t status = ParseFileLayout(call.data, length, layout)) {
            return status;
        }
        struct stat info {};
        if (call.keyNumber == B_CREATE_NO_REPLACE && ::stat(path.c_str(), &info) == 0) {
            return B_FILE_EXISTS;
        }
        // Holding the file exclusively keeps it from being replaced under an open elsewhere.
        LockFile locks;
        int16_t status = locks.Open(path);
        if (status == B_OK) {
            status = locks.UseFile(true);
        }
        // The locks object lives until the return is complete, so it spans both the build and the
        // rename in FileStore::Create.
        return status != B_OK ? status : FileStore::Create(path, layout);
    }

    // Transactions do not nest. No file is touched yet: FileStore::BeginWrite starts the database
    // transaction at a file's first write.
    int16_t BeginTransaction() {
        if (m_inTransaction) {
            return B_TRANSACTION_ERROR;
        }
        m_inTransaction = true;
        return B_OK;
    }

    // Each file commits or rolls back on its own; the first failure is returned.
    int16_t EndTransaction(bool commit) {
        if (!m_inTransaction) {
            return B_NO_TRANSACTION;
        }
        // Cleared before the loop, so the transaction is over even if a file fails; ending it
        // again gives B_NO_TRANSACTION.
        m_inTransaction = false;
        int16_t result = B_OK;
        for (auto& [handle, entry] : m_files) {
            const int16_t status = entry->file.EndTransaction(commit);
            // The loop goes on after a failure so that no file is left inside its transaction.
            // Statuses 0, 18 and 2 give 18.
            result = result != B_OK ? result : status;
        }
        return result;
    }

    // Open work is rolled back, not committed, and this must come before the files close. Failures
    // are not reported.
    int16_t Reset() {
        if (m_inTransaction) {
            EndTransaction(false);
        }
        for (auto& [handle, entry] : m_files) {
            entry->file.Close();
        }
        m_files.clear();
        return B_OK;
    }

    bool m_started = false;
    bool m_inTransaction = false;
    std::map<uint32_t, std::unique_ptr<OpenFile>> m_files;
    // Reset does not set this back, so a handle from before a reset does not name a newer file.
    uint32_t m_nextHandle = 1;
    uint64_t m_tokenBase = 0;
};

RecordManager& Manager() {
    static RecordManager manager;
    return manager;
}

} // namespace

int16_t WBTRVINIT(const char* /*initString: the switches size a record manager we do not have*/) {
    return Manager().Start();
}

int16_t WBTRVSTOP() {
    return Manager().Stop();
}

// The key length is one byte, so a path passed in the key buffer has at most 255 bytes. The
// buffers remain the caller's; CallBuffers just points at them.
int16_t BTRCALL(uint16_t op, void* posBlock, void* dataBuffer, uint16_t* dataLength,
                void* keyBuffer, uint8_t keyLength, int8_t keyNumber) {
    const CallBuffers call{static_cast<uint8_t*>(dataBuffer), dataLength,
                           static_cast<uint8_t*>(keyBuffer), keyLength, keyNumber};
    return Manager().Call(op, posBlock, call);
}
