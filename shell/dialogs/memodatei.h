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

// A memo file already under the number a new employee receives (or under the temporary memo's
// name before a new employee writes one) belongs to someone else: it is renamed to its name +
// ".alt1" (".alt2", ... when taken), out of reach of every memo name. 0 when nothing is left
// under the name; otherwise shows 11196 with the file's path as caption and returns 1.
std::int16_t SetMemoAside(std::int32_t number, const std::string& memoDir);

// Deletes the memo of a deleted employee. 0 when none is left; otherwise shows 11197 with the
// file's path as caption and returns 1.
std::int16_t DeleteMemo(std::int32_t number, const std::string& memoDir);
