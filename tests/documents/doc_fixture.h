// A fresh installation with the data files started as the program starts them: settings read
// from the installation's SLDA.INI, the record manager running, the employee file open.
#pragma once

#include "platform/codec/cp1252.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/dor_pers.h"
#include "qz_lib/einstellungen.h"
#include "qz_lib/qz_pers.h"
#include "shell/datenbank.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_installation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class DocTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_inst.Ok()) << m_inst.Fehler();
        setenv("SLDA_WINDIR", m_inst.Config().c_str(), 1);
        ASSERT_EQ(EinstellungenLesen(Einstellungen()), START_OK);
        DateipfadeSetzen(Einstellungen());
        ASSERT_EQ(DatenbankStarten(Einstellungen()), START_OK);
    }

    void TearDown() override {
        if (DorPers().IsOpen()) {
            DorPers().Close();
        }
        DatenbankBeenden(Einstellungen());
        unsetenv("SLDA_WINDIR");
    }

    // The settings the start-up fills; the window tests give their application object.
    virtual CQemlohnEinstellungen& Einstellungen() { return m_einstellungen; }

    // A new employee straight in the employee file; its number.
    static int32_t MitarbeiterAnlegen(const std::string& name, const std::string& vorname) {
        PersSatz satz{};
        PutCp1252Field(name, satz.szName, sizeof satz.szName);
        PutCp1252Field(vorname, satz.szVorname, sizeof satz.szVorname);
        PutCp1252Field(name, satz.szPersonalNr, sizeof satz.szPersonalNr);
        EXPECT_EQ(QzPers().InsertEmployee(satz), B_OK);
        return satz.lPersNr;
    }

    static int16_t Gespeichert(int32_t persNr, DorPersSatz& satz) {
        satz = DorPersSatz{};
        satz.lPersNr = persNr;
        return DorPers().GetCalculation(0, satz);
    }

    TempInstallation m_inst;
    MeldungRecorder m_meldungen;

private:
    CQemlohnEinstellungen m_einstellungen;
};
