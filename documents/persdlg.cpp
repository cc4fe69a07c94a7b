/*
 * Edits the name and address of one employee in line edits built from a table, and leaves loading
 * and storing to m_daten. DoModal opens the data before the dialog runs; DoDataExchange moves the
 * texts between m_texte and the edits, and KeepChanges closes with IDOK only after a successful
 * store. A new employee has no number while the dialog is open, so its memo is first written as a
 * temporary one, which DoModal assigns or drops once the outcome is known.
 */
#include "documents/persdlg.h"

#include "documents/anwendung.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/fwres.h"
#include "platform/framework/wnd.h"
#include "platform/meldung/meldung.h"
#include "qz_lib/wtools.h"
#include "resources/befehle.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/cp1252validator.h"
#include "shell/dialogs/memo.h"
#include "shell/dialogs/memodatei.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Grid place of an edit: its label left of it; the postal code and the city share a row.
struct Feld {
    int id;
    unsigned textId;
    int laenge; // characters
    int zeile;
    int spalte;
    int breite;
};

// The grid has four columns, label and edit twice. A breite of 3 stretches an edit over columns 1
// to 3; the postal code stays in column 1, and the city with spalte 2 has its label in column 2
// and its edit in column 3.
constexpr Feld FELDER[] = {
    {CPersDlg::IDC_PERS_NAME, IDS_PERS_NAME, PERS_NAME_MAX, 0, 0, 3},
    {CPersDlg::IDC_PERS_VORNAME, IDS_PERS_VORNAME, PERS_VORNAME_MAX, 1, 0, 3},
    {CPersDlg::IDC_PERS_STRASSE, IDS_PERS_STRASSE, PERS_STRASSE_MAX, 2, 0, 3},
    {CPersDlg::IDC_PERS_PLZ, IDS_PERS_PLZ, PERS_PLZ_MAX, 3, 0, 1},
    {CPersDlg::IDC_PERS_ORT, IDS_PERS_ORT, PERS_ORT_MAX, 3, 2, 1},
};

QPushButton* Knopf(QWidget* parent, unsigned textId, int id) {
    auto* knopf = new QPushButton(LoadQString(textId), parent);
    SetDlgCtrlID(knopf, id);
    return knopf;
}

} // namespace

CPersDlg::CPersDlg(int32_t persNr, const DorPersSatz* berechnung, int16_t u1, int16_t u2,
                   QWidget* parent)
    : CDialog3d(IDD, parent), m_lPersNr(persNr), m_pBerechnung(berechnung), m_nU1(u1), m_nU2(u2) {
    BuildControls();
    OnCommand(IDC_PERS_SPEICHERN, [this] { KeepChanges(); });
    OnCommand(IDC_PERS_MEMO, [this] { OnMemo(); });
}

CPersDlg::~CPersDlg() = default;

void CPersDlg::BuildControls() {
    auto* raster = new QGridLayout;
    for (const Feld& feld : FELDER) {
        auto* edit = new QLineEdit(this);
        SetDlgCtrlID(edit, feld.id);
        edit->setValidator(new CCp1252Validator(edit));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * (feld.laenge + 2));
        // Qt emits textEdited only for input by the user, not for setText, so filling the edits
        // from the program does not count as a change.
        connect(edit, &QLineEdit::textEdited, this, [this] { m_bGeaendert = true; });
        auto* label = new QLabel(LoadQString(feld.textId), this);
        label->setBuddy(edit);
        raster->addWidget(label, feld.zeile, feld.spalte);
        raster->addWidget(edit, feld.zeile, feld.spalte + 1, 1, feld.breite);
    }
    raster->setColumnStretch(1, 1);
    // Of the spare width the city column gets three parts and the postal code column one.
    raster->setColumnStretch(3, 3);

    QPushButton* speichern = Knopf(this, IDS_PERSDLG_SPEICHERN, IDC_PERS_SPEICHERN);
    speichern->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(speichern);
    knoepfe->addWidget(Knopf(this, IDS_ABBRECHEN, IDCANCEL));
    knoepfe->addWidget(Knopf(this, IDS_PERSDLG_MEMO, IDC_PERS_MEMO));
    knoepfe->addWidget(Knopf(this, IDS_PERSDLG_HILFE, IDC_HELP_BUTTON));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addSpacing(8);
    layout->addLayout(knoepfe);
}

int CPersDlg::DoModal() {
    if (!m_daten.Oeffnen(m_lPersNr, m_pBerechnung, m_nU1, m_nU2)) {
        return IDCANCEL;
    }
    // Set before the base class runs the dialog, because OnInitDialog and the data exchange work
    // on m_texte. The flags start anew with each run.
    m_texte = m_daten.Texte();
    m_bGeaendert = false;
    m_bTemporaeresMemo = false;
    const int ergebnis = CDialog3d::DoModal();
    // A number given anew may still have a memo of an employee once deleted under it.
    if (ergebnis == IDOK && m_lPersNr == 0) {
        SetMemoAside(m_daten.PersNr(), MemoVerzeichnis());
    }
    // The temporary memo goes to the employee just stored, or away with an abandoned one.
    if (m_bTemporaeresMemo) {
        FinishTemporaryMemo(ergebnis == IDOK ? m_daten.PersNr() : 0, MemoVerzeichnis());
    }
    return ergebnis;
}

std::string CPersDlg::MemoVerzeichnis() {
    return Anwendung() != nullptr ? Anwendung()->Einstellungen().m_sQZDatenDir : std::string();
}

void CPersDlg::OnMemo() {
    const int32_t nummer = m_daten.PersNr();
    // A temporary memo this dialog did not write was left by another new employee.
    if (nummer == 0 && !m_bTemporaeresMemo && SetMemoAside(0, MemoVerzeichnis()) != 0) {
        return;
    }
    CBusyStatus status(ID_MEMO, StatusCursor::Normal);
    if (EditMemo(nummer, windowTitle(), MemoVerzeichnis(), this) == MEMO_GESPEICHERT &&
        nummer == 0) {
        // From now on the temporary memo belongs to this dialog: opening the editor again
        // continues it instead of setting it aside.
        m_bTemporaeresMemo = true;
    }
}

bool CPersDlg::OnInitDialog() {
    const bool fokus = CDialog3d::OnInitDialog();
    const PersonalTexte& t = m_texte;
    const std::string zusatz =
        m_daten.IstNeu() ? LoadStr(IDS_PERSDLG_NEU) : t.sVorname + " " + t.sName;
    setWindowTitle(LoadQString(IDS_PERSONALDATEN_TITEL) + QString::fromStdString(zusatz));
    return fokus;
}

void CPersDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_PERS_NAME, m_texte.sName);
    // Each length check directly follows the transfer of its own field, as in MFC, where a failed
    // check refers to the control exchanged last.
    DDV_MaxChars(pDX, m_texte.sName, PERS_NAME_MAX);
    DDX_Text(pDX, IDC_PERS_VORNAME, m_texte.sVorname);
    DDV_MaxChars(pDX, m_texte.sVorname, PERS_VORNAME_MAX);
    DDX_Text(pDX, IDC_PERS_STRASSE, m_texte.sStrasse);
    DDV_MaxChars(pDX, m_texte.sStrasse, PERS_STRASSE_MAX);
    DDX_Text(pDX, IDC_PERS_PLZ, m_texte.sPlz);
    DDV_MaxChars(pDX, m_texte.sPlz, PERS_PLZ_MAX);
    DDX_Text(pDX, IDC_PERS_ORT, m_texte.sOrt);
    DDV_MaxChars(pDX, m_texte.sOrt, PERS_ORT_MAX);
}

// With textId 0 no message appears and only the focus moves.
void CPersDlg::FehlerAnzeigen(unsigned textId, int controlId) {
    if (textId != 0) {
        Meldungen().MessageBox(LoadStr(textId), "", MB_OK | MB_ICONEXCLAMATION);
    }
    if (QWidget* edit = GetDlgItem(controlId)) {
        edit->setFocus();
    }
}

void CPersDlg::KeepChanges() {
    // A rejected field ends the attempt before anything is stored, and the dialog stays open.
    if (!UpdateData(true)) {
        return;
    }
    const bool netz = Anwendung() != nullptr && Anwendung()->Einstellungen().m_nNetz != 0;
    switch (m_daten.Speichern(m_texte, m_bGeaendert, netz)) {
    case PersSpeichern::Gespeichert:
        m_bGeaendert = false;
        EndDialog(IDOK);
        break;
    case PersSpeichern::NachnameFehlt:
        FehlerAnzeigen(IDS_NACHNAME_FEHLT, IDC_PERS_NAME);
        break;
    case PersSpeichern::VornameFehlt:
        FehlerAnzeigen(IDS_VORNAME_FEHLT, IDC_PERS_VORNAME);
        break;
    case PersSpeichern::PersonalNrAbgelehnt:
        FehlerAnzeigen(0, IDC_PERS_NAME);
        break;
    // The dialog stays open with the typed texts, so that storing can be tried again.
    case PersSpeichern::Fehler:
        break;
    }
}

void CPersDlg::OnCancel() {
    // A Yes to the question about unsaved changes comes back through KeepChanges, so it passes the
    // same checks as the save button.
    CancelEdit(m_daten.HatAenderungen(m_bGeaendert));
}
