// Another program instance for the tests: a helper executable beside the test program, talked
// to line by line through its standard input and output, ended by closing its input or killed.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

class CAndererProzess {
public:
    // name: an executable in the test program's directory; env "KEY=VALUE" entries are added.
    CAndererProzess(const std::string& name, const std::vector<std::string>& args,
                    const std::vector<std::string>& env);
    ~CAndererProzess();
    CAndererProzess(const CAndererProzess&) = delete;
    CAndererProzess& operator=(const CAndererProzess&) = delete;

    void Schreiben(const std::string& zeile);
    // The next line of output without its line end; empty at the end of the output.
    std::string Lesen();
    // SIGKILL, and wait for the end.
    void Toeten();
    // Closes the input and waits for the end.
    void Beenden();

private:
    pid_t m_pid = -1;
    int m_nEingabe = -1;
    FILE* m_pAusgabe = nullptr;
};
