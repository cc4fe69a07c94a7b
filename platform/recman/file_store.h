// One data file as one SQLite database: the creation layout, a sequence counter and
// the records, each stored whole with one order-preserving encoded column and unique index
// per key. A key with duplicates stores its encoded value followed by an 8-byte insertion
// sequence, so that equal values keep insertion order and every stored key stays unique.
#pragma once

#include "platform/recman/file_layout.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// systemError: the errno of the failed system call behind an I/O or open failure, or 0.
int16_t StatusFromSqlite(int resultCode, int systemError = 0);

struct FoundRecord {
    int64_t position = 0;
    std::string data;
    std::string storedKey; // of the key the record was found by
};

enum class Direction { Ascending, Descending };

class FileStore {
public:
    FileStore() = default;
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Builds the database beside path and moves it into place, replacing an older file.
    static int16_t Create(const std::string& path, const FileLayout& layout);
    int16_t Open(const std::string& path);
    void Close();
    const FileLayout& Layout() const { return m_layout; }

    // The stored key that closes every record with this encoded key value (the encoded value
    // itself opens them).
    std::string HighestStoredKey(int key, const std::string& encodedValue) const;
    static bool HasValue(const std::string& storedKey, const std::string& encodedValue);
    // Beyond every stored key of the key.
    std::string BeyondLastStoredKey(int key) const;

    // The first record from bound on in the direction, bound itself included or not.
    int16_t Seek(int key, Direction direction, bool inclusive, const std::string& bound,
                 FoundRecord& found);
    // The record after storedKey in the direction. A walk reads ahead and serves the records
    // read with an earlier step while they are younger than MAX_READ_AHEAD_AGE.
    int16_t Continue(int key, Direction direction, const std::string& storedKey,
                     FoundRecord& found);
    // 0, 4 when no record has the position, or a failure status.
    int16_t ReadAt(int64_t position, std::string& data, std::vector<std::string>& storedKeys);
    int16_t CountRecords(uint32_t& count);

    // Brackets one writing operation: its own transaction, or a savepoint inside the caller's
    // transaction. EndWrite commits when status is 0, else rolls back; returns the outcome.
    int16_t BeginWrite(bool inTransaction);
    int16_t EndWrite(int16_t status);
    int16_t InsertRecord(const uint8_t* record, const std::vector<std::string>& encodedValues,
                         int64_t& position, std::vector<std::string>& storedKeys);
    // storedKeys: the record's stored keys before, replaced by those after. A key whose value
    // stays keeps its place among its duplicates; a changed one goes last among its new ones.
    int16_t UpdateRecord(int64_t position, const uint8_t* record,
                         const std::vector<std::string>& encodedValues,
                         std::vector<std::string>& storedKeys);
    int16_t DeleteRecord(int64_t position);

    bool InTransaction() const { return m_inTransaction; }
    int16_t EndTransaction(bool commit);

    static constexpr int BUSY_TIMEOUT_MS = 3000;
    static constexpr std::size_t READ_AHEAD = 32;
    static constexpr std::chrono::milliseconds MAX_READ_AHEAD_AGE{50};

private:
    int16_t Exec(const char* sql);
    // The first column of the first row of sql.
    int16_t Text(const char* sql, std::string& text);
    int16_t Status(int resultCode) const;
    int16_t UseRollbackJournal();
    int16_t CheckStructure();
    int16_t Prepare(const std::string& sql, sqlite3_stmt*& statement);
    int16_t PrepareStatements();
    int16_t LoadLayout();
    sqlite3_stmt* CursorStatement(int key, Direction direction, bool inclusive);
    // One row of a cursor statement, which stays open.
    int16_t ReadRow(sqlite3_stmt* statement, FoundRecord& found);
    int16_t ReadAhead(int key, Direction direction, const std::string& storedKey);
    void DropReadAhead();
    int16_t NextSequence(int64_t& sequence);
    std::string StoredKey(int key, const std::string& encodedValue, int64_t sequence) const;
    int16_t BindRecordAndKeys(sqlite3_stmt* statement, int64_t position, const uint8_t* record,
                              const std::vector<std::string>& storedKeys);

    sqlite3* m_db = nullptr;
    std::string m_path;
    bool m_sound = false; // its structure was checked, here or by an earlier open
    FileLayout m_layout;
    std::vector<sqlite3_stmt*> m_cursors; // per key: direction x inclusive, prepared on demand
    sqlite3_stmt* m_nextSequence = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_update = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_readAt = nullptr;
    sqlite3_stmt* m_count = nullptr;

    std::vector<FoundRecord> m_ahead; // the records after m_aheadAfter, from m_aheadNext on
    std::size_t m_aheadNext = 0;
    std::size_t m_aheadCount = 0;
    int m_aheadKey = -1;
    Direction m_aheadDirection = Direction::Ascending;
    std::string m_aheadAfter;
    std::chrono::steady_clock::time_point m_aheadSince;

    bool m_inTransaction = false;
    bool m_writeInTransaction = false;
};
