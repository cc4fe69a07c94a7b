// libFuzzer target: any bytes as a template, through setup, interpretation and file output.
// Build with clang and -DSLDA_BUILD_FUZZERS=ON; run build/bin/slda-fuzz-formular.
#include "tests/printing/druck_probe.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static DruckTest* test = new DruckTest;
    const std::string vorlage(reinterpret_cast<const char*>(data), size);
    if (!VorlageProben(*test, vorlage))
        std::abort();
    return 0;
}
