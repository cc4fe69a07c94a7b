/*
 * Points the data files at their directories and brackets their use between a start and a stop of
 * the record manager. DatenbankStarten relies on paths set beforehand and notes its progress in
 * two flags of the settings object. DatenbankBeenden reads those flags, so it can follow a start
 * that broke off halfway.
 */
#include "shell/datenbank.h"

#include "platform/meldung/meldung.h"
#include "qz_lib/dbase.h"
#include "qz_lib/dor_pers.h"
#include "qz_lib/krank.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/qz_firma.h"
#include "qz_lib/qz_pers.h"
#include "qz_lib/verwalt.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QString>

#include <array>
#include <filesystem>

namespace {

constexpr std::size_t MELDUNG_PFAD_LAENGE = 40;

int16_t DateiFehlt(const std::string& path) {
    const QString text = LoadQString(IDS_DATEI_FEHLT)
                             .arg(QString::fromStdString(ShortenPath(path, MELDUNG_PFAD_LAENGE)));
    Meldungen().MessageBox(text.toStdString(), "", MB_OK | MB_ICONSTOP);
    return START_FEHLER;
}

} // namespace

void DateipfadeSetzen(const CQemlohnEinstellungen& e) {
    QzFirma().SetPath(e.m_sQZDatenDir);
    Krank().SetPath(e.m_sQZDatenDir);
    QzBula().SetPath(e.m_sDatenDir);
    // Company number 0 yields no subdirectory, so until a company is chosen its files are looked
    // for directly in the two data directories.
    SetCompanyDirectories(e, 0);
}

void SetCompanyDirectories(const CQemlohnEinstellungen& e, int32_t companyNumber) {
    const std::string sub = CompanySubdirectory(companyNumber);
    QzPers().SetPath(e.m_sQZDatenDir + sub);
    Verwalt().SetPath(e.m_sQZDatenDir + sub);
    DorPers().SetPath(e.m_sDatenDir + sub);
}

std::string FehlendeDatendatei() {
    // Master files first, then the company's files, as the start-up names them.
    const std::array<const CDbFile*, 6> files = {&QzFirma(), &QzBula(), &Krank(),
                                                 &DorPers(), &QzPers(), &Verwalt()};
    for (const CDbFile* file : files) {
        std::error_code ec;
        // The error_code overload does not throw: a path that cannot be examined counts as
        // missing, and so does a directory of that name.
        if (!std::filesystem::is_regular_file(file->GetPathName(), ec)) {
            return file->GetPathName();
        }
    }
    return {};
}

int16_t DatenbankStarten(CQemlohnEinstellungen& e) {
    if (StartDatabase(e.m_nLocks, e.m_nPageSize, e.m_sQZDatenDir) != 0) {
        return START_FEHLER;
    }
    // Marked at once, so that a failure further on still stops the record manager.
    e.m_fDbGestartet = 1;
    DorPers().RegisterOnce();
    QzFirma().RegisterOnce();
    QzBula().RegisterOnce();
    // Has to precede the check below, which also covers this file and would otherwise report it
    // before it could be made.
    if (QzBula().PrepareStateFile() != 0) {
        return START_FEHLER;
    }
    if (const std::string missing = FehlendeDatendatei(); !missing.empty()) {
        return DateiFehlt(missing);
    }
    if (QzPers().Open("") != 0) {
        return START_FEHLER;
    }
    e.m_fPersOffen = 1;
    return START_OK;
}

void DatenbankBeenden(CQemlohnEinstellungen& e) {
    // The employee file is closed while the record manager still runs. Clearing each flag makes a
    // second call harmless.
    if (e.m_fPersOffen) {
        QzPers().Close();
        e.m_fPersOffen = 0;
    }
    if (e.m_fDbGestartet) {
        StopDatabase();
        e.m_fDbGestartet = 0;
    }
}
