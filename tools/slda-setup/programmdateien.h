// The program directory of an installation: the shipped forms with their pristine copies in
// "STANDARD/", the help files, and the program file with its reference values.
#pragma once

#include "tools/slda-setup/konfiguration.h"

#include <cstdint>
#include <string>

// Copies every shipped form into prog and prog/STANDARD/ and every help file into prog.
bool ProgrammdateienKopieren(const std::string& prog);

// Links prog/slda to the desktop program beside this tool, when it has been built, and returns
// its size and byte sum for the program-file check (empty texts without a program).
bool ProgrammdateiEinrichten(const std::string& prog, Programmdatei& programm);

// The signed 32-bit sum of all bytes of data taken as signed 8-bit values (wrapping).
int32_t ByteSumme(const std::string& data);
