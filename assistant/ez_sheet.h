// The one-off payment assistant: the sheet that leads through the pages of a one-off payment
// on a copy of the record's one-off block, and its start from a calculation record.
#pragma once

#include "assistant/assistent.h"
#include "assistant/ez_seiten.h"
#include "engine/berechnung.h"
#include "engine/parameter.h"

class CSheet : public CAssistentSheet {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 960;
    enum : int { IDC_LOESCHEN = 100 };

    // block: the copy to work on, with the proposals made; dKVGrenze: the annual health
    // ceiling of the March clause test.
    CSheet(const EinmalZahlung& block, double dKVGrenze, QWidget* parent = nullptr);
    ~CSheet() override;

    EinmalZahlung& Block() { return m_EZ; }
    const EinmalZahlung& Block() const { return m_EZ; }
    double KVGrenze() const { return m_dKVGrenze; }

    // The March clause page is added and shown.
    void MaerzklauselAnbieten();
    // "ja": the previous year's pages are appended and the first of them shown.
    void VorjahrAnfuegen();
    // "nein": the previous year's pages go.
    void VorjahrEntfernen();
    const CEZ_Page7_Dlg& VorjahrTage() const { return m_seite7; }
    // The working copy is complete: the sheet ends as confirmed.
    void Abschliessen() { EndDialog(IDOK); }

protected:
    // Forward from the pay page re-runs the March clause test when its page is there already,
    // so that a lowered amount cannot keep the clause.
    void OnWeiter() override;

private:
    void OnLoeschen();

    EinmalZahlung m_EZ;
    double m_dKVGrenze;
    CEZ_Page1_Dlg m_seite1;
    CEZ_Page2_Dlg m_seite2;
    CEZ_Page3_Dlg m_seite3;
    CEZ_Page4_Dlg m_seite4;
    CEZ_Page5_Dlg m_seite5;
    CEZ_Page6_Dlg m_seite6;
    CEZ_Page7_Dlg m_seite7;
    CEZ_Page8_Dlg m_seite8;
};

// Command 501: record b calculated on a copy, the state's parameters read from quelle (a
// failure keeps the assistant closed), the proposals made and the sheet run on a copy of the
// one-off block. IDOK when the sheet's block replaced b.m_EZ, else IDCANCEL with b unchanged.
int EinmalzahlungErfassen(Berechnung& b, const ParameterQuelle& quelle, QWidget* parent);
