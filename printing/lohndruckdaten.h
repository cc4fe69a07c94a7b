// The print data of the program's own forms: the calculation of one employee (pay statement,
// employer cost, calculation sheet) and the spouse tax-class comparison. One object lives for
// the whole run; every print command fills its parameter block and hands it to the engine.
//
// Groups: D basic data and switches, E one-off payment, A deductions, B payments, R results,
// G employer, S statement totals (regular, one-off, total), F company, P employee (with the
// stored calculation's fields 25 and 60 to 62), H spouse comparison, K health insurer list.
#pragma once

#include "engine/comparison/steuerklassenvergleich.h"
#include "printing/druckdaten.h"
#include "qz_lib/dor_pers.h"
#include "qz_lib/qz_firma.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

// What the print data read of the application: the current company and the spouse comparison.
class ILohnDruckAnwendung {
public:
    virtual ~ILohnDruckAnwendung() = default;
    virtual int32_t DruckFirmaNr() const = 0;
    virtual const SteuerklassenEingabe& DruckSteuerklassenwahl() const = 0;
    // The federal state of the comparison, whose name the form prints.
    virtual int16_t DruckSteuerklassenwahlLand() const = 0;
};

// One request of a getter: the kind of value asked for and where it goes. Delivering a value of
// another kind answers -1 (the field exists, but not for that kind).
class CDruckAnfrage {
public:
    using Ziel = std::variant<std::string*, int32_t*, double*, int16_t*, CDate*, DruckZeit*>;
    explicit CDruckAnfrage(Ziel ziel) : m_ziel(ziel) {}

    int16_t Text(std::string wert) const { return Liefern<std::string>(std::move(wert)); }
    int16_t Ganzzahl(int32_t wert) const { return Liefern<int32_t>(wert); }
    int16_t Zahl(double wert) const { return Liefern<double>(wert); }
    int16_t Schalter(bool wert) const { return Liefern<int16_t>(wert ? 1 : 0); }
    bool IstSchalter() const { return std::holds_alternative<int16_t*>(m_ziel); }

private:
    template <typename T, typename W> int16_t Liefern(W&& wert) const {
        T* const* ziel = std::get_if<T*>(&m_ziel);
        if (!ziel) {
            return -1;
        }
        **ziel = std::forward<W>(wert);
        return DRUCK_WERT_OK;
    }

    Ziel m_ziel;
};

class CLohnDruckDaten : public CDruckDaten {
public:
    explicit CLohnDruckDaten(ILohnDruckAnwendung& anwendung);
    ~CLohnDruckDaten() override;

    // By the data mask: 0x0001 reads the company, the employee and the stored calculation of
    // the source document's employee; 0x0040 computes the spouse comparison. 0 ends the job.
    int16_t PrepareData(int16_t modus) override;
    // Closes the files PrepareData opened and releases the records.
    void FinishData(int16_t ohneFehler) override;

    int16_t GetString(std::string& wert, char gruppe, int32_t feld) override;
    int16_t GetLong(int32_t& wert, char gruppe, int32_t feld) override;
    int16_t GetDouble(double& wert, char gruppe, int32_t feld) override;
    int16_t GetBool(int16_t& wert, char gruppe, int32_t feld) override;
    int16_t GetDate(CDate& wert, char gruppe, int32_t feld) override;
    int16_t GetTime(DruckZeit& wert, char gruppe, int32_t feld) override;

    // Group P walks the stored calculations after the current employee's, each with its
    // employee; 0 while one was read.
    int16_t NextRecord(char gruppe) override;

    // The results of the last comparison that ran.
    const SteuerklassenErgebnis& Vergleich() const { return m_Vergleich; }

private:
    int16_t Gruppe(char gruppe, const CDruckAnfrage& anfrage, int32_t feld);
    // The group's answer, or the base class's for a field the group does not know.
    template <typename T, typename Basis>
    int16_t Anfragen(T& wert, char gruppe, int32_t feld, Basis basis);
    // Groups D, E, A, B, R, G and S: the source document's record.
    int16_t Berechnungsgruppe(char gruppe, const CDruckAnfrage& a, int32_t feld) const;

    bool BerechnungVorbereiten();
    bool VergleichVorbereiten();
    void Freigeben();

    int16_t GruppeF(const CDruckAnfrage& a, int32_t feld) const;
    int16_t GruppeP(const CDruckAnfrage& a, int32_t feld) const;
    int16_t GruppeH(const CDruckAnfrage& a, int32_t feld) const;

    ILohnDruckAnwendung& m_anwendung;
    std::unique_ptr<DorPersSatz> m_pGespeichert;
    std::unique_ptr<FirmaSatz> m_pFirma;
    int16_t m_nBerechnungGeoeffnet = 0;
    int16_t m_nFirmaGeoeffnet = 0;
    SteuerklassenErgebnis m_Vergleich;
};
