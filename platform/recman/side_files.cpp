#include "platform/recman/side_files.h"

#include "platform/recman/btrcall.h"
#include "platform/recman/lock_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t DATABASE_HEADER_SIZE = 100;
constexpr std::size_t PAGE_SIZE_AT = 16;
constexpr std::size_t CHANGE_COUNTER_AT = 24;
constexpr std::size_t APPLICATION_ID_AT = 68;

constexpr std::array<uint8_t, 8> JOURNAL_MAGIC = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t JOURNAL_HEADER_SIZE = 28;
constexpr std::size_t RECORD_COUNT_AT = 8;
constexpr std::size_t SECTOR_SIZE_AT = 20;
constexpr uint64_t MIN_SECTOR_SIZE = 32;
constexpr uint64_t MAX_SECTOR_SIZE = 65536;
constexpr std::size_t JOURNAL_PAGE_SIZE_AT = 24;
constexpr uint32_t RECORD_COUNT_FROM_SIZE = 0xFFFFFFFF;
constexpr std::size_t PAGE_NUMBER_SIZE = 4;
constexpr std::size_t CHECKSUM_SIZE = 4;

uint32_t BigEndian(const uint8_t* bytes, std::size_t width) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

bool IsPowerOfTwo(uint64_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

// An open file for reading, closed at the end of the scope.
class Reader {
public:
    explicit Reader(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)) {}
    ~Reader() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Read(uint64_t offset, uint8_t* bytes, std::size_t count) const {
        return m_fd >= 0 && ::pread(m_fd, bytes, count, static_cast<off_t>(offset)) ==
                                static_cast<ssize_t>(count);
    }
    uint64_t Size() const {
        struct stat info {};
        return m_fd >= 0 && ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode)
                   ? static_cast<uint64_t>(info.st_size)
                   : 0;
    }

private:
    int m_fd;
};

struct DatabaseHeader {
    uint32_t pageSize = 0;
    uint32_t changeCounter = 0;
    uint32_t applicationId = 0;
};

bool ReadDatabaseHeader(const std::string& path, DatabaseHeader& header) {
    std::array<uint8_t, DATABASE_HEADER_SIZE> bytes;
    if (!Reader(path).Read(0, bytes.data(), bytes.size())) {
        return false;
    }
    header.pageSize = BigEndian(&bytes[PAGE_SIZE_AT], 2);
    header.pageSize = header.pageSize == 1 ? 65536 : header.pageSize;
    header.changeCounter = BigEndian(&bytes[CHANGE_COUNTER_AT], 4);
    header.applicationId = BigEndian(&bytes[APPLICATION_ID_AT], 4);
    return true;
}

// The journal of a transaction on this file saved page 1 before changing it, and the file was
// at most written once since: its change counter is that copy's or one more (a commit writes
// page 1 with the counter raised before any other page). A journal that SQLite would not play
// back (no records, another format) counts as the file's own: it changes nothing.
bool JournalBelongs(const std::string& journalPath, const DatabaseHeader& database) {
    const Reader journal(journalPath);
    std::array<uint8_t, JOURNAL_HEADER_SIZE> header;
    if (!journal.Read(0, header.data(), header.size()) ||
        std::memcmp(header.data(), JOURNAL_MAGIC.data(), JOURNAL_MAGIC.size()) != 0) {
        return true;
    }
    uint64_t records = BigEndian(&header[RECORD_COUNT_AT], 4);
    const uint64_t sectorSize = BigEndian(&header[SECTOR_SIZE_AT], 4);
    const uint32_t pageSize = BigEndian(&header[JOURNAL_PAGE_SIZE_AT], 4);
    if (records == 0) {
        return true;
    }
    const bool validSizes = IsPowerOfTwo(sectorSize) && sectorSize >= MIN_SECTOR_SIZE &&
                            sectorSize <= MAX_SECTOR_SIZE && IsPowerOfTwo(pageSize);
    if (!validSizes || pageSize != database.pageSize) {
        return false;
    }
    const uint64_t recordSize = PAGE_NUMBER_SIZE + pageSize + CHECKSUM_SIZE;
    if (records == RECORD_COUNT_FROM_SIZE) {
        records = journal.Size() > sectorSize ? (journal.Size() - sectorSize) / recordSize : 0;
    }
    std::array<uint8_t, DATABASE_HEADER_SIZE> page;
    for (uint64_t at = sectorSize; records > 0; --records, at += recordSize) {
        if (!journal.Read(at, page.data(), PAGE_NUMBER_SIZE)) {
            return false;
        }
        if (BigEndian(page.data(), PAGE_NUMBER_SIZE) != 1) {
            continue;
        }
        if (!journal.Read(at + PAGE_NUMBER_SIZE, page.data(), page.size())) {
            return false;
        }
        const uint32_t counter = BigEndian(&page[CHANGE_COUNTER_AT], 4);
        return BigEndian(&page[APPLICATION_ID_AT], 4) == database.applicationId &&
               (database.changeCounter == counter || database.changeCounter == counter + 1);
    }
    // Without page 1 the transaction never reached the file.
    return false;
}

bool HasContent(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_size > 0);
}

// Moves the side file to NAME.stale, or NAME.stale1, ... when that is taken: what an earlier
// open set aside is never overwritten.
int16_t SetAside(const std::string& sideFile) {
    for (int number = 0;; ++number) {
        const std::string stale = sideFile + ".stale" + (number ? std::to_string(number) : "");
        if (::link(sideFile.c_str(), stale.c_str()) == 0)
            return ::unlink(sideFile.c_str()) == 0 ? int16_t{B_OK} : StatusFromErrno(errno);
        if (errno != EEXIST)
            return StatusFromErrno(errno);
    }
}

} // namespace

int16_t SetAsideForeignSideFiles(const std::string& path) {
    DatabaseHeader database;
    if (!ReadDatabaseHeader(path, database)) {
        return B_OK; // too short for SQLite to apply anything to
    }
    const std::string journal = path + "-journal";
    if (HasContent(journal) && !JournalBelongs(journal, database)) {
        if (int16_t status = SetAside(journal)) {
            return status;
        }
    }
    // SQLite reads a log found beside any file. Files are no longer written in write-ahead-log
    // mode, so a log was left by a killed run of an older file, of this one or of any other:
    // nothing in it tells which.
    const std::string log = path + "-wal";
    if (HasContent(log)) {
        if (int16_t status = SetAside(log)) {
            return status;
        }
        ::unlink((path + "-shm").c_str());
    }
    return B_OK;
}
