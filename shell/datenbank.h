// The data files at start and end: where each file lies, the record manager's start, the
// federal-state file made when it is missing, the check that every other file exists, and the
// employee file held open for the whole run.
#pragma once

#include "qz_lib/einstellungen.h"

#include <cstdint>
#include <string>

// Sets every file's path from the two data directories, without a company subdirectory.
void DateipfadeSetzen(const CQemlohnEinstellungen& e);

// The employee, list and calculation files of a company: its subdirectory of the shared and
// the program data directory (none for a number of 0 or less).
void SetCompanyDirectories(const CQemlohnEinstellungen& e, int32_t companyNumber);

// Starts the record manager, registers the files that do not register themselves, prepares the
// federal-state file, checks the files and opens the employee file. Sets the clean-up flags
// of what it did. START_FEHLER after a message of the failing step.
int16_t DatenbankStarten(CQemlohnEinstellungen& e);

// The path of the first data file that is missing, or empty.
std::string FehlendeDatendatei();

// Closes the employee file and stops the record manager as far as they were started.
void DatenbankBeenden(CQemlohnEinstellungen& e);
