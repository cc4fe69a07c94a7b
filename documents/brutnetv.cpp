/*
 * Runs the input form of a payroll calculation beside its result, shown as numbers or as a chart.
 * The constructor builds and connects the controls without needing a document; the first update
 * fills the lists, shows the record and calculates. After that a user's edit goes from the fields
 * into the document's calculation record, through the engine and back out to the status line, the
 * menu button's caption and the result frame. Since a recalculation begins by reading the fields,
 * code that changes the record itself has to write it back to the fields first. Switching between
 * gross-to-net and net-to-gross parks the switches of the further payments in the view and
 * restores them later.
 */
#include "documents/brutnetv.h"

#include "assistant/ez_sheet.h"
#include "documents/anwendung.h"
#include "documents/bezugsdlg.h"
#include "documents/ergebnis.h"
#include "documents/grafik.h"
#include "documents/persdlg.h"
#include "documents/qemlodoc.h"
#include "documents/stbtools.h"
#include "documents/steuerelemente.h"
#include "documents/view_menu.h"
#include "engine/codes.h"
#include "engine/schluessel.h"
#include "engine/zahlenbereich.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/frame.h"
#include "platform/framework/winapp.h"
#include "platform/help/hilfe.h"
#include "platform/kit/menubutton.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbinteger.h"
#include "platform/meldung/meldung.h"
#include "qz_lib/datei_parameter.h"
#include "qz_lib/qz_pers.h"
#include "qz_lib/wtools.h"
#include "resources/befehle.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/ctl3d.h"
#include "shell/dialogs/ddx.h"
#include "shell/dialogs/memo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr int PERIODE_JAHR_PFLEGE = 1995;
constexpr unsigned MENU_STIL = CMenuButton::STYLE_TRIANGLE_RIGHT |
                               CMenuButton::STYLE_MENU_AT_RIGHT | CMenuButton::STYLE_MENU_AT_TOP;
constexpr std::uint32_t LEXIKON_KINDERFREIBETRAG = 10022;
// These limits serve twice: the field exchange checks the month against them, and ShowRecord
// replaces a stored month outside them. Both uses have to keep the same range.
constexpr std::int32_t FREIBETRAG_AB_MIN = 1;
constexpr std::int32_t FREIBETRAG_AB_MAX = 12;
// The net-to-gross search finds about 2,3 million for the largest payout and up to 7,9 million
// with the largest premiums on top; the gross field holds every one of them, so that a found
// gross can be shown, taken over and saved.
constexpr double BRUTTO_MAX = 10000000;
constexpr double JAHRESFREIBETRAG_MAX = 10000000;
constexpr double KV_SATZ_MAX = 99;
constexpr int FELD_BREITE = 112;
constexpr int MONAT_BREITE = 32;
constexpr int LEXIKON_BREITE = 28;
constexpr int ABSTAND = 6;
constexpr int RAND = 10;
// Wide enough for a pie beside its legend.
constexpr int RAHMEN_BREITE_MIN = 400;

QComboBox* NewList(QWidget* parent, int id) {
    auto* pCombo = NewControl<QComboBox>(parent, id);
    pCombo->setFixedWidth(FELD_BREITE);
    return pCombo;
}

QPushButton* NewButton(QWidget* parent, int id, unsigned textId) {
    auto* pKnopf = NewControl<QPushButton>(parent, id);
    pKnopf->setText(LoadQString(textId));
    // A focused push button with auto-default clicks on Enter. With it off, the key can pass on to
    // keyPressEvent, which moves the focus to the next control instead.
    pKnopf->setAutoDefault(false);
    return pKnopf;
}

// The dialog's result; its text stands in the status line only while the dialog is open, so
// that the recalculation after it shows its own code.
int RunWithStatus(unsigned textId, const std::function<int()>& dialog) {
    CBusyStatus status(textId, StatusCursor::Normal);
    return dialog();
}

// Tests the one bit instead of comparing policies, because Qt::StrongFocus and Qt::WheelFocus
// contain Qt::TabFocus too and count as tab stops.
bool IsTabStop(const QWidget* pWidget) {
    return (pWidget->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

// The form's rows: labels in the first column, their fields side by side in the second, the
// result frame beside all rows. Labels that share a place are stacked in one cell.
class CFormZeilen {
public:
    // The grid installs itself on the form and belongs to it, so this helper can be a local object
    // that is gone once the rows are built.
    explicit CFormZeilen(QWidget* pForm) : m_pGrid(new QGridLayout(pForm)) {
        m_pGrid->setContentsMargins(RAND, RAND, RAND, RAND);
        m_pGrid->setHorizontalSpacing(ABSTAND + 2);
        m_pGrid->setVerticalSpacing(ABSTAND - 1);
    }

    void Add(QWidget* pLabel, std::initializer_list<QWidget*> felder) { Add({pLabel}, felder); }
    void Add(std::initializer_list<QWidget*> labels, std::initializer_list<QWidget*> felder,
             Qt::Alignment ausrichtung = Qt::AlignLeft) {
        // A box layout gives hidden widgets no room. Of several labels stacked here the visible
        // one therefore moves into the place of the hidden ones, and the same holds for the fields
        // beside them.
        auto* pLabels = new QVBoxLayout;
        for (QWidget* pLabel : labels)
            pLabels->addWidget(pLabel, 0, ausrichtung);
        auto* pFelder = new QHBoxLayout;
        pFelder->setSpacing(ABSTAND);
        for (QWidget* pFeld : felder)
            pFelder->addWidget(pFeld);
        pFelder->addStretch(1);
        m_pGrid->addLayout(pLabels, m_nZeile, 0);
        // Only this second call advances the row, so labels and fields land in the same one.
        m_pGrid->addLayout(pFelder, m_nZeile++, 1);
    }
    // A row that belongs to the one above: its labels stand right-aligned.
    void AddIndented(std::initializer_list<QWidget*> labels,
                     std::initializer_list<QWidget*> felder) {
        Add(labels, felder, Qt::AlignRight);
    }
    // Call this after the last row, since the span is taken from the rows counted so far. The form
    // adds 14 rows (0 to 13); the widget then covers 15, and the empty row 14 gets the stretch, so
    // that spare height collects below the rows instead of spreading them apart.
    void AddBeside(QWidget* pWidget) {
        m_pGrid->setRowStretch(m_nZeile, 1);
        m_pGrid->addWidget(pWidget, 0, 2, m_nZeile + 1, 1, Qt::AlignTop);
    }

private:
    QGridLayout* m_pGrid;
    // Rows added so far, which is also the index of the next free row.
    int m_nZeile = 0;
};

// The switches of the further payments as pointers into b, usable only while b lives. The order
// matters: m_anGeparkt stores the values by the same index when the mode changes. A new block
// needs both an entry here and a larger GEPARKTE_FLAGS; with fewer entries than the array's size
// the rest would be null pointers, which the loops dereference.
std::array<std::int16_t*, GEPARKTE_FLAGS> WeitereBezuegeFlags(Berechnung& b) {
    return {
        &b.m_EZ.bVorhanden,          &b.m_Dienstwagen.bVorhanden, &b.m_DV.bVorhanden,
        &b.m_Fahrgeld.bVorhanden,    &b.m_GWV.bVorhanden,         &b.m_VWL.bVorhanden,
        &b.m_StfrAbzuege.bVorhanden, &b.m_StfrBezuege.bVorhanden, &b.m_MehrereBruttos.bVorhanden};
}

// Several gross amounts count as a further payment here, because their switch stands in the same
// list. The parameter is not const only because the list hands out writable pointers.
bool WeitereBezuegeVorhanden(Berechnung& b) {
    for (const std::int16_t* pFlag : WeitereBezuegeFlags(b))
        if (*pFlag)
            return true;
    return false;
}

// The controls must exist before they are connected, as ConnectControls looks them up by id and
// uses m_pMenuButton directly.
CBrutNetView::CBrutNetView(QWidget* parent) : CFormView(IDD_BRUTNET, parent) {
    RegisterViewMenus();
    BuildControls();
    ConnectControls();
    RegisterCommands();
}

CBrutNetView::~CBrutNetView() = default;

// The cast is unchecked, so the view may only be attached to a CQemlohnDoc. Without a document the
// result is null; Berechnen and the menu state test for that, while Rec() needs a document.
CQemlohnDoc* CBrutNetView::GetDocument() const {
    return static_cast<CQemlohnDoc*>(CFormView::GetDocument());
}

Berechnung& CBrutNetView::Rec() const {
    return GetDocument()->GetBerechnung();
}

// The rows appear in the order of these calls, and Qt's focus chain by default follows the order
// of creation. The result frame comes last because its height in the grid depends on the number of
// rows.
void CBrutNetView::BuildControls() {
    CFormZeilen zeilen(GetForm());
    CreateBetragRows(zeilen);
    CreateSteuerRows(zeilen);
    CreateVersicherungRows(zeilen);
    QWidget* pArt = NewButton(GetForm(), IDC_BERECHNUNGSART, IDS_BRUTTO_AUF_NETTO);
    pArt->setFixedWidth(FELD_BREITE);
    zeilen.Add(NewLabel(GetForm(), IDS_BERECHNUNGSART, pArt), {pArt});
    CreateErgebnisRahmen(zeilen);
    // Of two controls sharing a place only one is ever shown.
    for (const int id : {IDC_AUSZAHLUNG_LABEL, IDC_AUSZAHLUNG, IDC_KV_SATZ_LABEL, IDC_KV_SATZ})
        GetDlgItem(id)->hide();
    // Measured after the hiding above: hidden widgets do not count in the size hint, so each
    // shared place is reckoned with one control instead of both.
    SetFormSize(GetForm()->sizeHint());
    // A maximised window shows the form at this size in its top left corner, so the rows and
    // the results keep their places beside each other.
    GetForm()->setMaximumSize(GetFormSize());
}

void CBrutNetView::CreateBetragRows(CFormZeilen& zeilen) {
    QWidget* pForm = GetForm();
    QComboBox* pMonat = NewList(pForm, IDC_MONAT);
    zeilen.Add(NewLabel(pForm, IDS_MONAT, pMonat), {pMonat});

    TbFloat* pBrutto = NewReal(pForm, IDC_BRUTTO, "9999999999,99", FELD_BREITE);
    TbFloat* pAuszahlung = NewReal(pForm, IDC_AUSZAHLUNG, "9999999999,99", FELD_BREITE);
    zeilen.Add({NewLabel(pForm, IDS_BRUTTO, pBrutto, IDC_BRUTTO_LABEL),
                NewLabel(pForm, IDS_AUSZAHLUNG, pAuszahlung, IDC_AUSZAHLUNG_LABEL)},
               {pBrutto, pAuszahlung});

    m_pMenuButton = NewControl<CMenuButton>(pForm, IDC_WEITERE_BEZUEGE);
    m_pMenuButton->SetWindowText(QStringLiteral("|") + QLatin1String(WEITERE_BEZ_MENU));
    m_pMenuButton->setFixedWidth(FELD_BREITE);
    zeilen.Add(NewLabel(pForm, IDS_WEITERE_BEZUEGE, m_pMenuButton), {m_pMenuButton});
}

void CBrutNetView::CreateSteuerRows(CFormZeilen& zeilen) {
    QWidget* pForm = GetForm();
    QComboBox* pKlasse = NewList(pForm, IDC_STEUERKLASSE);
    zeilen.Add(NewLabel(pForm, IDS_STEUERKLASSE, pKlasse), {pKlasse});

    QComboBox* pKinder = NewList(pForm, IDC_KINDERFREIBETRAEGE);
    QWidget* pLexikon = NewButton(pForm, IDC_LEXIKON, IDS_LEXIKON);
    pLexikon->setFixedWidth(LEXIKON_BREITE);
    zeilen.Add(NewLabel(pForm, IDS_KINDERFREIBETRAEGE, pKinder), {pKinder, pLexikon});

    auto* pAb = NewControl<TbInteger>(pForm, IDC_FREIBETRAG_AB);
    pAb->setFixedWidth(MONAT_BREITE);
    pAb->setAlignment(Qt::AlignRight);
    // Month and amount together are as wide as one ordinary field: 112 - 32 - 6 leaves 74 for the
    // amount, and 32 + 6 + 74 is 112 again, so the right edges line up.
    TbFloat* pFreibetrag =
        NewReal(pForm, IDC_JAHRESFREIBETRAG, "9999999999,99", FELD_BREITE - MONAT_BREITE - ABSTAND);
    zeilen.Add(NewLabel(pForm, IDS_FREIBETRAG, pAb), {pAb, pFreibetrag});

    QComboBox* pKirche = NewList(pForm, IDC_KIRCHE);
    zeilen.Add(NewLabel(pForm, IDS_KIRCHE, pKirche), {pKirche});
}

void CBrutNetView::CreateVersicherungRows(CFormZeilen& zeilen) {
    QWidget* pForm = GetForm();
    QComboBox* pKV = NewList(pForm, IDC_KV);
    zeilen.Add(NewLabel(pForm, IDS_KV, pKV), {pKV});
    TbFloat* pKVSatz = NewReal(pForm, IDC_KV_SATZ, "99.99");
    TbFloat* pKVZuschuss = NewReal(pForm, IDC_KV_ZUSCHUSS, "9999.99");
    TbFloat* pKVAbzug = NewReal(pForm, IDC_KV_ABZUG, "9999.99");
    // The contribution rate and the subsidy with its deduction share this row; ShowKVFields shows
    // one group or neither, depending on the chosen kind of insurance.
    zeilen.AddIndented(
        {NewLabel(pForm, IDS_KV_SATZ, pKVSatz, IDC_KV_SATZ_LABEL),
         NewLabel(pForm, IDS_KV_ZUSCHUSS, pKVZuschuss, IDC_KV_ZUSCHUSS_LABEL)},
        {pKVSatz, pKVZuschuss, NewLabel(pForm, IDS_ABZUG, pKVAbzug, IDC_KV_ABZUG_LABEL), pKVAbzug});

    QComboBox* pPV = NewList(pForm, IDC_PV);
    zeilen.Add(NewLabel(pForm, IDS_PV, pPV, IDC_PV_LABEL), {pPV});
    TbFloat* pPVZuschuss = NewReal(pForm, IDC_PV_ZUSCHUSS, "9999.99");
    TbFloat* pPVAbzug = NewReal(pForm, IDC_PV_ABZUG, "9999.99");
    zeilen.AddIndented(
        {NewLabel(pForm, IDS_PV_ZUSCHUSS, pPVZuschuss, IDC_PV_ZUSCHUSS_LABEL)},
        {pPVZuschuss, NewLabel(pForm, IDS_ABZUG, pPVAbzug, IDC_PV_ABZUG_LABEL), pPVAbzug});

    QComboBox* pRV = NewList(pForm, IDC_RV);
    zeilen.Add(NewLabel(pForm, IDS_RV, pRV), {pRV});
    QComboBox* pAV = NewList(pForm, IDC_AV);
    zeilen.Add(NewLabel(pForm, IDS_AV, pAV), {pAV});
}

void CBrutNetView::CreateErgebnisRahmen(CFormZeilen& zeilen) {
    auto* pRahmen = NewControl<QFrame>(GetForm(), IDC_ERGEBNIS_RAHMEN);
    pRahmen->setFrameStyle(QFrame::Box | QFrame::Sunken);
    pRahmen->setBackgroundRole(QPalette::Base);
    auto* pRahmenLayout = new QVBoxLayout(pRahmen);
    pRahmenLayout->setContentsMargins(1, 1, 1, 1);
    zeilen.AddBeside(pRahmen);
    // The frame takes the size of the numbers; the chart is drawn into the same room, and the
    // form keeps one size for the child window whatever rows are shown.
    auto* pMuster = new CErgebnisDlg(pRahmen);
    pRahmenLayout->addWidget(pMuster);
    // The sample must still be in the layout when the size is read. The fixed size then outlasts
    // it, so exchanging numbers and chart later does not move the form.
    pRahmen->setFixedSize(std::max(pRahmen->sizeHint().width(), RAHMEN_BREITE_MIN),
                          pRahmen->sizeHint().height());
    delete pMuster;
}

// The signals activated and textEdited come only from the user's input, not from values set by the
// program. UpdateData(false) can therefore refill the fields without starting a recalculation for
// each of them.
void CBrutNetView::ConnectControls() {
    const auto list = [this](int id) { return static_cast<QComboBox*>(GetDlgItem(id)); };
    const auto onSelect = [&](int id, void (CBrutNetView::*handler)()) {
        // The inner lambda copies the handler because it outlives this function; a reference to
        // the parameter would dangle by the time the signal arrives.
        connect(list(id), &QComboBox::activated, this, [this, handler] { (this->*handler)(); });
    };
    onSelect(IDC_MONAT, &CBrutNetView::OnMonatWechsel);
    onSelect(IDC_STEUERKLASSE, &CBrutNetView::OnSteuerklasse);
    onSelect(IDC_KV, &CBrutNetView::OnKrankenversicherung);
    onSelect(IDC_PV, &CBrutNetView::OnPflegeversicherung);
    for (const int id : {IDC_KINDERFREIBETRAEGE, IDC_KIRCHE, IDC_RV, IDC_AV})
        onSelect(id, &CBrutNetView::Berechnen);
    for (const int id :
         {IDC_BRUTTO, IDC_AUSZAHLUNG, IDC_JAHRESFREIBETRAG, IDC_KV_SATZ, IDC_KV_ABZUG,
          IDC_KV_ZUSCHUSS, IDC_FREIBETRAG_AB, IDC_PV_ABZUG, IDC_PV_ZUSCHUSS}) {
        // The cast relies on both kit fields, TbFloat and TbInteger, being line edits. The month
        // field is the TbInteger among them and gets no connection for unfinished numbers.
        auto* pFeld = static_cast<QLineEdit*>(GetDlgItem(id));
        connect(pFeld, &QLineEdit::textEdited, this, [this] { Berechnen(); });
        // A number left unfinished ("3.00") is refused once its field is left.
        if (auto* pReal = qobject_cast<TbFloat*>(pFeld))
            connect(pReal, &TbFloat::leftUnfinished, this, [this] { Berechnen(); });
    }
    connect(m_pMenuButton, &QPushButton::clicked, this, [this] { OnWeitereBezuege(); });
    connect(m_pMenuButton, &CMenuButton::menuAboutToShow, this,
            [this](QMenu* pMenu) { OnMenuVorbereiten(pMenu); });
    connect(static_cast<QPushButton*>(GetDlgItem(IDC_BERECHNUNGSART)), &QPushButton::clicked, this,
            [this] { OnBerechnungsart(); });
    connect(static_cast<QPushButton*>(GetDlgItem(IDC_LEXIKON)), &QPushButton::clicked, this,
            [this] { OnLexikon(); });
}

void CBrutNetView::RegisterCommands() {
    OnCommand(ID_ERGEBNIS_ANSICHT, [this] { OnErgebnisAnsicht(); });
    OnCommand(ID_VERWALTUNG_PERSONALDATEN, [this] { OnPersonaldaten(); });
    OnCommand(ID_MEMO, [this] { OnMemo(); });
    // Employee number 0 stands for a calculation without an employee; the two commands are then
    // disabled. Their handlers test the number again themselves.
    const auto nurMitarbeiter = [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(GetDocument() && GetDocument()->GetPersNr() != 0);
    };
    OnUpdateCommandUI(ID_VERWALTUNG_PERSONALDATEN, nurMitarbeiter);
    OnUpdateCommandUI(ID_MEMO, nurMitarbeiter);
    OnCommand(ID_DATEI_SEITENANSICHT,
              [this] { Anwendung()->FormularDrucken(DRUCK_SEITENANSICHT, GetDocument()); });
    OnCommand(ID_DIREKT_DRUCKEN, [this] {
        // The chart shows the employer's side, the numbers the employee's.
        Anwendung()->FormularDrucken(m_nAnzeige == ANZEIGE_GRAFIK ? DRUCK_ARBEITGEBER_DIREKT
                                                                  : DRUCK_ABRECHNUNG_DIREKT,
                                     GetDocument());
    });
}

// Has to run before the record is first shown, since the exchange selects entries in these lists.
void CBrutNetView::FillLists() {
    const auto list = [this](int id) { return static_cast<QComboBox*>(GetDlgItem(id)); };
    FillHealthInsuranceList(list(IDC_KV));
    FillMonthList(list(IDC_MONAT));
    FillCareInsuranceList(list(IDC_PV));
    FillTaxClassList(list(IDC_STEUERKLASSE));
    FillChildAllowanceList(list(IDC_KINDERFREIBETRAEGE));
    for (const int id : {IDC_KIRCHE, IDC_RV, IDC_AV})
        FillYesNoList(list(id));
}

// Serves both directions: UpdateData(false) writes the record into the fields, and saving reads
// the fields into the record. Hidden insurance fields take part as well, so their texts must be
// kept in step with the record.
void CBrutNetView::DoDataExchange(CDataExchange* pDX) {
    Berechnung& b = Rec();
    DDX_ListValue32(pDX, IDC_MONAT, b.m_lMonat);
    // Only the amount of the current mode is an input: the other one is the calculation's
    // result, and the text its hidden field still holds must not overwrite it.
    const bool nettoBrutto = b.m_nBerechnungsart == NETTO_BRUTTO;
    // Showing fills both amounts in either mode, so after a change of mode the field that now
    // becomes the input already holds the last calculated value.
    if (!pDX->m_bSaveAndValidate || !nettoBrutto)
        DDX_TbReal(pDX, IDC_BRUTTO, b.m_dBrutto, 0, BRUTTO_MAX, false);
    if (!pDX->m_bSaveAndValidate || nettoBrutto)
        DDX_TbReal(pDX, IDC_AUSZAHLUNG, b.m_dAuszahlung, 0, EINGABE_BETRAG_MAX, false);
    DDX_ListValue8(pDX, IDC_STEUERKLASSE, b.m_cSteuerklasse);
    DDX_ListTenths(pDX, IDC_KINDERFREIBETRAEGE, b.m_dKinderfreibetraege);
    DDX_TbInteger(pDX, IDC_FREIBETRAG_AB, b.m_lFreibetragAb, FREIBETRAG_AB_MIN, FREIBETRAG_AB_MAX);
    DDX_TbReal(pDX, IDC_JAHRESFREIBETRAG, b.m_dJahresfreibetrag, 0, JAHRESFREIBETRAG_MAX, false);
    DDX_ListValue16(pDX, IDC_KIRCHE, b.m_nKirche);
    DDX_HealthInsurance(pDX, IDC_KV, b.m_nKV, b.m_dKVSatz, m_nKVWahl);
    DDX_TbReal(pDX, IDC_KV_SATZ, b.m_dKVSatz, 0, KV_SATZ_MAX, false);
    DDX_TbReal(pDX, IDC_KV_ZUSCHUSS, b.m_dKVZuschuss, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_KV_ABZUG, b.m_dKVAbzug, 0, EINGABE_BETRAG_MAX, false);
    DDX_ListValue16(pDX, IDC_PV, b.m_nPV);
    DDX_TbReal(pDX, IDC_PV_ZUSCHUSS, b.m_dPVZuschuss, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_PV_ABZUG, b.m_dPVAbzug, 0, EINGABE_BETRAG_MAX, false);
    DDX_ListValue16(pDX, IDC_RV, b.m_nRV);
    DDX_ListValue16(pDX, IDC_AV, b.m_nAV);
}

// While m_bInitialUpdate is set, Berechnen returns at once, so nothing reads half-filled fields
// back into the record. The first calculation follows when lists, fields and result view are
// ready.
void CBrutNetView::OnInitialUpdate() {
    Ctl3dSubclassDlg(GetForm(), CTL3D_ALL);
    // The result frame stays in the window colour.
    GetDlgItem(IDC_ERGEBNIS_RAHMEN)->setAutoFillBackground(true);
    m_bInitialUpdate = true;
    FillLists();
    ShowRecord();
    // This first call creates the result view; until then m_pErgebnis is null and ErgebnisErneuern
    // does nothing.
    OnErgebnisAnsicht();
    m_pMenuButton->SetMenuStyle(MENU_STIL);
    if (!WeitereBezuegeVorhanden(Rec()))
        ResetMenuCaption();
    static_cast<QPushButton*>(GetDlgItem(IDC_BERECHNUNGSART))
        ->setText(LoadQString(Rec().m_nBerechnungsart == NETTO_BRUTTO ? IDS_NETTO_AUF_BRUTTO
                                                                      : IDS_BRUTTO_AUF_NETTO));
    m_bInitialUpdate = false;
    Berechnen();
    // Berechnen marks the document as modified, so the flag is cleared after it. In the other
    // order a calculation that was merely opened would count as changed.
    GetDocument()->SetModifiedFlag(false);
    if (!Rec().m_MehrereBruttos.bVorhanden)
        FocusControl(IDC_BRUTTO);
}

// The record may have been changed elsewhere, so it is shown before the calculation. Berechnen
// alone would first read the old texts back and undo the change.
void CBrutNetView::OnUpdate(CView* /*sender*/, long /*hint*/, void* /*hintObject*/) {
    ShowRecord();
    Berechnen();
}

void CBrutNetView::ShowRecord() {
    // A month the field cannot hold (a stored calculation of another program may carry 0)
    // would be refused at every recalculation; the default month stands in for it.
    std::int32_t& ab = Rec().m_lFreibetragAb;
    // This corrects the record itself and not just the display: 0 or 13 becomes 1, while 12 stays.
    if (ab < FREIBETRAG_AB_MIN || ab > FREIBETRAG_AB_MAX)
        ab = FREIBETRAG_AB_MIN;
    // The record holds no list choice, only the kind of insurance and the rate; the choice is
    // derived from the two. This comes before UpdateData and ShowKVFields, which both use
    // m_nKVWahl.
    m_nKVWahl = static_cast<std::int16_t>(HealthInsuranceChoice(Rec().m_nKV, Rec().m_dKVSatz));
    UpdateData(false);
    ShowKVFields();
    ShowPVFields();
}

// The common end of the edit handlers: reads the fields, recalculates, then brings caption, amount
// fields, status line and result view up to date. It does nothing during the first update or
// without a document.
void CBrutNetView::Berechnen() {
    if (m_bInitialUpdate || !GetDocument())
        return;
    TakeOverWhileEditing();
    bool einmalzahlungEntfernt = false;
    m_nCode = GetDocument()->Recalculate(&einmalzahlungEntfernt);
    // The recalculation can drop the one-off payment. The caption is reset first; if other further
    // payments remain and the calculation succeeded, the lines below replace it with their new
    // sum.
    if (einmalzahlungEntfernt)
        ResetMenuCaption();
    // A failed calculation leaves no sums to show (the engine may have cleared them).
    if (m_nCode == 0 && WeitereBezuegeVorhanden(Rec()))
        SetMenuCaption();
    ShowBetragFields();
    ShowCode();
    ErgebnisErneuern();
    if (!GetDocument()->IsModified())
        GetDocument()->SetModifiedFlag(true);
}

void CBrutNetView::ShowCode() {
    SetStatusText(CodeStatuszeile(m_nCode));
}

// Passes on the record together with the code of the last calculation, without calculating again.
// OnErgebnisAnsicht uses this to fill a newly created view.
void CBrutNetView::ErgebnisErneuern() {
    if (!m_pErgebnis)
        return;
    m_pErgebnis->Uebernehmen(Rec(), m_nCode);
    m_pErgebnis->Anzeigen();
}

// Shows what the further payments add: the sum of all payments less the gross amount and the two
// insurance subsidies. With a sum of 3500, a gross of 3000 and subsidies of 200 and 20 the button
// shows 280.
void CBrutNetView::SetMenuCaption() {
    const Berechnung& b = Rec();
    std::string text;
    FormatNumber(text, "%.2lf",
                 b.m_dSummeBezuege - b.m_dBrutto - b.m_dKVZuschuss - b.m_dPVZuschuss);
    m_pMenuButton->setText(QString::fromStdString(text));
}

void CBrutNetView::ResetMenuCaption() {
    m_pMenuButton->setText(LoadQString(IDS_OHNE_ANGABEN));
}

void CBrutNetView::ShowBetragFields() {
    const bool mehrere = Rec().m_MehrereBruttos.bVorhanden != 0;
    const bool brutto = Rec().m_nBerechnungsart != NETTO_BRUTTO;
    // In gross mode the gross field is shown, or no amount field at all with several gross
    // amounts; in net mode the payout field is shown. Net mode with several gross amounts still
    // set occurs while ZuNettoBrutto is switching, and leaves the fields as they are until the
    // switches are parked.
    if (mehrere && !brutto)
        return;
    for (const int id : {IDC_BRUTTO, IDC_BRUTTO_LABEL})
        GetDlgItem(id)->setVisible(brutto && !mehrere);
    for (const int id : {IDC_AUSZAHLUNG, IDC_AUSZAHLUNG_LABEL})
        GetDlgItem(id)->setVisible(!brutto);
}

// Goes by m_nKVWahl, which must be up to date: ShowRecord derives it from the record, and taking
// over the fields sets it from the list. For a choice other than these two, both groups are
// hidden.
void CBrutNetView::ShowKVFields() {
    const bool satz = m_nKVWahl == KV_WAHL_GESETZLICH;
    const bool zuschuss = m_nKVWahl == KV_WAHL_FREIWILLIG;
    for (const int id : {IDC_KV_SATZ_LABEL, IDC_KV_SATZ})
        GetDlgItem(id)->setVisible(satz);
    for (const int id : {IDC_KV_ZUSCHUSS_LABEL, IDC_KV_ABZUG_LABEL, IDC_KV_ZUSCHUSS, IDC_KV_ABZUG})
        GetDlgItem(id)->setVisible(zuschuss);
}

void CBrutNetView::ShowPVFields() {
    // The year is compared for equality, so for 1994 or 1996 all the care insurance controls are
    // hidden. The subsidy fields need private insurance as well.
    const bool pflege = Rec().m_lJahr == PERIODE_JAHR_PFLEGE;
    for (const int id : {IDC_PV_LABEL, IDC_PV})
        GetDlgItem(id)->setVisible(pflege);
    const bool zuschuss = pflege && Rec().m_nPV == PV_PRIVAT;
    for (const int id : {IDC_PV_ZUSCHUSS_LABEL, IDC_PV_ABZUG_LABEL, IDC_PV_ZUSCHUSS, IDC_PV_ABZUG})
        GetDlgItem(id)->setVisible(zuschuss);
}

void CBrutNetView::OnSteuerklasse() {
    // The fields are read first because UpdateData(false) overwrites all of them; a number just
    // typed elsewhere would otherwise be lost.
    TakeOverWhileEditing();
    UpdateData(false);
    Berechnen();
}

// Taking over the fields first makes m_nKVWahl the new choice. The rate that goes with it is then
// set in the record and written to its field before Berechnen, which would otherwise read the old
// rate back. For voluntary insurance the rate is left alone.
void CBrutNetView::OnKrankenversicherung() {
    TakeOverWhileEditing();
    Berechnung& b = Rec();
    if (m_nKVWahl == KV_WAHL_NEIN) {
        b.m_dKVSatz = 0.0;
        UpdateData(false);
    } else if (m_nKVWahl == KV_WAHL_GESETZLICH) {
        b.m_dKVSatz = b.m_dKVSatzGesetzlich;
        UpdateData(false);
    }
    ShowKVFields();
    if (m_nKVWahl == KV_WAHL_FREIWILLIG)
        FocusControl(IDC_KV_ZUSCHUSS);
    else if (m_nKVWahl == KV_WAHL_GESETZLICH)
        FocusControl(IDC_KV_SATZ);
    Berechnen();
}

void CBrutNetView::OnPflegeversicherung() {
    // ShowPVFields and the test below read the record and not the list, so the new choice has to
    // be taken over first.
    TakeOverWhileEditing();
    ShowPVFields();
    if (Rec().m_nPV == PV_PRIVAT)
        FocusControl(IDC_PV_ZUSCHUSS);
    Berechnen();
}

// A one-off payment is tied to its month, kept in lArt. If lArt is 11 and the user selects month
// 12, OK deletes the payment and keeps 12, while Cancel returns to 11 and keeps the payment.
void CBrutNetView::OnMonatWechsel() {
    TakeOverWhileEditing();
    Berechnung& b = Rec();
    if (b.m_EZ.bVorhanden && b.m_EZ.lArt != b.m_lMonat) {
        const int antwort = Meldungen().MessageBox(LoadStr(IDS_MONATSWECHSEL), "",
                                                   MB_OKCANCEL | MB_ICONEXCLAMATION);
        if (antwort == IDOK) {
            // Zeroing the block also clears its switch bVorhanden; lArt is then set to 1 instead
            // of staying 0.
            std::memset(&b.m_EZ, 0, sizeof b.m_EZ);
            b.m_EZ.lArt = 1;
            ResetMenuCaption();
        } else {
            b.m_lMonat = b.m_EZ.lArt;
            // Puts the old month back into the list as well; Berechnen reads the list again and
            // would otherwise bring the new month back.
            UpdateData(false);
        }
    }
    Berechnen();
}

void CBrutNetView::OnBerechnungsart() {
    if (Rec().m_nBerechnungsart == NETTO_BRUTTO)
        ZuBruttoNetto();
    else
        ZuNettoBrutto();
}

void CBrutNetView::ZuBruttoNetto() {
    Berechnung& b = Rec();
    b.m_nBerechnungsart = BRUTTO_NETTO;
    // Writes the gross amount of the last calculation into its field. From now on that field is
    // the input, so the result of the net calculation becomes the starting value.
    UpdateData(false);
    m_pMenuButton->setEnabled(true);
    const std::array<std::int16_t*, GEPARKTE_FLAGS> flags = WeitereBezuegeFlags(b);
    // Only the switches return from the view; the amounts of the blocks stayed in the record. This
    // must precede Berechnen, or the further payments would be missing from the result.
    for (int i = 0; i < GEPARKTE_FLAGS; ++i)
        *flags[i] = m_anGeparkt[i];
    // The parked values are used up; a later change to net mode fills them afresh.
    m_anGeparkt.fill(0);
    Berechnen();
    static_cast<QPushButton*>(GetDlgItem(IDC_BERECHNUNGSART))
        ->setText(LoadQString(IDS_BRUTTO_AUF_NETTO));
    FocusControl(IDC_BRUTTO);
}

// The notices depend on the switches of the further payments, so these are parked only after the
// notices and before the calculation, which runs without them.
void CBrutNetView::ZuNettoBrutto() {
    Berechnung& b = Rec();
    b.m_nBerechnungsart = NETTO_BRUTTO;
    UpdateData(false);
    ShowBetragFields();
    static_cast<QPushButton*>(GetDlgItem(IDC_BERECHNUNGSART))
        ->setText(LoadQString(IDS_NETTO_AUF_BRUTTO));
    m_pMenuButton->setEnabled(false);
    if (WeitereBezuegeVorhanden(b))
        Meldungen().MessageBox(LoadStr(IDS_NB_WEITERE_BEZUEGE), "", MB_OK | MB_ICONINFORMATION);
    if (b.m_nZusatztabelle) {
        Meldungen().MessageBox(LoadStr(IDS_NB_ZUSATZTABELLE), "", MB_OK | MB_ICONINFORMATION);
        // Unlike the switches below, this setting is not parked, so changing back to gross mode
        // does not restore it.
        b.m_nZusatztabelle = 0;
        UpdateData(false);
    }
    if (b.m_MehrereBruttos.bVorhanden)
        Meldungen().MessageBox(LoadStr(IDS_NB_MEHRERE_BRUTTOS), "", MB_OK | MB_ICONINFORMATION);
    const std::array<std::int16_t*, GEPARKTE_FLAGS> flags = WeitereBezuegeFlags(b);
    for (int i = 0; i < GEPARKTE_FLAGS; ++i) {
        // Clears only the switch and leaves the block's data in place. For example, a set m_VWL at
        // index 5 moves its 1 to m_anGeparkt[5], and ZuBruttoNetto puts it back from there.
        m_anGeparkt[i] = *flags[i];
        *flags[i] = 0;
    }
    Berechnen();
    // Only now is the net field shown when several gross amounts had hidden it.
    FocusControl(IDC_AUSZAHLUNG);
}

void CBrutNetView::OnWeitereBezuege() {
    m_nWeitereBezuege = m_pMenuButton->ChosenItem();
    WeitereBezuegeBearbeiten(static_cast<unsigned>(m_nWeitereBezuege));
}

void CBrutNetView::WeitereBezuegeBearbeiten(unsigned id) {
    if (id < ID_EINMALZAHLUNG || id > ID_STEUERFREIE_ABZUEGE)
        return;
    // The status texts must stand in the same order as the commands, without gaps:
    // ID_EINMALZAHLUNG gives IDS_ERSTE_EINGABE, the next command the text after it. The range test
    // above keeps other ids from reaching this sum.
    const unsigned statusId = IDS_ERSTE_EINGABE + id - ID_EINMALZAHLUNG;
    // Only IDOK means that the record has changed. After a cancel nothing is shown again or
    // recalculated, and just the focus returns to the button.
    if (RunWithStatus(statusId, [this, id] { return WeitereBezuegeDialog(id); }) == IDOK)
        WeitereBezuegeUebernommen();
    m_pMenuButton->setFocus();
}

int CBrutNetView::WeitereBezuegeDialog(unsigned id) {
    if (id == ID_EINMALZAHLUNG)
        return EinmalzahlungBearbeiten();
    return BezugDialogAusfuehren(id, Rec(), this);
}

int CBrutNetView::EinmalzahlungBearbeiten() {
    // The dialog works on the record, so it must see what the fields show now.
    TakeOverWhileEditing();
    const CDateiParameterQuelle quelle(Anwendung() ? Anwendung()->Einstellungen().m_lFirmaNr : 0);
    return EinmalzahlungErfassen(Rec(), quelle, this);
}

void CBrutNetView::WeitereBezuegeUebernommen() {
    // Needed when the last further payment was deleted: Berechnen sets a new sum only while one
    // exists and would leave the old one standing.
    if (!WeitereBezuegeVorhanden(Rec()))
        ResetMenuCaption();
    if (QMenu* pMenu = m_pMenuButton->Menu())
        OnMenuVorbereiten(pMenu);
    // Refills the fields from the record the dialog changed, before Berechnen reads them back.
    ShowRecord();
    Berechnen();
}

// Sets check marks and availability from the record, before the menu opens and after a dialog was
// accepted. Each entry carries its command id as data. A one-off payment is offered only in gross
// mode, a direct insurance not in tax class VI; there its mark is withheld even if the block is
// set.
void CBrutNetView::OnMenuVorbereiten(QMenu* pMenu) {
    m_pMenuButton->SetMenuStyle(MENU_STIL);
    Berechnung& b = Rec();
    const bool brutto = b.m_nBerechnungsart != NETTO_BRUTTO;
    for (QAction* pAction : pMenu->actions()) {
        bool enabled = true;
        bool checked = false;
        switch (pAction->data().toInt()) {
        case ID_EINMALZAHLUNG:
            enabled = brutto;
            checked = brutto && b.m_EZ.bVorhanden;
            break;
        case ID_VWL:
            checked = b.m_VWL.bVorhanden;
            break;
        case ID_DIENSTWAGEN:
            checked = b.m_Dienstwagen.bVorhanden;
            break;
        case ID_DIREKTVERSICHERUNG:
            enabled = b.m_cSteuerklasse != STEUERKLASSE_VI;
            checked = enabled && b.m_DV.bVorhanden;
            break;
        case ID_FAHRGELD:
            checked = b.m_Fahrgeld.bVorhanden;
            break;
        case ID_STEUERFREIE_BEZUEGE:
            checked = b.m_StfrBezuege.bVorhanden;
            break;
        case ID_STEUERFREIE_ABZUEGE:
            checked = b.m_StfrAbzuege.bVorhanden;
            break;
        default:
            break;
        }
        pAction->setEnabled(enabled);
        pAction->setChecked(checked);
    }
}

void CBrutNetView::OnLexikon() {
    // Directory and file name are joined as they stand, so the setting has to end with its own
    // separator. Without an application object the bare file name is used.
    const std::string datei = Anwendung() ? Anwendung()->Einstellungen().m_sProgDir + "LEXIKON.HLP"
                                          : std::string("LEXIKON.HLP");
    const std::int16_t rc = HelpShowContext(datei, LEXIKON_KINDERFREIBETRAG);
    if (rc != HILFE_OK)
        Meldungen().MessageBox(HelpErrorText(rc, datei), "",
                               rc == HILFE_DATEI_FEHLT ? MB_OK | MB_ICONSTOP
                                                       : MB_OK | MB_ICONEXCLAMATION);
}

// After IDOK the changed employee data reach the window title, the list of recent employees, the
// employee's open calculation and finally the views of all open documents.
void CBrutNetView::OnPersonaldaten() {
    const std::int32_t persNr = GetDocument()->GetPersNr();
    if (persNr == 0)
        return;
    CPersDlg dlg(persNr, nullptr, Rec().m_nU1, Rec().m_nU2, this);
    if (RunWithStatus(ID_VERWALTUNG_PERSONALDATEN, [&dlg] { return dlg.DoModal(); }) != IDOK)
        return;
    if (CMDIChildWnd* pFrame = GetParentFrame())
        pFrame->OnUpdateFrameTitle();
    PersSatz satz{};
    // Read again after the dialog because the name may have changed. If reading fails, only the
    // list of recent employees stays as it was.
    if (QzPers().ReadEmployee(persNr, satz))
        Anwendung()->LetztePersNachOben(persNr, PersAnzeigename(satz));
    // An employee has at most one open calculation.
    if (CQemlohnDoc* pBerechnung = CQemlohnDoc::FindDocument(persNr)) {
        // Has to happen before the views are updated, so that their recalculation already uses the
        // new values.
        pBerechnung->GetBerechnung().m_nU1 = dlg.U1();
        pBerechnung->GetBerechnung().m_nU2 = dlg.U2();
    }
    for (CDocument* pDoc : AfxGetApp()->GetDocuments())
        pDoc->UpdateAllViews(nullptr);
}

void CBrutNetView::OnMemo() {
    const std::int32_t persNr = GetDocument()->GetPersNr();
    if (persNr == 0)
        return;
    // Lives until the function returns, so the status text stands as long as the memo is open.
    CBusyStatus status(ID_MEMO, StatusCursor::Normal);
    PersSatz satz{};
    if (!QzPers().ReadEmployee(persNr, satz))
        return;
    const QString titel = QString::fromStdString(PersAnzeigename(satz));
    EditMemo(persNr, titel, Anwendung()->Einstellungen().m_sQZDatenDir, this);
}

// Each call switches to the other view. The old one is deleted first, which also takes it out of
// the frame's layout; on the first call the pointer is null and the delete has no effect.
void CBrutNetView::OnErgebnisAnsicht() {
    QWidget* pRahmen = GetDlgItem(IDC_ERGEBNIS_RAHMEN);
    delete m_pErgebnis;
    if (m_nAnzeige == ANZEIGE_ZAHLEN) {
        m_pErgebnis = new CGrafikDlg(pRahmen);
        m_nAnzeige = ANZEIGE_GRAFIK;
    } else {
        m_pErgebnis = new CErgebnisDlg(pRahmen);
        m_nAnzeige = ANZEIGE_ZAHLEN;
    }
    pRahmen->layout()->addWidget(m_pErgebnis);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_pErgebnis->show();
    ErgebnisErneuern();
}

void CBrutNetView::FocusControl(int id) {
    if (QWidget* pCtrl = GetDlgItem(id))
        pCtrl->setFocus();
}

void CBrutNetView::FocusNextControl() {
    QWidget* pStart = focusWidget();
    if (!pStart)
        return;
    // The focus chain is a ring through all widgets of the window, so the search ends when it
    // comes back to the start; if nothing else qualifies, the focus stays. Widgets outside the
    // form, without a control id, hidden, disabled or not reachable by Tab are passed over.
    for (QWidget* p = pStart->nextInFocusChain(); p != pStart; p = p->nextInFocusChain()) {
        if (GetDlgCtrlID(p) != 0 && GetForm()->isAncestorOf(p) && p->isVisible() &&
            p->isEnabled() && IsTabStop(p)) {
            p->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Enter arrives here when the focused control has not accepted it, and then acts like Tab. It is
// accepted even if the focus could not move, so it goes no further up to the parent.
void CBrutNetView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        FocusNextControl();
        event->accept();
        return;
    }
    CFormView::keyPressEvent(event);
}
