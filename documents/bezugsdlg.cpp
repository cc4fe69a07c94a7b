/*
 * Runs the modal dialogs for the further payments and deductions of a calculation, chosen by
 * command id. Each dialog edits its own copy of one data block, and the calculation receives that
 * copy only when the dialog ends with IDOK. A shared base supplies the buttons, the change flag
 * and the save and delete paths, while the derived dialogs build their fields, name the amounts
 * that count as an entry and exchange values with the copy. Edits flow from the observed controls
 * to OnEdit, which decides from the text on screen whether saving is possible and which rows show.
 * A derived constructor must therefore build the controls and name those amounts before the dialog
 * is initialised.
 */
#include "documents/bezugsdlg.h"

#include "documents/steuerelemente.h"
#include "documents/view_menu.h"
#include "engine/zahlenbereich.h"
#include "platform/codec/cp1252.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/fwres.h"
#include "platform/framework/wnd.h"
#include "platform/kit/kit_number.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbinteger.h"
#include "resources/befehle.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/cp1252validator.h"
#include "shell/dialogs/ddx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Matches SATZ_MASKE, whose two places before the comma end at 99,99. The travel allowance may
// reach 100 and so needs the wider FAHRGELD_SATZ_MASKE as well; a limit and its mask have to be
// changed together.
constexpr double KIST_SATZ_MAX = 99.99;
constexpr double FAHRGELD_KIST_SATZ_MAX = 100;
// Must stay within 32767, because the distance is exchanged as 32 bits but stored in a 16-bit
// field.
constexpr std::int32_t ENTFERNUNG_MAX = 10000;
// A description uses the first half of its slot; the stored form keeps other data in the rest.
constexpr std::size_t TEXT_BREITE = LISTEN_SLOT / 2;
constexpr const char* BETRAG_MASKE = "9999999,99";
constexpr const char* SATZ_MASKE = "99,99";
constexpr const char* FAHRGELD_SATZ_MASKE = "999,99";
constexpr int BETRAG_BREITE = 110;
constexpr int SATZ_BREITE = 60;
constexpr int KNOPF_BREITE = 90;

template <typename B> B* NewTextButton(QWidget* parent, int id, unsigned textId) {
    auto* knopf = NewControl<B>(parent, id);
    knopf->setText(LoadQString(textId));
    return knopf;
}

// The value of a radio group bound to a record field: none checked keeps the field.
void DDX_RadioField(CDataExchange* pDX, int id, std::int16_t& feld) {
    // The exchange works on a copy, so a negative index for "none checked" never reaches the
    // record: with 2 stored and no button checked, 2 remains after saving.
    std::int16_t index = feld;
    DDX_Radio(pDX, id, index);
    if (pDX->m_bSaveAndValidate && index >= 0)
        feld = index;
}

// The dialog gets the block's values and hands its own back only on IDOK, so a cancelled dialog
// leaves the calculation as it was, whatever was typed. Additional arguments go between block and
// parent, which is the order CListenDlg takes its ListenArt in.
template <class Dlg, class Block, class... Extra>
int Ausfuehren(Block& block, QWidget* parent, const Extra&... extra) {
    Dlg dialog(block, extra..., parent);
    const int ergebnis = dialog.DoModal();
    if (ergebnis == IDOK)
        block = dialog.Daten();
    return ergebnis;
}

} // namespace

// The three list commands share CListenDlg and differ only in their ListenArt. An unknown command
// opens nothing and reports IDCANCEL, which a caller can treat as "nothing changed".
int BezugDialogAusfuehren(unsigned commandId, Berechnung& b, QWidget* parent) {
    switch (commandId) {
    case ID_VWL:
        return Ausfuehren<CVWLDlg>(b.m_VWL, parent);
    case ID_DIENSTWAGEN:
        return Ausfuehren<CDienstwagenDlg>(b.m_Dienstwagen, parent);
    case ID_DIREKTVERSICHERUNG:
        return Ausfuehren<CDirektversicherungDlg>(b.m_DV, parent);
    case ID_GELDWERTE_VORTEILE:
        return Ausfuehren<CListenDlg>(b.m_GWV, parent, LISTE_GWV);
    case ID_FAHRGELD:
        return Ausfuehren<CFahrgeldDlg>(b.m_Fahrgeld, parent);
    case ID_STEUERFREIE_BEZUEGE:
        return Ausfuehren<CListenDlg>(b.m_StfrBezuege, parent, LISTE_STFR_BEZUEGE);
    case ID_STEUERFREIE_ABZUEGE:
        return Ausfuehren<CListenDlg>(b.m_StfrAbzuege, parent, LISTE_STFR_ABZUEGE);
    default:
        return IDCANCEL;
    }
}

// --- The shared part ---

CBezugDlg::CBezugDlg(unsigned templateId, const QString& caption, int speichernId, QWidget* parent)
    : CDialog3d(templateId, parent), m_nSpeichernId(speichernId), m_pRaster(new QGridLayout) {
    setWindowTitle(caption);
    // The save id is a parameter because the list dialogs use a different one from the
    // single-block dialogs; the handler and the button made in BuildButtons must use the same id.
    OnCommand(static_cast<unsigned>(speichernId), [this] { KeepChanges(); });
    OnCommand(IDC_LOESCHEN, [this] { OnLoeschen(); });
}

// Called last by each BuildControls: Qt's default tab order follows creation, so the buttons come
// after the input fields. This is also where the grid, created without a parent, is put into the
// dialog's layout.
void CBezugDlg::BuildButtons() {
    auto* knoepfe = new QVBoxLayout;
    m_pSpeichern = NewTextButton<QPushButton>(this, m_nSpeichernId, IDS_BEZUG_SPEICHERN);
    m_pSpeichern->setDefault(true);
    knoepfe->addWidget(m_pSpeichern);
    knoepfe->addWidget(NewTextButton<QPushButton>(this, IDC_LOESCHEN, IDS_BEZUG_LOESCHEN));
    knoepfe->addWidget(NewTextButton<QPushButton>(this, IDCANCEL, IDS_ABBRECHEN));
    knoepfe->addWidget(NewTextButton<QPushButton>(this, IDC_HELP_BUTTON, IDS_BEZUG_HILFE));
    // Reaches the push buttons that exist by now, which is why it follows the creation of all
    // four.
    for (QPushButton* knopf : findChildren<QPushButton*>())
        knopf->setMinimumWidth(KNOPF_BREITE);
    knoepfe->addStretch(1);

    auto* felder = new QVBoxLayout;
    felder->addLayout(m_pRaster);
    felder->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(16);
    layout->addLayout(felder, 1);
    layout->addLayout(knoepfe);
    // The window takes its size from the layout and cannot be resized by the user, so hidden rows
    // have to keep their space, as ShowControls arranges.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The line edit signal reports typing only, while toggled and editTextChanged also fire when the
// program sets a value. Filling the dialog can therefore reach OnEdit too, and OnInitDialog has to
// reset the change flag.
void CBezugDlg::Beobachten(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        connect(edit, &QLineEdit::textEdited, this, [this] { OnEdit(); });
    else if (auto* knopf = qobject_cast<QAbstractButton*>(control))
        connect(knopf, &QAbstractButton::toggled, this, [this] { OnEdit(); });
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        connect(combo, &QComboBox::editTextChanged, this, [this] { OnEdit(); });
}

// Reads what is on screen, since the data block changes only when a save transfers the fields.
// Text that does not parse counts as 0, as does any control that is neither TbFloat nor TbInteger,
// so a half-typed number raises no error here.
double CBezugDlg::ShownValue(int id) const {
    QWidget* control = GetDlgItem(id);
    if (auto* real = qobject_cast<TbFloat*>(control)) {
        double value = 0.0;
        return ParseKitReal(real->text(), value) ? value : 0.0;
    }
    if (auto* ganz = qobject_cast<TbInteger*>(control)) {
        std::int32_t value = 0;
        return ParseKitInteger(ganz->text(), value) ? value : 0;
    }
    return 0.0;
}

void CBezugDlg::ShowControls(std::initializer_list<int> ids, bool show) {
    for (const int id : ids) {
        QWidget* control = GetDlgItem(id);
        // The dialog keeps its size while rows come and go.
        QSizePolicy policy = control->sizePolicy();
        // Without this the layout would close the gap of a hidden row and, with its fixed size
        // constraint, shrink the window.
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
        control->setVisible(show);
    }
}

// One amount above 0 is enough: with 0 and 26,59 in two fields the dialog counts as filled.
// Without any named fields the result is false and saving stays disabled.
bool CBezugDlg::Gefuellt() const {
    return std::any_of(m_anFuellFelder.begin(), m_anFuellFelder.end(),
                       [this](int id) { return ShownValue(id) > 0.0; });
}

bool CBezugDlg::OnInitDialog() {
    const bool fokus = CDialog3d::OnInitDialog();
    // Deleting is offered only if the block was switched on when the dialog opened; typing does
    // not change this.
    GetDlgItem(IDC_LOESCHEN)->setEnabled(Schalter() != 0);
    // Brings the save button and the optional rows in line with the values shown. It also marks
    // the dialog as changed, so the flag must be cleared afterwards, not before.
    OnEdit();
    m_bGeaendert = false;
    return fokus;
}

void CBezugDlg::OnEdit() {
    m_bGeaendert = true;
    m_pSpeichern->setEnabled(Gefuellt());
    SichtbarkeitAnwenden();
}

// Checks the button itself, because a direct call to KeepChanges would get round its disabled
// state and accept a dialog without an amount.
void CBezugDlg::OnOK() {
    if (m_pSpeichern->isEnabled())
        KeepChanges();
}

void CBezugDlg::OnCancel() {
    CancelEdit(m_bGeaendert);
}

// If a field fails validation, the dialog stays open and the calculation's block is untouched. The
// switch is set only after the transfer and only with an amount present; otherwise it keeps its
// previous value.
void CBezugDlg::KeepChanges() {
    if (!UpdateData(true))
        return;
    if (Gefuellt())
        Schalter() = 1;
    EndDialog(IDOK);
}

// Skips the field transfer, so invalid input cannot block a deletion. IDOK is needed here as well,
// because Ausfuehren copies the block back for no other result.
void CBezugDlg::OnLoeschen() {
    EndDialog(IDOK);
    Leeren();
}

// --- 120, capital-forming payments ---

CVWLDlg::CVWLDlg(const VWLDaten& daten, QWidget* parent)
    : CBlockDlg(daten, IDD, WeitereBezuegeText(ID_VWL), IDC_SPEICHERN, parent) {
    BuildControls();
    // Either amount alone makes the entry worth saving.
    SetFuellFelder({IDC_ZUSCHUSS, IDC_SPARBETRAG});
}

void CVWLDlg::BuildControls() {
    int zeile = 0;
    for (const auto& [id, textId] : {std::pair{IDC_ZUSCHUSS, IDS_VWL_ZUSCHUSS},
                                     std::pair{IDC_SPARBETRAG, IDS_VWL_SPARBETRAG}}) {
        TbFloat* feld = NewReal(this, id, BETRAG_MASKE, BETRAG_BREITE);
        Beobachten(feld);
        Raster()->addWidget(NewLabel(this, textId, feld), zeile, 0);
        Raster()->addWidget(feld, zeile++, 1);
    }
    BuildButtons();
}

void CVWLDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbReal(pDX, IDC_ZUSCHUSS, m_daten.dZuschuss, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_SPARBETRAG, m_daten.dSparbetrag, 0, EINGABE_BETRAG_MAX, false);
}

// --- 121, company car ---

CDienstwagenDlg::CDienstwagenDlg(const DienstwagenDaten& daten, QWidget* parent)
    : CBlockDlg(daten, IDD, WeitereBezuegeText(ID_DIENSTWAGEN), IDC_SPEICHERN, parent) {
    BuildControls();
    // Only the list price decides about saving; accessories or a distance without it leave the
    // button disabled.
    SetFuellFelder({IDC_LISTENPREIS});
}

void CDienstwagenDlg::BuildControls() {
    QGridLayout* raster = Raster();
    TbFloat* preis = NewReal(this, IDC_LISTENPREIS, BETRAG_MASKE, BETRAG_BREITE);
    raster->addWidget(NewLabel(this, IDS_DW_LISTENPREIS, preis), 0, 0);
    raster->addWidget(preis, 0, 1);
    TbFloat* zubehoer = NewReal(this, IDC_ZUBEHOER, BETRAG_MASKE, BETRAG_BREITE);
    raster->addWidget(NewLabel(this, IDS_DW_ZUBEHOER, zubehoer), 1, 0);
    raster->addWidget(zubehoer, 1, 1);
    auto* entfernung = NewControl<TbInteger>(this, IDC_ENTFERNUNG);
    entfernung->setFixedWidth(SATZ_BREITE);
    raster->addWidget(NewLabel(this, IDS_DW_ENTFERNUNG, entfernung), 2, 0);
    raster->addWidget(entfernung, 2, 1);
    auto* pauschal = NewTextButton<QCheckBox>(this, IDC_PAUSCHAL, IDS_DW_PAUSCHAL);
    raster->addWidget(pauschal, 3, 0, 1, 2);
    TbFloat* kirche = NewReal(this, IDC_KIRCHENSTEUER, SATZ_MASKE, SATZ_BREITE);
    raster->addWidget(NewLabel(this, IDS_DW_KIRCHENSTEUER, kirche, IDC_KIRCHENSTEUER_LABEL), 4, 0);
    raster->addWidget(kirche, 4, 1);
    for (QWidget* control : {static_cast<QWidget*>(preis), static_cast<QWidget*>(zubehoer),
                             static_cast<QWidget*>(entfernung), static_cast<QWidget*>(pauschal),
                             static_cast<QWidget*>(kirche)})
        Beobachten(control);
    BuildButtons();
}

void CDienstwagenDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbReal(pDX, IDC_LISTENPREIS, m_daten.dListenpreis, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_ZUBEHOER, m_daten.dZubehoer, 0, EINGABE_BETRAG_MAX, false);
    // The integer exchange needs a 32-bit variable, so the 16-bit field goes through a local. The
    // range up to 10000 keeps the cast back free of overflow.
    std::int32_t entfernung = m_daten.nEntfernung;
    DDX_TbInteger(pDX, IDC_ENTFERNUNG, entfernung, 0, ENTFERNUNG_MAX);
    m_daten.nEntfernung = static_cast<std::int16_t>(entfernung);
    DDX_Check(pDX, IDC_PAUSCHAL, m_daten.bPauschal);
    DDX_TbReal(pDX, IDC_KIRCHENSTEUER, m_daten.dKiStSatz, 0, KIST_SATZ_MAX, false);
}

// The flat-rate box and the rate matter only with a distance: an empty field or 0 hides them, 12
// shows them. Hidden controls still take part in DoDataExchange, so their values survive.
void CDienstwagenDlg::SichtbarkeitAnwenden() {
    ShowControls({IDC_PAUSCHAL, IDC_KIRCHENSTEUER_LABEL, IDC_KIRCHENSTEUER},
                 ShownValue(IDC_ENTFERNUNG) > 0);
}

// --- 190, direct insurance ---

CDirektversicherungDlg::CDirektversicherungDlg(const DirektversicherungDaten& daten,
                                               QWidget* parent)
    : CBlockDlg(daten, IDD, LoadQString(IDS_DV_TITEL), IDC_SPEICHERN, parent) {
    BuildControls();
    SetFuellFelder({IDC_BETRAG});
}

void CDirektversicherungDlg::BuildControls() {
    QGridLayout* raster = Raster();
    TbFloat* betrag = NewReal(this, IDC_BETRAG, BETRAG_MASKE, BETRAG_BREITE);
    raster->addWidget(NewLabel(this, IDS_DV_BETRAG, betrag), 0, 0);
    raster->addWidget(betrag, 0, 1, 1, 2);
    auto* steuer = new QLabel(LoadQString(IDS_DV_STEUER), this);
    SetDlgCtrlID(steuer, IDC_STEUER_LABEL);
    raster->addWidget(steuer, 1, 0, 1, 3);
    auto* arbeitnehmer = NewTextButton<QRadioButton>(this, IDC_ARBEITNEHMER, IDS_DV_ARBEITNEHMER);
    auto* arbeitgeber = NewTextButton<QRadioButton>(this, IDC_ARBEITGEBER, IDS_DV_ARBEITGEBER);
    // Opens the radio group that DDX_Radio counts through, making the employee 0 and the employer
    // 1. The group mark on the rate field below ends it.
    SetDlgGroup(arbeitnehmer);
    raster->addWidget(arbeitnehmer, 2, 0, 1, 3);
    raster->addWidget(arbeitgeber, 3, 0, 1, 3);
    TbFloat* kirche = NewReal(this, IDC_KIRCHENSTEUER, SATZ_MASKE, SATZ_BREITE);
    SetDlgGroup(kirche);
    raster->addWidget(NewLabel(this, IDS_DV_KIRCHENSTEUER, kirche, IDC_KIRCHENSTEUER_LABEL), 4, 0);
    raster->addWidget(kirche, 4, 1);
    auto* prozent = new QLabel(LoadQString(IDS_DV_PROZENT), this);
    SetDlgCtrlID(prozent, IDC_PROZENT);
    raster->addWidget(prozent, 4, 2);
    raster->setColumnStretch(2, 1);
    for (QWidget* control : {static_cast<QWidget*>(betrag), static_cast<QWidget*>(arbeitnehmer),
                             static_cast<QWidget*>(arbeitgeber), static_cast<QWidget*>(kirche)})
        Beobachten(control);
    BuildButtons();
}

void CDirektversicherungDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbReal(pDX, IDC_BETRAG, m_daten.dBetrag, 0, EINGABE_BETRAG_MAX, false);
    // Any value but 0 means the employer bears the flat tax.
    std::int16_t traeger = m_daten.bArbeitgeber != 0 ? 1 : 0;
    // Saving normalises the stored value: a 5 in the record shows the employer and is written back
    // as 1, or as 0 once the employee is chosen.
    DDX_RadioField(pDX, IDC_ARBEITNEHMER, traeger);
    if (pDX->m_bSaveAndValidate)
        m_daten.bArbeitgeber = traeger;
    DDX_TbReal(pDX, IDC_KIRCHENSTEUER, m_daten.dKiStSatz, 0, KIST_SATZ_MAX, false);
}

void CDirektversicherungDlg::Leeren() {
    CBlockDlg::Leeren();
    // No control of this dialog edits nArt, so a deleted entry gets its value here. It follows the
    // base call so that clearing the block cannot overwrite it.
    m_daten.nArt = 1;
}

// --- 126, travel allowance ---

CFahrgeldDlg::CFahrgeldDlg(const FahrgeldDaten& daten, QWidget* parent)
    : CBlockDlg(daten, IDD, WeitereBezuegeText(ID_FAHRGELD), IDC_SPEICHERN, parent) {
    BuildControls();
    SetFuellFelder({IDC_BETRAG});
}

void CFahrgeldDlg::BuildControls() {
    QGridLayout* raster = Raster();
    TbFloat* betrag = NewReal(this, IDC_BETRAG, BETRAG_MASKE, BETRAG_BREITE);
    raster->addWidget(NewLabel(this, IDS_FG_BETRAG, betrag), 0, 0);
    raster->addWidget(betrag, 0, 1);
    Beobachten(betrag);
    int zeile = 1;
    // The order of the pairs is the stored meaning of nArt: 0 employee, 1 employer, 2 tax-free.
    // Reordering them would reinterpret existing records.
    for (const auto& [id, textId] : {std::pair{IDC_ARBEITNEHMER, IDS_FG_ARBEITNEHMER},
                                     std::pair{IDC_ARBEITGEBER, IDS_FG_ARBEITGEBER},
                                     std::pair{IDC_STEUERFREI, IDS_FG_STEUERFREI}}) {
        auto* art = NewTextButton<QRadioButton>(this, id, textId);
        Beobachten(art);
        raster->addWidget(art, zeile++, 0, 1, 2);
    }
    SetDlgGroup(GetDlgItem(IDC_ARBEITNEHMER));
    TbFloat* kirche = NewReal(this, IDC_KIRCHENSTEUER, FAHRGELD_SATZ_MASKE, SATZ_BREITE);
    SetDlgGroup(kirche);
    Beobachten(kirche);
    raster->addWidget(NewLabel(this, IDS_FG_KIRCHENSTEUER, kirche, IDC_KIRCHENSTEUER_LABEL), zeile,
                      0);
    raster->addWidget(kirche, zeile, 1);
    BuildButtons();
}

void CFahrgeldDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbReal(pDX, IDC_BETRAG, m_daten.dBetrag, 0, EINGABE_BETRAG_MAX, false);
    DDX_RadioField(pDX, IDC_ARBEITNEHMER, m_daten.nArt);
    DDX_TbReal(pDX, IDC_KIRCHENSTEUER, m_daten.dKiStSatz, 0, FAHRGELD_KIST_SATZ_MAX, false);
}

// Only the employer choice uses the rate. The radio buttons are observed, so switching between
// them updates the row at once.
void CFahrgeldDlg::SichtbarkeitAnwenden() {
    const auto* arbeitgeber = static_cast<QAbstractButton*>(GetDlgItem(IDC_ARBEITGEBER));
    ShowControls({IDC_KIRCHENSTEUER_LABEL, IDC_KIRCHENSTEUER}, arbeitgeber->isChecked());
}

// --- 122, 123, 125, the list blocks ---

const ListenArt LISTE_STFR_BEZUEGE = {122, ID_STEUERFREIE_BEZUEGE, IDS_LISTE_ART_BEZUG,
                                      IDS_VORSCHLAG_STFR_BEZUG, 21};
// The last number is how many suggestion texts to load, from consecutive string ids beginning at
// the given one: here 2, IDS_VORSCHLAG_STFR_ABZUG and the id after it. A new suggestion must
// extend that run and the number.
const ListenArt LISTE_STFR_ABZUEGE = {123, ID_STEUERFREIE_ABZUEGE, IDS_LISTE_ART_ABZUG,
                                      IDS_VORSCHLAG_STFR_ABZUG, 2};
const ListenArt LISTE_GWV = {125, ID_GELDWERTE_VORTEILE, IDS_LISTE_ART_BEZUG, IDS_VORSCHLAG_GWV,
                             15};

CListenDlg::CListenDlg(const ListenBlock& daten, const ListenArt& art, QWidget* parent)
    : CBlockDlg(daten, art.templateId, WeitereBezuegeText(art.commandId), IDC_LISTE_SPEICHERN,
                parent) {
    BuildControls(art);
    // Names the amounts of rows 0 to 2, so a description without an amount cannot be saved. A
    // change of LISTEN_ANZAHL needs this list adjusted too.
    SetFuellFelder({IDC_BETRAG, IDC_BETRAG + 1, IDC_BETRAG + 2});
}

void CListenDlg::BuildControls(const ListenArt& art) {
    QStringList vorschlaege;
    for (int i = 0; i < art.vorschlaege; ++i)
        vorschlaege << LoadQString(art.ersterVorschlag + static_cast<unsigned>(i));
    // Compares by character code apart from case, so a suggestion starting with an umlaut comes
    // after those starting with z.
    std::sort(vorschlaege.begin(), vorschlaege.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QGridLayout* raster = Raster();
    for (int i = 0; i < LISTEN_ANZAHL; ++i) {
        TbFloat* betrag = NewReal(this, IDC_BETRAG + i, BETRAG_MASKE, BETRAG_BREITE);
        auto* beschreibung = NewControl<QComboBox>(this, IDC_ART + i);
        beschreibung->setEditable(true);
        beschreibung->setInsertPolicy(QComboBox::NoInsert);
        beschreibung->addItems(vorschlaege);
        beschreibung->lineEdit()->setMaxLength(LISTEN_TEXT_MAX);
        beschreibung->lineEdit()->setValidator(new CCp1252Validator(beschreibung));
        beschreibung->setMinimumWidth(beschreibung->fontMetrics().averageCharWidth() *
                                      (LISTEN_TEXT_MAX + 4));
        // Connected only after addItems, which selects the first suggestion and so changes the
        // edit text; OnEdit would then run before BuildButtons has created the save button.
        Beobachten(betrag);
        Beobachten(beschreibung);
        // Only the first row has labels, used as column headings in grid row 0; the entries
        // therefore start at grid row 1.
        if (i == 0) {
            raster->addWidget(NewLabel(this, IDS_FG_BETRAG, betrag), 0, 0);
            raster->addWidget(NewLabel(this, art.artTextId, beschreibung), 0, 1);
        }
        raster->addWidget(betrag, i + 1, 0);
        raster->addWidget(beschreibung, i + 1, 1);
    }
    BuildButtons();
}

void CListenDlg::DoDataExchange(CDataExchange* pDX) {
    for (int i = 0; i < LISTEN_ANZAHL; ++i)
        DDX_TbReal(pDX, IDC_BETRAG + i, m_daten.dBetrag[i], 0, EINGABE_BETRAG_MAX, false);
    for (int i = 0; i < LISTEN_ANZAHL; ++i) {
        QString text = QString::fromStdString(GetCp1252Field(m_daten.szText[i], TEXT_BREITE));
        DDX_Text(pDX, IDC_ART + i, text);
        // After a failed field the remaining descriptions are not written. When saving works, only
        // the text half of the slot is passed on for writing.
        if (pDX->m_bSaveAndValidate && !pDX->Failed())
            PutCp1252Field(text.toStdString(), m_daten.szText[i], TEXT_BREITE);
    }
}
