/*
 * Finds, stores, changes, deletes and locks employee records, and builds a display name. Inserting
 * and updating check the personnel number first, which may occur twice if the user agrees, whereas
 * lPersNr is the unique key 0. Both hold the file open over all their steps, because the private
 * helpers do not open it themselves.
 */
#include "qz_lib/qz_pers.h"

#include "platform/codec/cp1252.h"
#include "platform/meldung/meldung.h"
#include "platform/recman/btrcall.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <cstring>

namespace {

constexpr int16_t KEY_NUMMER = 0;
constexpr int16_t KEY_PERSONALNR = 1;
// Get Equal with a multiple-record no-wait lock.
constexpr uint16_t LOCKED_READ = uint16_t{B_GET_EQUAL} + uint16_t{B_MULTI_NOWAIT_LOCK};

std::string Describe() {
    return QzPers().GetPathName();
}

// Bytes behind the terminating zero do not count as a difference, and the size limit covers a
// field filled to its last byte. Upper and lower case differ.
bool SamePersonalNr(const PersSatz& a, const PersSatz& b) {
    return std::strncmp(a.szPersonalNr, b.szPersonalNr, sizeof a.szPersonalNr) == 0;
}

bool UserWantsDuplicate() {
    // Only IDNO refuses; any other return value counts as consent.
    return Meldungen().MessageBox(LoadStr(IDS_PERSONALNR_VORHANDEN), "",
                                  MB_YESNO | MB_ICONQUESTION) != IDNO;
}

} // namespace

CQzPers::CQzPers()
    : CDbFile(DB_MODUL_PERSONAL, QZ_PERS_DATEINAME, CreateLayout(), Describe, true) {}

DbFileLayout CQzPers::CreateLayout() {
    constexpr uint16_t STRING_KEY = KF_DUPLICATES | KF_MODIFIABLE | KF_EXTENDED_TYPE;
    constexpr uint16_t NAME_KEY = STRING_KEY | KF_ALT_COLLATE;
    return {QZ_PERS_SATZLAENGE,
            {
                {{1, 4, KF_BINARY, 0}},
                {{5, 20, STRING_KEY, KT_ZSTRING}},
                {{25, 30, NAME_KEY | KF_SEGMENTED, KT_ZSTRING}, {55, 30, NAME_KEY, KT_ZSTRING}},
            }};
}

int16_t CQzPers::GetEmployee(int16_t keyNumber, PersSatz& satz) {
    return KeyedOnDemand(B_GET_EQUAL, &satz, keyNumber, {B_KEY_NOT_FOUND});
}

bool CQzPers::ReadEmployee(int32_t persNr, PersSatz& satz) {
    satz = PersSatz{};
    satz.lPersNr = persNr;
    // For 0 the file is not touched and satz comes back empty.
    return persNr != 0 && GetEmployee(KEY_NUMMER, satz) == B_OK;
}

int16_t CQzPers::GetNextEmployee(int16_t keyNumber, PersSatz& satz) {
    return KeyedOnDemand(B_GET_GREATER, &satz, keyNumber, {B_END_OF_FILE});
}

// Continues from the record last read, not from the key value in satz, so it steps through equal
// names one by one where GetNextEmployee passes over them. It needs an earlier read by the same
// key with the file still open.
int16_t CQzPers::GetFollowingEmployee(int16_t keyNumber, PersSatz& satz) {
    return KeyedOnDemand(B_GET_NEXT, &satz, keyNumber, {B_END_OF_FILE});
}

int16_t CQzPers::GetLastEmployee(int16_t keyNumber, PersSatz& satz) {
    return KeyedOnDemand(B_GET_LAST, &satz, keyNumber, {B_END_OF_FILE});
}

int16_t CQzPers::CheckPersonalNr(const PersSatz& satz, int32_t ownNumber) {
    // The read overwrites its buffer, so a copy protects the caller's new data.
    PersSatz found = satz;
    int16_t status = Keyed(B_GET_EQUAL, &found, KEY_PERSONALNR, {B_KEY_NOT_FOUND});
    if (status == B_KEY_NOT_FOUND) {
        return B_OK;
    }
    if (status != B_OK) {
        return status;
    }
    if (found.lPersNr != ownNumber && !UserWantsDuplicate()) {
        return B_DUPLICATE_KEY;
    }
    return B_OK;
}

// A last number of 41 gives 42, and an empty file gives 1. Gaps are not refilled, but the number
// of a deleted last employee is given out again. The result counts only with B_OK.
int16_t CQzPers::NextEmployeeNumber(int32_t& number) {
    PersSatz last{};
    int16_t status = Keyed(B_GET_LAST, &last, KEY_NUMMER, {B_END_OF_FILE});
    if (status == B_END_OF_FILE) {
        number = 1;
        return B_OK;
    }
    number = last.lPersNr + 1;
    return status;
}

int16_t CQzPers::InsertEmployee(PersSatz& satz) {
    CDbOnDemand open(*this);
    if (open.Status() != B_OK) {
        return open.Status();
    }
    int16_t status = CheckPersonalNr(satz, 0);
    if (status != B_OK) {
        return status;
    }
    int32_t number = 0;
    // Taken after the user's answer, so the time the box stands open does not lie between finding
    // the number and storing it. If another program stores the same number in between, the unique
    // key 0 makes the insert fail.
    status = NextEmployeeNumber(number);
    if (status != B_OK) {
        return status;
    }
    const int32_t previous = satz.lPersNr;
    satz.lPersNr = number;
    status = Keyed(B_INSERT, &satz, KEY_NUMMER);
    if (status != B_OK) {
        satz.lPersNr = previous;
    }
    return status;
}

int16_t CQzPers::UpdateEmployee(PersSatz& satz) {
    CDbOnDemand open(*this);
    if (open.Status() != B_OK) {
        return open.Status();
    }
    PersSatz stored = satz;
    int16_t status = Keyed(B_GET_EQUAL, &stored, KEY_NUMMER);
    if (status != B_OK) {
        return status;
    }
    if (!SamePersonalNr(stored, satz)) {
        status = CheckPersonalNr(satz, satz.lPersNr);
        if (status != B_OK) {
            return status;
        }
    }
    // The check above may have moved the position block to another employee.
    return WriteStoredOnDemand(B_UPDATE, &satz, KEY_NUMMER);
}

int16_t CQzPers::DeleteEmployee(PersSatz& satz) {
    return WriteStoredOnDemand(B_DELETE, &satz, KEY_NUMMER, {B_KEY_NOT_FOUND});
}

int16_t CQzPers::LockEmployee(int16_t keyNumber, PersSatz& satz) {
    return KeyedOnDemand(LOCKED_READ, &satz, keyNumber, {B_RECORD_IN_USE, B_LOCK_ERROR});
}

// A multiple-record lock is released by record position: the record is read to make it current,
// its four-byte position is fetched, and that position is handed to B_UNLOCK.
int16_t CQzPers::UnlockEmployee(const PersSatz& satz) {
    CDbOnDemand open(*this);
    if (open.Status() != B_OK) {
        return open.Status();
    }
    int16_t status = ReadStored(KEY_NUMMER, &satz);
    if (status != B_OK) {
        return status;
    }
    uint32_t position = 0;
    uint16_t length = sizeof position;
    std::array<char, DB_KEY_BUFFER> key{};
    status = Checked(B_GET_POSITION, Call(B_GET_POSITION, &position, length, key.data(), 0), {},
                     std::source_location::current());
    if (status != B_OK) {
        return status;
    }
    // Btrieve calls use the data length for input and output, so it is set again.
    length = sizeof position;
    return Checked(B_UNLOCK, Call(B_UNLOCK, &position, length, key.data(), B_UNLOCK_RECORD), {},
                   std::source_location::current());
}

CQzPers& QzPers() {
    static CQzPers module;
    return module;
}

// With an empty first name the result begins with the blank.
std::string PersAnzeigename(const PersSatz& satz) {
    return GetCp1252Field(satz.szVorname, sizeof(satz.szVorname)) + " " +
           GetCp1252Field(satz.szName, sizeof(satz.szName));
}
