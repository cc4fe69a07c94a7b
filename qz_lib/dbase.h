// The one place that talks to the record manager: start and stop, the call wrapper, the
// registry that names the file behind a module number, and the standard error box.
#pragma once

#include <cstdint>
#include <string>

constexpr int MAX_DB_MODULS = 50;

// Module numbers of the data files.
enum : int16_t {
    DB_MODUL_PERSONAL = 1,     // qz_pers.btw
    DB_MODUL_VERWALTUNG = 2,   // qz_verwa.btw
    DB_MODUL_KRANKENKASSE = 3, // dor_kran.btw
    DB_MODUL_ALLGEMEIN = 4,    // the access layer itself
    DB_MODUL_LAND = 5,         // qz_land.btw
    DB_MODUL_BUNDESLAND = 8,   // dor_bula.btw
    DB_MODUL_FIRMA = 9,        // qz_firma.btw
    DB_MODUL_ABRECHNUNG = 10,  // dor_pers.btw
};

// A module's describer: a copy of the full path of its file.
using DbDescriber = std::string (*)();

struct DbModulEintrag {
    int16_t iModul = 0;
    DbDescriber lpfnFunction = nullptr;
};

// Fixed table of registered modules; it only grows.
class CDbModulTabelle {
public:
    // 0, or -1 (with an internal-error box) when the table is full, the number is taken or
    // the describer is missing.
    int16_t RegisterModule(int16_t iModul, DbDescriber lpfnFunction);
    bool IsRegistered(int16_t iModul) const;
    // What the describer of iModul returns, or "unbekannte Datei".
    std::string Describe(int16_t iModul) const;
    int16_t Count() const { return m_iModulCnt; }

private:
    DbModulEintrag db_modul[MAX_DB_MODULS] = {};
    int16_t m_iModulCnt = 0;
};

// The program's registry.
CDbModulTabelle& DbModulTabelle();
int16_t RegisterModule(int16_t iModul, DbDescriber lpfnFunction);

// The record manager's start-up string: "Init" of section "Btrieve" of the settings file when
// set, else built from the switches with the transaction file in dataDir.
std::string DbStartupString(int16_t locks, int16_t pageSize, const std::string& dataDir);

// Starts the record manager (registers module 4 first). Returns its status; on failure shows
// text IDS_DATENBANK_START_FEHLER.
int16_t StartDatabase(int16_t locks, int16_t pageSize, const std::string& dataDir);
// Stops it; on failure shows text IDS_DATENBANK_STOP_FEHLER and the started flag stays set.
int16_t StopDatabase();
// 1 while the record manager runs.
int16_t DatabaseStarted();

// The only path to the record manager; the key length passed on is always 255.
int16_t DbCall(uint16_t op, void* posBlock, void* dataBuffer, uint16_t& dataLength, void* keyBuffer,
               int8_t keyNumber);

// The texts of the error box: the operation (its number when it has no text) and the status.
std::string DbOperationText(uint16_t op);
std::string DbStatusText(int16_t status);

// The standard error box of a failed operation: file of the module, operation, status and the
// place in the program (source name and line) that made the call.
void ReportDbError(int16_t iModul, uint16_t op, int16_t status, const char* sourceFile, int line);
