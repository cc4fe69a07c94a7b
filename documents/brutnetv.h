// The input view of a calculation (form 192): the inputs of one pay period on the left, the
// result panel on the right. Every change of an input recalculates at once.
#pragma once

#include "platform/framework/view.h"

#include <array>
#include <cstdint>

class CErgebnisAnzeige;
class CFormZeilen;
class CMenuButton;
class CQemlohnDoc;
class QMenu;
struct Berechnung;

// Presence flags of the further payments, parked while the net-to-gross mode is active.
constexpr int GEPARKTE_FLAGS = 9;

class CBrutNetView : public CFormView {
    Q_OBJECT
public:
    static constexpr unsigned IDD_BRUTNET = 192;

    // Controls of the form.
    enum : int {
        IDC_ERGEBNIS_RAHMEN = 101,
        IDC_BRUTTO_LABEL = 104,
        IDC_AUSZAHLUNG_LABEL = 105,
        IDC_BRUTTO = 106,
        IDC_AUSZAHLUNG = 107,
        IDC_WEITERE_BEZUEGE = 108,
        IDC_STEUERKLASSE = 110,
        IDC_KINDERFREIBETRAEGE = 111,
        IDC_JAHRESFREIBETRAG = 112,
        IDC_KIRCHE = 113,
        IDC_KV = 114,
        IDC_KV_SATZ_LABEL = 115,
        IDC_KV_SATZ = 116,
        IDC_KV_ZUSCHUSS_LABEL = 117,
        IDC_KV_ABZUG_LABEL = 118,
        IDC_KV_ABZUG = 119,
        IDC_KV_ZUSCHUSS = 120,
        IDC_PV = 121,
        IDC_RV = 122,
        IDC_AV = 123,
        IDC_BERECHNUNGSART = 226,
        IDC_FREIBETRAG_AB = 227,
        IDC_PV_ABZUG = 230,
        IDC_PV_ZUSCHUSS = 231,
        IDC_PV_ZUSCHUSS_LABEL = 232,
        IDC_PV_ABZUG_LABEL = 233,
        IDC_PV_LABEL = 234,
        IDC_MONAT = 485,
        IDC_LEXIKON = 486,
    };

    // Result panel states.
    static constexpr std::int16_t ANZEIGE_KEINE = -1;
    static constexpr std::int16_t ANZEIGE_ZAHLEN = 0;
    static constexpr std::int16_t ANZEIGE_GRAFIK = 1;

    explicit CBrutNetView(QWidget* parent = nullptr);
    ~CBrutNetView() override;

    CQemlohnDoc* GetDocument() const;

    void OnInitialUpdate() override;
    // After the preferences, the federal-state dialog or employee data changed: recalculate.
    void OnUpdate(CView* sender, long hint, void* hintObject) override;

    // Takes over the fields, corrects, checks and calculates, and shows the result.
    void Berechnen();
    // Switches the result panel between numbers and chart.
    void OnErgebnisAnsicht();
    // Runs the further-payments entry id (501-508) with its status text; after OK the record
    // is shown and recalculated and the menu button's caption and check marks follow it. The
    // focus goes back to the menu button.
    void WeitereBezuegeBearbeiten(unsigned id);

    std::int16_t Anzeige() const { return m_nAnzeige; }
    CErgebnisAnzeige* Ergebnis() const { return m_pErgebnis; }
    CMenuButton* MenuButton() const { return m_pMenuButton; }
    std::int16_t LetzterCode() const { return m_nCode; }
    const std::array<std::int16_t, GEPARKTE_FLAGS>& GeparkteFlags() const { return m_anGeparkt; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Berechnung& Rec() const;
    void BuildControls();
    void CreateBetragRows(CFormZeilen& zeilen);
    void CreateSteuerRows(CFormZeilen& zeilen);
    void CreateVersicherungRows(CFormZeilen& zeilen);
    void CreateErgebnisRahmen(CFormZeilen& zeilen);
    void ConnectControls();
    void FillLists();

    void OnSteuerklasse();
    void OnKrankenversicherung();
    void OnPflegeversicherung();
    void OnMonatWechsel();
    void OnBerechnungsart();
    void OnWeitereBezuege();
    // The entry's dialog or assistant; IDOK when it changed the record.
    int WeitereBezuegeDialog(unsigned id);
    int EinmalzahlungBearbeiten();
    void WeitereBezuegeUebernommen();
    void OnLexikon();
    void OnPersonaldaten();
    void OnMemo();
    void RegisterCommands();
    void OnMenuVorbereiten(QMenu* pMenu);

    // The record into the controls, with the rows its insurance choices show.
    void ShowRecord();
    void ShowKVFields();
    void ShowPVFields();
    void ShowBetragFields();
    void ShowCode();
    void SetMenuCaption();
    void ResetMenuCaption();
    void ZuBruttoNetto();
    void ZuNettoBrutto();
    void FocusControl(int id);
    void FocusNextControl();
    void ErgebnisErneuern();

    bool m_bInitialUpdate = false;
    std::int16_t m_nKVWahl = 0;
    std::array<std::int16_t, GEPARKTE_FLAGS> m_anGeparkt{};
    int m_nWeitereBezuege = 0;
    std::int16_t m_nAnzeige = ANZEIGE_KEINE;
    std::int16_t m_nCode = 0;
    CMenuButton* m_pMenuButton = nullptr;
    CErgebnisAnzeige* m_pErgebnis = nullptr;
};

// The nine presence flags of the further payments of a record, in the parking order: one-off
// payment, company car, direct insurance, travel allowance, benefits in kind, capital-forming
// payments, tax-free deductions, tax-free benefits, several gross amounts.
std::array<std::int16_t*, GEPARKTE_FLAGS> WeitereBezuegeFlags(Berechnung& b);
bool WeitereBezuegeVorhanden(Berechnung& b);
