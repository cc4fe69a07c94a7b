// The spouse tax-class choice "Steuerklassenwahl" (dialog 145): a modeless tool window that
// compares III/V (or V/III) with IV/IV for the couple's inputs at every change and keeps the
// inputs in the application's settings, which the shut-down writes back.
#pragma once

#include "engine/comparison/steuerklassenvergleich.h"
#include "qz_lib/wtools.h"
#include "shell/dialogs/dialog3d.h"

#include <cstdint>

class CSteuerklassenwahlDlg : public CDialog3d {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 145;
    enum : int {
        IDC_WAHL_JAHR = 103,
        IDC_WAHL_ZEITRAUM = 109,
        IDC_WAHL_KINDER = 111,
        IDC_WAHL_BUNDESLAND = 124,
        IDC_WAHL_EINKOMMEN_MANN = 400,
        IDC_WAHL_EINKOMMEN_FRAU = 401,
        IDC_WAHL_TABELLE_MANN = 402,
        IDC_WAHL_TABELLE_FRAU = 419,
        IDC_WAHL_FREIBETRAG_MANN = 404,
        IDC_WAHL_FREIBETRAG_FRAU = 405,
        IDC_WAHL_MANN_UNGLEICH = 407,
        IDC_WAHL_FRAU_UNGLEICH = 408,
        IDC_WAHL_SUMME_UNGLEICH = 409,
        IDC_WAHL_MANN_IV = 410,
        IDC_WAHL_FRAU_IV = 411,
        IDC_WAHL_SUMME_IV = 412,
        IDC_WAHL_VORTEIL = 415,
        IDC_WAHL_KOMBINATION = 416,
        IDC_WAHL_URTEIL = 417,
        IDC_WAHL_SOLI = 418,
        IDC_WAHL_DRUCKEN = 74,
    };
    // The first year with a tariff; an earlier year entered is set to it.
    static constexpr int32_t ERSTES_JAHR = 1995;

    // The inputs start from the application's settings, the year as 1995, the federal state
    // as bundesland. The status line asks for the spouses' values.
    explicit CSteuerklassenwahlDlg(int16_t bundesland, QWidget* parent = nullptr);
    ~CSteuerklassenwahlDlg() override;

    // Takes the inputs over, applies the year rule and shows the comparison; a failed
    // parameter read or a code of the computation leaves the outputs as they are.
    void Berechnen();

    const SteuerklassenEingabe& Eingabe() const { return m_eingabe; }
    int16_t Bundesland() const { return m_nBundesland; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter takes the inputs as they stand (a year of fewer digits too); the tool stays open.
    void OnOK() override;
    // Closing destroys the window, and the status line gets back what it showed before the
    // dialog: every opening starts afresh from the settings.
    void OnCancel() override;

private:
    void BuildControls();
    void ListenFuellen();
    void AenderungenVerfolgen();
    void EingabeUebernehmen();
    // The year field has the focus and fewer than four digits: the user is still typing.
    bool JahrWirdGetippt() const;
    void ErgebnisAnzeigen(const SteuerklassenErgebnis& ergebnis);
    // "&Drucken": the comparison's form.
    void Drucken();

    CSavedStatusText m_alterStatus;
    SteuerklassenEingabe m_eingabe;
    int16_t m_nBundesland;
    // The list exchanges work on 16-bit fields; the input holds 8-bit ones.
    int16_t m_nZeitraum = ZEITRAUM_MONAT;
    int16_t m_anZusatz[2] = {1, 1};
    int16_t m_anBesondere[2] = {0, 0};
    // The status line shows a code of the computation (not the year rule's message).
    bool m_bCodeGezeigt = false;
};
