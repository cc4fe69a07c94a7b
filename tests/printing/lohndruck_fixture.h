// An installation made by slda-setup with the record manager running and the data files where
// the program looks for them, a few employees with stored calculations, and the two sides the
// print data read: the calculation document and the application.
#pragma once

#include "engine/eingabe.h"
#include "platform/codec/cp1252.h"
#include "printing/lohndruckdaten.h"
#include "qz_lib/datei_parameter.h"
#include "qz_lib/dbase.h"
#include "qz_lib/krank.h"
#include "qz_lib/land.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/qz_pers.h"
#include "qz_lib/verwalt.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_installation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// Both members are public, so a test sets them directly. DruckBerechnung hands out a reference, so
// a change to m_Berechnung shows in the next getter call on the print data. m_lPersNr left at 0
// stands for a calculation that belongs to no stored employee.
class TestQuelle : public IDruckQuelle {
public:
    const Berechnung& DruckBerechnung() const override { return m_Berechnung; }
    int32_t DruckPersNr() const override { return m_lPersNr; }

    Berechnung m_Berechnung{};
    int32_t m_lPersNr = 0;
};

// The company number 0 finds the company the installation carries, while 42 serves as one that
// does not exist. m_Eingabe goes out by reference, so a test can alter it between two
// preparations.
class TestAnwendung : public ILohnDruckAnwendung {
public:
    int32_t DruckFirmaNr() const override { return m_lFirmaNr; }
    const SteuerklassenEingabe& DruckSteuerklassenwahl() const override { return m_Eingabe; }
    int16_t DruckSteuerklassenwahlLand() const override { return m_nLand; }

    int32_t m_lFirmaNr = 0;
    SteuerklassenEingabe m_Eingabe;
    int16_t m_nLand = 10; // Nordrhein-Westfalen
};

// The employees of the installation, by the numbers the employee file gives them.
struct LohnDruckPersonal {
    int32_t lMitBerechnung = 0;  // Erika Musterfrau, stored calculation with foreign fields
    int32_t lGeloescht = 0;      // deleted from the employee file, its calculation left behind
    int32_t lZweite = 0;         // Hans Beispiel, stored calculation
    int32_t lOhneBerechnung = 0; // Otto Neu, never saved
};

// The installation, the database and the employees are static and shared by the tests of a suite,
// so a test must not change the stored records. The message recorder is an ordinary member and
// starts afresh with each test.
class LohnDruckTest : public ::testing::Test {
protected:
    // Paths are set before the files are registered, and the employees are written last because
    // the inserts need both. A failure here does not stop the suite by itself: s_nStart or
    // s_personal keeps its initial value and SetUp reports it.
    static void SetUpTestSuite() {
        s_inst = std::make_unique<TempInstallation>();
        if (!s_inst->Ok()) {
            return;
        }
        setenv("SLDA_WINDIR", s_inst->Config().c_str(), 1);
        s_nStart = StartDatabase(100, 4096, s_inst->QZDaten());
        QzFirma().SetPath(s_inst->QZDaten());
        Krank().SetPath(s_inst->QZDaten());
        QzPers().SetPath(s_inst->QZDaten());
        Verwalt().SetPath(s_inst->QZDaten());
        DorPers().SetPath(s_inst->Daten());
        QzBula().SetPath(s_inst->Daten());
        Land().SetPath(s_inst->Prog());
        DorPers().RegisterOnce();
        QzFirma().RegisterOnce();
        QzBula().RegisterOnce();
        if (s_nStart == 0) {
            PersonalAnlegen();
        }
    }

    // The database is stopped before s_inst is released, because it was started on a path of that
    // installation. With s_nStart not 0 there is nothing to stop.
    static void TearDownTestSuite() {
        if (s_nStart == 0) {
            StopDatabase();
        }
        unsetenv("SLDA_WINDIR");
        s_inst.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(s_inst->Ok()) << s_inst->Fehler();
        ASSERT_EQ(s_nStart, 0);
        // s_personal is assigned only after every step of PersonalAnlegen has succeeded, so this
        // one number vouches for the stored calculations and the deletion too.
        ASSERT_NE(s_personal.lOhneBerechnung, 0);
    }

    // The record starts zeroed, so the returned number is the one InsertEmployee wrote into it; 0
    // means the insert failed.
    static int32_t Mitarbeiter(const char* personalNr, const char* name, const char* vorname,
                               uint8_t konfession, uint8_t geschlecht) {
        PersSatz p{};
        PutCp1252Field(personalNr, p.szPersonalNr, sizeof p.szPersonalNr);
        PutCp1252Field(name, p.szName, sizeof p.szName);
        PutCp1252Field(vorname, p.szVorname, sizeof p.szVorname);
        PutCp1252Field("Lindenallee 7", p.szStrasse, sizeof p.szStrasse);
        PutCp1252Field("40479", p.szPlz, sizeof p.szPlz);
        PutCp1252Field("Düsseldorf", p.szOrt, sizeof p.szOrt);
        p.nBundesland = 10;
        p.cKonfession = konfession;
        p.cGeschlecht = geschlecht;
        p.Datum31 = CDate(14, 7, 1961);
        return QzPers().InsertEmployee(p) == 0 ? p.lPersNr : 0;
    }

    static bool Speichern(int32_t persNr, int16_t kennung, const char* fremdText) {
        DorPersSatz satz{};
        Berechnung b{};
        BerechnungVorbelegen(b);
        DorPersSatzAusBerechnung(b, persNr, false, satz);
        // The foreign fields are set after the record has been built from the calculation, so the
        // conversion cannot overwrite them.
        satz.nFremdKennung = kennung;
        PutCp1252Field(fremdText, satz.szFremdText, sizeof satz.szFremdText);
        return DorPers().InsertCalculation(satz) == 0;
    }

    static void PersonalAnlegen() {
        LohnDruckPersonal p;
        p.lMitBerechnung = Mitarbeiter("1001", "Musterfrau", "Erika", 1, 1);
        p.lGeloescht = Mitarbeiter("1002", "Weg", "Willi", 0, 0);
        p.lZweite = Mitarbeiter("1003", "Beispiel", "Hans", 0, 0);
        p.lOhneBerechnung = Mitarbeiter("1004", "Neu", "Otto", 3, 0);
        PersSatz geloescht{};
        geloescht.lPersNr = p.lGeloescht;
        // The calculation of lGeloescht is saved before its employee is deleted, which leaves a
        // calculation without an employee. The chain stops at the first failure and s_personal
        // then stays zero.
        if (!p.lOhneBerechnung || !Speichern(p.lMitBerechnung, 1, "Tarifgruppe K 4") ||
            !Speichern(p.lGeloescht, 0, "") || !Speichern(p.lZweite, 3, "") ||
            QzPers().DeleteEmployee(geloescht) != 0) {
            return;
        }
        s_personal = p;
    }

    // The record computed as the input view computes it, with the installation's state file
    // and the company's levies.
    static int16_t Rechnen(Berechnung& b) {
        CDateiParameterQuelle quelle(0);
        // The result is written into b itself; callers take 0 as success.
        return Neuberechnen(b, quelle);
    }

    static std::unique_ptr<TempInstallation> s_inst;
    static int16_t s_nStart;
    static LohnDruckPersonal s_personal;
    MeldungRecorder m_meldungen;
};

inline std::unique_ptr<TempInstallation> LohnDruckTest::s_inst;
// Starts at -1 so that an installation that failed before StartDatabase counts as not started,
// both in SetUp and in TearDownTestSuite.
inline int16_t LohnDruckTest::s_nStart = -1;
inline LohnDruckPersonal LohnDruckTest::s_personal;
