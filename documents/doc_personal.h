// The work behind the employee data dialog: one employee record and that employee's stored
// calculation, read when the dialog opens and written together when it saves.
#pragma once

#include "qz_lib/dor_pers.h"
#include "qz_lib/qz_pers.h"

#include <cstdint>
#include <string>

// The edited texts (UTF-8).
struct PersonalTexte {
    std::string sName;
    std::string sVorname;
    std::string sStrasse;
    std::string sPlz;
    std::string sOrt;
};

// Longest texts in characters, one less than their fields.
constexpr int PERS_NAME_MAX = 29;
constexpr int PERS_VORNAME_MAX = 29;
constexpr int PERS_STRASSE_MAX = 34;
constexpr int PERS_PLZ_MAX = 9;
constexpr int PERS_ORT_MAX = 34;

// Results of Speichern.
enum class PersSpeichern {
    Gespeichert,
    NachnameFehlt,
    VornameFehlt,
    // The user refused a second employee with the same personnel number.
    PersonalNrAbgelehnt,
    // A file operation failed; its error box has been shown.
    Fehler,
};

class CPersonalDaten {
public:
    // persNr 0 prepares a new employee. berechnung, when given, is the stored form that is to be
    // stored with the employee; u1 and u2 are the caller's levy liability switches. Returns
    // false (after text 20015) when the employee of persNr is not in the employee file.
    bool Oeffnen(int32_t persNr, const DorPersSatz* berechnung, int16_t u1, int16_t u2);

    PersonalTexte Texte() const;
    bool IstNeu() const { return m_satz.lPersNr == 0; }
    // Something the employee file or the calculation file does not hold yet.
    bool HatAenderungen(bool dialogGeaendert) const {
        return dialogGeaendert || m_bBerechnungGeaendert;
    }

    // Stores the employee with texte and its calculation when anything changed; with netz a new
    // employee is locked for the calling document. The texts fit their fields (the dialog
    // limits them) and are code page 1252 characters.
    PersSpeichern Speichern(const PersonalTexte& texte, bool dialogGeaendert, bool netz);

    int32_t PersNr() const { return m_satz.lPersNr; }
    int16_t U1() const { return m_nU1; }
    int16_t U2() const { return m_nU2; }
    const PersSatz& Satz() const { return m_satz; }
    const DorPersSatz& Berechnung() const { return m_berechnung; }

private:
    bool TexteUebernehmen(const PersonalTexte& texte);
    int16_t NeuenMitarbeiterEinfuegen(bool netz);
    int16_t BerechnungSchreiben();

    PersSatz m_satz{};
    DorPersSatz m_berechnung{};
    bool m_bBerechnungGeaendert = false;
    int16_t m_nU1 = 0;
    int16_t m_nU2 = 0;
};
