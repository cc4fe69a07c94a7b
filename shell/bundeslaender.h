// The federal-state dialog "Bundeslandspezifische Angaben" (dialog 443): the parameters of the
// latest validity date of the federal-state file for one state at a time, on three pages, and
// the one value the user may change, the employer's share of the care contribution.
#pragma once

#include "qz_lib/cdate.h"
#include "qz_lib/qz_bula.h"
#include "shell/dialogs/dialog3d.h"

#include <cstdint>

class TbRadioBtn;

// Without Q_OBJECT: moc cannot read the record's header, and the dialog adds no signals.
class CBundeslaenderDlg : public CDialog3d {
public:
    static constexpr unsigned IDD = 443;
    enum : int {
        IDC_BULA_LAND = 103,
        IDC_BULA_SEITE_SV = 89,
        IDC_BULA_SEITE_PAUSCHAL = 90,
        IDC_BULA_SEITE_KIRCHE = 91,
        IDC_BULA_SPEICHERN = 70,
        IDC_BULA_GUELTIG = 99,
        // Page 502, social insurance.
        IDD_BULA_SV = 502,
        IDC_BULA_BBG = 106,
        IDC_BULA_GERINGVERDIENER = 107,
        IDC_BULA_RV = 108,
        IDC_BULA_AV = 109,
        IDC_BULA_PV = 114,
        IDC_BULA_PV_AG = 115,
        IDC_BULA_PV_LABEL = 116,
        IDC_BULA_PV_EINHEIT = 117,
        IDC_BULA_PV_AG_LABEL = 118,
        IDC_BULA_PV_AG_EINHEIT = 119,
        IDC_BULA_KV_TEXT = 120,
        // Page 503, flat-rate taxes and company car.
        IDD_BULA_PAUSCHAL = 503,
        IDC_BULA_PAUSCH_LST = 104,
        IDC_BULA_PAUSCH_KIST = 105,
        IDC_BULA_KM = 110,
        IDC_BULA_ENTFERNUNG = 111,
        // Page 504, church tax.
        IDD_BULA_KIRCHE = 504,
        IDC_BULA_KIST_MIN = 101,
        IDC_BULA_KIST = 112,
        IDC_BULA_REGEL = 328,
    };
    // The employer's share of the care contribution, per cent.
    static constexpr double PV_AG_MIN = 1.0;
    static constexpr double PV_AG_MAX = 99.0;

    explicit CBundeslaenderDlg(QWidget* parent = nullptr);
    ~CBundeslaenderDlg() override;

    // Shows 61243 in the status line while open and restores it afterwards.
    int DoModal() override;

    // Shows the page of button 89, 90 or 91 and checks that button only.
    void SeiteZeigen(int button);
    // A selection change of the state list: the save question when modified, then the new
    // state's record.
    void LandGewechselt();
    // "&Speichern": a modified record is taken over and stored; ends with OK unless a step
    // failed.
    void Speichern();

    const BulaSatz& Satz() const { return m_satz; }
    const CDate& Datum() const { return m_datum; }
    bool Geaendert() const { return m_bGeaendert; }
    // Whether a record was stored while the dialog was open (also when it then ended with
    // Abbrechen, after the save question of a state change).
    bool Gespeichert() const { return m_bGespeichert; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* SeiteSV();
    QWidget* SeitePauschal();
    QWidget* SeiteKirche();
    void BilderSetzen();
    int16_t DateiLesen();
    int16_t LetztesDatumLesen();
    int16_t LandLesen(int16_t nummer);
    // The shown record, with the controls taken over, into the file.
    bool SatzSpeichern();
    void Anzeigen();
    int SeiteFuerTaste(int key) const;
    TbRadioBtn* Knopf(int id) const;

    BulaSatz m_satz{};
    CDate m_datum;
    int16_t m_nLand = 1;
    int m_iListenIndex = 0;
    bool m_bGeaendert = false;
    bool m_bGespeichert = false;
};
