// The record manager beside plain SQLite doing the same work on the same 10 000 employees:
// Get Equal by number and by name, a walk in name order, insert; then the record manager's
// update and open, and SQLite's structure checks over the file.
#include "tests/recman/recman_support.h"

#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

using namespace recman_test;

namespace {

constexpr uint32_t EMPLOYEES = 10000;

// The surname repeats every 9970 numbers, the least common multiple of 10 and 997: 3 and 9973 are
// both Schneider3. The umlauts are single bytes, not UTF-8. "Sch\xE4" is closed before "fer"
// because f and e are hex digits and would be read as part of the escape.
std::string SurnameOf(uint32_t number) {
    static const char* stems[] = {"M\xFCller",
                                  "Mueller",
                                  "Schmidt",
                                  "Schneider",
                                  "Fischer",
                                  "Weber",
                                  "Meyer",
                                  "Wagner",
                                  "Becker",
                                  "Sch\xE4"
                                  "fer"};
    return std::string(stems[number % 10]) + std::to_string(number % 997);
}
// Goes up by one every 997 numbers. Together with the remainder in the surname it identifies the
// number, so no two employees share a full name: 3 has Vorname0, 9973 has Vorname10.
std::string FirstNameOf(uint32_t number) {
    return "Vorname" + std::to_string(number / 997);
}
std::string EmployeeOf(uint32_t number) {
    return Employee(number, std::to_string(number), SurnameOf(number), FirstNameOf(number));
}

// Employee numbers in a fixed random order for the look-ups.
std::vector<uint32_t> LookupOrder() {
    std::vector<uint32_t> numbers(EMPLOYEES);
    for (uint32_t i = 0; i < EMPLOYEES; ++i) {
        // Employee numbers start at 1, as in the fixture's insert loops; a 0 would be looked up in
        // vain.
        numbers[i] = i + 1;
    }
    // The fixed seed gives both sides the same sequence, so differences in time do not come from a
    // different access pattern.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(5));
    return numbers;
}

void Exec(sqlite3* db, const char* sql) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Plain SQLite: the same records and keys as ordinary columns, the same journal settings.
sqlite3* OpenPlain(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_busy_timeout(db, 3000);
    // A negative cache_size counts in KiB, here 16 MiB. nr is SQLite's own row key and needs no
    // further index, while number text and name get one each. IF NOT EXISTS lets a file that is
    // already there be opened again.
    Exec(db,
         "PRAGMA journal_mode = TRUNCATE; PRAGMA synchronous = FULL; PRAGMA cache_size = -16384;"
         "CREATE TABLE IF NOT EXISTS emp(nr INTEGER PRIMARY KEY, pnr TEXT, surname TEXT, "
         "firstname TEXT, data BLOB);"
         "CREATE INDEX IF NOT EXISTS emp_pnr ON emp(pnr);"
         "CREATE INDEX IF NOT EXISTS emp_name ON emp(surname, firstname);");
    return db;
}

// Expects the statement prepared from PLAIN_INSERT. The record is built here as well, so its cost
// falls on both sides of the insert comparison.
void InsertPlain(sqlite3_stmt* insert, uint32_t number) {
    const std::string record = EmployeeOf(number);
    const std::string pnr = std::to_string(number), surname = SurnameOf(number),
                      first = FirstNameOf(number);
    sqlite3_bind_int64(insert, 1, number);
    sqlite3_bind_text(insert, 2, pnr.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, surname.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, first.c_str(), -1, SQLITE_TRANSIENT);
    // The blob is bound with its size because a record may contain zero bytes; the texts above end
    // at their terminator.
    sqlite3_bind_blob(insert, 5, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    // Makes the statement ready for the next row; values cannot be bound again while it is still
    // in a step.
    sqlite3_reset(insert);
}

const char* PLAIN_INSERT = "INSERT INTO emp VALUES(?1, ?2, ?3, ?4, ?5)";

// Holds the same 10 000 employees twice, in a record manager file and in a plain database. The
// engine is started before the first file call and stopped after the last. The directory is the
// first member and so is removed last, when both files are closed.
struct Fixture {
    Fixture() {
        WBTRVINIT("");
        recordFile = dir.File("qz_pers.btw");
        CreateFile(recordFile, EmployeeLayout());
        file.Open(recordFile);
        for (uint32_t number = 1; number <= EMPLOYEES; ++number) {
            file.Insert(EmployeeOf(number));
        }
        plain = OpenPlain(dir.File("plain.db"));
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(plain, PLAIN_INSERT, -1, &insert, nullptr);
        // One transaction around all rows: without it each insert would commit and sync to disk by
        // itself.
        Exec(plain, "BEGIN");
        for (uint32_t number = 1; number <= EMPLOYEES; ++number) {
            InsertPlain(insert, number);
        }
        Exec(plain, "COMMIT");
        // A statement left open would keep sqlite3_close from closing the connection.
        sqlite3_finalize(insert);
    }
    ~Fixture() {
        sqlite3_close(plain);
        file.Close();
        WBTRVSTOP();
    }
    TempDir dir;
    std::string recordFile;
    OpenFile file{EMPLOYEE_LENGTH};
    sqlite3* plain = nullptr;
    std::vector<uint32_t> order = LookupOrder();
};

// Built at the first call and then shared by all benchmarks. They call it ahead of their loops, so
// filling the files is not timed. Benchmarks that insert use files of their own, which keeps this
// one at 10 000 records.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void RecmanGetEqualByNumber(benchmark::State& state) {
    Fixture& f = Shared();
    std::string record;
    std::size_t i = 0;
    for (auto _ : state) {
        // Key 0 is the employee number and key 2, used further down, the name. The index wraps, so
        // more than 10 000 passes start the order again.
        const int16_t status = f.file.Find(0, NumberKey(f.order[i++ % EMPLOYEES]), record);
        benchmark::DoNotOptimize(status);
    }
    state.SetItemsProcessed(state.iterations());
}

// The first row's record of a bound statement, as Get Equal returns it.
void FetchFirstRow(sqlite3_stmt* select, std::string& record) {
    if (sqlite3_step(select) == SQLITE_ROW) {
        // The copy has to be made before the reset, which invalidates the column's memory.
        record.assign(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                      sqlite3_column_bytes(select, 0));
    }
    sqlite3_reset(select);
    benchmark::DoNotOptimize(record.data());
}

void PlainGetEqualByNumber(benchmark::State& state) {
    Fixture& f = Shared();
    sqlite3_stmt* select = nullptr;
    // Prepared once outside the loop, so parsing the SQL is not part of the look-up time.
    sqlite3_prepare_v2(f.plain, "SELECT data FROM emp WHERE nr = ?1", -1, &select, nullptr);
    std::string record;
    std::size_t i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(select, 1, f.order[i++ % EMPLOYEES]);
        FetchFirstRow(select, record);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations());
}

void RecmanGetEqualByName(benchmark::State& state) {
    Fixture& f = Shared();
    std::string record;
    std::size_t i = 0;
    for (auto _ : state) {
        const uint32_t number = f.order[i++ % EMPLOYEES];
        const int16_t status =
            f.file.Find(2, NameKey(SurnameOf(number), FirstNameOf(number)), record);
        benchmark::DoNotOptimize(status);
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainGetEqualByName(benchmark::State& state) {
    Fixture& f = Shared();
    sqlite3_stmt* select = nullptr;
    // LIMIT 1 in key order matches Get Equal, which returns the first record with the key. The
    // index on both columns serves the condition and the order.
    sqlite3_prepare_v2(f.plain,
                       "SELECT data FROM emp WHERE surname = ?1 AND firstname = ?2 "
                       "ORDER BY surname, firstname LIMIT 1",
                       -1, &select, nullptr);
    std::string record;
    std::size_t i = 0;
    for (auto _ : state) {
        const uint32_t number = f.order[i++ % EMPLOYEES];
        const std::string surname = SurnameOf(number), first = FirstNameOf(number);
        // SQLITE_STATIC makes no copy; that holds because both strings live until the row has been
        // fetched in the same pass.
        sqlite3_bind_text(select, 1, surname.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(select, 2, first.c_str(), -1, SQLITE_STATIC);
        FetchFirstRow(select, record);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations());
}

void RecmanWalkByName(benchmark::State& state) {
    Fixture& f = Shared();
    std::string record;
    for (auto _ : state) {
        uint32_t count = 0;
        // The loop ends at any status other than B_OK, be it the end of the file or an error; the
        // count afterwards tells the two apart.
        for (int16_t status = f.file.Get(B_GET_FIRST, 2, record); status == B_OK;
             status = f.file.Get(B_GET_NEXT, 2, record)) {
            ++count;
        }
        if (count != EMPLOYEES) {
            state.SkipWithError("walk incomplete");
        }
    }
    state.SetItemsProcessed(state.iterations() * EMPLOYEES);
}

void PlainWalkByName(benchmark::State& state) {
    Fixture& f = Shared();
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(f.plain, "SELECT data FROM emp ORDER BY surname, firstname", -1, &select,
                       nullptr);
    std::string record;
    for (auto _ : state) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Each record is copied out although nothing uses it, since the record manager's walk
            // delivers every record as well.
            record.assign(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                          sqlite3_column_bytes(select, 0));
            benchmark::DoNotOptimize(record.data());
        }
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * EMPLOYEES);
}

void RecmanInsert(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string path = f.dir.File("insert.btw");
    CreateFile(path, EmployeeLayout());
    OpenFile file(EMPLOYEE_LENGTH);
    file.Open(path);
    // Numbering starts at 1 in each call; the benchmark library calls the function repeatedly with
    // growing pass counts.
    uint32_t number = 0;
    for (auto _ : state) {
        if (file.Insert(EmployeeOf(++number)) != B_OK) {
            state.SkipWithError("insert failed");
        }
    }
    file.Close();
    state.SetItemsProcessed(state.iterations());
}

// Get Equal and Update of one employee, as a save does.
void RecmanUpdate(benchmark::State& state) {
    Fixture& f = Shared();
    std::string record;
    std::size_t i = 0;
    for (auto _ : state) {
        const uint32_t number = f.order[i++ % EMPLOYEES];
        // Update works on the record the preceding Find has positioned on, so the order matters.
        // The record goes back unchanged, which leaves keys and record count as they were for the
        // other benchmarks.
        if (f.file.Find(0, NumberKey(number), record) != B_OK || f.file.Update(record) != B_OK) {
            state.SkipWithError("update failed");
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// An open and close of the 10 000-employee file, as every operation on a file nobody holds
// open does.
void RecmanOpenClose(benchmark::State& state) {
    Fixture& f = Shared();
    OpenFile file(EMPLOYEE_LENGTH);
    for (auto _ : state) {
        if (file.Open(f.recordFile) != B_OK || file.Close() != B_OK) {
            state.SkipWithError("open failed");
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// SQLite's own structure checks over the 10 000-employee file from a fresh connection.
void SqliteCheck(benchmark::State& state, const char* pragma) {
    Fixture& f = Shared();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        // Opened anew in each pass, so no pages cached by an earlier connection help; read-only,
        // as the checks write nothing.
        sqlite3_open_v2(f.recordFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &check, nullptr);
        // An intact file gives a single row "ok". The step is tested first because without a row
        // there is no text to read.
        if (sqlite3_step(check) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok") {
            state.SkipWithError("check failed");
        }
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainInsert(benchmark::State& state) {
    Fixture& f = Shared();
    sqlite3* db = OpenPlain(f.dir.File("insert-" + std::to_string(state.iterations()) + ".db"));
    // Rows from an earlier call would collide with the new ones, as nr is the primary key and
    // numbering starts at 1 again.
    Exec(db, "DELETE FROM emp");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, PLAIN_INSERT, -1, &insert, nullptr);
    uint32_t number = 0;
    for (auto _ : state) {
        // No transaction is open here, so each insert commits by itself, unlike the fixture's bulk
        // load.
        InsertPlain(insert, ++number);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(RecmanGetEqualByNumber);
BENCHMARK(PlainGetEqualByNumber);
BENCHMARK(RecmanGetEqualByName);
BENCHMARK(PlainGetEqualByName);
// One pass of a walk reads all 10 000 records, hence milliseconds; the rate per item remains
// comparable with the single look-ups.
BENCHMARK(RecmanWalkByName)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWalkByName)->Unit(benchmark::kMillisecond);
BENCHMARK(RecmanInsert)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainInsert)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecmanUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecmanOpenClose)->Unit(benchmark::kMicrosecond);
// quick_check leaves out the comparison of index contents with the table, which integrity_check
// includes.
BENCHMARK_CAPTURE(SqliteCheck, QuickCheck, "PRAGMA quick_check")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteCheck, IntegrityCheck, "PRAGMA integrity_check")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
