// A directory of its own for one test below the system's temporary directory ($TMPDIR, else
// /tmp), removed with everything in it when the object goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "slda-test") {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
        if (!ec && ::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempDir() {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // False when no directory could be made; Path() is then empty.
    bool Ok() const { return !m_path.empty(); }
    // The directory without a closing "/".
    const std::string& Path() const { return m_path; }
    // The path of name in the directory.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
