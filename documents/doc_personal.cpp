/*
 * Loads an employee together with the stored calculation, holds both while they are edited, and
 * writes them back as a pair. Oeffnen fills the two records and notes whether the calculation had
 * to be made up; Texte and TexteUebernehmen convert between record fields and dialog texts.
 * Speichern writes the employee first and the calculation second, because the calculation is filed
 * under the employee's number. A personnel number of 0 marks an employee not yet stored.
 */
#include "documents/doc_personal.h"

#include "documents/doc_grundwerte.h"
#include "documents/doc_speicher.h"
#include "platform/codec/cp1252.h"
#include "platform/meldung/meldung.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <string>

namespace {

std::string Feld(const char* feld, std::size_t breite) {
    return GetCp1252Field(feld, breite);
}

} // namespace

bool CPersonalDaten::Oeffnen(int32_t persNr, const DorPersSatz* berechnung, int16_t u1,
                             int16_t u2) {
    m_satz = PersSatz{};
    m_berechnung = berechnung ? *berechnung : DorPersSatz{};
    m_bBerechnungGeaendert = false;
    m_nU1 = u1;
    m_nU2 = u2;
    // A new employee keeps the calculation passed in, or a zeroed one when none was given. lPersNr
    // stays 0, which is what IstNeu tests.
    if (persNr == 0) {
        m_satz.nBundesland = m_berechnung.nBundesland;
        m_satz.nU1 = u1;
        m_satz.nU2 = u2;
        return true;
    }
    if (!QzPers().ReadEmployee(persNr, m_satz)) {
        Meldungen().MessageBox(LoadStr(IDS_NICHT_VORHANDEN), "", MB_OK | MB_ICONSTOP);
        return false;
    }
    // For an existing employee the stored calculation counts, so the one passed in is dropped.
    m_berechnung = DorPersSatz{};
    m_berechnung.lPersNr = persNr;
    if (DorPers().GetCalculation(0, m_berechnung) != B_OK) {
        // A fresh calculation, so that the employee's window later opens with sound values.
        ::Berechnung frisch;
        GrundwerteAnwenden(frisch);
        frisch.m_nU1 = u1;
        frisch.m_nU2 = u2;
        DorPersSatzAusBerechnung(frisch, persNr, false, m_berechnung);
        // Makes HatAenderungen true, so the fresh calculation is written on saving even if the
        // user changes nothing in the dialog.
        m_bBerechnungGeaendert = true;
    }
    // The employee's federal state follows the calculation, replacing the one read from the
    // employee file.
    m_satz.nBundesland = m_berechnung.nBundesland;
    return true;
}

PersonalTexte CPersonalDaten::Texte() const {
    return {Feld(m_satz.szName, sizeof m_satz.szName),
            Feld(m_satz.szVorname, sizeof m_satz.szVorname),
            Feld(m_satz.szStrasse, sizeof m_satz.szStrasse),
            Feld(m_satz.szPlz, sizeof m_satz.szPlz), Feld(m_satz.szOrt, sizeof m_satz.szOrt)};
}

// Stops at the first text that cannot be stored, with the earlier fields already overwritten. The
// caller therefore has to put the old record back.
bool CPersonalDaten::TexteUebernehmen(const PersonalTexte& texte) {
    return PutCp1252Field(texte.sName, m_satz.szName, sizeof m_satz.szName) &&
           PutCp1252Field(texte.sVorname, m_satz.szVorname, sizeof m_satz.szVorname) &&
           PutCp1252Field(texte.sStrasse, m_satz.szStrasse, sizeof m_satz.szStrasse) &&
           PutCp1252Field(texte.sPlz, m_satz.szPlz, sizeof m_satz.szPlz) &&
           PutCp1252Field(texte.sOrt, m_satz.szOrt, sizeof m_satz.szOrt);
}

PersSpeichern CPersonalDaten::Speichern(const PersonalTexte& texte, bool dialogGeaendert,
                                        bool netz) {
    if (texte.sName.empty()) {
        return PersSpeichern::NachnameFehlt;
    }
    if (texte.sVorname.empty()) {
        return PersSpeichern::VornameFehlt;
    }
    // The name checks above run even when nothing has changed; the files are touched only after
    // this point.
    if (!HatAenderungen(dialogGeaendert)) {
        return PersSpeichern::Gespeichert;
    }
    // Keep the record as read until everything is stored, so a failed save can be repeated.
    const PersSatz vorher = m_satz;
    if (!TexteUebernehmen(texte)) {
        m_satz = vorher;
        return PersSpeichern::Fehler;
    }
    m_satz.nU1 = m_nU1;
    m_satz.nU2 = m_nU2;

    CDbOnDemand datei(DorPers());
    CBusyStatus status(IDS_SPEICHERE);
    int16_t rc = datei.Status();
    if (rc == B_OK) {
        // IstNeu decides between insert and update. Once an insert has given m_satz its number, a
        // further save takes the update path.
        rc = IstNeu() ? NeuenMitarbeiterEinfuegen(netz) : QzPers().UpdateEmployee(m_satz);
    }
    if (rc == B_OK) {
        rc = BerechnungSchreiben();
    }
    if (rc == B_DUPLICATE_KEY) {
        m_satz = vorher;
        return PersSpeichern::PersonalNrAbgelehnt;
    }
    if (rc != B_OK) {
        return PersSpeichern::Fehler;
    }
    m_bBerechnungGeaendert = false;
    return PersSpeichern::Gespeichert;
}

int16_t CPersonalDaten::NeuenMitarbeiterEinfuegen(bool netz) {
    PersSatz letzter{};
    int16_t rc = QzPers().GetLastEmployee(0, letzter);
    if (rc != B_OK && rc != B_END_OF_FILE) {
        return rc;
    }
    // The proposed number is one above the last: 41 gives 42. An empty file reports B_END_OF_FILE
    // and starts at 1.
    const long naechste = rc == B_OK ? static_cast<long>(letzter.lPersNr) + 1 : 1;
    PutCp1252Field(std::to_string(naechste), m_satz.szPersonalNr, sizeof m_satz.szPersonalNr);
    rc = QzPers().InsertEmployee(m_satz);
    if (rc != B_OK) {
        // Back to 0, so that IstNeu still holds and a repeated save inserts again.
        m_satz.lPersNr = 0;
        return rc;
    }
    if (netz) {
        // The lock call gets a copy, so m_satz stays as it was inserted.
        PersSatz gesperrt = m_satz;
        QzPers().LockEmployee(0, gesperrt);
    }
    return B_OK;
}

int16_t CPersonalDaten::BerechnungSchreiben() {
    // Taken over only now, because a new employee has no number before the insert.
    m_berechnung.lPersNr = m_satz.lPersNr;
    // A calculation left behind by a removed employee of the same number is overwritten whole.
    return GespeicherteFormSchreiben(m_berechnung, false);
}
