// A temporary Windows directory for one test: SLDA_WINDIR points at it while the object lives.
#pragma once

#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

// The constructor remembers the old value and the destructor puts it back, so objects that are
// nested and end in reverse order each restore what they found. The variable belongs to the whole
// process.
class TempWindowsDirectory {
public:
    TempWindowsDirectory() : m_temp("slda-windir"), m_path(m_temp.Path() + "/") {
        if (const char* old = std::getenv("SLDA_WINDIR"))
            m_oldValue = old;
        ::setenv("SLDA_WINDIR", m_path.c_str(), 1);
    }
    ~TempWindowsDirectory() {
        if (m_oldValue)
            ::setenv("SLDA_WINDIR", m_oldValue->c_str(), 1);
        else
            ::unsetenv("SLDA_WINDIR");
    }
    // A copy would restore the variable a second time, when its own end comes.
    TempWindowsDirectory(const TempWindowsDirectory&) = delete;
    TempWindowsDirectory& operator=(const TempWindowsDirectory&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes can be read back
        // at once; binary mode keeps "\r\n" as given.
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Number of entries in the directory (to see that no temporary file was left behind).
    std::size_t EntryCount() const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_path))
            ++count;
        return count;
    }

private:
    TempDir m_temp;
    // Built from m_temp, so it must stay declared after it.
    std::string m_path;
    // Empty means the variable was not set before.
    std::optional<std::string> m_oldValue;
};
