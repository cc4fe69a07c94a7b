// The application object started on a fresh installation, offscreen, without the message loop:
// the first-run preferences and the splash delays switched off, the working directory in the
// program directory as the program is started.
#pragma once

#include "platform/profile/profile.h"
#include "shell/qemlohn.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_installation.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class LaufendeAnwendung : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_inst.Ok()) << m_inst.Fehler();
        setenv("SLDA_WINDIR", m_inst.Config().c_str(), 1);
        ASSERT_TRUE(m_inst.SetIni("Grundwerte", "Gesetzt", "1"));
        ASSERT_TRUE(m_inst.SetIni("Start", "Delay", "0"));
        ASSERT_TRUE(m_inst.SetIni("Start", "LastDelay", "0"));
        m_sAlt = std::filesystem::current_path();
        std::filesystem::current_path(m_inst.Prog());
    }
    void TearDown() override {
        Beenden();
        std::filesystem::current_path(m_sAlt);
        unsetenv("SLDA_WINDIR");
    }

    bool Starten() {
        m_app = std::make_unique<CQemlohnApp>();
        return m_app->InitInstance();
    }
    // The end of the program without the message loop: documents, window, ExitInstance.
    void Beenden() {
        if (!m_app) {
            return;
        }
        if (m_app->StartErfolgreich()) {
            m_app->CloseAllDocuments();
            delete m_app->m_pMainWnd;
            m_app->m_pMainWnd = nullptr;
            QApplication::processEvents();
            m_app->ExitInstance();
        }
        m_app.reset();
        QApplication::processEvents();
    }
    std::string Ini(const char* section, const char* key) {
        return GetPrivateProfileString(section, key, "<fehlt>", 100, m_inst.SldaIni());
    }

    TempInstallation m_inst;
    MeldungRecorder m_meldungen;
    std::unique_ptr<CQemlohnApp> m_app;
    std::filesystem::path m_sAlt;
};
