// Conversion between UTF-8 (texts in memory) and code page 1252 (bytes in files and records).
#pragma once

#include <string>
#include <string_view>

// Appends the code page 1252 form of utf8 to out. Returns false, leaving out unchanged, when
// the text is not valid UTF-8 or holds a character code page 1252 cannot represent.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);

std::string Cp1252ToUtf8(std::string_view cp1252);

// Copies text into a fixed field of width bytes (zero-terminated, rest cleared). Returns false
// when the text does not convert or is longer than width - 1 bytes; the field is then cleared.
bool PutCp1252Field(std::string_view utf8, char* field, std::size_t width);

// The zero-terminated code page 1252 text of a fixed field, as UTF-8.
std::string GetCp1252Field(const char* field, std::size_t width);
