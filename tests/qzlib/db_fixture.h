// A running record manager over a temporary data directory, with every message recorded.
#pragma once

#include "platform/recman/btrcall.h"
#include "qz_lib/dbase.h"
#include "qz_lib/krank.h"
#include "qz_lib/land.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/qz_firma.h"
#include "qz_lib/qz_pers.h"
#include "qz_lib/verwalt.h"
#include "tests/qzlib/temp_windir.h"
#include "tests/support/meldung_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

// Gives each test a started database over an empty data directory. The file modules are shared
// objects that outlive a test, so settings such as a changed file name stay unless the test resets
// them.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sDaten = m_windir.Path() + "daten/";
        std::filesystem::create_directories(m_sDaten);
        // A failed start ends SetUp here, before the modules are registered.
        ASSERT_EQ(StartDatabase(100, 4096, m_sDaten), 0);
        QzBula().RegisterOnce();
        QzFirma().RegisterOnce();
    }

    void TearDown() override {
        // An open module would carry its state into the next test, and the files have to be closed
        // before the record manager stops.
        for (CDbFile* file : AllModules()) {
            if (file->IsOpen()) {
                file->Close();
            }
        }
        StopDatabase();
    }

    static std::array<CDbFile*, 6> AllModules() {
        return {&QzPers(), &QzFirma(), &Krank(), &QzBula(), &Land(), &Verwalt()};
    }

    // Writes records the way another program sharing the file would: through a position block
    // of its own.
    static void InsertRaw(const std::string& path, void* record, uint16_t length) {
        std::array<char, 128> posBlock{};
        std::array<char, 255> key{};
        // The terminating zero is copied too, so the path may have at most 254 bytes.
        std::memcpy(key.data(), path.c_str(), path.size() + 1);
        char none = 0;
        uint16_t zero = 0;
        ASSERT_EQ(BTRCALL(B_OPEN, posBlock.data(), &none, &zero, key.data(), 255, 0), 0);
        // The length is passed by address, so the call gets a variable of its own.
        uint16_t recordLength = length;
        // A failed insert does not end the function, so the file is still closed.
        EXPECT_EQ(BTRCALL(B_INSERT, posBlock.data(), record, &recordLength, key.data(), 255, 0), 0);
        ASSERT_EQ(BTRCALL(B_CLOSE, posBlock.data(), &none, &zero, key.data(), 255, 0), 0);
    }

    TempWindowsDirectory m_windir;
    MeldungRecorder m_meldungen;
    std::string m_sDaten;
};
