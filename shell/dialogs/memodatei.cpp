#include "shell/dialogs/memodatei.h"

#include "platform/codec/cp1252.h"
#include "platform/files/replace_file.h"
#include "platform/meldung/meldung.h"
#include "resources/stringtable.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Names tried for a memo set aside before giving up.
constexpr int MEMO_BEISEITE_NAMEN = 999;

// The temporary memo never replaces a memo the new number already has.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    return ::unlink(from.c_str()) == 0;
}

// Nothing to delete is no failure: the employee then simply had no temporary memo.
bool RemoveIfPresent(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// 0 when the file operation was done; otherwise shows textId with the file's path and gives 1.
std::int16_t Result(bool done, unsigned textId, const std::string& path) {
    if (done)
        return 0;
    Meldungen().MessageBox(LoadStr(textId), path, MB_OK);
    return 1;
}

// Renames path to the first free name path + ".altN"; true also when there is no such file.
bool MoveToFreeAsideName(const std::string& path) {
    for (int n = 1; n <= MEMO_BEISEITE_NAMEN; ++n) {
        if (RenameNoReplace(path, path + ".alt" + std::to_string(n)))
            return true;
        if (errno == ENOENT)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace

std::string MemoPath(std::int32_t number, const std::string& memoDir) {
    char name[16];
    std::snprintf(name, sizeof name, "%08X.MMO", static_cast<std::uint32_t>(number));
    return memoDir + name;
}

MemoLesen LoadMemoFile(const std::string& path, QString& text) {
    text.clear();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return MemoLesen::KEINE_DATEI;
    const qint64 length = file.size();
    if (length > MEMO_MAX_BYTES)
        return MemoLesen::ZU_LANG;
    const QByteArray bytes = file.read(length);
    if (bytes.size() != length)
        return MemoLesen::LESEFEHLER;
    text = QString::fromStdString(Cp1252ToUtf8(std::string_view(bytes.constData(), bytes.size())));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return MemoLesen::GELESEN;
}

MemoSchreiben SaveMemoFile(const std::string& path, const QString& text) {
    QString withCrLf = text;
    withCrLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    std::string bytes;
    if (!Utf8ToCp1252(withCrLf.toStdString(), bytes))
        return MemoSchreiben::ZEICHEN_UNGUELTIG;
    if (static_cast<std::int64_t>(bytes.size()) > MEMO_MAX_BYTES)
        return MemoSchreiben::ZU_LANG;
    // Written beside the file and renamed over it, so a full disk never leaves half a memo. A
    // directory where no file may be created beside the memo still lets the memo be written.
    const std::string target = ResolvedTarget(path);
    const bool saved = ReplaceFile(
        target, target + ".XXXXXX", ModeForReplacement(target),
        [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); },
        WithoutTemporaryFile::WriteInPlace);
    return saved ? MemoSchreiben::GESCHRIEBEN : MemoSchreiben::SCHREIBFEHLER;
}

std::int16_t FinishTemporaryMemo(std::int32_t number, const std::string& memoDir) {
    const std::string temporary = MemoPath(0, memoDir);
    if (number != 0)
        return Result(RenameNoReplace(temporary, MemoPath(number, memoDir)),
                      IDS_MEMO_NICHT_UMBENANNT, temporary);
    return Result(RemoveIfPresent(temporary), IDS_MEMO_NICHT_GELOESCHT, temporary);
}

std::int16_t SetMemoAside(std::int32_t number, const std::string& memoDir) {
    const std::string path = MemoPath(number, memoDir);
    return Result(MoveToFreeAsideName(path), IDS_MEMO_NICHT_BEISEITE, path);
}

std::int16_t DeleteMemo(std::int32_t number, const std::string& memoDir) {
    const std::string path = MemoPath(number, memoDir);
    return Result(RemoveIfPresent(path), IDS_MEMO_LOESCHEN_FEHLER, path);
}
