// Memo files: one plain text file per employee in the shared data directory, code page 1252,
// lines separated by CR LF. An employee without a number yet writes to the temporary memo.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

// At most this many bytes are loaded (and, so that every memo can be read again, saved).
constexpr std::int64_t MEMO_MAX_BYTES = 30000;

// memoDir + the number as 8 upper-case hexadecimal digits + ".MMO"; 0 gives the temporary memo.
std::string MemoPath(std::int32_t number, const std::string& memoDir);

enum class MemoLesen { GELESEN, KEINE_DATEI, ZU_LANG, LESEFEHLER };
// The memo's text with its line breaks as "\n"; empty unless GELESEN.
MemoLesen LoadMemoFile(const std::string& path, QString& text);

enum class MemoSchreiben { GESCHRIEBEN, ZEICHEN_UNGUELTIG, ZU_LANG, SCHREIBFEHLER };
// Writes text anew (an existing file is truncated). A text holding a character code page 1252
// cannot represent, or longer than MEMO_MAX_BYTES, is refused and the file stays as it was.
MemoSchreiben SaveMemoFile(const std::string& path, const QString& text);

// With a number other than 0: renames the temporary memo to that number's memo file (never
// over an existing one); with 0: deletes it. 0 on success; otherwise shows 11191 (rename) or
// 11192 (delete) with the temporary file's path as caption and returns 1.
std::int16_t FinishTemporaryMemo(std::int32_t number, const std::string& memoDir);
