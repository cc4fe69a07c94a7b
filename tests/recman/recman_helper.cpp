// A second process for the record-manager tests.
//   recman_helper lock PATH NUMBER   locks employee NUMBER (no-wait), says "locked", waits
//   recman_helper insert PATH        inserts employees 1, 2, ... and says each number done
#include "tests/recman/recman_support.h"

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace recman_test;

namespace {

int HoldLock(const std::string& path, uint32_t number) {
    OpenFile file(EMPLOYEE_LENGTH);
    if (int16_t status = file.Open(path)) {
        std::printf("open %d\n", status);
        return 1;
    }
    std::string record;
    const int16_t status =
        file.Find(0, NumberKey(number), record, uint16_t{B_GET_EQUAL} + B_MULTI_NOWAIT_LOCK);
    std::printf(status == B_OK ? "locked\n" : "status %d\n", status);
    // Standard output on a pipe is fully buffered; without the flush the test would wait for a
    // line that stays in this process.
    std::fflush(stdout);
    // The lock lasts as long as this process holds it, so it sleeps until the test kills it. After
    // a failed lock it waits here too, with the status already reported.
    for (;;) {
        ::pause();
    }
}

int InsertForever(const std::string& path) {
    OpenFile file(EMPLOYEE_LENGTH);
    if (int16_t status = file.Open(path)) {
        std::printf("open %d\n", status);
        return 1;
    }
    for (uint32_t number = 1;; ++number) {
        if (int16_t status = file.Insert(Employee(number, std::to_string(number), "Name",
                                                  "N" + std::to_string(number % 97)))) {
            std::printf("status %d\n", status);
            return 1;
        }
        // The number goes out after its insert succeeded. A kill between the two leaves one record
        // more than was reported, which the test allows for.
        std::printf("%u\n", number);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (WBTRVINIT("") != B_OK || argc < 3) {
        return 2;
    }
    const std::string command = argv[1];
    if (command == "lock" && argc == 4) {
        return HoldLock(argv[2], static_cast<uint32_t>(std::stoul(argv[3])));
    }
    if (command == "insert") {
        return InsertForever(argv[2]);
    }
    return 2;
}
