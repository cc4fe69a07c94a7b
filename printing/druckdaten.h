// The data provider of a print job: the interpreter knows no data and asks this object for
// every variable of a template by group letter and field number, and walks the records of a
// group for group loops. The base class answers group P, the employee master record.
#pragma once

#include "printing/druckparameter.h"
#include "qz_lib/cdate.h"
#include "qz_lib/qz_pers.h"

#include <cstdint>
#include <string>

// Result codes of the value operations.
enum : int16_t {
    DRUCK_WERT_OK = 0,
    DRUCK_WERT_UNBEKANNT = 1,   // no such variable
    DRUCK_WERT_DATEIFEHLER = 2, // data file error while reading
    DRUCK_WERT_GANZZAHL = 3,    // stored integer invalid
    DRUCK_WERT_GLEITKOMMA = 4,  // stored floating value invalid
    DRUCK_WERT_FENSTER_ZU = 5,  // the window that owns the data is closed
};

// Output mode as the provider hears it (mode + 1).
enum : int16_t {
    DRUCK_DATEN_DRUCKER = 1,
    DRUCK_DATEN_VORSCHAU = 2,
    DRUCK_DATEN_DATEI = 3,
    DRUCK_DATEN_ZWISCHENABLAGE = 4,
};

// A time value: its four bytes, of which the third holds the minutes and the fourth the hours.
struct DruckZeit {
    uint8_t m_abTeile[4] = {0, 0, 0, 0};
    uint8_t Minuten() const { return m_abTeile[2]; }
    uint8_t Stunden() const { return m_abTeile[3]; }
    bool IstLeer() const { return !(m_abTeile[0] | m_abTeile[1] | m_abTeile[2] | m_abTeile[3]); }
};

// A text value holds at most this many characters.
inline constexpr std::size_t DRUCK_TEXT_MAX = 1023;

class CDruckDaten {
public:
    CDruckDaten();
    virtual ~CDruckDaten() = default;
    CDruckDaten(const CDruckDaten&) = delete;
    CDruckDaten& operator=(const CDruckDaten&) = delete;

    // modus: DRUCK_DATEN_...; non-zero to go on, zero ends the job without a message.
    virtual int16_t PrepareData(int16_t modus);
    // ohneFehler: 1 when the job ended without error.
    virtual void FinishData(int16_t ohneFehler);

    // Texts are UTF-8. Each returns a DRUCK_WERT_ code.
    virtual int16_t GetString(std::string& wert, char gruppe, int32_t feld);
    virtual int16_t GetLong(int32_t& wert, char gruppe, int32_t feld);
    virtual int16_t GetDouble(double& wert, char gruppe, int32_t feld);
    virtual int16_t GetBool(int16_t& wert, char gruppe, int32_t feld);
    virtual int16_t GetDate(CDate& wert, char gruppe, int32_t feld);
    virtual int16_t GetTime(DruckZeit& wert, char gruppe, int32_t feld);

    // 0 while a further record of the group has been made current, non-zero at the end.
    virtual int16_t NextRecord(char gruppe);
    // Non-zero when the group has no record.
    virtual int16_t FirstRecord(char gruppe);

    Druckparameter& Parameter() { return m_Parameter; }
    const Druckparameter& Parameter() const { return m_Parameter; }
    // The employee whose master record group P prints.
    PersSatz& Personal() { return m_Pers; }
    const PersSatz& Personal() const { return m_Pers; }

protected:
    PersSatz m_Pers;
    Druckparameter m_Parameter;
};
