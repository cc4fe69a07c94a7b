/*
 * Turns a help file name and a context number into a page and shows it in one shared help window.
 * The index file is looked up first, and without it no window opens; after that a missing map
 * entry or topic file still shows the index, and the result code tells which was missing. The
 * window is made on the first successful call and held through a QPointer, so once it is deleted
 * the next call makes a new one.
 */
#include "platform/help/hilfe.h"

#include "platform/help/hilfefenster.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextStream>
#include <QUrl>

namespace {

QPointer<CHilfeFenster>& Fenster() {
    // The QPointer turns null when the window is deleted, whether by HelpClose or together with a
    // parent window.
    static QPointer<CHilfeFenster> fenster;
    return fenster;
}

CHilfeFenster& FensterHolen() {
    if (Fenster().isNull())
        Fenster() = new CHilfeFenster;
    return *Fenster();
}

// A help file's files: "DIR/NAME.HLP" gives DIR and NAME.
struct Hilfedatei {
    QDir verzeichnis;
    QString name;
};

Hilfedatei Zerlegen(const std::string& helpFile) {
    const QFileInfo info(QString::fromStdString(helpFile));
    // Only the last suffix is cut off: "A.B.HLP" gives the name "A.B".
    return {info.absoluteDir(), info.completeBaseName()};
}

// The file of that name in the directory, its name compared without case; empty if none.
QString DateiSuchen(const QDir& verzeichnis, const QString& name) {
    // A map entry that is only an anchor, such as "#neu", arrives here as an empty name and counts
    // as not found.
    if (name.isEmpty())
        return {};
    const QStringList dateien = verzeichnis.entryList(QDir::Files | QDir::Readable);
    for (const QString& datei : dateien) {
        if (datei.compare(name, Qt::CaseInsensitive) == 0)
            return verzeichnis.filePath(datei);
    }
    return {};
}

QString IndexDatei(const Hilfedatei& hilfe) {
    return DateiSuchen(hilfe.verzeichnis, hilfe.name + QStringLiteral("_index.html"));
}

// The topic of a context number from the help file's map, e.g. "SLDA_datei.html#neu"; empty
// when the map lacks the number (or there is no map).
QString KontextThema(const Hilfedatei& hilfe, std::uint32_t context) {
    const QString pfad = DateiSuchen(hilfe.verzeichnis, hilfe.name + QStringLiteral("_map.txt"));
    QFile karte(pfad);
    if (pfad.isEmpty() || !karte.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream zeilen(&karte);
    while (!zeilen.atEnd()) {
        const QString zeile = zeilen.readLine().trimmed();
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        // An index of -1 means no equals sign and 0 means nothing in front of it; neither line can
        // hold a number.
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char(';')) || gleich <= 0)
            continue;
        bool zahl = false;
        // Base 0 lets the map write numbers in decimal or with a 0x prefix: "65636" and "0x10064"
        // are the same context. A leading 0 makes the number octal.
        const uint nummer = zeile.left(gleich).trimmed().toUInt(&zahl, 0);
        // The first matching line wins. "0x10064=SLDA_datei.html#neu ; Neu" gives
        // "SLDA_datei.html#neu", as the comment after the semicolon is cut off.
        if (zahl && nummer == context)
            return zeile.mid(gleich + 1).section(QLatin1Char(';'), 0, 0).trimmed();
    }
    return {};
}

QUrl ThemaUrl(const Hilfedatei& hilfe, const QString& thema, bool* gefunden) {
    const qsizetype raute = thema.indexOf(QLatin1Char('#'));
    // Without an anchor raute is -1, and left(-1) returns the whole text.
    const QString datei = DateiSuchen(hilfe.verzeichnis, thema.left(raute));
    *gefunden = !datei.isEmpty();
    QUrl url = QUrl::fromLocalFile(datei);
    if (raute >= 0)
        url.setFragment(thema.mid(raute + 1));
    return url;
}

} // namespace

std::int16_t HelpShowIndex(const std::string& helpFile) {
    const QString index = IndexDatei(Zerlegen(helpFile));
    if (index.isEmpty())
        return HILFE_DATEI_FEHLT;
    FensterHolen().Zeigen(QUrl::fromLocalFile(index));
    return HILFE_OK;
}

std::int16_t HelpShowContext(const std::string& helpFile, std::uint32_t context) {
    const Hilfedatei hilfe = Zerlegen(helpFile);
    const QString index = IndexDatei(hilfe);
    if (index.isEmpty())
        return HILFE_DATEI_FEHLT;
    const QString thema = KontextThema(hilfe, context);
    bool gefunden = false;
    const QUrl url = thema.isEmpty() ? QUrl() : ThemaUrl(hilfe, thema, &gefunden);
    // An empty topic leaves gefunden false, so both failures end at the index.
    FensterHolen().Zeigen(gefunden ? url : QUrl::fromLocalFile(index));
    if (thema.isEmpty())
        return HILFE_KONTEXT_FEHLT;
    return gefunden ? HILFE_OK : HILFE_THEMA_FEHLT;
}

void HelpClose() {
    // Deleting null does nothing, so the call is also valid when help was never opened.
    delete Fenster().data();
}

std::string HelpErrorText(std::int16_t result, const std::string& helpFile) {
    unsigned id = 0;
    switch (result) {
    case HILFE_DATEI_FEHLT:
        id = IDS_HILFEDATEI_FEHLT;
        break;
    case HILFE_KONTEXT_FEHLT:
        id = IDS_HILFE_KONTEXT_FEHLT;
        break;
    case HILFE_THEMA_FEHLT:
        id = IDS_HILFE_THEMA_FEHLT;
        break;
    default:
        // HILFE_OK and unknown codes give an empty text, not a message.
        return {};
    }
    return LoadQString(id)
        .arg(QDir::toNativeSeparators(QString::fromStdString(helpFile)))
        .toStdString();
}

QWidget* HelpWindow() {
    return Fenster().data();
}

QTextBrowser* HelpBrowser() {
    return Fenster().isNull() ? nullptr : Fenster()->Browser();
}
