// The preferences dialog "Voreinstellungen" (dialog 193): defaults of new calculations in
// section "Grundwerte" of the settings file.
#pragma once

#include "shell/dialogs/dialog3d.h"

#include <QString>

#include <cstdint>

class QComboBox;

enum : int {
    IDD_VOREINSTELLUNGEN = 193,
    IDC_VOR_BRUTTO = 103,
    IDC_VOR_BUNDESLAND = 104,
    IDC_VOR_FAHRTEN = 105,
    IDC_VOR_2D = 111,
    IDC_VOR_3D = 112,
    IDC_VOR_TABELLE = 125,
    IDC_VOR_SPEICHERN = 70,
};

class CVoreinstellungenDlg : public CDialog3d {
    Q_OBJECT
public:
    explicit CVoreinstellungenDlg(QWidget* parent = nullptr);

    // "&Speichern": checks the fields, writes the keys, makes state and table current and
    // closes with OK; stays open when a field is refused.
    void Speichern();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void KeepChanges() override;

private:
    void BuildControls();
    void EinstellungenLesen();
    void EinstellungenSchreiben();
    void AenderungenVerfolgen();

    int m_iGrafik = 1; // 0: 2-D, 1: 3-D
    double m_dBrutto = 4000;
    std::int32_t m_lFahrten = 180;
    QString m_sBundesland;
    int m_iTabelle = 0;
    bool m_bExplizit = true; // the period comes from "Monat" and "Jahr"
    int m_nMonat = 1;
    int m_nJahr = 1995;
    bool m_bGeaendert = false;
};
