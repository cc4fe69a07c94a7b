// The start-up check of the program file against the size and byte sum the installation
// wrote into SLDA.INI ("Optionen": "Virus", "VGroesse", "VPruef"). It only warns.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

class QWidget;

// Results of CheckProgramFile.
enum : std::int16_t {
    PROGRAMMDATEI_OK = 0,
    PROGRAMMDATEI_GROESSE = 1,
    PROGRAMMDATEI_PRUEFSUMME = 2,
    PROGRAMMDATEI_NICHT_OFFEN = 3,
    PROGRAMMDATEI_LESEFEHLER = 4,
};

// Checks progDir + "slda" (progDir from the settings, ending in "/") at the level "Virus"
// (0 none, 1 size, else size and byte sum), with a progress box owned by owner while summing.
std::int16_t CheckProgramFile(const std::string& progDir, QWidget* owner);

// A reference text read as atol reads it: blanks, a sign, digits; 0 without digits.
std::int32_t ReferenceNumber(const std::string& text);

// Adds every byte of the first length bytes of file as a signed 8-bit value to sum (wrapping),
// reading 300 bytes at a time; step runs whenever more than length / 20 bytes were read since
// its last run. 0, or PROGRAMMDATEI_LESEFEHLER when a read fails. A file that ends early ends
// the sum there.
std::int16_t SumProgramBytes(std::FILE* file, std::int32_t length, std::int32_t& sum,
                             const std::function<void()>& step);
