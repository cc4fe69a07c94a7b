// The pattern every data-file module follows: where its file lies, how it is created, opened
// and closed, how one operation opens the file on demand, and how key buffers are taken from
// the record. A module is one object of a class derived from CDbFile with static storage
// duration, so its position block lives for the whole run.
#pragma once

#include "platform/recman/collating_sequence.h"
#include "qz_lib/dbase.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <string>
#include <vector>

constexpr uint16_t DB_PAGE_SIZE = 1536;
constexpr uint16_t DB_LAYOUT_RESERVED = 101;
constexpr std::size_t DB_POS_BLOCK = 128;
constexpr std::size_t DB_KEY_BUFFER = 255;

// One key segment: position in the record counted from 1, length, key flags, extended type.
struct DbKeySegment {
    uint16_t position = 0;
    uint16_t length = 0;
    uint16_t flags = 0;
    uint8_t extType = 0;
};

// What Create needs: the record length and, per key, its segments in order.
struct DbFileLayout {
    uint16_t recordLength = 0;
    std::vector<std::vector<DbKeySegment>> keys;
};

// The record manager's file layout: header, segments, and the collating sequence when
// a segment compares through it.
std::vector<uint8_t> BuildCreateLayout(const DbFileLayout& layout);

// The company's subdirectory of the employee, list and calculation files: the number as eight
// upper-case hexadecimal digits and "/", or nothing for a number of 0 or less.
std::string CompanySubdirectory(int32_t companyNumber);

// Statuses an operation hands back without an error box (besides 0).
using DbQuiet = std::initializer_list<int16_t>;

class CDbFile {
public:
    // registersItself: the module enters itself in the registry on Create and Open; the
    // others are registered by the start-up through RegisterOnce.
    CDbFile(int16_t iModul, std::string fileName, DbFileLayout layout, DbDescriber describer,
            bool registersItself);
    CDbFile(const CDbFile&) = delete;
    CDbFile& operator=(const CDbFile&) = delete;

    // Replaces the file name when not empty, keeping the directory.
    void SetFileName(const std::string& name);
    // directory + file name; an empty directory keeps the path.
    void SetPath(const std::string& directory);
    int16_t Create(const std::string& directory,
                   std::source_location where = std::source_location::current());
    int16_t Open(const std::string& directory,
                 std::source_location where = std::source_location::current());
    int16_t Close(std::source_location where = std::source_location::current());
    // A copy of the full path; the module's describer in the registry.
    std::string GetPathName() const { return m_sDirectory + m_sFileName; }
    // Nothing at all lies at the path, not even a link to nowhere: only then may a module make
    // its file anew when the open fails.
    bool IsAbsent() const;
    // Opens the file unless it is open; openedHere = 1 when this call opened it.
    int16_t EnsureOpen(int16_t& openedHere,
                       std::source_location where = std::source_location::current());
    void RegisterOnce();

    int16_t IsOpen() const { return m_nOpen; }
    int16_t Modul() const { return m_iModul; }
    const std::string& FileName() const { return m_sFileName; }
    const DbFileLayout& Layout() const { return m_layout; }

protected:
    bool HasKey(int16_t keyNumber) const;
    // The key value of keyNumber gathered from the record's segments; false when the file has
    // no such key.
    bool BuildKey(int16_t keyNumber, const void* record,
                  std::array<char, DB_KEY_BUFFER>& key) const;

    // One keyed operation on the open file with the whole record as data buffer; 6 for a key
    // the file does not have. Nothing is reported.
    int16_t RawKeyed(uint16_t op, void* record, int16_t keyNumber);
    // The same; failures outside quiet are reported.
    int16_t Keyed(uint16_t op, void* record, int16_t keyNumber, DbQuiet quiet = {},
                  std::source_location where = std::source_location::current());
    // The same, with the file opened and closed around it when nobody holds it open.
    int16_t KeyedOnDemand(uint16_t op, void* record, int16_t keyNumber, DbQuiet quiet = {},
                          std::source_location where = std::source_location::current());
    // Get Equal into a scratch buffer with the record's key value: positions the file on the
    // stored record before Update or Delete without touching the caller's buffer.
    int16_t ReadStored(int16_t keyNumber, const void* record, DbQuiet quiet = {},
                       std::source_location where = std::source_location::current());
    // Update or Delete of the stored record with record's key value, the file opened on
    // demand: ReadStored first, and a failing read (reported outside readQuiet) ends it.
    int16_t WriteStoredOnDemand(uint16_t op, void* record, int16_t keyNumber,
                                DbQuiet readQuiet = {},
                                std::source_location where = std::source_location::current());

    // A raw call through this file's position block.
    int16_t Call(uint16_t op, void* data, uint16_t& dataLength, void* key, int8_t keyNumber);
    void Report(uint16_t op, int16_t status, std::source_location where) const;
    int16_t Checked(uint16_t op, int16_t status, DbQuiet quiet, std::source_location where) const;

private:
    int16_t m_iModul;
    std::string m_sFileName;
    std::string m_sDirectory;
    DbFileLayout m_layout;
    DbDescriber m_pfnDescriber;
    bool m_bRegistersItself;
    int16_t m_nRegistered = 0;
    int16_t m_nOpen = 0;
    std::array<char, DB_POS_BLOCK> m_posBlock{};
    std::vector<uint8_t> m_createLayout;
};

// Opens a module's file for the length of a scope unless it is open already, and closes it
// again at the end when it opened it. A failing open or close names the place of the scope.
class CDbOnDemand {
public:
    explicit CDbOnDemand(CDbFile& file,
                         std::source_location where = std::source_location::current())
        : m_file(file), m_where(where), m_status(file.EnsureOpen(m_nOpenedHere, where)) {}
    ~CDbOnDemand() {
        if (m_nOpenedHere) {
            m_file.Close(m_where);
        }
    }
    CDbOnDemand(const CDbOnDemand&) = delete;
    CDbOnDemand& operator=(const CDbOnDemand&) = delete;

    // The status of the open; 0 when the file is usable.
    int16_t Status() const { return m_status; }

private:
    CDbFile& m_file;
    std::source_location m_where;
    int16_t m_nOpenedHere = 0;
    int16_t m_status;
};
