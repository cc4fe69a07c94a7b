// A fresh installation with the record manager started and the data files where the program
// keeps them: the employee file open for the whole test, the others opened on demand.
#pragma once

#include "platform/codec/cp1252.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/dbase.h"
#include "qz_lib/dor_pers.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/qz_firma.h"
#include "qz_lib/qz_pers.h"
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
        ASSERT_EQ(StartDatabase(100, 4096, m_inst.QZDaten()), B_OK);
        DorPers().RegisterOnce();
        QzFirma().RegisterOnce();
        QzBula().RegisterOnce();
        QzFirma().SetPath(m_inst.QZDaten());
        QzBula().SetPath(m_inst.Daten());
        DorPers().SetPath(m_inst.Daten());
        ASSERT_EQ(QzPers().Open(m_inst.QZDaten()), B_OK);
    }

    void TearDown() override {
        for (CDbFile* datei :
             {static_cast<CDbFile*>(&DorPers()), static_cast<CDbFile*>(&QzPers())}) {
            if (datei->IsOpen()) {
                datei->Close();
            }
        }
        StopDatabase();
        unsetenv("SLDA_WINDIR");
    }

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
};
