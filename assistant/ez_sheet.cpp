/*
 * Runs the one-off payment dialog: the record is calculated on a copy, proposals go into a copy of
 * its one-off block, and that block returns to the record when the sheet ends with IDOK. Five
 * pages are there from the start; the March clause page and the two previous-year pages come and
 * go with the amounts and answers. The pages share the sheet's block, so later ones see what
 * earlier ones stored.
 */
#include "assistant/ez_sheet.h"

#include "assistant/ez_regeln.h"
#include "engine/abrechnung.h"
#include "engine/eingabe.h"
#include "engine/sozialversicherung.h"
#include "platform/framework/fwres.h"
#include "platform/meldung/meldung.h"
#include "resources/texte.h"

#include <cstring>
#include <initializer_list>

namespace {

// Room of the pages in dialog units.
constexpr int SEITE_BREITE = 270;
constexpr int SEITE_HOEHE = 165;

} // namespace

CSheet::CSheet(const EinmalZahlung& block, double dKVGrenze, QWidget* parent)
    : CAssistentSheet(IDD, parent, IDS_EZ_TITEL), m_EZ(block), m_dKVGrenze(dKVGrenze),
      m_seite1(*this), m_seite2(*this), m_seite3(*this), m_seite4(*this), m_seite5(*this),
      m_seite6(*this), m_seite7(*this), m_seite8(*this) {
    AddButton(IDC_HELP_BUTTON, IDS_EZ_HILFE);
    AddButton(IDC_LOESCHEN, IDS_EZ_LOESCHEN);
    AddButton(IDCANCEL, IDS_ABBRECHEN);
    SetPageArea(SEITE_BREITE, SEITE_HOEHE);
    for (CAssistentPage* seite : std::initializer_list<CAssistentPage*>{
             &m_seite1, &m_seite2, &m_seite3, &m_seite4, &m_seite5})
        AddPage(seite);
    OnCommand(IDC_LOESCHEN, [this] { OnLoeschen(); });
}

CSheet::~CSheet() = default;

void CSheet::MaerzklauselAnbieten() {
    AddPage(&m_seite6);
    GoToPage(IndexOf(&m_seite6),
             m_EZ.bMaerzklausel ? CEZ_Page6_Dlg::IDC_JA : CEZ_Page6_Dlg::IDC_NEIN);
}

void CSheet::VorjahrAnfuegen() {
    m_EZ.bMaerzklausel = 1;
    // A second "ja" must not append the pages twice; page 7 answers for page 8 because the two are
    // added and removed together.
    if (!HasPage(&m_seite7)) {
        AddPage(&m_seite7);
        AddPage(&m_seite8);
    }
    GoToPage(IndexOf(&m_seite7), CEZ_Page7_Dlg::IDC_TAGE_KV);
}

void CSheet::VorjahrEntfernen() {
    m_EZ.bMaerzklausel = 0;
    RemovePage(&m_seite8);
    RemovePage(&m_seite7);
}

void CSheet::OnWeiter() {
    if (CurrentPage() == &m_seite5 && HasPage(&m_seite6)) {
        // The test reads the block, so the pays on the page have to be stored first; a refused
        // input leaves the page open.
        if (!m_seite5.OnKillActive())
            return;
        if (!MaerzklauselMoeglich(m_EZ, m_dKVGrenze)) {
            VorjahrEntfernen();
            RemovePage(&m_seite6);
        }
    }
    CAssistentSheet::OnWeiter();
}

void CSheet::OnLoeschen() {
    // Zeroes bVorhanden with the rest; ending with IDOK lets the emptied block replace the
    // record's.
    std::memset(&m_EZ, 0, sizeof m_EZ);
    m_EZ.lArt = 1;
    EndDialog(IDOK);
}

int EinmalzahlungErfassen(Berechnung& b, const ParameterQuelle& quelle, QWidget* parent) {
    // The regular amounts as the calculation has them now; the record itself stays as it is
    // until the assistant is confirmed.
    Berechnung aktuell = b;
    EingabenKorrigieren(aktuell);
    AbrechnungBerechnen(aktuell, quelle);
    BundeslandParameter land;
    if (quelle.Bundesland(aktuell.m_nBundesland, 1, aktuell.m_lMonat, aktuell.m_lJahr, land) != 0)
        return IDCANCEL;
    // Taken from b, not from aktuell, so that what the calculation wrote to its own copy of the
    // block stays out.
    EinmalZahlung block = b.m_EZ;
    EinmalzahlungVorschlagen(block, aktuell);
    CSheet sheet(block, KVGrenze(aktuell.m_nBundesland, aktuell.m_lJahr, land.dBBG), parent);
    if (sheet.DoModal() != IDOK)
        return IDCANCEL;
    b.m_EZ = sheet.Block();
    return IDOK;
}
