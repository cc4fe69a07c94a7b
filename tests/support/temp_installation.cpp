/*
 * Runs command-line tools as child processes with their standard streams bound to files, and uses
 * that to let slda-setup build an installation below one temporary directory. The constructor must
 * fix both target paths before the first run, because SetupArgs reads them; a repeated setup
 * passes the same paths again. A failed start or setup is reported through the result's err text
 * and Fehler().
 */
#include "tests/support/temp_installation.h"

#include "platform/profile/profile.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string Lesen(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
}

// Waits again when a signal interrupts the call. A child ended by a signal has no exit status and
// gives -1, as a failed wait does.
int Warten(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ToolErgebnis RunTool(const std::string& name, const std::vector<std::string>& args,
                     const std::string& stdinText) {
    ToolErgebnis ergebnis;
    const char* bin = std::getenv("SLDA_BIN_DIR");
    // A variable set to an empty string counts as unset.
    if (!bin || !*bin) {
        bin = SLDA_STANDARD_BIN_DIR;
    }
    const TempDir arbeit("slda-tool");
    if (!arbeit.Ok()) {
        ergebnis.err = "no temporary directory";
        return ergebnis;
    }
    // With files instead of pipes, a child that writes a lot to both outputs cannot block on a
    // full pipe while this process waits for it.
    const fs::path ein = arbeit.File("stdin");
    const fs::path aus = arbeit.File("stdout");
    const fs::path fehler = arbeit.File("stderr");
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the child opens it.
    std::ofstream(ein, std::ios::binary) << stdinText;

    const std::string programm = std::string(bin) + "/" + name;
    std::vector<std::string> alle = {programm};
    alle.insert(alle.end(), args.begin(), args.end());
    // The pointers lead into the strings of alle, which must therefore stay unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& arg : alle) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, STDIN_FILENO, ein.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, aus.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, fehler.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, hence rc and not errno in the message below.
    const int rc = posix_spawn(&pid, programm.c_str(), &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (rc == 0) {
        ergebnis.exitCode = Warten(pid);
        ergebnis.out = Lesen(aus);
        ergebnis.err = Lesen(fehler);
    } else {
        ergebnis.err = "cannot start " + programm + ": " + std::generic_category().message(rc);
    }
    return ergebnis;
}

TempInstallation::TempInstallation() : TempInstallation(0) {}

TempInstallation::TempInstallation(std::size_t zielLaenge) : m_temp("slda-installation") {
    const std::string& temp = m_temp.Path();
    if (!m_temp.Ok()) {
        m_sFehler = "no temporary directory";
        return;
    }
    if (zielLaenge == 0) {
        m_sInstallation = temp + "/installation/";
    } else if (zielLaenge > temp.size() + 1) {
        // With a temp path of 20 characters and zielLaenge 30, nine 'i' follow the slash: 20 + 1 +
        // 9 = 30. The check above guarantees at least one.
        m_sInstallation = temp + "/" + std::string(zielLaenge - temp.size() - 1, 'i') + "/";
    } else {
        m_sFehler = "the temporary directory is longer than the installation path";
        return;
    }
    m_sConfig = temp + "/config/";
    m_setup = RunTool("slda-setup", SetupArgs());
    m_bOk = m_setup.exitCode == 0;
    if (!m_bOk) {
        m_sFehler = "slda-setup failed (" + std::to_string(m_setup.exitCode) + "): " + m_setup.err;
    }
}

std::vector<std::string> TempInstallation::SetupArgs() const {
    return {"--config", m_sConfig, m_sInstallation};
}

ToolErgebnis TempInstallation::SetupErneut(const std::vector<std::string>& optionen) const {
    std::vector<std::string> args = optionen;
    for (const std::string& arg : SetupArgs()) {
        args.push_back(arg);
    }
    return RunTool("slda-setup", args);
}

bool TempInstallation::SetIni(const std::string& section, const std::string& key,
                              const std::string& value) const {
    return WritePrivateProfileString(section, key, value, SldaIni());
}
