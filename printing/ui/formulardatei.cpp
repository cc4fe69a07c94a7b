/*
 * Restores a form file from its shipped copy and starts the user's editor on a form. Both
 * functions report their failures in a message box before they return, so a caller only has to
 * look at the result. They share no state and can be called in any order.
 */
#include "printing/ui/formulardatei.h"

#include "platform/kit/kit.h"
#include "platform/meldung/meldung.h"
#include "printing/druckparameter.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QProcess>

#include <array>

namespace {

constexpr const char* STANDARD_VERZEICHNIS = "STANDARD/";
constexpr std::size_t PFAD_IN_MELDUNG = 25;

std::string Utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

std::optional<QString> StandardFormularWiederherstellen(const QString& formularVerzeichnis,
                                                        const QString& formularDatei) {
    const QString frage = LoadQString(IDS_STANDARDFORMULAR_HEISST).arg(formularDatei) +
                          LoadQString(IDS_STANDARDFORMULAR_FRAGE);
    if (Meldungen().MessageBox(Utf8(frage), LoadStr(IDS_WIEDERHERSTELLEN_TITEL),
                               MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return std::nullopt;
    }
    // The directory has to end in "/", since the parts are joined as they stand: "/f/" and "a.frm"
    // give "/f/STANDARD/a.frm" as the source and "/f/a.frm" as the target.
    const std::string quelle =
        Utf8(formularVerzeichnis) + STANDARD_VERZEICHNIS + Utf8(formularDatei);
    const std::string ziel = Utf8(formularVerzeichnis + formularDatei);
    if (!KitFileExists(quelle)) {
        Meldungen().MessageBox(LoadStr(IDS_SICHERUNG_FEHLT), LoadStr(IDS_WIEDERHERSTELLEN_TITEL),
                               MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    std::array<char, 16384> puffer{};
    if (!KitFileCopy(puffer.data(), puffer.size(), quelle, ziel)) {
        // One arg call with both paths fills the two places together, so a "%2" inside the first
        // path is not taken for a placeholder.
        const QString text = LoadQString(IDS_KOPIEREN_FEHLER)
                                 .arg(QString::fromStdString(ShortenPath(quelle, PFAD_IN_MELDUNG)),
                                      QString::fromStdString(ShortenPath(ziel, PFAD_IN_MELDUNG)));
        Meldungen().MessageBox(Utf8(text), LoadStr(IDS_WIEDERHERSTELLEN_TITEL),
                               MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return QString::fromStdString(ziel);
}

bool FormularImEditorOeffnen(const QString& formular) {
    const QString befehl = QString::fromStdString(DruckerEditor());
    // A value such as "gedit --new-window" names the program and its options; the form path
    // is always one argument of its own, so blanks or shell signs in it change nothing.
    QStringList argumente = QProcess::splitCommand(befehl);
    const QString programm = argumente.isEmpty() ? befehl : argumente.takeFirst();
    argumente << formular;
    QProcess prozess;
    prozess.setProgram(programm);
    prozess.setArguments(argumente);
    // The editor runs detached, so true means that it was started, not that editing is over. An
    // empty program name skips the start and leads to the message below.
    if (!programm.isEmpty() && prozess.startDetached()) {
        return true;
    }
    const QString text = LoadQString(IDS_EDITOR_FEHLT).arg(programm).arg(int(prozess.error()));
    Meldungen().MessageBox(Utf8(text), "", MB_OK | MB_ICONEXCLAMATION);
    return false;
}
