// The employee data dialog: surname, first name, street, postal code and city of one employee,
// stored together with the employee's calculation, and the way to the employee's memo. For a
// new employee the dialog also stores the calculation it was given.
#pragma once

#include "documents/doc_personal.h"
#include "shell/dialogs/dialog3d.h"

#include <cstdint>
#include <string>

class CPersDlg : public CDialog3d {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 343;
    enum : int {
        IDC_PERS_NAME = 345,
        IDC_PERS_VORNAME = 346,
        IDC_PERS_STRASSE = 347,
        IDC_PERS_PLZ = 348,
        IDC_PERS_ORT = 349,
        IDC_PERS_SPEICHERN = 361,
        IDC_PERS_MEMO = 362,
    };

    // persNr 0: a new employee, stored with berechnung (a stored form) and the levy liability
    // switches u1 and u2. Otherwise the employee of that number with its stored calculation.
    CPersDlg(int32_t persNr, const DorPersSatz* berechnung, int16_t u1, int16_t u2,
             QWidget* parent = nullptr);
    ~CPersDlg() override;

    // IDOK after the employee and the calculation were stored, else IDCANCEL. An employee
    // that is not in the employee file gives text IDS_NICHT_VORHANDEN and IDCANCEL without the
    // dialog.
    int DoModal() override;

    // After IDOK: the employee's number and levy liability switches.
    int32_t PersNr() const { return m_daten.PersNr(); }
    int16_t U1() const { return m_daten.U1(); }
    int16_t U2() const { return m_daten.U2(); }
    const DorPersSatz& Berechnung() const { return m_daten.Berechnung(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    // "&Speichern", and "&Ja" to the question when cancelling with changes.
    void KeepChanges() override;

private:
    void BuildControls();
    void FehlerAnzeigen(unsigned textId, int controlId);
    // The memo editor on the employee's memo (the temporary memo while the employee is new).
    void OnMemo();

    // The memo directory: the shared data directory.
    static std::string MemoVerzeichnis();

    int32_t m_lPersNr;
    const DorPersSatz* m_pBerechnung;
    int16_t m_nU1;
    int16_t m_nU2;
    CPersonalDaten m_daten;
    PersonalTexte m_texte;
    bool m_bGeaendert = false;
    // A memo was written for the employee before it had a number.
    bool m_bTemporaeresMemo = false;
};
