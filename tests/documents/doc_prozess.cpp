/*
 * Runs a helper executable with two pipes as its standard input and output. The constructor forks
 * and starts it, Schreiben and Lesen use the parent's pipe ends, and Beenden closes these and
 * collects the child; Toeten and the destructor both finish through Beenden, which resets each
 * member and so may run twice.
 */
#include "tests/documents/doc_prozess.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

CAndererProzess::CAndererProzess(const std::string& name, const std::vector<std::string>& args,
                                 const std::vector<std::string>& env) {
    int zumKind[2];
    int vomKind[2];
    // Without pipes the members keep their defaults, so Schreiben does nothing and Lesen returns
    // an empty string.
    if (pipe(zumKind) != 0 || pipe(vomKind) != 0) {
        return;
    }
    const std::string programm =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programm.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        dup2(zumKind[0], 0);
        dup2(vomKind[1], 1);
        close(zumKind[1]);
        close(vomKind[0]);
        for (const std::string& eintrag : env) {
            putenv(const_cast<char*>(eintrag.c_str()));
        }
        execv(programm.c_str(), argv.data());
        // After a failed execv the child must not run on as a second copy of the test program.
        _exit(127);
    }
    // While the parent kept the child's writing end open, Lesen would never reach the end of the
    // output.
    close(zumKind[0]);
    close(vomKind[1]);
    m_nEingabe = zumKind[1];
    m_pAusgabe = fdopen(vomKind[0], "r");
}

CAndererProzess::~CAndererProzess() {
    Beenden();
}

void CAndererProzess::Schreiben(const std::string& zeile) {
    const std::string text = zeile + "\n";
    if (m_nEingabe >= 0 && write(m_nEingabe, text.data(), text.size()) < 0) {
        close(m_nEingabe);
        m_nEingabe = -1;
    }
}

std::string CAndererProzess::Lesen() {
    char zeile[256];
    if (m_pAusgabe == nullptr || std::fgets(zeile, sizeof zeile, m_pAusgabe) == nullptr) {
        return {};
    }
    std::string text = zeile;
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

void CAndererProzess::Toeten() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
    }
    Beenden();
}

void CAndererProzess::Beenden() {
    // Closing the input comes before waitpid, which would otherwise wait for a helper still
    // reading commands.
    if (m_nEingabe >= 0) {
        close(m_nEingabe);
        m_nEingabe = -1;
    }
    if (m_pAusgabe != nullptr) {
        std::fclose(m_pAusgabe);
        m_pAusgabe = nullptr;
    }
    if (m_pid > 0) {
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}
