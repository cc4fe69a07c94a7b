// A program directory "Prog/" for form files in a temporary directory that is also the
// configuration directory (SLDA.INI), and reading a file back whole.
#pragma once

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string Inhalt(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::stringstream text;
    text << datei.rdbuf();
    return text.str();
}

class ProgrammverzeichnisTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.Ok());
        m_sProg = m_dir.Path() + "/Prog/";
        std::filesystem::create_directories(m_sProg);
        setenv("SLDA_WINDIR", m_dir.Path().c_str(), 1);
    }
    void TearDown() override { unsetenv("SLDA_WINDIR"); }

    TempDir m_dir;
    std::string m_sProg; // ends in "/"
};
