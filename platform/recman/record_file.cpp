/*
 * Carries out the record operations on one open data file: it checks the caller's buffers, encodes
 * key values, has m_store find or change records and m_locks guard them. Two pieces of state link
 * the calls. m_current with m_currentData is the record that Update and Delete act on, 0 meaning
 * none; m_pathKey with m_pathStoredKey is the place in key order from which Get Next and Get
 * Previous go on. Reads, inserts and updates that succeed set both, while a failed read or a
 * delete clears only the current record.
 */
#include "platform/recman/record_file.h"

#include "platform/recman/btrcall.h"
#include "platform/recman/key_codec.h"
#include "platform/recman/side_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr uint16_t POSITION_SIZE = 4;

uint32_t ReadPosition(const uint8_t* bytes) {
    // Least significant byte first: 01 02 00 00 gives 513. The top byte is widened before the
    // shift so that it does not run into the sign bit of an int.
    return static_cast<uint32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                 (static_cast<uint32_t>(bytes[3]) << 24));
}

void WritePosition(uint32_t position, uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(position >> (8 * i));
    }
}

bool BufferHolds(const CallBuffers& call, std::size_t size) {
    return call.data != nullptr && call.dataLength != nullptr && *call.dataLength >= size;
}

} // namespace

int16_t RecordFile::Open(const std::string& path, int8_t mode) {
    struct stat info {};
    // Checked before the lock file is opened, because that call creates the lock file and would
    // leave one behind for a data file that does not exist.
    if (::stat(path.c_str(), &info) != 0) {
        return StatusFromErrno(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return B_INVALID_FILE_NAME;
    }
    int16_t status = m_locks.Open(path);
    if (status == B_OK) {
        // Held until the store is open, so that no second open can slip in between the sole-user
        // test and the work on the side files and the database.
        status = m_locks.BeginOpening();
    }
    if (status == B_OK) {
        status = m_locks.UseFile(mode == B_OPEN_EXCLUSIVE);
        // Side files are looked at only while nobody else can be writing the file.
        if (status == B_OK && m_locks.SoleUser()) {
            status = SetAsideForeignSideFiles(path);
        }
        if (status == B_OK) {
            status = m_store.Open(path);
        }
        m_locks.EndOpening();
    }
    if (status != B_OK) {
        // This also drops the use mark, so a failed open does not keep others out.
        m_locks.Close();
    }
    m_readOnly = mode == B_OPEN_READ_ONLY;
    return status;
}

int16_t RecordFile::Close() {
    if (m_store.InTransaction()) {
        return B_TRANSACTION_ERROR;
    }
    // The database closes before the locks do, so other opens see the file in use for as long as
    // it is open here.
    m_store.Close();
    m_singleLock.reset();
    m_multipleLocks.clear();
    m_locks.Close();
    return B_OK;
}

bool RecordFile::ValidKey(int keyNumber) const {
    return keyNumber >= 0 && static_cast<std::size_t>(keyNumber) < m_store.Layout().keys.size();
}

int16_t RecordFile::CheckKeyBuffer(const CallBuffers& call) const {
    if (!ValidKey(call.keyNumber)) {
        return B_INVALID_KEY_NUMBER;
    }
    // Even operations that take no key value from the buffer, such as Get First, need the full
    // length, because PutKeyValue writes the found record's value into it.
    if (call.key == nullptr || call.keyLength < m_store.Layout().keys[call.keyNumber].valueLength) {
        return B_KEY_BUFFER_TOO_SHORT;
    }
    return B_OK;
}

int16_t RecordFile::CheckWritable(const CallBuffers& call) const {
    if (m_readOnly) {
        return B_ACCESS_DENIED;
    }
    // The length must match exactly, where reads also accept a larger buffer: the store receives
    // only a pointer to the record and cannot check it.
    if (call.data == nullptr || call.dataLength == nullptr ||
        *call.dataLength != m_store.Layout().recordLength) {
        return B_DATA_BUFFER_LENGTH;
    }
    return CheckKeyBuffer(call);
}

std::string RecordFile::EncodeKeyBuffer(int key, const uint8_t* value) const {
    const FileLayout& layout = m_store.Layout();
    std::string encoded;
    encoded.reserve(layout.keys[key].valueLength);
    // Without a collating sequence the weights are null, and collated segments are then encoded
    // from their plain bytes.
    AppendEncodedKey(layout.keys[key],
                     layout.hasCollatingSequence ? layout.weights.data() : nullptr, value, encoded);
    return encoded;
}

std::vector<std::string> RecordFile::EncodeRecordKeys(const uint8_t* record) const {
    const FileLayout& layout = m_store.Layout();
    // Indexed by key number, as the stored keys are; the key check in Update relies on both having
    // the same order.
    std::vector<std::string> encoded(layout.keys.size());
    std::string value;
    for (std::size_t key = 0; key < layout.keys.size(); ++key) {
        value.clear();
        AppendKeyValue(layout.keys[key], record, value);
        encoded[key] =
            EncodeKeyBuffer(static_cast<int>(key), reinterpret_cast<const uint8_t*>(value.data()));
    }
    return encoded;
}

// Writes the plain value, not the encoded one, so the caller can pass the buffer back as a search
// value. CheckKeyBuffer must have confirmed the room first.
void RecordFile::PutKeyValue(int key, const uint8_t* record, const CallBuffers& call) const {
    uint8_t* out = call.key;
    for (const KeySegment& segment : m_store.Layout().keys[key].segments) {
        std::memcpy(out, record + segment.offset, segment.length);
        out += segment.length;
    }
}

void RecordFile::SetCurrent(int key, int64_t position, const std::string& storedKey,
                            const std::string& data) {
    // The copy of the data is kept for ReadUnchangedCurrent, which compares it with the stored
    // record before a change.
    m_pathKey = key;
    m_pathStoredKey = storedKey;
    m_current = position;
    m_currentData = data;
}

int16_t RecordFile::Insert(const CallBuffers& call, bool inTransaction) {
    if (int16_t status = CheckWritable(call)) {
        return status;
    }
    const std::vector<std::string> values = EncodeRecordKeys(call.data);
    int64_t position = 0;
    std::vector<std::string> storedKeys;
    int16_t status = m_store.BeginWrite(inTransaction);
    if (status != B_OK) {
        return status;
    }
    // A failed insert goes through EndWrite too, which rolls it back; position and storedKeys are
    // used only once the outcome is known to be good.
    status = m_store.EndWrite(m_store.InsertRecord(call.data, values, position, storedKeys));
    if (status != B_OK) {
        return status;
    }
    const std::string data(reinterpret_cast<const char*>(call.data), *call.dataLength);
    SetCurrent(call.keyNumber, position, storedKeys[call.keyNumber], data);
    PutKeyValue(call.keyNumber, call.data, call);
    return B_OK;
}

// Runs change on the current record under a record lock and within one write bracket. The record
// is read again inside that bracket, so the comparison and the change belong to the same
// transaction. On return, failed or not, the caller must release the lock if guarded is set.
int16_t RecordFile::ChangeCurrent(uint32_t position, bool inTransaction, bool& guarded,
                                  std::vector<std::string>& storedKeys,
                                  const std::function<int16_t()>& change) {
    int16_t status = GuardRecord(position, guarded);
    if (status != B_OK) {
        return status;
    }
    status = m_store.BeginWrite(inTransaction);
    if (status == B_OK) {
        status = ReadUnchangedCurrent(storedKeys);
        if (status == B_OK) {
            status = change();
        }
        // Reached after a conflict or a refused change as well, because a begun write has to be
        // closed by a rollback.
        status = m_store.EndWrite(status);
    }
    return status;
}

int16_t RecordFile::ReadUnchangedCurrent(std::vector<std::string>& storedKeys) {
    std::string storedData;
    const int16_t status = m_store.ReadAt(m_current, storedData, storedKeys);
    // A record deleted since it was read counts as a conflict, just like one whose bytes have
    // changed.
    if (status == B_KEY_NOT_FOUND) {
        return B_CONFLICT;
    }
    if (status != B_OK) {
        return status;
    }
    return storedData == m_currentData ? B_OK : B_CONFLICT;
}

int16_t RecordFile::Update(const CallBuffers& call, bool inTransaction) {
    if (int16_t status = CheckWritable(call)) {
        return status;
    }
    if (m_current == 0) {
        return B_INVALID_POSITIONING;
    }
    const uint32_t position = static_cast<uint32_t>(m_current);
    const std::vector<std::string> values = EncodeRecordKeys(call.data);
    bool guarded = false;
    std::vector<std::string> storedKeys;
    const int16_t status =
        ChangeCurrent(position, inTransaction, guarded, storedKeys, [&]() -> int16_t {
            // Runs after the fresh read has filled storedKeys with the keys as they are now.
            // Values are compared in encoded form: if the collating table gives a and A the same
            // weight, replacing one by the other in a collated segment does not count as a change.
            for (std::size_t key = 0; key < values.size(); ++key) {
                if (!m_store.Layout().keys[key].modifiable &&
                    !FileStore::HasValue(storedKeys[key], values[key])) {
                    return B_MODIFIABLE_KEY_CHANGED;
                }
            }
            return m_store.UpdateRecord(m_current, call.data, values, storedKeys);
        });
    // The temporary lock goes whether the update succeeded or not; a lock the caller already held
    // never sets guarded.
    if (guarded) {
        m_locks.UnlockRecord(position);
    }
    if (status != B_OK) {
        return status;
    }
    // A successful update ends the single lock on this record. A multiple lock on it stays, as
    // does a single lock on another record.
    if (m_singleLock == position) {
        ReleaseSingleLock();
    }
    const std::string data(reinterpret_cast<const char*>(call.data), *call.dataLength);
    // UpdateRecord has replaced storedKeys by the new ones, so the path moves with the record: if
    // its key value went from 5 to 9, Get Next goes on from 9.
    SetCurrent(call.keyNumber, m_current, storedKeys[call.keyNumber], data);
    PutKeyValue(call.keyNumber, call.data, call);
    return B_OK;
}

int16_t RecordFile::Delete(bool inTransaction) {
    if (m_readOnly) {
        return B_ACCESS_DENIED;
    }
    if (m_current == 0) {
        return B_INVALID_POSITIONING;
    }
    const uint32_t position = static_cast<uint32_t>(m_current);
    bool guarded = false;
    std::vector<std::string> storedKeys;
    const int16_t status = ChangeCurrent(position, inTransaction, guarded, storedKeys,
                                         [&] { return m_store.DeleteRecord(m_current); });
    if (status == B_OK) {
        // The place on the key path stays, so Get Next finds the record that followed.
        m_current = 0;
        if (m_singleLock == position) {
            m_singleLock.reset();
        }
        m_multipleLocks.erase(position);
    }
    // After a successful delete the kernel lock goes, whoever took it. After a failure only the
    // temporary one does, and a lock the caller held before stays.
    if (status == B_OK || guarded) {
        m_locks.UnlockRecord(position);
    }
    return status;
}

// Turns each operation into a bound, a direction and an inclusive flag over the stored keys. A
// duplicate's stored key is longer than its encoded value, so the bare value sorts before all
// records that hold it and HighestStoredKey sorts at their end.
int16_t RecordFile::Seek(uint16_t operation, const CallBuffers& call, FoundRecord& found) {
    const int key = call.keyNumber;
    // Called only by the cases that search by value, so the others never read the key buffer's
    // content.
    auto value = [&] { return EncodeKeyBuffer(key, call.key); };
    switch (operation) {
    case B_GET_EQUAL: {
        const std::string encoded = value();
        const int16_t status = m_store.Seek(key, Direction::Ascending, true, encoded, found);
        // The search stops at the first key at or above the value: with keys 10 and 20, looking
        // for 15 finds 20, which does not match.
        if (status == B_END_OF_FILE ||
            (status == B_OK && !FileStore::HasValue(found.storedKey, encoded))) {
            return B_KEY_NOT_FOUND;
        }
        return status;
    }
    case B_GET_GE:
        return m_store.Seek(key, Direction::Ascending, true, value(), found);
    // Starts behind the last duplicate: with keys 10, 20, 20 and 30, the value 20 gives 30.
    // Starting from the bare value would give the first 20 again.
    case B_GET_GREATER:
        return m_store.Seek(key, Direction::Ascending, false,
                            m_store.HighestStoredKey(key, value()), found);
    case B_GET_LESS:
        // The bare value already lies below its duplicates, so with the same keys the value 20
        // gives 10. Where duplicates are not allowed, the exclusive bound skips the equal record.
        return m_store.Seek(key, Direction::Descending, false, value(), found);
    case B_GET_LE: {
        // Equal first, so that duplicates are met from their first one as by Get Equal.
        const std::string encoded = value();
        const int16_t status = m_store.Seek(key, Direction::Ascending, true, encoded, found);
        // End of file means only that nothing lies at or above the value; a lower record may still
        // exist.
        if (status != B_OK && status != B_END_OF_FILE) {
            return status;
        }
        if (status == B_OK && FileStore::HasValue(found.storedKey, encoded)) {
            return B_OK;
        }
        // No equal record, so the nearest lower one is taken: with keys 10 and 20, the value 15
        // gives 10.
        return m_store.Seek(key, Direction::Descending, false, encoded, found);
    }
    case B_GET_FIRST:
        return m_store.Seek(key, Direction::Ascending, true, std::string(), found);
    case B_GET_LAST:
        return m_store.Seek(key, Direction::Descending, true, m_store.BeyondLastStoredKey(key),
                            found);
    // Goes on from the remembered stored key, not from the key buffer, so it also works when the
    // record there has been deleted.
    case B_GET_NEXT:
        return m_store.Continue(key, Direction::Ascending, m_pathStoredKey, found);
    case B_GET_PREVIOUS:
        return m_store.Continue(key, Direction::Descending, m_pathStoredKey, found);
    default:
        return B_INVALID_OPERATION;
    }
}

int16_t RecordFile::Read(uint16_t operation, ReadLock lock, const CallBuffers& call) {
    const bool continues = operation == B_GET_NEXT || operation == B_GET_PREVIOUS;
    int16_t status = B_OK;
    // A negative m_pathKey means that there is no place to go on from.
    if (continues && m_pathKey < 0) {
        status = B_INVALID_POSITIONING;
    } else if (continues && call.keyNumber != m_pathKey) {
        // The remembered stored key has meaning only among the stored keys of its own key, so a
        // walk cannot switch keys midway.
        status = B_DIFFERENT_KEY_NUMBER;
    } else {
        status = CheckKeyBuffer(call);
    }
    if (status == B_OK && !BufferHolds(call, m_store.Layout().recordLength)) {
        status = B_DATA_BUFFER_LENGTH;
    }
    if (status == B_OK) {
        status = Seek(operation, call, m_found);
    }
    if (status == B_OK) {
        status = Deliver(m_found, call.keyNumber, lock, call);
    }
    // The path is left alone: after a failed Get Equal, Get Next still goes on from the last place
    // that was set.
    if (status != B_OK) {
        m_current = 0; // a read that returns no record leaves none to update or delete
    }
    return status;
}

int16_t RecordFile::GetDirect(ReadLock lock, const CallBuffers& call) {
    int16_t status = CheckKeyBuffer(call);
    // The data buffer brings the position in and takes the record out, so it must hold the larger
    // of the two: a 3-byte record still needs 4 bytes.
    if (status == B_OK &&
        !BufferHolds(call, std::max<std::size_t>(POSITION_SIZE, m_store.Layout().recordLength))) {
        status = B_DATA_BUFFER_LENGTH;
    }
    std::vector<std::string> storedKeys;
    if (status == B_OK) {
        m_found.position = ReadPosition(call.data);
        status = m_store.ReadAt(m_found.position, m_found.data, storedKeys);
        status = status == B_KEY_NOT_FOUND ? int16_t{B_INVALID_RECORD_ADDRESS} : status;
    }
    if (status == B_OK) {
        // Puts the path on the requested key, so Get Next then follows that key's order although
        // the record was found by position.
        m_found.storedKey = storedKeys[call.keyNumber];
        status = Deliver(m_found, call.keyNumber, lock, call);
    }
    if (status != B_OK) {
        m_current = 0;
    }
    return status;
}

int16_t RecordFile::Deliver(const FoundRecord& found, int key, ReadLock lock,
                            const CallBuffers& call) {
    // Locking comes before anything is written, so a refused lock leaves the caller's buffers and
    // the path as they were.
    if (lock.request != LockRequest::None) {
        if (int16_t status = AcquireLock(static_cast<uint32_t>(found.position), lock)) {
            return status;
        }
    }
    // Both callers have checked the data buffer against the record length before coming here.
    std::memcpy(call.data, found.data.data(), found.data.size());
    *call.dataLength = static_cast<uint16_t>(found.data.size());
    PutKeyValue(key, reinterpret_cast<const uint8_t*>(found.data.data()), call);
    SetCurrent(key, found.position, found.storedKey, found.data);
    return B_OK;
}

int16_t RecordFile::GetPosition(const CallBuffers& call) {
    if (m_current == 0) {
        return B_INVALID_POSITIONING;
    }
    if (!BufferHolds(call, POSITION_SIZE)) {
        return B_DATA_BUFFER_LENGTH;
    }
    WritePosition(static_cast<uint32_t>(m_current), call.data);
    *call.dataLength = POSITION_SIZE;
    return B_OK;
}

std::string RecordFile::LayoutWithCount(const std::string& layout, uint32_t count) {
    std::string result = layout;
    // Overwrites four bytes of the copy, least significant first; the layout held by the store
    // keeps its own bytes.
    WritePosition(count, reinterpret_cast<uint8_t*>(&result[LAYOUT_RECORD_COUNT_OFFSET]));
    return result;
}

int16_t RecordFile::Stat(const CallBuffers& call) {
    uint32_t count = 0;
    if (int16_t status = m_store.CountRecords(count)) {
        return status;
    }
    const std::string layout = LayoutWithCount(m_store.Layout().bytes, count);
    if (!BufferHolds(call, layout.size())) {
        return B_DATA_BUFFER_LENGTH;
    }
    std::memcpy(call.data, layout.data(), layout.size());
    *call.dataLength = static_cast<uint16_t>(layout.size());
    return B_OK;
}

int16_t RecordFile::Unlock(const CallBuffers& call) {
    // The key number selects what is released: 0 or above the single lock, B_UNLOCK_RECORD the
    // record whose position is in the data buffer, and any other negative number all locks.
    if (call.keyNumber >= 0) {
        ReleaseSingleLock();
        return B_OK;
    }
    if (call.keyNumber == B_UNLOCK_RECORD) {
        if (!BufferHolds(call, POSITION_SIZE)) {
            return B_DATA_BUFFER_LENGTH;
        }
        const uint32_t position = ReadPosition(call.data);
        if (m_singleLock == position) {
            m_singleLock.reset();
        }
        m_multipleLocks.erase(position);
        m_locks.UnlockRecord(position);
        return B_OK;
    }
    ReleaseAllLocks();
    return B_OK;
}

bool RecordFile::HoldsLock(uint32_t position) const {
    // One kernel lock can stand for a single and a multiple lock on the same record, so it may go
    // only when neither is left.
    return m_singleLock == position || m_multipleLocks.count(position) != 0;
}

int16_t RecordFile::AcquireLock(uint32_t position, ReadLock lock) {
    if (!HoldsLock(position)) {
        // A refused lock returns before the bookkeeping changes, so an earlier single lock
        // survives.
        if (int16_t status = m_locks.LockRecord(position, lock.wait)) {
            return status;
        }
    }
    if (lock.request == LockRequest::Multiple) {
        m_multipleLocks.insert(position);
        return B_OK;
    }
    // A new single lock replaces the old one: with 7 held, locking 9 releases 7 unless 7 is also
    // in the multiple set. m_singleLock is changed first, because DropLockIfUnheld would otherwise
    // still find 7 held.
    const std::optional<uint32_t> previous = m_singleLock;
    m_singleLock = position;
    if (previous && *previous != position) {
        DropLockIfUnheld(*previous);
    }
    return B_OK;
}

void RecordFile::DropLockIfUnheld(uint32_t position) {
    if (!HoldsLock(position)) {
        m_locks.UnlockRecord(position);
    }
}

void RecordFile::ReleaseSingleLock() {
    if (m_singleLock) {
        const uint32_t position = *m_singleLock;
        // Must come before the drop, which would otherwise count this very lock and keep it.
        m_singleLock.reset();
        DropLockIfUnheld(position);
    }
}

void RecordFile::ReleaseAllLocks() {
    if (m_singleLock) {
        m_locks.UnlockRecord(*m_singleLock);
        m_singleLock.reset();
    }
    // A record held both ways is unlocked twice here, which does no harm, as unlocking a free byte
    // succeeds.
    for (uint32_t position : m_multipleLocks) {
        m_locks.UnlockRecord(position);
    }
    m_multipleLocks.clear();
}

// Takes a lock for the length of one change unless this open already holds one. guarded is set
// only for a lock taken here, so that the caller does not release one the user asked for. It does
// not wait: a record locked elsewhere fails at once.
int16_t RecordFile::GuardRecord(uint32_t position, bool& guarded) {
    guarded = false;
    if (HoldsLock(position)) {
        return B_OK;
    }
    const int16_t status = m_locks.LockRecord(position, false);
    guarded = status == B_OK;
    return status;
}
