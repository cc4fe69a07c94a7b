// The program's texts by number (UTF-8 in memory; files get code page 1252).
#pragma once

#include <string>

// The text with this number, or an empty string when there is none.
const std::string& LoadStr(unsigned id);

// True when every number of the table occurs once.
bool StringTableNumbersUnique();
