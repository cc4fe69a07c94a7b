/*
 * Creates the record files of a new installation and puts their first records in, with the record
 * manager started before and stopped after. DatendateienAnlegen runs a fixed table of steps, each
 * returning a record-manager status, and the first one other than B_OK ends the run. The steps
 * that create files stand before those that insert the sample company and insurers, because an
 * insert needs the file to exist and takes its path from the module. The state file is filled
 * within its own creating step. A failed run leaves its files where they are; the caller discards
 * the whole directory.
 */
#include "tools/slda-setup/datendateien.h"

#include "tools/slda-setup/landeswerte.h"

#include "platform/codec/cp1252.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/dbase.h"
#include "qz_lib/dor_pers.h"
#include "qz_lib/krank.h"
#include "qz_lib/land.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/qz_firma.h"
#include "qz_lib/qz_pers.h"
#include "qz_lib/verwalt.h"

#include <cstring>
#include <string>

namespace {

// SldaIniSchreiben writes the same two numbers as [Btrieve] Locks and Pagesize, so a change here
// belongs there too.
constexpr int16_t SETUP_LOCKS = 100;
constexpr int16_t SETUP_PAGESIZE = 4096;
// SLDA.INI names this number as [Firma] FirmaNr with AutoLaden on, so the two must stay equal for
// the sample company to be loaded at start.
constexpr int32_t MUSTERFIRMA = 0;

// Inserts records into a module's file at the module's path. The modules only read these
// files; an installation is what puts their first records there.
class CSatzSchreiber final : public CDbFile {
public:
    explicit CSatzSchreiber(const CDbFile& modul)
        : CDbFile(modul.Modul(), modul.FileName(), modul.Layout(), nullptr, false) {
        // SetPath gets the directory alone, so the file name is cut off the end by length: a path
        // of 30 characters with a name of 11 keeps the first 19. This relies on GetPathName ending
        // in FileName; the text itself is not compared.
        const std::string pfad = modul.GetPathName();
        SetPath(pfad.substr(0, pfad.size() - modul.FileName().size()));
    }

    // The pointer carries no type, so satz must be a record in the layout of the module given to
    // the constructor.
    int16_t Einfuegen(void* satz) { return KeyedOnDemand(B_INSERT, satz, 0); }
};

// breite is the size of the whole field in bytes. Callers pass sizeof of the array itself; a
// pointer would give the wrong width. The converted text can be shorter than the source:
// "Düsseldorf" is 11 bytes in UTF-8 and 10 in CP1252.
void Text(char* feld, std::size_t breite, const char* utf8) {
    PutCp1252Field(utf8, feld, breite);
}

// The company consists of two records with the same number, told apart by nSatzart. If the address
// cannot be inserted, the second record is not tried.
int16_t MusterfirmaEinfuegen() {
    CSatzSchreiber firmen(QzFirma());
    FirmaSatz adresse{};
    adresse.lFirmaNr = MUSTERFIRMA;
    adresse.nSatzart = FIRMA_SATZ_ADRESSE;
    Text(adresse.adresse.szName, sizeof adresse.adresse.szName, "Musterfirma GmbH");
    Text(adresse.adresse.szStrasse, sizeof adresse.adresse.szStrasse, "Musterstraße 12");
    Text(adresse.adresse.szPlz, sizeof adresse.adresse.szPlz, "40210");
    Text(adresse.adresse.szOrt, sizeof adresse.adresse.szOrt, "Düsseldorf");
    Text(adresse.adresse.szTelefon, sizeof adresse.adresse.szTelefon, "0211 123456");
    if (int16_t rc = firmen.Einfuegen(&adresse); rc != B_OK) {
        return rc;
    }
    // A fresh zeroed record, so that nothing of the address is carried into this one.
    FirmaSatz umlage{};
    umlage.lFirmaNr = MUSTERFIRMA;
    umlage.nSatzart = FIRMA_SATZ_UMLAGE;
    umlage.umlage.dU1Satz = 2.5;
    umlage.umlage.dU2Satz = 0.2;
    umlage.umlage.nUmlageGrenze = 0;
    return firmen.Einfuegen(&umlage);
}

struct Beispielkasse {
    int32_t lNummer;
    const char* szName;
    const char* szKurzname;
    double dSatz1995;
    double dSatz1994;
};

// Clearly invented insurers: no real insurer appears with made-up rates.
constexpr Beispielkasse BEISPIELKASSEN[] = {
    {1, "Beispielkasse Nord", "BK Nord", 13.4, 13.2},
    {2, "Beispielkasse Süd", "BK Süd", 12.9, 12.6},
    {3, "Beispielkasse Ost", "BK Ost", 12.8, 12.6},
};

int16_t BeispielkassenEinfuegen() {
    CSatzSchreiber kassen(Krank());
    for (const Beispielkasse& kasse : BEISPIELKASSEN) {
        KrankSatz satz{};
        satz.lNummer = kasse.lNummer;
        Text(satz.szName, sizeof satz.szName, kasse.szName);
        Text(satz.szKurzname, sizeof satz.szKurzname, kasse.szKurzname);
        // The newest rates come first: "Beispielkasse Nord" gets 13.4 from 1 January 1995 in slot
        // 0 and 13.2 from 1 January 1994 in slot 1.
        satz.Saetze[0] = {CDate(1, 1, 1995), kasse.dSatz1995};
        satz.Saetze[1] = {CDate(1, 1, 1994), kasse.dSatz1994};
        if (int16_t rc = kassen.Einfuegen(&satz); rc != B_OK) {
            return rc;
        }
    }
    return B_OK;
}

// Leaves GueltigAb and nNummer alone, so the caller decides which record the values belong to and
// can use one buffer for both years.
void LandeswerteEintragen(const Landeswerte& werte, BulaSatz& satz) {
    satz.dPauschLSt = werte.dPauschLSt;
    satz.dPauschKiSt = werte.dPauschKiSt;
    satz.dKirchensteuer = werte.dKirchensteuer;
    satz.dBBG = werte.dBBG;
    satz.dGeringverdiener = werte.dGeringverdiener;
    satz.dRVSatz = werte.dRVSatz;
    satz.dAVSatz = werte.dAVSatz;
    satz.dPVSatz = werte.dPVSatz;
    satz.dPVAGAnteil = werte.dPVAGAnteil;
    satz.dKmSatz = werte.dKmSatz;
    satz.dEntfernungSatz = werte.dEntfernungSatz;
    satz.cNurVollstaendig = werte.cKurzlisteAus;
    satz.cKammer = werte.cKammer;
    satz.dKiStMinTag = werte.dKiStMinTag;
    satz.nKiStMinRegel = werte.nKiStMinRegel;
}

// The 1994 copy of each default state gets the 1994 values; a record dated 1995 with the
// 1995 values follows it. The 1993 defaults stay as created.
int16_t LandesparameterEintragen(CQzBula& bula) {
    for (int16_t land = 1; land <= BULA_ANZAHL_DEFAULT; ++land) {
        // Date and number are the search key; the read then fills the rest of the record from the
        // default one.
        BulaSatz satz{};
        satz.GueltigAb = CDate(1, 1, 1994);
        satz.nNummer = land;
        if (int16_t rc = bula.GetStateParameters(BULA_KEY_DATUM_NUMMER, satz); rc != B_OK) {
            return rc;
        }
        LandeswerteEintragen(LandeswerteFuer(land, 1994), satz);
        if (int16_t rc = bula.UpdateStateParameters(satz); rc != B_OK) {
            return rc;
        }
        // The buffer still holds the 1994 record, so fields that LandeswerteEintragen does not set
        // pass on to 1995 unchanged. For state 8, dBBG goes from 70800 to 76800 and dPVSatz from 0
        // to 1.0, while its number stays 8.
        satz.GueltigAb = CDate(1, 1, 1995);
        LandeswerteEintragen(LandeswerteFuer(land, 1995), satz);
        if (int16_t rc = bula.InsertStateParameters(satz); rc != B_OK) {
            return rc;
        }
    }
    return B_OK;
}

int16_t BundeslanddateiAnlegen(const std::string& daten) {
    CQzBula& bula = QzBula();
    if (int16_t rc = bula.CreateDefaultStateFile(daten); rc != B_OK) {
        return rc;
    }
    // offen lives until the return value below has been computed, so it spans all reads, updates
    // and inserts of the loop.
    CDbOnDemand offen(bula);
    if (offen.Status() != B_OK) {
        return offen.Status();
    }
    return LandesparameterEintragen(bula);
}

using Schritt = int16_t (*)(const Verzeichnisse&);

// In the layout of the data directories; the country file lies where the program is started.
constexpr Schritt SCHRITTE[] = {
    [](const Verzeichnisse& v) { return QzFirma().Create(v.sQZDaten); },
    [](const Verzeichnisse& v) { return Krank().Create(v.sQZDaten); },
    [](const Verzeichnisse& v) { return QzPers().Create(v.sQZDaten); },
    [](const Verzeichnisse& v) { return Verwalt().Create(v.sQZDaten); },
    [](const Verzeichnisse& v) { return DorPers().Create(v.sDaten); },
    [](const Verzeichnisse& v) { return BundeslanddateiAnlegen(v.sDaten); },
    [](const Verzeichnisse& v) { return Land().Create(v.sProg); },
    [](const Verzeichnisse&) { return MusterfirmaEinfuegen(); },
    [](const Verzeichnisse&) { return BeispielkassenEinfuegen(); },
};

int16_t DateienAnlegen(const Verzeichnisse& verzeichnisse) {
    for (Schritt schritt : SCHRITTE) {
        if (int16_t rc = schritt(verzeichnisse); rc != B_OK) {
            return rc;
        }
    }
    return B_OK;
}

} // namespace

bool DatendateienAnlegen(const Verzeichnisse& verzeichnisse) {
    // If the start fails there is nothing to stop, so this is the one exit without StopDatabase.
    if (StartDatabase(SETUP_LOCKS, SETUP_PAGESIZE, verzeichnisse.sQZDaten) != B_OK) {
        return false;
    }
    // As at program start: these modules do not register themselves.
    DorPers().RegisterOnce();
    QzFirma().RegisterOnce();
    QzBula().RegisterOnce();
    const int16_t rc = DateienAnlegen(verzeichnisse);
    // StopDatabase stands first so that it also runs after a failed step; with the operands
    // swapped, && would skip it.
    return StopDatabase() == B_OK && rc == B_OK;
}
