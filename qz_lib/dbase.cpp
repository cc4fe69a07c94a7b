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
constexpr uint8_t KEY_LENGTH = 255;
constexpr std::size_t INIT_BUFFER = 260;
constexpr std::size_t CAPTION_PATH_LENGTH = 20;

int16_t g_nStarted = 0;

struct TextNummer {
    int code;
    unsigned textId;
};

constexpr TextNummer kOperationTexte[] = {
    {B_OPEN, 11132},        {B_CLOSE, 11133},
    {B_INSERT, 11134},      {B_UPDATE, 11135},
    {B_DELETE, 11136},      {B_GET_EQUAL, 11137},
    {B_GET_NEXT, 11138},    {B_GET_PREVIOUS, 11139},
    {B_GET_GREATER, 11140}, {B_GET_GE, 11141},
    {B_GET_LESS, 11142},    {B_GET_LE, 11143},
    {B_GET_FIRST, 11144},   {B_GET_LAST, 11145},
    {B_CREATE, 11146},      {B_STAT, 11147},
    {B_BEGIN_TRANS, 11152}, {B_END_TRANS, 11153},
    {B_ABORT_TRANS, 11154}, {B_GET_POSITION, 11148},
    {B_GET_DIRECT, 11149},  {B_STOP, IDS_DATENBANK_STOP_FEHLER},
    {B_UNLOCK, 11150},      {B_RESET, 11151},
};

constexpr TextNummer kStatusTexte[] = {
    {B_IO_ERROR, 11160},           {B_KEY_NOT_FOUND, 11156},       {B_DUPLICATE_KEY, 11157},
    {B_INVALID_KEY_NUMBER, 11159}, {B_END_OF_FILE, 11158},         {B_INVALID_FILE_NAME, 11161},
    {B_FILE_NOT_FOUND, 11155},     {B_PREIMAGE_OPEN_ERROR, 11166}, {B_PREIMAGE_IO_ERROR, 11167},
    {B_DISK_FULL, 11162},          {B_LOCK_ERROR, 11165},          {B_RECORD_IN_USE, 11163},
    {B_FILE_IN_USE, 11164},        {B_PERMISSION_ERROR, 11168},
};

template <std::size_t N> std::string TextOrNumber(const TextNummer (&table)[N], int code) {
    for (const TextNummer& entry : table) {
        if (entry.code == code) {
            return LoadStr(entry.textId);
        }
    }
    return std::to_string(code);
}

std::string AllgemeineDatenbank() {
    return "allgemeine Datenbank";
}

void RegisterAccessLayer() {
    if (!DbModulTabelle().IsRegistered(DB_MODUL_ALLGEMEIN)) {
        RegisterModule(DB_MODUL_ALLGEMEIN, AllgemeineDatenbank);
    }
}

} // namespace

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

std::string CDbModulTabelle::Describe(int16_t iModul) const {
    for (int i = 0; i < m_iModulCnt; ++i) {
        if (db_modul[i].iModul == iModul) {
            return db_modul[i].lpfnFunction();
        }
    }
    return "unbekannte Datei";
}

CDbModulTabelle& DbModulTabelle() {
    static CDbModulTabelle table;
    return table;
}

int16_t RegisterModule(int16_t iModul, DbDescriber lpfnFunction) {
    return DbModulTabelle().RegisterModule(iModul, lpfnFunction);
}

std::string DbStartupString(int16_t locks, int16_t pageSize, const std::string& dataDir) {
    std::string init = GetPrivateProfileString("Btrieve", "Init", "", INIT_BUFFER, SLDA_INI_FILE);
    if (!init.empty()) {
        return init;
    }
    std::string transactionFile = dataDir;
    if (transactionFile.empty() || transactionFile.back() != '/') {
        transactionFile += '/';
    }
    transactionFile += "btrv.trs";
    char buffer[INIT_BUFFER + 64];
    std::snprintf(buffer, sizeof buffer, "/M:48 /P:%d /B:16 /F:20 /L:%d /T:%s /N:12", pageSize,
                  locks, transactionFile.c_str());
    return buffer;
}

int16_t StartDatabase(int16_t locks, int16_t pageSize, const std::string& dataDir) {
    RegisterAccessLayer();
    int16_t status = WBTRVINIT(DbStartupString(locks, pageSize, dataDir).c_str());
    if (status != B_OK) {
        Meldungen().MessageBox(LoadStr(IDS_DATENBANK_START_FEHLER), "", MB_OK | MB_ICONSTOP);
        return status;
    }
    g_nStarted = 1;
    return status;
}

int16_t StopDatabase() {
    int16_t status = WBTRVSTOP();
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

void ReportDbError(int16_t iModul, uint16_t op, int16_t status, const char* sourceFile, int line) {
    std::string file = ShortenPath(DbModulTabelle().Describe(iModul), CAPTION_PATH_LENGTH);
    std::string body = "Operation:\t" + DbOperationText(op) + "\nFehler:\t" + DbStatusText(status) +
                       "\nDatei: " + sourceFile + "\nZeile: " + std::to_string(line);
    Meldungen().MessageBox(body, "Fehler in Datei <" + file + ">", MB_ALIGN_LEFT);
}
