/*
 * Keeps one record file in one SQLite database: a row per record with its position, its data and
 * one indexed blob per key. Open checks the file and prepares the statements, and the reads and
 * writes then reuse them. A write runs between BeginWrite and EndWrite, alone or as a savepoint in
 * the caller's transaction. Sequential reads are served from a short read-ahead, which writes,
 * transaction ends and Close discard. SQLite results leave as record manager statuses through
 * StatusFromSqlite.
 */
#include "platform/recman/file_store.h"

#include "platform/files/replace_file.h"
#include "platform/recman/btrcall.h"
#include "platform/recman/lock_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

constexpr int APPLICATION_ID = 0x534C5246; // marks our databases among SQLite files
constexpr int FORMAT_VERSION = 1;
// The bytes that StoredKey appends to a key with duplicates: one 64-bit number.
constexpr std::size_t SEQUENCE_SIZE = 8;

std::string Column(int key) {
    return "k" + std::to_string(key);
}

// Starts with a comma so that it can follow a fixed column: two keys give ", k0, k1".
std::string KeyColumnList(std::size_t keyCount) {
    std::string list;
    for (std::size_t key = 0; key < keyCount; ++key) {
        list += ", " + Column(static_cast<int>(key));
    }
    return list;
}

// The check on id holds layout and counter to one row each. The counter starts at 0, so the first
// record gets position 1. The indexes can be unique even for keys with duplicates, because
// StoredKey makes those values distinct.
std::string SchemaSql(const FileLayout& layout) {
    std::string sql =
        "CREATE TABLE layout(id INTEGER PRIMARY KEY CHECK(id = 1), bytes BLOB NOT NULL);"
        "CREATE TABLE counter(id INTEGER PRIMARY KEY CHECK(id = 1), last INTEGER "
        "NOT NULL);"
        "INSERT INTO counter VALUES(1, 0);"
        "CREATE TABLE records(pos INTEGER PRIMARY KEY, data BLOB NOT NULL";
    for (std::size_t key = 0; key < layout.keys.size(); ++key) {
        sql += ", " + Column(static_cast<int>(key)) + " BLOB NOT NULL";
    }
    sql += ");";
    for (std::size_t key = 0; key < layout.keys.size(); ++key) {
        const std::string column = Column(static_cast<int>(key));
        sql += "CREATE UNIQUE INDEX key_" + column + " ON records(" + column + ");";
    }
    return sql;
}

// The result is ignored, because a file that is not there is the usual case.
void RemoveIfPresent(const std::string& path) {
    ::unlink(path.c_str());
}

// Once a step fails, rc makes the later ones skip, while the cleanup at the end runs in either
// case; SQLite accepts a null statement or handle there. A failed build can leave a partial file,
// which Create removes.
int16_t BuildDatabase(const std::string& path, const FileLayout& layout) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::string script = "PRAGMA application_id = " + std::to_string(APPLICATION_ID) +
                               "; PRAGMA user_version = " + std::to_string(FORMAT_VERSION) +
                               "; BEGIN;" + SchemaSql(layout) + "COMMIT;";
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* insert = nullptr;
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, "INSERT INTO layout VALUES(1, ?1)", -1, &insert, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_bind_blob(insert, 1, layout.bytes.data(), static_cast<int>(layout.bytes.size()),
                          SQLITE_STATIC);
        rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    sqlite3_finalize(insert);
    // Taken before the close, because the system error is read from the handle.
    const int16_t status = StatusFromSqlite(rc, sqlite3_system_errno(db));
    sqlite3_close(db);
    return status;
}

// Files found sound in this run. Every write changes a file's modification time, so a file that
// kept its state since it was checked, or since it was last closed here, needs no new check.
using FileState = std::tuple<off_t, int64_t, int64_t>; // size, modification and change time
using SoundFiles = std::map<std::pair<dev_t, ino_t>, FileState>;

// Shared by the stores of this process and kept until it ends, so a second open of an unchanged
// file can skip the full check.
SoundFiles& Sound() {
    static SoundFiles files;
    return files;
}

int64_t Nanoseconds(const timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Device and inode identify the file, so two paths to the same file share an entry, and a new file
// renamed over the path does not inherit the old one's place by name.
std::optional<std::pair<SoundFiles::key_type, FileState>> StateOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return std::pair{SoundFiles::key_type{info.st_dev, info.st_ino},
                     FileState{info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)}};
}

// Size and both times must match. A file that cannot be examined counts as unknown and gets the
// full check.
bool KnownSound(const std::string& path) {
    const auto state = StateOf(path);
    if (!state) {
        return false;
    }
    const auto found = Sound().find(state->first);
    return found != Sound().end() && found->second == state->second;
}

void RememberSound(const std::string& path) {
    if (const auto state = StateOf(path)) {
        Sound()[state->first] = state->second;
    }
}

} // namespace

int16_t StatusFromSqlite(int resultCode, int systemError) {
    const int16_t fromError = systemError != 0 ? StatusFromErrno(systemError) : int16_t{B_OK};
    // The low byte is the primary code; the detail sits above it. SQLITE_IOERR_WRITE is 778, and
    // 778 & 0xFF gives 10, which is SQLITE_IOERR.
    switch (resultCode & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return B_OK;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return B_FILE_IN_USE;
    case SQLITE_FULL:
        return B_DISK_FULL;
    case SQLITE_CONSTRAINT:
        return B_DUPLICATE_KEY;
    case SQLITE_NOTADB:
        return B_NOT_A_RECORD_FILE;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return B_PERMISSION_ERROR;
    case SQLITE_CANTOPEN:
        // The system error says more than SQLite's code here; without one, the file is taken as
        // not found.
        return fromError != B_OK ? fromError : int16_t{B_FILE_NOT_FOUND};
    case SQLITE_IOERR:
        // A full disk or a refused write shows as an I/O error of whichever file needed it.
        return fromError == B_DISK_FULL || fromError == B_PERMISSION_ERROR ? fromError
                                                                           : int16_t{B_IO_ERROR};
    default:
        return B_IO_ERROR;
    }
}

FileStore::~FileStore() {
    Close();
}

// The database is built under another name and renamed at the end, so a failed build leaves the
// old file and its side files alone. The caller must hold the file exclusively, as
// RecordManager::Create does.
int16_t FileStore::Create(const std::string& path, const FileLayout& layout) {
    const std::string fresh = path + ".new";
    // A file left by an interrupted create would be opened instead of made anew, and CREATE TABLE
    // would fail on the tables already in it. A leftover journal could be played back into the new
    // database.
    RemoveIfPresent(fresh);
    RemoveIfPresent(fresh + "-journal");
    if (int16_t status = BuildDatabase(fresh, layout)) {
        RemoveIfPresent(fresh);
        return status;
    }
    // No side file of the old file may ever meet the new database.
    RemoveIfPresent(path + "-journal");
    RemoveIfPresent(path + "-wal");
    RemoveIfPresent(path + "-shm");
    if (const int error = RenameIntoPlace(fresh, path)) {
        RemoveIfPresent(fresh);
        return StatusFromErrno(error);
    }
    return B_OK;
}

// The order matters. The busy timeout is set before the first access that may meet a lock, the
// layout is read before the costly check so that a foreign database is refused early, and the
// statements come last because their columns depend on the layout.
int16_t FileStore::Open(const std::string& path) {
    Close();
    m_path = path;
    // Opened without SQLITE_OPEN_CREATE, so a missing file is an error and not a new empty
    // database.
    const int rc =
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    int16_t status = Status(rc);
    if (status == B_OK) {
        sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
        status = UseRollbackJournal();
    }
    if (status == B_OK) {
        status = LoadLayout();
    }
    if (status == B_OK) {
        status = CheckStructure();
    }
    if (status == B_OK) {
        // A negative cache size counts in KiB, so this is 16 MiB. FULL makes SQLite sync at each
        // commit.
        status = Exec("PRAGMA synchronous = FULL; PRAGMA cache_size = -16384");
    }
    if (status == B_OK) {
        status = PrepareStatements();
    }
    if (status != B_OK) {
        // SQLite can hand out a handle even when opening fails, so this is needed on that path as
        // well.
        Close();
    }
    return status;
}

// With a rollback journal the file alone holds every acknowledged write, so a copy of it is
// complete; the journal is emptied at each commit (cheaper than deleting it). Files written in
// write-ahead-log mode are converted, which needs the file to itself.
int16_t FileStore::UseRollbackJournal() {
    std::string mode;
    const int16_t status = Text("PRAGMA journal_mode = TRUNCATE", mode);
    if (status != B_OK) {
        return status;
    }
    return mode == "truncate" ? int16_t{B_OK} : int16_t{B_FILE_IN_USE};
}

// A damaged page or an index that misses rows of its table would let reads miss records and
// inserts add a second record under a unique key. Only the full check compares the indexes
// with the table.
int16_t FileStore::CheckStructure() {
    // Also tells Close whether it may record the state of the file when this store is done with
    // it.
    m_sound = KnownSound(m_path);
    if (m_sound) {
        return B_OK;
    }
    std::string result;
    // The argument 1 stops the check at the first problem; a sound file answers "ok".
    const int16_t status = Text("PRAGMA integrity_check(1)", result);
    if (status != B_OK) {
        return status;
    }
    if (result != "ok") {
        return B_IO_ERROR;
    }
    m_sound = true;
    // Recorded at once so that another open need not wait for this one to close. Close records it
    // again, because writes change the times.
    RememberSound(m_path);
    return B_OK;
}

// Gives the first column of the first row. A statement without rows returns B_OK and leaves text
// as it was; both callers pass an empty string and so end in their refusal.
int16_t FileStore::Text(const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    if (rc == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Copied here because SQLite's pointer ends with the statement.
        text = value != nullptr ? value : "";
    }
    const int16_t status = rc == SQLITE_ROW ? int16_t{B_OK} : Status(rc);
    sqlite3_finalize(statement);
    return status;
}

int16_t FileStore::Status(int resultCode) const {
    return StatusFromSqlite(resultCode, m_db != nullptr ? sqlite3_system_errno(m_db) : 0);
}

// A file that is a database but not one of ours, or whose layout does not parse, is
// no record file.
int16_t FileStore::LoadLayout() {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA application_id", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    // Both values are taken before the finalize, after which the column can no longer be read.
    const bool ours = rc == SQLITE_ROW && sqlite3_column_int(statement, 0) == APPLICATION_ID;
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW) {
        return Status(rc);
    }
    if (!ours) {
        return B_NOT_A_RECORD_FILE;
    }
    rc = sqlite3_prepare_v2(m_db, "SELECT bytes FROM layout WHERE id = 1", -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        // A plain SQL error at this point means the table or column does not exist. Other
        // failures, such as a locked file, keep their own status.
        return (rc & 0xFF) == SQLITE_ERROR ? int16_t{B_NOT_A_RECORD_FILE} : Status(rc);
    }
    int16_t status = B_NOT_A_RECORD_FILE;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        // The sizes must agree because Create stores exactly the parsed bytes; a blob with more
        // behind the layout was not written by it.
        if (ParseFileLayout(bytes, static_cast<std::size_t>(size), m_layout) == B_OK &&
            m_layout.bytes.size() == static_cast<std::size_t>(size)) {
            status = B_OK;
        }
    } else if (rc != SQLITE_DONE) {
        status = Status(rc);
    }
    sqlite3_finalize(statement);
    return status;
}

int16_t FileStore::PrepareStatements() {
    const std::size_t keyCount = m_layout.keys.size();
    const std::string columns = KeyColumnList(keyCount);
    std::string values = "?1, ?2";
    std::string assignments = "data = ?2";
    // Parameter 1 is the position, 2 the data, and key n is parameter n + 3, as BindRecordAndKeys
    // expects. Two keys give "VALUES(?1, ?2, ?3, ?4)".
    for (std::size_t key = 0; key < keyCount; ++key) {
        const std::string parameter = "?" + std::to_string(key + 3);
        values += ", " + parameter;
        assignments += ", " + Column(static_cast<int>(key)) + " = " + parameter;
    }
    // Four slots per key, one for each direction with and without the bound itself. They stay null
    // until CursorStatement needs them.
    m_cursors.assign(keyCount * 4, nullptr);
    int16_t status =
        Prepare("UPDATE counter SET last = last + 1 WHERE id = 1 RETURNING last", m_nextSequence);
    if (!status)
        status = Prepare("INSERT INTO records(pos, data" + columns + ") VALUES(" + values + ")",
                         m_insert);
    if (!status)
        status = Prepare("UPDATE records SET " + assignments + " WHERE pos = ?1", m_update);
    if (!status)
        status = Prepare("DELETE FROM records WHERE pos = ?1", m_delete);
    if (!status)
        status = Prepare("SELECT data" + columns + " FROM records WHERE pos = ?1", m_readAt);
    if (!status)
        status = Prepare("SELECT count(*) FROM records", m_count);
    // A missing table or column shows as an SQL error, which StatusFromSqlite turns into
    // B_IO_ERROR; at this stage it means the schema is not ours.
    return status == B_IO_ERROR ? int16_t{B_NOT_A_RECORD_FILE} : status;
}

// Can be called repeatedly or on a store that is not open; Open and the destructor rely on that.
// The statements go first, since sqlite3_close refuses a handle that still has some. A transaction
// still open is rolled back by the close.
void FileStore::Close() {
    DropReadAhead();
    for (sqlite3_stmt* statement : m_cursors) {
        sqlite3_finalize(statement);
    }
    m_cursors.clear();
    for (sqlite3_stmt** statement :
         {&m_nextSequence, &m_insert, &m_update, &m_delete, &m_readAt, &m_count}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_db != nullptr) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    // Its changes since the check were made through SQLite.
    if (m_sound) {
        // Done after the handle is closed, so the recorded times include its last write.
        RememberSound(m_path);
        m_sound = false;
    }
    m_inTransaction = false;
}

int16_t FileStore::Exec(const char* sql) {
    return Status(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr));
}

// The persistent flag tells SQLite that the statement will be kept and reused. On failure the
// statement is null.
int16_t FileStore::Prepare(const std::string& sql, sqlite3_stmt*& statement) {
    return Status(
        sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
}

// An upper bound for the stored keys with this value: sequence numbers are positive, so their
// first byte is below 0xFF and they sort before the eight 0xFF bytes.
std::string FileStore::HighestStoredKey(int key, const std::string& encodedValue) const {
    if (!m_layout.keys[key].duplicates) {
        return encodedValue;
    }
    return encodedValue + std::string(SEQUENCE_SIZE, '\xFF');
}

// Compares the leading bytes only, so the sequence number behind a key with duplicates plays no
// part.
bool FileStore::HasValue(const std::string& storedKey, const std::string& encodedValue) {
    return storedKey.size() >= encodedValue.size() &&
           std::memcmp(storedKey.data(), encodedValue.data(), encodedValue.size()) == 0;
}

// One byte longer than a full value plus its sequence number. Blobs with equal leading bytes sort
// by length, so even a key made entirely of 0xFF lies below: a value of 10 bytes gets a bound of
// 19.
std::string FileStore::BeyondLastStoredKey(int key) const {
    return std::string(m_layout.keys[key].valueLength + SEQUENCE_SIZE + 1, '\xFF');
}

std::string FileStore::StoredKey(int key, const std::string& encodedValue, int64_t sequence) const {
    if (!m_layout.keys[key].duplicates) {
        return encodedValue;
    }
    std::string stored = encodedValue;
    // Highest byte first, so that comparing bytes gives the order of the numbers and equal values
    // read in the order they got them. Sequence 258 ends in 01 02 after six zero bytes.
    for (int shift = 56; shift >= 0; shift -= 8) {
        stored.push_back(static_cast<char>(static_cast<uint64_t>(sequence) >> shift));
    }
    return stored;
}

sqlite3_stmt* FileStore::CursorStatement(int key, Direction direction, bool inclusive) {
    const bool ascending = direction == Direction::Ascending;
    // Key 2, descending and inclusive, uses slot 2 * 4 + 2 + 1 = 11. The reference lets Prepare
    // fill the slot itself; if it fails, the slot stays null and callers ask SQLite for the error.
    sqlite3_stmt*& statement = m_cursors[key * 4 + (ascending ? 0 : 2) + (inclusive ? 1 : 0)];
    if (statement == nullptr) {
        const std::string column = Column(key);
        const char* comparison =
            ascending ? (inclusive ? " >= " : " > ") : (inclusive ? " <= " : " < ");
        Prepare("SELECT pos, data, " + column + " FROM records WHERE " + column + comparison +
                    "?1 ORDER BY " + column + (ascending ? "" : " DESC"),
                statement);
    }
    return statement;
}

// Expects the columns in the order CursorStatement selects them. The caller resets the statement,
// because ReadAhead steps through several rows with it.
int16_t FileStore::ReadRow(sqlite3_stmt* statement, FoundRecord& found) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) {
        return rc == SQLITE_DONE ? int16_t{B_END_OF_FILE} : Status(rc);
    }
    const int size = sqlite3_column_bytes(statement, 1);
    // Callers rely on the data having the full record length, so another size is treated as
    // damage.
    if (size != m_layout.recordLength) {
        return B_IO_ERROR;
    }
    found.position = sqlite3_column_int64(statement, 0);
    found.data.assign(static_cast<const char*>(sqlite3_column_blob(statement, 1)), size);
    found.storedKey.assign(static_cast<const char*>(sqlite3_column_blob(statement, 2)),
                           sqlite3_column_bytes(statement, 2));
    return B_OK;
}

// Every read ends its statement: an open one would hold the file's read lock, and a writer
// elsewhere would wait for it.
int16_t FileStore::Seek(int key, Direction direction, bool inclusive, const std::string& bound,
                        FoundRecord& found) {
    sqlite3_stmt* statement = CursorStatement(key, direction, inclusive);
    if (statement == nullptr) {
        return Status(sqlite3_errcode(m_db));
    }
    // SQLite copies the bound, because the binding stays on the statement after the caller's
    // string may be gone.
    sqlite3_bind_blob(statement, 1, bound.data(), static_cast<int>(bound.size()), SQLITE_TRANSIENT);
    const int16_t status = ReadRow(statement, found);
    sqlite3_reset(statement);
    return status;
}

int16_t FileStore::Continue(int key, Direction direction, const std::string& storedKey,
                            FoundRecord& found) {
    // The buffer serves only a caller that goes on from the record it was last given, by the same
    // key and direction. The age limit bounds how long changes made elsewhere can stay unseen.
    const bool aheadGoesOn = m_aheadNext < m_aheadCount && m_aheadKey == key &&
                             m_aheadDirection == direction && m_aheadAfter == storedKey &&
                             std::chrono::steady_clock::now() - m_aheadSince < MAX_READ_AHEAD_AGE;
    if (!aheadGoesOn) {
        if (int16_t status = ReadAhead(key, direction, storedKey)) {
            return status;
        }
    }
    // The swap avoids copying the strings and leaves the caller's old buffers in the slot for
    // reuse.
    std::swap(found, m_ahead[m_aheadNext++]);
    m_aheadAfter = found.storedKey;
    return B_OK;
}

// The records after storedKey, as many as READ_AHEAD; the first one's failure is returned.
int16_t FileStore::ReadAhead(int key, Direction direction, const std::string& storedKey) {
    // Emptied first, so that a failure below cannot leave old records to be served.
    DropReadAhead();
    sqlite3_stmt* statement = CursorStatement(key, direction, false);
    if (statement == nullptr) {
        return Status(sqlite3_errcode(m_db));
    }
    sqlite3_bind_blob(statement, 1, storedKey.data(), static_cast<int>(storedKey.size()),
                      SQLITE_TRANSIENT);
    m_ahead.resize(READ_AHEAD);
    int16_t status = ReadRow(statement, m_ahead[0]);
    m_aheadCount = status == B_OK ? 1 : 0;
    // A failure after the first row just ends the batch. If three records remain, they are
    // returned with B_OK, and the next Continue reads again and gets B_END_OF_FILE.
    while (status == B_OK && m_aheadCount < READ_AHEAD &&
           ReadRow(statement, m_ahead[m_aheadCount]) == B_OK) {
        ++m_aheadCount;
    }
    sqlite3_reset(statement);
    m_aheadKey = key;
    m_aheadDirection = direction;
    m_aheadSince = std::chrono::steady_clock::now();
    return status;
}

// Resetting the counters is enough to make Continue read afresh; the strings keep their memory for
// the next batch.
void FileStore::DropReadAhead() {
    m_aheadNext = 0;
    m_aheadCount = 0;
}

// Returns the stored keys along with the data, in the form UpdateRecord wants as its starting
// point. If the position has no record, the outputs stay unchanged.
int16_t FileStore::ReadAt(int64_t position, std::string& data,
                          std::vector<std::string>& storedKeys) {
    sqlite3_bind_int64(m_readAt, 1, position);
    const int rc = sqlite3_step(m_readAt);
    int16_t status = rc == SQLITE_DONE ? int16_t{B_KEY_NOT_FOUND} : Status(rc);
    if (rc == SQLITE_ROW) {
        const int size = sqlite3_column_bytes(m_readAt, 0);
        if (size == m_layout.recordLength) {
            data.assign(static_cast<const char*>(sqlite3_column_blob(m_readAt, 0)), size);
            storedKeys.resize(m_layout.keys.size());
            for (std::size_t key = 0; key < storedKeys.size(); ++key) {
                // Column 0 is the data, so key n is in column n + 1.
                const int column = static_cast<int>(key) + 1;
                storedKeys[key].assign(
                    static_cast<const char*>(sqlite3_column_blob(m_readAt, column)),
                    sqlite3_column_bytes(m_readAt, column));
            }
        } else {
            status = B_IO_ERROR;
        }
    }
    sqlite3_reset(m_readAt);
    return status;
}

// The count is set only on success. The result code is kept across the reset, which ends the read
// lock.
int16_t FileStore::CountRecords(uint32_t& count) {
    const int rc = sqlite3_step(m_count);
    if (rc == SQLITE_ROW) {
        count = static_cast<uint32_t>(sqlite3_column_int64(m_count, 0));
    }
    sqlite3_reset(m_count);
    return rc == SQLITE_ROW ? int16_t{B_OK} : Status(rc);
}

// IMMEDIATE takes the write lock now, so waiting for another writer happens here and not halfway
// through the write. In a caller's transaction the first write opens it, and each write gets a
// savepoint so that it can fail alone. After success, EndWrite must follow.
int16_t FileStore::BeginWrite(bool inTransaction) {
    DropReadAhead();
    // Remembered so that EndWrite ends the write the same way it began.
    m_writeInTransaction = inTransaction;
    if (!inTransaction) {
        return Exec("BEGIN IMMEDIATE");
    }
    if (!m_inTransaction) {
        if (int16_t status = Exec("BEGIN IMMEDIATE")) {
            return status;
        }
        // Set before the savepoint is tried, so EndTransaction still ends the transaction if that
        // fails.
        m_inTransaction = true;
    }
    return Exec("SAVEPOINT write_operation");
}

// Takes the result of the write: B_OK keeps the changes, another status undoes them and is
// returned as it came.
int16_t FileStore::EndWrite(int16_t status) {
    if (m_writeInTransaction) {
        if (status != B_OK) {
            // ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE that
            // follows removes it.
            Exec("ROLLBACK TO write_operation");
        }
        const int16_t released = Exec("RELEASE write_operation");
        return status != B_OK ? status : released;
    }
    if (status != B_OK) {
        Exec("ROLLBACK");
        return status;
    }
    const int16_t committed = Exec("COMMIT");
    if (committed != B_OK) {
        // A failed commit can leave the transaction open, and the next BEGIN would then be
        // refused.
        Exec("ROLLBACK");
    }
    return committed;
}

int16_t FileStore::EndTransaction(bool commit) {
    DropReadAhead();
    // RecordManager calls this for every open file, and one without a write in the transaction has
    // nothing to end.
    if (!m_inTransaction) {
        return B_OK;
    }
    m_inTransaction = false;
    const int16_t status = Exec(commit ? "COMMIT" : "ROLLBACK");
    if (status != B_OK && commit) {
        Exec("ROLLBACK");
    }
    return status;
}

// Must run inside a write, so that the increment is undone if the write fails. SQLite makes the
// whole change in the first step, before the row is returned, so resetting after one step loses
// nothing.
int16_t FileStore::NextSequence(int64_t& sequence) {
    const int rc = sqlite3_step(m_nextSequence);
    if (rc == SQLITE_ROW) {
        sequence = sqlite3_column_int64(m_nextSequence, 0);
    }
    sqlite3_reset(m_nextSequence);
    if (rc == SQLITE_DONE) {
        return B_IO_ERROR; // the counter row is gone: the file is damaged
    }
    return rc == SQLITE_ROW ? int16_t{B_OK} : Status(rc);
}

// Serves both insert and update, which number their parameters alike. A key value already present
// comes back as B_DUPLICATE_KEY from its unique index.
int16_t FileStore::BindRecordAndKeys(sqlite3_stmt* statement, int64_t position,
                                     const uint8_t* record,
                                     const std::vector<std::string>& storedKeys) {
    sqlite3_bind_int64(statement, 1, position);
    sqlite3_bind_blob(statement, 2, record, m_layout.recordLength, SQLITE_STATIC);
    for (std::size_t key = 0; key < storedKeys.size(); ++key) {
        sqlite3_bind_blob(statement, static_cast<int>(key) + 3, storedKeys[key].data(),
                          static_cast<int>(storedKeys[key].size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    // The blobs were bound without a copy, so the pointers must not stay on the statement once the
    // caller's memory can change.
    sqlite3_clear_bindings(statement);
    return Status(rc);
}

// Call between BeginWrite and EndWrite. One number serves as the record's position and as the
// suffix of its keys with duplicates, so the third number drawn gives position 3.
int16_t FileStore::InsertRecord(const uint8_t* record,
                                const std::vector<std::string>& encodedValues, int64_t& position,
                                std::vector<std::string>& storedKeys) {
    int64_t sequence = 0;
    if (int16_t status = NextSequence(sequence)) {
        return status;
    }
    storedKeys.resize(encodedValues.size());
    for (std::size_t key = 0; key < encodedValues.size(); ++key) {
        storedKeys[key] = StoredKey(static_cast<int>(key), encodedValues[key], sequence);
    }
    position = sequence;
    return BindRecordAndKeys(m_insert, position, record, storedKeys);
}

// On entry storedKeys holds the record's present keys, and on return the new ones. An unchanged
// key keeps its stored form and thus its place among equal values; a changed one with duplicates
// goes behind those already there.
int16_t FileStore::UpdateRecord(int64_t position, const uint8_t* record,
                                const std::vector<std::string>& encodedValues,
                                std::vector<std::string>& storedKeys) {
    int64_t sequence = 0;
    for (std::size_t key = 0; key < encodedValues.size(); ++key) {
        if (HasValue(storedKeys[key], encodedValues[key])) {
            continue;
        }
        // Zero means that no number was drawn yet, as the counter gives 1 first. At most one is
        // drawn per update and shared by the changed keys.
        if (m_layout.keys[key].duplicates && sequence == 0) {
            if (int16_t status = NextSequence(sequence)) {
                return status;
            }
        }
        storedKeys[key] = StoredKey(static_cast<int>(key), encodedValues[key], sequence);
    }
    return BindRecordAndKeys(m_update, position, record, storedKeys);
}

// SQLite also reports success when no row has this position, so B_OK does not prove that a record
// was there.
int16_t FileStore::DeleteRecord(int64_t position) {
    sqlite3_bind_int64(m_delete, 1, position);
    const int rc = sqlite3_step(m_delete);
    sqlite3_reset(m_delete);
    return Status(rc);
}
