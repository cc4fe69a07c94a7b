/*
 * Turns operations on one data file into calls of the record manager. A keyed operation gathers
 * its key value from the record's own bytes, goes through Call with the object's position block,
 * and hands its status to Checked, which shows the error box unless the caller named that status
 * as quiet. Open fills the position block that the later calls work on, so the file must be open
 * first, either by Open or by a CDbOnDemand scope. Create only makes the file and leaves the open
 * flag alone. Paths keep their last directory, which lets EnsureOpen reopen the file without being
 * told where it lies.
 */
#include "qz_lib/dbfile.h"

#include "platform/recman/btrcall.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Low byte first whatever the host's byte order: 1536 (0x0600) becomes 00 06. The buffer must
// already reach at + 1.
void PutWord(std::vector<uint8_t>& out, std::size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

bool UsesCollatingSequence(const DbFileLayout& layout) {
    for (const auto& key : layout.keys) {
        for (const DbKeySegment& segment : key) {
            // One such segment in any key is enough, because the sequence is appended once for the
            // whole file.
            if (segment.flags & 0x0020) {
                return true;
            }
        }
    }
    return false;
}

// The program's source name of a call site: the file name without directories and extension.
std::string SourceName(const std::source_location& where) {
    std::string name = where.file_name();
    // Directories go first, so that a dot in a directory name cannot cut the name:
    // "qz_lib/dor_pers.cpp" ends as "dor_pers".
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

// The full path as key buffer of Open and Create: zero-terminated within the key length. A
// zero byte inside would end the name early, at another file.
bool PathKey(const std::string& path, std::array<char, DB_KEY_BUFFER>& key) {
    key.fill(0);
    // A path of exactly 255 bytes is refused too, since the terminating zero needs the last place;
    // 254 is the longest that fits.
    if (path.empty() || path.size() >= key.size() || path.find('\0') != std::string::npos) {
        return false;
    }
    std::memcpy(key.data(), path.data(), path.size());
    return true;
}

} // namespace

std::vector<uint8_t> BuildCreateLayout(const DbFileLayout& layout) {
    constexpr std::size_t HEADER = 16;
    constexpr std::size_t SEGMENT = 16;
    std::size_t segments = 0;
    for (const auto& key : layout.keys) {
        segments += key.size();
    }
    // Sized by segments, not keys: one key with one segment gives 16 + 16 = 32 bytes. Bytes that
    // are not set below stay 0.
    std::vector<uint8_t> out(HEADER + SEGMENT * segments, 0);
    PutWord(out, 0, layout.recordLength);
    PutWord(out, 2, DB_PAGE_SIZE);
    // Counts keys, so a key of two segments adds 1 here but 32 bytes to the buffer.
    PutWord(out, 4, static_cast<uint16_t>(layout.keys.size()));
    PutWord(out, 12, DB_LAYOUT_RESERVED);
    std::size_t at = HEADER;
    for (const auto& key : layout.keys) {
        for (const DbKeySegment& segment : key) {
            PutWord(out, at, segment.position);
            PutWord(out, at + 2, segment.length);
            PutWord(out, at + 4, segment.flags);
            out[at + 10] = segment.extType;
            at += SEGMENT;
        }
    }
    // The sequence follows the last segment directly, so it must be appended after the segment
    // loop has used its fixed offsets.
    if (UsesCollatingSequence(layout)) {
        const auto& acs = QemS049CollatingSequence();
        out.insert(out.end(), acs.begin(), acs.end());
    }
    return out;
}

std::string CompanySubdirectory(int32_t companyNumber) {
    if (companyNumber <= 0) {
        return "";
    }
    char buffer[16];
    // Company 26 gives "0000001A/". Eight digits, the slash and the final zero take 10 of the 16
    // bytes.
    std::snprintf(buffer, sizeof buffer, "%08X/", static_cast<unsigned>(companyNumber));
    return buffer;
}

CDbFile::CDbFile(int16_t iModul, std::string fileName, DbFileLayout layout, DbDescriber describer,
                 bool registersItself)
    : m_iModul(iModul), m_sFileName(std::move(fileName)), m_layout(std::move(layout)),
      m_pfnDescriber(describer), m_bRegistersItself(registersItself) {}

void CDbFile::SetFileName(const std::string& name) {
    if (!name.empty()) {
        m_sFileName = name;
    }
}

void CDbFile::SetPath(const std::string& directory) {
    // EnsureOpen relies on this: it passes an empty directory to reopen the file at its last path.
    if (directory.empty()) {
        return;
    }
    m_sDirectory = directory;
    if (m_sDirectory.back() != '/') {
        m_sDirectory += '/';
    }
}

bool CDbFile::IsAbsent() const {
    struct stat info {};
    // A missing parent directory also gives ENOENT and counts as absent. Other failures, such as
    // refused access, count as present, so no new file is made on a mere doubt.
    return ::lstat(GetPathName().c_str(), &info) != 0 && errno == ENOENT;
}

void CDbFile::RegisterOnce() {
    if (m_nRegistered) {
        return;
    }
    // Once only, even when the registry refuses: its assertion box has said why.
    m_nRegistered = 1;
    RegisterModule(m_iModul, m_pfnDescriber);
}

int16_t CDbFile::Create(const std::string& directory, std::source_location where) {
    SetPath(directory);
    if (m_bRegistersItself) {
        RegisterOnce();
    }
    m_createLayout = BuildCreateLayout(m_layout);
    std::array<char, DB_KEY_BUFFER> path;
    // A path that does not fit is reported like a failed call, but the record manager is never
    // asked.
    if (!PathKey(GetPathName(), path)) {
        return Checked(B_CREATE, B_INVALID_FILE_NAME, {}, where);
    }
    uint16_t length = static_cast<uint16_t>(m_createLayout.size());
    int16_t status = Call(B_CREATE, m_createLayout.data(), length, path.data(), 0);
    return Checked(B_CREATE, status, {}, where);
}

int16_t CDbFile::Open(const std::string& directory, std::source_location where) {
    SetPath(directory);
    if (m_bRegistersItself) {
        RegisterOnce();
    }
    std::array<char, DB_KEY_BUFFER> path;
    if (!PathKey(GetPathName(), path)) {
        return Checked(B_OPEN, B_INVALID_FILE_NAME, {}, where);
    }
    char owner = 0;
    // Length 0 passes no owner name; the single byte only gives the call a valid address.
    uint16_t length = 0;
    int16_t status = Call(B_OPEN, &owner, length, path.data(), 0);
    if (status == B_OK) {
        m_nOpen = 1;
    }
    return Checked(B_OPEN, status, {}, where);
}

int16_t CDbFile::Close(std::source_location where) {
    char data = 0;
    uint16_t length = 0;
    std::array<char, DB_KEY_BUFFER> key{};
    int16_t status = Call(B_CLOSE, &data, length, key.data(), 0);
    // After a failed close the flag stays set, so EnsureOpen goes on treating the file as open.
    if (status == B_OK) {
        m_nOpen = 0;
    }
    return Checked(B_CLOSE, status, {}, where);
}

int16_t CDbFile::EnsureOpen(int16_t& openedHere, std::source_location where) {
    openedHere = 0;
    // With openedHere left at 0, an inner scope does not close a file that an outer one still
    // uses.
    if (m_nOpen) {
        return B_OK;
    }
    int16_t status = Open("", where);
    if (status == B_OK) {
        openedHere = 1;
    }
    return status;
}

bool CDbFile::HasKey(int16_t keyNumber) const {
    return keyNumber >= 0 && static_cast<std::size_t>(keyNumber) < m_layout.keys.size();
}

bool CDbFile::BuildKey(int16_t keyNumber, const void* record,
                       std::array<char, DB_KEY_BUFFER>& key) const {
    key.fill(0);
    if (!HasKey(keyNumber)) {
        return false;
    }
    const char* bytes = static_cast<const char*>(record);
    std::size_t at = 0;
    for (const DbKeySegment& segment : m_layout.keys[keyNumber]) {
        // Segments are packed one after another. Once the 255 bytes are used up, the remaining
        // segments copy nothing.
        std::size_t length = std::min<std::size_t>(segment.length, key.size() - at);
        // Positions count from 1, so the segment {1, 4} copies record bytes 0 to 3 to the start of
        // the key.
        std::memcpy(key.data() + at, bytes + segment.position - 1, length);
        at += length;
    }
    return true;
}

int16_t CDbFile::RawKeyed(uint16_t op, void* record, int16_t keyNumber) {
    std::array<char, DB_KEY_BUFFER> key;
    if (!BuildKey(keyNumber, record, key)) {
        return B_INVALID_KEY_NUMBER;
    }
    // A copy, because the call takes the length by reference and may change it; the layout's own
    // value must stay. The record must really have this many bytes.
    uint16_t length = m_layout.recordLength;
    return Call(op, record, length, key.data(), static_cast<int8_t>(keyNumber));
}

int16_t CDbFile::Keyed(uint16_t op, void* record, int16_t keyNumber, DbQuiet quiet,
                       std::source_location where) {
    // Checked here although RawKeyed checks as well: a status coming out of RawKeyed would pass
    // through Checked and raise an error box, while this one returns silently.
    if (!HasKey(keyNumber)) {
        return B_INVALID_KEY_NUMBER;
    }
    return Checked(op, RawKeyed(op, record, keyNumber), quiet, where);
}

int16_t CDbFile::KeyedOnDemand(uint16_t op, void* record, int16_t keyNumber, DbQuiet quiet,
                               std::source_location where) {
    // Tested before the scope below, so a wrong key number does not open the file at all.
    if (!HasKey(keyNumber)) {
        return B_INVALID_KEY_NUMBER;
    }
    // The file is closed when the function returns, after the result is fixed. A failing close
    // shows its own box but does not change the returned status.
    CDbOnDemand open(*this, where);
    if (open.Status() != B_OK) {
        return open.Status();
    }
    return Keyed(op, record, keyNumber, quiet, where);
}

int16_t CDbFile::ReadStored(int16_t keyNumber, const void* record, DbQuiet quiet,
                            std::source_location where) {
    // Get Equal fills its buffer with the stored record. Read into the caller's record, it would
    // wipe out the new values before an Update could write them.
    std::vector<char> scratch(static_cast<const char*>(record),
                              static_cast<const char*>(record) + m_layout.recordLength);
    return Keyed(B_GET_EQUAL, scratch.data(), keyNumber, quiet, where);
}

int16_t CDbFile::WriteStoredOnDemand(uint16_t op, void* record, int16_t keyNumber,
                                     DbQuiet readQuiet, std::source_location where) {
    // One scope spans the read and the write, because the position found by the read must still
    // hold when the write follows.
    CDbOnDemand open(*this, where);
    if (open.Status() != B_OK) {
        return open.Status();
    }
    // Without the stored record in position, the write would hit the record read last.
    const int16_t status = ReadStored(keyNumber, record, readQuiet, where);
    return status != B_OK ? status : Keyed(op, record, keyNumber, {}, where);
}

int16_t CDbFile::Call(uint16_t op, void* data, uint16_t& dataLength, void* key, int8_t keyNumber) {
    return DbCall(op, m_posBlock.data(), data, dataLength, key, keyNumber);
}

void CDbFile::Report(uint16_t op, int16_t status, std::source_location where) const {
    ReportDbError(m_iModul, op, status, SourceName(where).c_str(), static_cast<int>(where.line()));
}

// Hands the status back unchanged whether or not a box was shown. An empty quiet list reports
// every status but B_OK.
int16_t CDbFile::Checked(uint16_t op, int16_t status, DbQuiet quiet,
                         std::source_location where) const {
    if (status != B_OK && std::find(quiet.begin(), quiet.end(), status) == quiet.end()) {
        Report(op, status, where);
    }
    return status;
}
