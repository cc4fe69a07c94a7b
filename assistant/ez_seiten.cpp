/*
 * Builds the pages that ask for a one-off payment and moves their input into the block the sheet
 * holds. Constructors create the controls, OnInitDialog presets them, DoDataExchange transfers
 * numbers and OnKillActive stores them when the page is left. Pages 1 to 5 write to the shared
 * block directly. Page 5 then either finishes or has the sheet offer the March clause on page 6.
 * Pages 7 and 8 collect the previous year's values in members of their own, and page 8 copies them
 * into the block at the end.
 */
#include "assistant/ez_seiten.h"

#include "assistant/ez_regeln.h"
#include "assistant/ez_sheet.h"
#include "engine/zahlenbereich.h"
#include "engine/zeitraum.h"
#include "platform/codec/cp1252.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/wnd.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbinteger.h"
#include "qz_lib/wtools.h"
#include "resources/pictures/bilder.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/cp1252validator.h"
#include "shell/dialogs/ddx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int BETRAG_BREITE = 100;
constexpr int TAGE_BREITE = 48;
constexpr int ABSTAND = 10;
constexpr double PROZENT_MAX = 99;
// At least one day is required, so a days field cannot be used to mark a branch as not liable; the
// pay on pages 5 and 8 does that.
constexpr int32_t TAGE_MIN = 1;
constexpr int32_t TAGE_MAX = TAGE_JE_JAHR;
// Characters the kind of payment takes (its field holds 50 bytes with the terminator).
constexpr int ART_LAENGE = 49;
constexpr int MONAT_DEZEMBER = 12;

// The fixed kinds of payment: their radio button and text; the stored kind is the button's
// text without its mnemonic.
struct FesteArt {
    int id;
    unsigned textId;
};
// Page 1 uses this table to create the buttons, to recognise a stored kind and to store the chosen
// one, so a new fixed kind needs an entry here and a button number below IDC_SONSTIGE.
constexpr std::array<FesteArt, 3> FESTE_ARTEN = {{
    {CEZ_Page1_Dlg::IDC_URLAUBSGELD, IDS_EZ_URLAUBSGELD},
    {CEZ_Page1_Dlg::IDC_WEIHNACHTSGELD, IDS_EZ_WEIHNACHTSGELD},
    {CEZ_Page1_Dlg::IDC_TANTIEMEN, IDS_EZ_TANTIEMEN},
}};

// Removes every ampersand, so a label "&Bonus" is stored and compared as "Bonus".
QString ArtText(unsigned textId) {
    return LoadQString(textId).remove(QLatin1Char('&'));
}

QRadioButton* NeuerKnopf(QWidget* parent, int id, unsigned textId) {
    auto* knopf = new QRadioButton(LoadQString(textId), parent);
    // The number has to be set for Knopf() to find the button again. Radio buttons with the same
    // parent exclude each other in Qt, so no group object is needed.
    SetDlgCtrlID(knopf, id);
    return knopf;
}

// "Der Abrechnungsmonat ... ist der Januar."; a month outside the year reads December.
QString MonatsZeile(int32_t monat) {
    if (monat < 1 || monat > MONAT_DEZEMBER)
        monat = MONAT_DEZEMBER;
    return LoadQString(IDS_EZ_MONAT) + QString::fromStdString(GetMonthName(monat, false)) +
           QLatin1Char('.');
}

} // namespace

// --- Shared building ---

CEZ_Seite::CEZ_Seite(CSheet& sheet, unsigned templateId, unsigned captionId)
    : CAssistentPage(templateId, captionId), m_sheet(sheet) {}

// A reference into the sheet's own block: what a page writes is at once visible to the other
// pages.
EinmalZahlung& CEZ_Seite::EZ() const {
    return m_sheet.Block();
}

// Installs the layout of the page itself, so a page calls this once. The picture stands at the
// left and the returned column takes the remaining width; without a picture the column fills the
// page and bildId is unused.
QBoxLayout* CEZ_Seite::Spalte(const BildName* bild, int bildId) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(ABSTAND, ABSTAND, ABSTAND, ABSTAND);
    zeile->setSpacing(ABSTAND + 4);
    if (bild != nullptr) {
        // Only a picture: it takes no clicks (a disabled label would grey it).
        auto* bildKnopf = new QLabel(this);
        SetDlgCtrlID(bildKnopf, bildId);
        // Rendered for the screen's pixel ratio, while the label keeps the picture's own size, so
        // scaling does not change the layout.
        bildKnopf->setPixmap(SldaBild(*bild, devicePixelRatioF()));
        bildKnopf->setFixedSize(SldaBildGroesse(*bild));
        bildKnopf->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bildKnopf->setAttribute(Qt::WA_TransparentForMouseEvents);
        zeile->addWidget(bildKnopf, 0, Qt::AlignTop);
    }
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(ABSTAND - 2);
    zeile->addLayout(spalte, 1);
    return spalte;
}

QLabel* CEZ_Seite::Erklaerung(QBoxLayout* spalte, unsigned textId, int id) {
    return Erklaerung(spalte, LoadQString(textId), id);
}

// Numbers from ERSTER_ERKLAERTEXT on also select the lighter font in OnInitDialog. The label is
// returned so that callers can restyle it.
QLabel* CEZ_Seite::Erklaerung(QBoxLayout* spalte, const QString& text, int id) {
    auto* label = new QLabel(text, this);
    SetDlgCtrlID(label, id);
    label->setWordWrap(true);
    spalte->addWidget(label);
    return label;
}

QGridLayout* CEZ_Seite::Felder(QBoxLayout* spalte) {
    auto* felder = new QGridLayout;
    felder->setHorizontalSpacing(ABSTAND);
    // The empty third column takes the spare width, which keeps labels and fields close together
    // at the left.
    felder->setColumnStretch(2, 1);
    spalte->addLayout(felder);
    return felder;
}

void CEZ_Seite::Feld(QGridLayout* felder, unsigned labelId, QWidget* feld) {
    auto* label = new QLabel(LoadQString(labelId), this);
    // As the buddy, the field gets the focus when the label's mnemonic is pressed.
    label->setBuddy(feld);
    // Read once before anything is added, so that label and field share the next free row.
    const int zeile = felder->rowCount();
    felder->addWidget(label, zeile, 0);
    felder->addWidget(feld, zeile, 1);
}

QWidget* CEZ_Seite::Betragsfeld(int id) {
    auto* feld = new TbFloat(this);
    SetDlgCtrlID(feld, id);
    // Seven digits before the comma and two after it.
    feld->SetMask(QStringLiteral("9999999,99"));
    feld->setFixedWidth(BETRAG_BREITE);
    return feld;
}

QWidget* CEZ_Seite::Tagefeld(int id) {
    auto* feld = new TbInteger(this);
    SetDlgCtrlID(feld, id);
    feld->setAlignment(Qt::AlignRight);
    feld->setFixedWidth(TAGE_BREITE);
    return feld;
}

// As the default button with the focus, forward reacts to Enter as well as to the space bar. If
// the sheet has no such button, nothing happens.
void CEZ_Seite::WeiterFokussieren() {
    if (auto* weiter = qobject_cast<QPushButton*>(m_sheet.GetDlgItem(CSheet::IDC_WEITER))) {
        weiter->setDefault(true);
        weiter->setFocus(Qt::OtherFocusReason);
    }
}

// --- Page 1: kind of payment ---

CEZ_Page1_Dlg::CEZ_Page1_Dlg(CSheet& sheet) : CEZ_Seite(sheet, IDD, IDS_EZ_SEITE1_TITEL) {
    const BildName bild = BildName::EZ_PAGE1;
    QBoxLayout* spalte = Spalte(&bild, IDC_BILD);
    Erklaerung(spalte, IDS_EZ_ERKLAERUNG, ERSTER_ERKLAERTEXT + 1);
    spalte->addSpacing(ABSTAND);
    Erklaerung(spalte, IDS_EZ_ART_FRAGE, ERSTER_ERKLAERTEXT + 2);
    for (const FesteArt& art : FESTE_ARTEN)
        spalte->addWidget(NeuerKnopf(this, art.id, art.textId));
    spalte->addWidget(NeuerKnopf(this, IDC_SONSTIGE, IDS_EZ_SONSTIGE));
    auto* beschreibung = new QLineEdit(this);
    SetDlgCtrlID(beschreibung, IDC_BESCHREIBUNG);
    // Together with the validator this keeps the text within its field of the block, so
    // OnKillActive stores it without another check.
    beschreibung->setMaxLength(ART_LAENGE);
    beschreibung->setValidator(new CCp1252Validator(beschreibung));
    spalte->addWidget(beschreibung);
    spalte->addStretch(1);
    // Relies on consecutive numbers from IDC_URLAUBSGELD to IDC_SONSTIGE; OnPageShown walks the
    // same range.
    for (int id = IDC_URLAUBSGELD; id <= IDC_SONSTIGE; ++id)
        OnCommand(static_cast<unsigned>(id), [this, id] { OnArt(id); });
}

QRadioButton* CEZ_Page1_Dlg::Knopf(int id) const {
    return qobject_cast<QRadioButton*>(GetDlgItem(id));
}

QLineEdit* CEZ_Page1_Dlg::Beschreibung() const {
    return qobject_cast<QLineEdit*>(GetDlgItem(IDC_BESCHREIBUNG));
}

bool CEZ_Page1_Dlg::OnInitDialog() {
    CEZ_Seite::OnInitDialog();
    const QString art = QString::fromStdString(GetCp1252Field(EZ().szArt, sizeof EZ().szArt));
    // No stored kind preselects the first button. Any other text counts as a free description
    // unless the loop finds it among the fixed kinds, where upper and lower case do not matter.
    int gewaehlt = art.isEmpty() ? IDC_URLAUBSGELD : IDC_SONSTIGE;
    for (const FesteArt& feste : FESTE_ARTEN) {
        if (art.toUpper() == ArtText(feste.textId).toUpper())
            gewaehlt = feste.id;
    }
    Knopf(gewaehlt)->setChecked(true);
    Beschreibung()->setText(gewaehlt == IDC_SONSTIGE ? art : QString());
    // Called directly so that the description field is shown or hidden to match the preset button.
    OnArt(gewaehlt);
    return false;
}

// The description is hidden and disabled for a fixed kind but not cleared, so its text is back
// when the user returns to the free choice.
void CEZ_Page1_Dlg::OnArt(int id) {
    const bool sonstige = id == IDC_SONSTIGE;
    Beschreibung()->setVisible(sonstige);
    Beschreibung()->setEnabled(sonstige);
    if (sonstige)
        Beschreibung()->setFocus(Qt::OtherFocusReason);
}

// The sheet has already put the focus on the page's first control; this moves it to the checked
// button or to the description.
void CEZ_Page1_Dlg::OnPageShown() {
    if (Knopf(IDC_SONSTIGE)->isChecked()) {
        Beschreibung()->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (int id = IDC_URLAUBSGELD; id < IDC_SONSTIGE; ++id) {
        if (Knopf(id)->isChecked())
            Knopf(id)->setFocus(Qt::OtherFocusReason);
    }
}

// This page has no numbers to transfer, so it replaces the base version and never refuses. The
// description is taken first and gives way to the text of a checked fixed kind.
bool CEZ_Page1_Dlg::OnKillActive() {
    QString art = Beschreibung()->text();
    for (const FesteArt& feste : FESTE_ARTEN) {
        if (Knopf(feste.id)->isChecked())
            art = ArtText(feste.textId);
    }
    // The validator and the length keep the text within the field.
    PutCp1252Field(art.toStdString(), EZ().szArt, sizeof EZ().szArt);
    return true;
}

// --- Page 2: amount ---

CEZ_Page2_Dlg::CEZ_Page2_Dlg(CSheet& sheet) : CEZ_Seite(sheet, IDD, IDS_EZ_SEITE1_TITEL + 1) {
    // Page titles are numbered consecutively from IDS_EZ_SEITE1_TITEL, this page taking the
    // second; the string table has to keep that order.
    const BildName bild = BildName::EZ_PAGE2;
    QBoxLayout* spalte = Spalte(&bild, IDC_BILD);
    Erklaerung(spalte, IDS_EZ_BETRAG_FRAGE, ERSTER_ERKLAERTEXT + 1);
    // Created empty, as OnInitDialog fills in the month from the block.
    Erklaerung(spalte, QString(), IDC_MONAT);
    SetTextStyle(Erklaerung(spalte, IDS_EZ_UNTER_300, IDC_MONAT + 1), SS_ROT);
    spalte->addSpacing(ABSTAND);
    Feld(Felder(spalte), IDS_EZ_BETRAG, Betragsfeld(IDC_BETRAG));
    spalte->addStretch(1);
}

bool CEZ_Page2_Dlg::OnInitDialog() {
    CEZ_Seite::OnInitDialog();
    SetDlgItemText(IDC_MONAT, MonatsZeile(EZ().lArt));
    return false;
}

// OnKillActive of the base class runs this through UpdateData, so the amount goes straight into
// the block. It has to lie between 0 and EINGABE_BETRAG_MAX.
void CEZ_Page2_Dlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbReal(pDX, IDC_BETRAG, EZ().dBetrag, 0, EINGABE_BETRAG_MAX, false);
}

// The amount must be transferred before it is tested. A refused input leaves the mark alone, and
// an amount of 0 does not change it either.
bool CEZ_Page2_Dlg::OnKillActive() {
    if (!CEZ_Seite::OnKillActive())
        return false;
    if (EZ().dBetrag != 0)
        EZ().bVorhanden = 1;
    return true;
}

void CEZ_Page2_Dlg::OnPageShown() {
    if (auto* betrag = qobject_cast<QLineEdit*>(GetDlgItem(IDC_BETRAG))) {
        betrag->setFocus(Qt::OtherFocusReason);
        // With the old amount selected, typing replaces it.
        betrag->selectAll();
    }
}

// --- Page 3: annual gross ---

CEZ_Page3_Dlg::CEZ_Page3_Dlg(CSheet& sheet) : CEZ_Seite(sheet, IDD, IDS_EZ_SEITE1_TITEL + 2) {
    // Without a picture the column gets the full width.
    QBoxLayout* spalte = Spalte(nullptr, 0);
    Erklaerung(spalte, IDS_EZ_JAHRESBRUTTO_ERKLAERUNG, ERSTER_ERKLAERTEXT + 1);
    spalte->addSpacing(ABSTAND / 2);
    QLabel* formel = Erklaerung(spalte, IDS_EZ_JAHRESBRUTTO_FORMEL, ERSTER_ERKLAERTEXT + 2);
    formel->setAlignment(Qt::AlignHCenter);
    spalte->addSpacing(ABSTAND);
    Erklaerung(spalte, IDS_EZ_JAHRESBRUTTO_FRAGE, ERSTER_ERKLAERTEXT + 3);
    auto* feld = new QHBoxLayout;
    // Equal stretches on both sides centre the field.
    feld->addStretch(1);
    feld->addWidget(Betragsfeld(IDC_JAHRESBRUTTO));
    feld->addStretch(1);
    spalte->addLayout(feld);
    spalte->addStretch(1);
}

// The annual gross stored here is also what page 8 proposes as the previous year's pay.
void CEZ_Page3_Dlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbReal(pDX, IDC_JAHRESBRUTTO, EZ().dJahresbrutto, 0, EINGABE_BETRAG_MAX, false);
}

// --- Page 4: days ---

CEZ_Page4_Dlg::CEZ_Page4_Dlg(CSheet& sheet) : CEZ_Seite(sheet, IDD, IDS_EZ_SEITE1_TITEL + 3) {
    const BildName bild = BildName::EZ_PAGE4;
    QBoxLayout* spalte = Spalte(&bild, IDC_BILD);
    Erklaerung(spalte, IDS_EZ_TAGE_ERKLAERUNG, ERSTER_ERKLAERTEXT + 1);
    spalte->addSpacing(ABSTAND);
    QGridLayout* felder = Felder(spalte);
    Feld(felder, IDS_EZ_KV, Tagefeld(IDC_TAGE_KV));
    Feld(felder, IDS_EZ_PV, Tagefeld(IDC_TAGE_PV));
    Feld(felder, IDS_EZ_RV, Tagefeld(IDC_TAGE_RV));
    Feld(felder, IDS_EZ_AV, Tagefeld(IDC_TAGE_AV));
    spalte->addStretch(1);
}

// Starts from the days in the block, which are proposed as billing month × 30, so 120 for April,
// and writes the user's changes back there.
void CEZ_Page4_Dlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbInteger(pDX, IDC_TAGE_KV, EZ().lTageKV, TAGE_MIN, TAGE_MAX);
    DDX_TbInteger(pDX, IDC_TAGE_PV, EZ().lTagePV, TAGE_MIN, TAGE_MAX);
    DDX_TbInteger(pDX, IDC_TAGE_RV, EZ().lTageRV, TAGE_MIN, TAGE_MAX);
    DDX_TbInteger(pDX, IDC_TAGE_AV, EZ().lTageAV, TAGE_MIN, TAGE_MAX);
}

// --- Page 5: pay so far ---

CEZ_Page5_Dlg::CEZ_Page5_Dlg(CSheet& sheet) : CEZ_Seite(sheet, IDD, IDS_EZ_SEITE1_TITEL + 4) {
    const BildName bild = BildName::EZ_PAGE5;
    QBoxLayout* spalte = Spalte(&bild, IDC_BILD);
    Erklaerung(spalte, IDS_EZ_ENTGELT_ERKLAERUNG, ERSTER_ERKLAERTEXT + 1);
    spalte->addSpacing(ABSTAND);
    QGridLayout* felder = Felder(spalte);
    Feld(felder, IDS_EZ_KV, Betragsfeld(IDC_ENTGELT_KV));
    Feld(felder, IDS_EZ_PV, Betragsfeld(IDC_ENTGELT_PV));
    Feld(felder, IDS_EZ_RV, Betragsfeld(IDC_ENTGELT_RV));
    Feld(felder, IDS_EZ_AV, Betragsfeld(IDC_ENTGELT_AV));
    spalte->addStretch(1);
}

// A pay of 0 is allowed and has a meaning: OnKillActive reads it as no liability in that branch.
void CEZ_Page5_Dlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbReal(pDX, IDC_ENTGELT_KV, EZ().dEntgeltKV, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_ENTGELT_PV, EZ().dEntgeltPV, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_ENTGELT_RV, EZ().dEntgeltRV, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_ENTGELT_AV, EZ().dEntgeltAV, 0, EINGABE_BETRAG_MAX, false);
}

// The liabilities follow from the pays just entered and replace the proposed ones: 0 for health
// and 2500 for pension give nPflichtKV 0 and nPflichtRV 1. If the transfer fails, they stay as
// they were.
bool CEZ_Page5_Dlg::OnKillActive() {
    if (!CEZ_Seite::OnKillActive())
        return false;
    EinmalZahlung& ez = EZ();
    ez.nPflichtKV = ez.dEntgeltKV > 0 ? 1 : 0;
    ez.nPflichtPV = ez.dEntgeltPV > 0 ? 1 : 0;
    ez.nPflichtRV = ez.dEntgeltRV > 0 ? 1 : 0;
    ez.nPflichtAV = ez.dEntgeltAV > 0 ? 1 : 0;
    return true;
}

void CEZ_Page5_Dlg::OnFinish() {
    // The sheet calls OnFinish without OnKillActive, so the input is stored here. It must happen
    // before the check below, which reads the pays and liabilities from the block.
    if (!OnKillActive())
        return;
    if (MaerzklauselMoeglich(EZ(), m_sheet.KVGrenze()))
        m_sheet.MaerzklauselAnbieten();
    else
        m_sheet.Abschliessen();
}

// --- Page 6: the March clause ---

CEZ_Page6_Dlg::CEZ_Page6_Dlg(CSheet& sheet) : CEZ_Seite(sheet, IDD, IDS_EZ_SEITE1_TITEL + 5) {
    QBoxLayout* spalte = Spalte(nullptr, 0);
    // The four texts have consecutive numbers in the string table, and their labels get 601 to
    // 604; the question follows with 605.
    for (int i = 0; i < 4; ++i)
        Erklaerung(spalte, IDS_EZ_MAERZ_ERKLAERUNG + static_cast<unsigned>(i),
                   ERSTER_ERKLAERTEXT + 1 + i);
    spalte->addSpacing(ABSTAND);
    Erklaerung(spalte, IDS_EZ_MAERZ_FRAGE, ERSTER_ERKLAERTEXT + 5);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(4 * ABSTAND);
    knoepfe->addStretch(1);
    knoepfe->addWidget(NeuerKnopf(this, IDC_JA, IDS_EZ_JA));
    knoepfe->addWidget(NeuerKnopf(this, IDC_NEIN, IDS_EZ_NEIN));
    knoepfe->addStretch(1);
    spalte->addLayout(knoepfe);
    spalte->addStretch(1);
    // The choice acts on the sheet at once, not only on forward, so its pages already fit the
    // answer when the user moves on.
    OnCommand(IDC_JA, [this] { m_sheet.VorjahrAnfuegen(); });
    OnCommand(IDC_NEIN, [this] { m_sheet.VorjahrEntfernen(); });
}

QRadioButton* CEZ_Page6_Dlg::Knopf(int id) const {
    return qobject_cast<QRadioButton*>(GetDlgItem(id));
}

// Only the preset comes from the block. The answer itself stays in the buttons, where OnPageShown
// and OnFinish read it.
bool CEZ_Page6_Dlg::OnInitDialog() {
    CEZ_Seite::OnInitDialog();
    Knopf(EZ().bMaerzklausel ? IDC_JA : IDC_NEIN)->setChecked(true);
    return false;
}

void CEZ_Page6_Dlg::OnPageShown() {
    Knopf(Knopf(IDC_JA)->isChecked() ? IDC_JA : IDC_NEIN)->setFocus(Qt::OtherFocusReason);
}

// Reached when no further page follows this one. A "ja" then asks the sheet for the previous
// year's pages, any other state completes the assistant.
void CEZ_Page6_Dlg::OnFinish() {
    if (Knopf(IDC_JA)->isChecked())
        m_sheet.VorjahrAnfuegen();
    else
        m_sheet.Abschliessen();
}

// --- Page 7: the previous year's days ---

CEZ_Page7_Dlg::CEZ_Page7_Dlg(CSheet& sheet) : CEZ_Seite(sheet, IDD, IDS_EZ_SEITE1_TITEL + 6) {
    const BildName bild = BildName::EZ_PAGE7;
    QBoxLayout* spalte = Spalte(&bild, IDC_BILD);
    Erklaerung(spalte, IDS_EZ_VORJAHR, ERSTER_ERKLAERTEXT + 1);
    Erklaerung(spalte, IDS_EZ_VORJAHR_TAGE, ERSTER_ERKLAERTEXT + 2);
    spalte->addSpacing(ABSTAND);
    QGridLayout* felder = Felder(spalte);
    Feld(felder, IDS_EZ_KV, Tagefeld(IDC_TAGE_KV));
    // Care insurance gets a text in place of a field, so its row is laid out by hand instead of
    // through Feld. The text spans the last two columns and does not widen the column of fields.
    auto* pflege = new QLabel(LoadQString(IDS_EZ_PV_OHNE), this);
    const int zeile = felder->rowCount();
    felder->addWidget(pflege, zeile, 0);
    felder->addWidget(new QLabel(LoadQString(IDS_EZ_PV_ENTFAELLT), this), zeile, 1, 1, 2);
    Feld(felder, IDS_EZ_RV, Tagefeld(IDC_TAGE_RV));
    Feld(felder, IDS_EZ_AV, Tagefeld(IDC_TAGE_AV));
    spalte->addStretch(1);
}

// The defaults are set before the base class initialises the page. A page that was removed and
// added again therefore starts from the full year, not from its former entries.
bool CEZ_Page7_Dlg::OnInitDialog() {
    m_lTageKV = m_lTageRV = m_lTageAV = TAGE_JE_JAHR;
    return CEZ_Seite::OnInitDialog();
}

// Goes into the page's own members, which page 8 reads through the sheet; the block is not touched
// here.
void CEZ_Page7_Dlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbInteger(pDX, IDC_TAGE_KV, m_lTageKV, TAGE_MIN, TAGE_MAX);
    DDX_TbInteger(pDX, IDC_TAGE_RV, m_lTageRV, TAGE_MIN, TAGE_MAX);
    DDX_TbInteger(pDX, IDC_TAGE_AV, m_lTageAV, TAGE_MIN, TAGE_MAX);
}

// --- Page 8: the previous year's pay ---

CEZ_Page8_Dlg::CEZ_Page8_Dlg(CSheet& sheet) : CEZ_Seite(sheet, IDD, IDS_EZ_SEITE1_TITEL + 7) {
    const BildName bild = BildName::EZ_PAGE8;
    QBoxLayout* spalte = Spalte(&bild, IDC_BILD);
    Erklaerung(spalte, IDS_EZ_VORJAHR, ERSTER_ERKLAERTEXT + 1);
    Erklaerung(spalte, IDS_EZ_VORJAHR_ENTGELT, ERSTER_ERKLAERTEXT + 2);
    QGridLayout* felder = Felder(spalte);
    Feld(felder, IDS_EZ_KV, Betragsfeld(IDC_ENTGELT_KV));
    Feld(felder, IDS_EZ_RV, Betragsfeld(IDC_ENTGELT_RV));
    Feld(felder, IDS_EZ_AV, Betragsfeld(IDC_ENTGELT_AV));
    // The rate's text spans the grid, so that its field lines up with the pays.
    QLabel* satzText = new QLabel(LoadQString(IDS_EZ_PROZENT_KV_ERKLAERUNG), this);
    SetDlgCtrlID(satzText, ERSTER_ERKLAERTEXT + 3);
    satzText->setWordWrap(true);
    // Spans all three columns and takes a row of its own; the field added next goes one row below.
    felder->addWidget(satzText, felder->rowCount(), 0, 1, 3);
    auto* satz = new TbFloat(this);
    SetDlgCtrlID(satz, IDC_SATZ_KV);
    // Two digits before the comma, in line with the upper limit PROZENT_MAX.
    satz->SetMask(QStringLiteral("99,99"));
    satz->setFixedWidth(TAGE_BREITE + 8);
    Feld(felder, IDS_EZ_PROZENT_KV, satz);
    spalte->addStretch(1);
}

// Each branch starts with the annual gross from page 3, so 42000 there appears in all three
// fields. The rate comes from the block, and both must be set before the base class initialises
// the page.
bool CEZ_Page8_Dlg::OnInitDialog() {
    m_dEntgeltKV = m_dEntgeltRV = m_dEntgeltAV = EZ().dJahresbrutto;
    m_dSatzKV = EZ().dKVSatzVorjahr;
    return CEZ_Seite::OnInitDialog();
}

// Fills only members of this page, so going back or cancelling leaves the pays and the rate in the
// block unchanged.
void CEZ_Page8_Dlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbReal(pDX, IDC_ENTGELT_KV, m_dEntgeltKV, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_ENTGELT_RV, m_dEntgeltRV, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_ENTGELT_AV, m_dEntgeltAV, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_SATZ_KV, m_dSatzKV, 0, PROZENT_MAX, false);
}

void CEZ_Page8_Dlg::OnFinish() {
    // As on page 5, the sheet does not store the input before OnFinish; a refused value keeps the
    // page open and the block unchanged.
    if (!OnKillActive())
        return;
    EinmalZahlung& ez = EZ();
    // The previous year's days count only now, so that a "nein" after all keeps this year's.
    const CEZ_Page7_Dlg& tage = m_sheet.VorjahrTage();
    // These members hold page 7's input, since the sheet has a page store its values before moving
    // on.
    ez.lTageKV = tage.TageKV();
    ez.lTageRV = tage.TageRV();
    ez.lTageAV = tage.TageAV();
    // Same rule as on page 5: a branch is liable when its pay is above 0. Care insurance is left
    // out, so its days, pay and liability are not overwritten here.
    ez.nPflichtKV = m_dEntgeltKV > 0 ? 1 : 0;
    ez.nPflichtRV = m_dEntgeltRV > 0 ? 1 : 0;
    ez.nPflichtAV = m_dEntgeltAV > 0 ? 1 : 0;
    ez.dEntgeltKV = m_dEntgeltKV;
    ez.dEntgeltRV = m_dEntgeltRV;
    ez.dEntgeltAV = m_dEntgeltAV;
    ez.dKVSatzVorjahr = m_dSatzKV;
    // Comes last, when days, liabilities, pays and rate in the block all belong to the previous
    // year.
    m_sheet.Abschliessen();
}
