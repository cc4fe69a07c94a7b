/*
 * Starts and stops the record manager, passes record calls on to it and words its errors for the
 * user. Modules enter a number and a describing function in one table shared by the whole program,
 * and ReportDbError finds the file's name there. DbCall only returns its status; showing an error
 * is a separate call by the caller. StartDatabase enters the general database module itself before
 * initialising.
 */
#include "qz_lib/dbase.h"

#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/inientry.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <cstdio>

namespace {

constexpr const char* SOURCE = "dbase";
// Goes with each DbCall as the key length, whatever the size of the actual key.
constexpr uint8_t KEY_LENGTH = 255;
constexpr std::size_t INIT_BUFFER = 260;
constexpr std::size_t CAPTION_PATH_LENGTH = 20;

// 1 after a successful start, 0 before it and after a successful stop.
int16_t g_nStarted = 0;

// Pairs an operation or status code with the string resource that describes it.
struct TextNummer {
    int code;
    unsigned textId;
};

constexpr TextNummer kOperationTexte[] = {
    {B_OPEN, IDS_DB_OPEN},
    {B_CLOSE, IDS_DB_CLOSE},
    {B_INSERT, IDS_DB_INSERT},
    {B_UPDATE, IDS_DB_UPDATE},
    {B_DELETE, IDS_DB_DELETE},
    {B_GET_EQUAL, IDS_DB_GET_EQUAL},
    {B_GET_NEXT, IDS_DB_GET_NEXT},
    {B_GET_PREVIOUS, IDS_DB_GET_PREVIOUS},
    {B_GET_GREATER, IDS_DB_GET_GREATER},
    {B_GET_GE, IDS_DB_GET_GE},
    {B_GET_LESS, IDS_DB_GET_LESS},
    {B_GET_LE, IDS_DB_GET_LE},
    {B_GET_FIRST, IDS_DB_GET_FIRST},
    {B_GET_LAST, IDS_DB_GET_LAST},
    {B_CREATE, IDS_DB_CREATE},
    {B_STAT, IDS_DB_STAT},
    {B_BEGIN_TRANS, IDS_DB_BEGIN_TRANS},
    {B_END_TRANS, IDS_DB_END_TRANS},
    {B_ABORT_TRANS, IDS_DB_ABORT_TRANS},
    {B_GET_POSITION, IDS_DB_GET_POSITION},
    {B_GET_DIRECT, IDS_DB_GET_DIRECT},
    {B_STOP, IDS_DATENBANK_STOP_FEHLER},
    {B_UNLOCK, IDS_DB_UNLOCK},
    {B_RESET, IDS_DB_RESET},
};

constexpr TextNummer kStatusTexte[] = {
    {B_IO_ERROR, IDS_DB_IO_ERROR},
    {B_KEY_NOT_FOUND, IDS_DB_KEY_NOT_FOUND},
    {B_DUPLICATE_KEY, IDS_DB_DUPLICATE_KEY},
    {B_INVALID_KEY_NUMBER, IDS_DB_INVALID_KEY_NUMBER},
    {B_END_OF_FILE, IDS_DB_END_OF_FILE},
    {B_INVALID_FILE_NAME, IDS_DB_INVALID_FILE_NAME},
    {B_FILE_NOT_FOUND, IDS_DB_FILE_NOT_FOUND},
    {B_PREIMAGE_OPEN_ERROR, IDS_DB_PREIMAGE_OPEN_ERROR},
    {B_PREIMAGE_IO_ERROR, IDS_DB_PREIMAGE_IO_ERROR},
    {B_DISK_FULL, IDS_DB_DISK_FULL},
    {B_LOCK_ERROR, IDS_DB_LOCK_ERROR},
    {B_RECORD_IN_USE, IDS_DB_RECORD_IN_USE},
    {B_FILE_IN_USE, IDS_DB_FILE_IN_USE},
    {B_PERMISSION_ERROR, IDS_DB_PERMISSION_ERROR},
};

// The table length is deduced, so one search serves both tables. A code without a row comes back
// as its decimal digits, which keeps an unlisted error identifiable in the box.
template <std::size_t N> std::string TextOrNumber(const TextNummer (&table)[N], int code) {
    for (const TextNummer& entry : table) {
        if (entry.code == code) {
            return LoadStr(entry.textId);
        }
    }
    return std::to_string(code);
}

// A function rather than a constant, because the module table holds describing functions.
std::string AllgemeineDatenbank() {
    return "allgemeine Datenbank";
}

void RegisterAccessLayer() {
    // StartDatabase may run again after a stop, and registering the same number twice would raise
    // an assertion.
    if (!DbModulTabelle().IsRegistered(DB_MODUL_ALLGEMEIN)) {
        RegisterModule(DB_MODUL_ALLGEMEIN, AllgemeineDatenbank);
    }
}

} // namespace

// Refuses a full table, a number already present and a null function, in that order; each case
// reports an assertion, returns -1 and leaves the table unchanged.
int16_t CDbModulTabelle::RegisterModule(int16_t iModul, DbDescriber lpfnFunction) {
    if (m_iModulCnt >= MAX_DB_MODULS) {
        CheckAssert(false, "m_iModulCnt <= MAX_DB_MODULS", SOURCE, __LINE__);
        return -1;
    }
    for (int i = 0; i < m_iModulCnt; ++i) {
        if (db_modul[i].iModul == iModul) {
            CheckAssert(false, "db_modul[i].iModul NE iModul", SOURCE, __LINE__);
            return -1;
        }
    }
    if (lpfnFunction == nullptr) {
        CheckAssert(false, "lpfnFunction NE NULL", SOURCE, __LINE__);
        return -1;
    }
    // The count grows only after all checks, so each entry below it has a function that Describe
    // can call without testing.
    db_modul[m_iModulCnt++] = {iModul, lpfnFunction};
    return 0;
}

bool CDbModulTabelle::IsRegistered(int16_t iModul) const {
    for (int i = 0; i < m_iModulCnt; ++i) {
        if (db_modul[i].iModul == iModul) {
            return true;
        }
    }
    return false;
}

// The describing function runs at each lookup, so the text can follow the module's current state.
// An unregistered number gives a general text, so an error can still be reported.
std::string CDbModulTabelle::Describe(int16_t iModul) const {
    for (int i = 0; i < m_iModulCnt; ++i) {
        if (db_modul[i].iModul == iModul) {
            return db_modul[i].lpfnFunction();
        }
    }
    return "unbekannte Datei";
}

// Constructed at first use, so modules can register even during static initialisation.
CDbModulTabelle& DbModulTabelle() {
    static CDbModulTabelle table;
    return table;
}

int16_t RegisterModule(int16_t iModul, DbDescriber lpfnFunction) {
    return DbModulTabelle().RegisterModule(iModul, lpfnFunction);
}

std::string DbStartupString(int16_t locks, int16_t pageSize, const std::string& dataDir) {
    std::string init = GetPrivateProfileString("Btrieve", "Init", "", INIT_BUFFER, SLDA_INI_FILE);
    // An Init entry in the INI file replaces the whole string; locks, pageSize and dataDir then
    // have no effect.
    if (!init.empty()) {
        return init;
    }
    std::string transactionFile = dataDir;
    // "daten" and "daten/" both lead to "daten/btrv.trs".
    if (transactionFile.empty() || transactionFile.back() != '/') {
        transactionFile += '/';
    }
    transactionFile += "btrv.trs";
    char buffer[INIT_BUFFER + 64];
    // The page size comes before the lock count here, the reverse of the parameter order. Both are
    // int16_t, so the compiler would not notice a swap.
    std::snprintf(buffer, sizeof buffer, "/M:48 /P:%d /B:16 /F:20 /L:%d /T:%s /N:12", pageSize,
                  locks, transactionFile.c_str());
    return buffer;
}

int16_t StartDatabase(int16_t locks, int16_t pageSize, const std::string& dataDir) {
    RegisterAccessLayer();
    int16_t status = WBTRVINIT(DbStartupString(locks, pageSize, dataDir).c_str());
    // The user has already seen the box when the status comes back, and the started flag keeps its
    // old value.
    if (status != B_OK) {
        Meldungen().MessageBox(LoadStr(IDS_DATENBANK_START_FEHLER), "", MB_OK | MB_ICONSTOP);
        return status;
    }
    g_nStarted = 1;
    return status;
}

int16_t StopDatabase() {
    int16_t status = WBTRVSTOP();
    // After a failed stop the database still counts as started.
    if (status != B_OK) {
        Meldungen().MessageBox(LoadStr(IDS_DATENBANK_STOP_FEHLER), "", MB_OK | MB_ICONSTOP);
        return status;
    }
    g_nStarted = 0;
    return status;
}

int16_t DatabaseStarted() {
    return g_nStarted;
}

// dataLength is passed by address and works both ways: the caller sets the room in dataBuffer, and
// the record manager can write back the length of the record. It therefore has to be set again
// before each call.
int16_t DbCall(uint16_t op, void* posBlock, void* dataBuffer, uint16_t& dataLength, void* keyBuffer,
               int8_t keyNumber) {
    return BTRCALL(op, posBlock, dataBuffer, &dataLength, keyBuffer, KEY_LENGTH, keyNumber);
}

std::string DbOperationText(uint16_t op) {
    return TextOrNumber(kOperationTexte, op);
}

std::string DbStatusText(int16_t status) {
    return TextOrNumber(kStatusTexte, status);
}

// sourceFile and line name the place of the failed call, so callers pass their own position. The
// function only shows the box; handling the status remains with the caller.
void ReportDbError(int16_t iModul, uint16_t op, int16_t status, const char* sourceFile, int line) {
    // The name is shortened because it goes into the title of the box.
    std::string file = ShortenPath(DbModulTabelle().Describe(iModul), CAPTION_PATH_LENGTH);
    std::string body = "Operation:\t" + DbOperationText(op) + "\nFehler:\t" + DbStatusText(status) +
                       "\nDatei: " + sourceFile + "\nZeile: " + std::to_string(line);
    Meldungen().MessageBox(body, "Fehler in Datei <" + file + ">", MB_ALIGN_LEFT);
}
