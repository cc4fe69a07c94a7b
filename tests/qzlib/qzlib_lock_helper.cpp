// A second program instance for the lock tests: locks employee <number> in <directory>, prints
// the status and holds the lock until its standard input closes.
#include "qz_lib/dbase.h"
#include "qz_lib/qz_pers.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const std::string directory = argv[1];
    if (StartDatabase(100, 4096, directory) != 0 || QzPers().Open(directory) != 0) {
        std::printf("-1\n");
        return 1;
    }
    PersSatz satz{};
    satz.lPersNr = std::atoi(argv[2]);
    std::printf("%d\n", QzPers().LockEmployee(0, satz));
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    QzPers().Close();
    StopDatabase();
    return 0;
}
