/*
 * Runs the tax-class comparison as a dialog that recomputes while the user edits. The constructor
 * takes the inputs from the settings and builds the controls; OnInitDialog fills the lists, loads
 * the fields and only then connects the change signals. From there each change leads to Berechnen,
 * which has EingabeUebernehmen bring the controls' values into m_eingabe and the settings, checks
 * the year, computes and passes the result to ErgebnisAnzeigen. The 16-bit members stand between
 * the list exchanges and the 8-bit input fields, so they must be copied both on opening and on
 * every takeover.
 */
#include "documents/steuerklassenwahl.h"

#include "documents/anwendung.h"
#include "documents/stbtools.h"
#include "documents/steuerelemente.h"
#include "engine/codes.h"
#include "engine/lohnsteuer.h"
#include "engine/zahlenbereich.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/fwres.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbimprint.h"
#include "platform/kit/tbinteger.h"
#include "qz_lib/datei_parameter.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/bundesland_liste.h"
#include "shell/dialogs/ddx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr double FREIBETRAG_MAX = 1000000;
constexpr int BETRAG_BREITE = 96;
const QColor DUNKELROT(192, 0, 0);

constexpr int JAHR_STELLEN = 4;
constexpr int MANN = 0;
constexpr int FRAU = 1;

// NewReal gets no width and so fixes none; the minimum set here lets the field grow with its
// stretched column.
TbFloat* Betrag(QWidget* parent, int id) {
    TbFloat* feld = NewReal(parent, id, "9999999,99");
    feld->setMinimumWidth(BETRAG_BREITE);
    return feld;
}

void DunkelRot(QWidget* control) {
    // palette() gives read-only access, so a copy is changed and set back. WindowText is the role
    // a QLabel draws its text in.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, DUNKELROT);
    control->setPalette(palette);
}

// The period kinds "Jahr", "Monat", "Woche", "Tag" with their codes as item values.
void ZeitraumListeFuellen(QComboBox* combo) {
    combo->clear();
    // The code itself is the offset from IDS_ZEITRAUM_JAHR, so the period codes and the string ids
    // must run in the same order.
    for (int zeitraum = ZEITRAUM_JAHR; zeitraum <= ZEITRAUM_TAG; ++zeitraum) {
        combo->addItem(LoadQString(IDS_ZEITRAUM_JAHR + zeitraum), zeitraum);
    }
}

} // namespace

CSteuerklassenwahlDlg::CSteuerklassenwahlDlg(int16_t bundesland, QWidget* parent)
    : CDialog3d(IDD, parent), m_nBundesland(bundesland) {
    // Without an application the input keeps its default values.
    if (Anwendung() != nullptr) {
        m_eingabe = Anwendung()->Einstellungen().m_Steuerklassenwahl;
    }
    m_eingabe.lJahr = ERSTES_JAHR;
    m_nZeitraum = m_eingabe.cZeitraum;
    const Ehegatte* ehegatten[2] = {&m_eingabe.mann, &m_eingabe.frau};
    for (int wer : {MANN, FRAU}) {
        m_anZusatz[wer] = ehegatten[wer]->nZusatztabelle;
        m_anBesondere[wer] = ehegatten[wer]->nBesondereTabelle;
    }
    // Has to come before the prompt is set, or OnCancel would restore the prompt instead of the
    // earlier text.
    SaveStatusText(m_alterStatus);
    SetStatusTextId(IDS_STEUERKLASSENWAHL_STATUS);
    setWindowTitle(LoadQString(IDS_WAHL_TITEL));
    BuildControls();
    OnCommand(IDC_WAHL_DRUCKEN, [this] { Drucken(); });
}

CSteuerklassenwahlDlg::~CSteuerklassenwahlDlg() {
    // Done here while the members still exist: the child controls are deleted only in the QWidget
    // base destructor, and a change signal arriving then would run Berechnen on members already
    // gone.
    KontrollsignaleTrennen(this);
}

// Qt's default tab order follows the order in which the controls are created, so moving a creation
// also moves the field in the tab sequence. The ids given here are the ones GetDlgItem and the
// exchanges look up later.
void CSteuerklassenwahlDlg::BuildControls() {
    auto* allgemein = new QGridLayout;
    auto* jahr = NewControl<TbInteger>(this, IDC_WAHL_JAHR);
    // The field takes no more digits than JahrWirdGetippt waits for, so the fourth digit ends the
    // wait.
    jahr->setMaxLength(JAHR_STELLEN);
    auto* kinder = NewControl<QComboBox>(this, IDC_WAHL_KINDER);
    auto* zeitraum = NewControl<QComboBox>(this, IDC_WAHL_ZEITRAUM);
    auto* land = NewControl<QComboBox>(this, IDC_WAHL_BUNDESLAND);
    allgemein->addWidget(NewLabel(this, IDS_WAHL_JAHR, jahr), 0, 0);
    allgemein->addWidget(jahr, 0, 1);
    allgemein->addWidget(NewLabel(this, IDS_WAHL_KINDER, kinder), 0, 2);
    allgemein->addWidget(kinder, 0, 3);
    allgemein->addWidget(NewLabel(this, IDS_WAHL_ZEITRAUM, zeitraum), 1, 0);
    allgemein->addWidget(zeitraum, 1, 1);
    allgemein->addWidget(NewLabel(this, IDS_WAHL_BUNDESLAND, land), 1, 2);
    allgemein->addWidget(land, 1, 3);
    allgemein->setColumnStretch(3, 1);

    auto* ehegatten = new QGridLayout;
    ehegatten->addWidget(NewLabel(this, IDS_WAHL_MANN, nullptr), 0, 1, Qt::AlignCenter);
    ehegatten->addWidget(NewLabel(this, IDS_WAHL_FRAU, nullptr), 0, 2, Qt::AlignCenter);
    TbFloat* einkommen = Betrag(this, IDC_WAHL_EINKOMMEN_MANN);
    // One label serves both spouses' fields in a row; its mnemonic leads to the man's.
    ehegatten->addWidget(NewLabel(this, IDS_WAHL_EINKOMMEN, einkommen), 1, 0);
    ehegatten->addWidget(einkommen, 1, 1);
    ehegatten->addWidget(Betrag(this, IDC_WAHL_EINKOMMEN_FRAU), 1, 2);
    auto* tabelle = NewControl<QComboBox>(this, IDC_WAHL_TABELLE_MANN);
    ehegatten->addWidget(NewLabel(this, IDS_WAHL_TABELLE, tabelle), 2, 0);
    ehegatten->addWidget(tabelle, 2, 1);
    ehegatten->addWidget(NewControl<QComboBox>(this, IDC_WAHL_TABELLE_FRAU), 2, 2);
    TbFloat* freibetrag = Betrag(this, IDC_WAHL_FREIBETRAG_MANN);
    ehegatten->addWidget(NewLabel(this, IDS_WAHL_FREIBETRAG, freibetrag), 3, 0);
    ehegatten->addWidget(freibetrag, 3, 1);
    ehegatten->addWidget(Betrag(this, IDC_WAHL_FREIBETRAG_FRAU), 3, 2);
    ehegatten->setColumnStretch(1, 1);
    ehegatten->setColumnStretch(2, 1);

    auto* ergebnis = new TbImprint(this);
    ergebnis->SetCaption(LoadQString(IDS_WAHL_ERGEBNIS));
    auto* raster = new QGridLayout(ergebnis);
    raster->addWidget(NewLabel(ergebnis, IDS_WAHL_MANN, nullptr), 0, 1, Qt::AlignCenter);
    raster->addWidget(NewLabel(ergebnis, IDS_WAHL_FRAU, nullptr), 0, 2, Qt::AlignCenter);
    raster->addWidget(NewLabel(ergebnis, IDS_WAHL_SUMME, nullptr), 0, 3, Qt::AlignCenter);
    // Created without text, because the combination compared with IV/IV is known only from the
    // result.
    raster->addWidget(NewControl<QLabel>(ergebnis, IDC_WAHL_KOMBINATION), 1, 0);
    raster->addWidget(NewLabel(ergebnis, IDS_WAHL_IV_IV, nullptr), 2, 0);
    const int betraege[2][3] = {
        {IDC_WAHL_MANN_UNGLEICH, IDC_WAHL_FRAU_UNGLEICH, IDC_WAHL_SUMME_UNGLEICH},
        {IDC_WAHL_MANN_IV, IDC_WAHL_FRAU_IV, IDC_WAHL_SUMME_IV}};
    for (int zeile = 0; zeile < 2; ++zeile) {
        for (int spalte = 0; spalte < 3; ++spalte) {
            // The added 1 skips the heading row and the label column: zeile 1, spalte 2 puts
            // IDC_WAHL_SUMME_IV in grid row 2, column 3.
            raster->addWidget(AnzeigeFeld(ergebnis, betraege[zeile][spalte]), zeile + 1,
                              spalte + 1);
        }
    }
    auto* urteil = NewControl<QLabel>(ergebnis, IDC_WAHL_URTEIL);
    QLabel* vorteil = AnzeigeFeld(ergebnis, IDC_WAHL_VORTEIL);
    DunkelRot(urteil);
    DunkelRot(vorteil);
    // Spans three columns so that the advantage comes to stand below the sums.
    raster->addWidget(urteil, 3, 0, 1, 3);
    raster->addWidget(vorteil, 3, 3);
    auto* soli = NewControl<QLabel>(ergebnis, IDC_WAHL_SOLI);
    soli->setText(LoadQString(IDS_WAHL_SOLI));
    raster->addWidget(soli, 4, 0, 1, 4);
    raster->setColumnStretch(0, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(DialogKnopf(this, IDC_WAHL_DRUCKEN, LoadQString(IDS_WAHL_DRUCKEN)));
    knoepfe->addWidget(DialogKnopf(this, IDCANCEL, LoadQString(IDS_WAHL_SCHLIESSEN)));
    knoepfe->addWidget(DialogKnopf(this, IDC_HELP_BUTTON, LoadQString(IDS_WAHL_HILFE)));

    // Installing the layout on the dialog and adding the others to it hands over their ownership;
    // until then they have no parent.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(allgemein);
    layout->addSpacing(6);
    layout->addLayout(ehegatten);
    layout->addSpacing(6);
    layout->addWidget(ergebnis);
    layout->addLayout(knoepfe);
}

// The exchange selects entries by item value, so on an empty list a load would find nothing to
// select.
void CSteuerklassenwahlDlg::ListenFuellen() {
    FillChildAllowanceList(static_cast<QComboBox*>(GetDlgItem(IDC_WAHL_KINDER)));
    ZeitraumListeFuellen(static_cast<QComboBox*>(GetDlgItem(IDC_WAHL_ZEITRAUM)));
    for (int id : {IDC_WAHL_TABELLE_MANN, IDC_WAHL_TABELLE_FRAU}) {
        FillTableKindList(static_cast<QComboBox*>(GetDlgItem(id)));
    }
    CStateComboBox land(static_cast<QComboBox*>(GetDlgItem(IDC_WAHL_BUNDESLAND)));
    QzBula().FillStateCombo(land, m_nBundesland, true);
}

// The order matters: the lists are filled before the base class loads the fields, and the signals
// are connected after it, so that neither step sets off computations on half-loaded controls. The
// one call of Berechnen then shows the first result.
bool CSteuerklassenwahlDlg::OnInitDialog() {
    ListenFuellen();
    const bool fokus = CDialog3d::OnInitDialog();
    AenderungenVerfolgen();
    Berechnen();
    return fokus;
}

// Serves both directions. Period and table switches go to the 16-bit members and reach m_eingabe
// only through EingabeUebernehmen. The year is judged in Berechnen, not here.
void CSteuerklassenwahlDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_TbInteger(pDX, IDC_WAHL_JAHR, m_eingabe.lJahr, 0, 0);
    DDX_ListTenths(pDX, IDC_WAHL_KINDER, m_eingabe.dKinderfreibetraege);
    DDX_ListValue16(pDX, IDC_WAHL_ZEITRAUM, m_nZeitraum);
    DDX_ListValue16(pDX, IDC_WAHL_BUNDESLAND, m_nBundesland);
    DDX_TbReal(pDX, IDC_WAHL_EINKOMMEN_MANN, m_eingabe.mann.dEinkommen, 0, EINGABE_BETRAG_MAX,
               false);
    DDX_TbReal(pDX, IDC_WAHL_EINKOMMEN_FRAU, m_eingabe.frau.dEinkommen, 0, EINGABE_BETRAG_MAX,
               false);
    DDX_TableKind(pDX, IDC_WAHL_TABELLE_MANN, m_anZusatz[MANN], m_anBesondere[MANN]);
    DDX_TableKind(pDX, IDC_WAHL_TABELLE_FRAU, m_anZusatz[FRAU], m_anBesondere[FRAU]);
    DDX_TbReal(pDX, IDC_WAHL_FREIBETRAG_MANN, m_eingabe.mann.dFreibetrag, 0, FREIBETRAG_MAX, false);
    DDX_TbReal(pDX, IDC_WAHL_FREIBETRAG_FRAU, m_eingabe.frau.dFreibetrag, 0, FREIBETRAG_MAX, false);
}

void CSteuerklassenwahlDlg::AenderungenVerfolgen() {
    for (int id : {IDC_WAHL_JAHR, IDC_WAHL_EINKOMMEN_MANN, IDC_WAHL_EINKOMMEN_FRAU,
                   IDC_WAHL_FREIBETRAG_MANN, IDC_WAHL_FREIBETRAG_FRAU}) {
        // While a year is being typed, "2" or "20" would count as earlier than 1995 and be
        // overwritten in mid-entry. The wait ends with the fourth digit.
        connect(static_cast<QLineEdit*>(GetDlgItem(id)), &QLineEdit::textChanged, this, [this] {
            if (!JahrWirdGetippt()) {
                Berechnen();
            }
        });
    }
    // A year typed with fewer digits is taken when the field is left or with Enter.
    connect(static_cast<QLineEdit*>(GetDlgItem(IDC_WAHL_JAHR)), &QLineEdit::editingFinished, this,
            [this] { Berechnen(); });
    for (int id : {IDC_WAHL_KINDER, IDC_WAHL_ZEITRAUM, IDC_WAHL_BUNDESLAND, IDC_WAHL_TABELLE_MANN,
                   IDC_WAHL_TABELLE_FRAU}) {
        // The signal also fires when code changes the selection, not only the user.
        connect(static_cast<QComboBox*>(GetDlgItem(id)), &QComboBox::currentIndexChanged, this,
                [this] { Berechnen(); });
    }
}

// The controls' values into the input, which also becomes the application's setting.
void CSteuerklassenwahlDlg::EingabeUebernehmen() {
    // Comes first because it refreshes the 16-bit members that are narrowed into the input below.
    TakeOverWhileEditing();
    m_eingabe.cZeitraum = static_cast<int8_t>(m_nZeitraum);
    Ehegatte* ehegatten[2] = {&m_eingabe.mann, &m_eingabe.frau};
    for (int wer : {MANN, FRAU}) {
        ehegatten[wer]->nZusatztabelle = static_cast<int8_t>(m_anZusatz[wer]);
        ehegatten[wer]->nBesondereTabelle = static_cast<int8_t>(m_anBesondere[wer]);
    }
    if (Anwendung() != nullptr) {
        Anwendung()->Einstellungen().m_Steuerklassenwahl = m_eingabe;
    }
}

bool CSteuerklassenwahlDlg::JahrWirdGetippt() const {
    const auto* jahr = static_cast<const QLineEdit*>(GetDlgItem(IDC_WAHL_JAHR));
    // Both conditions are needed: "199" in the focused field is still being typed, but once the
    // field is left it counts as entered and meets the year rule. An emptied field with the focus
    // also counts as typing.
    return jahr->hasFocus() && jahr->text().size() < JAHR_STELLEN;
}

void CSteuerklassenwahlDlg::Berechnen() {
    EingabeUebernehmen();
    if (m_eingabe.lJahr < ERSTES_JAHR) {
        // This message does not set m_bCodeGezeigt. With the flag clear, the recomputation started
        // below has no code to reset and the message stays readable.
        SetStatusText(CodeStatuszeile(LST_JAHR_UNGUELTIG));
        m_eingabe.lJahr = ERSTES_JAHR;
        // Setting the field recomputes through its change signal.
        static_cast<TbInteger*>(GetDlgItem(IDC_WAHL_JAHR))->SetValue(ERSTES_JAHR);
        // An entry of 1990 has by now been computed as 1995 in the nested call, so this outer run
        // must not go on.
        return;
    }
    BundeslandParameter land;
    const CDateiParameterQuelle quelle;
    // Only the return value decides here; anything but 0 ends the run without touching the status
    // line.
    if (quelle.Bundesland(m_nBundesland, 1, 1, m_eingabe.lJahr, land) != 0) {
        return;
    }
    SteuerklassenErgebnis ergebnis;
    const int16_t code = SteuerklassenVergleich(m_eingabe, ergebnis);
    if (code != 0) {
        SetStatusText(CodeStatuszeile(code));
        // Remembered so that the next successful run knows it has to put the prompt back.
        m_bCodeGezeigt = true;
        return;
    }
    // Once the inputs compute again, the code gives way to the prompt.
    if (m_bCodeGezeigt) {
        SetStatusTextId(IDS_STEUERKLASSENWAHL_STATUS);
        m_bCodeGezeigt = false;
    }
    ErgebnisAnzeigen(ergebnis);
}

void CSteuerklassenwahlDlg::ErgebnisAnzeigen(const SteuerklassenErgebnis& ergebnis) {
    // The false selects the load direction, from values to controls. The results are kept out of
    // DoDataExchange, so a takeover of the inputs does not read them back.
    CDataExchange dx(this, false);
    DDX_ShowReal(&dx, IDC_WAHL_MANN_UNGLEICH, ergebnis.dMannUngleich);
    DDX_ShowReal(&dx, IDC_WAHL_FRAU_UNGLEICH, ergebnis.dFrauUngleich);
    DDX_ShowReal(&dx, IDC_WAHL_SUMME_UNGLEICH, ergebnis.dSummeUngleich);
    DDX_ShowReal(&dx, IDC_WAHL_MANN_IV, ergebnis.dMannIV);
    DDX_ShowReal(&dx, IDC_WAHL_FRAU_IV, ergebnis.dFrauIV);
    DDX_ShowReal(&dx, IDC_WAHL_SUMME_IV, ergebnis.dSummeIV);
    DDX_ShowReal(&dx, IDC_WAHL_VORTEIL, ergebnis.dVorteil);
    DDX_ShowText(&dx, IDC_WAHL_KOMBINATION, LoadQString(ergebnis.nKombinationText));
    DDX_ShowText(&dx, IDC_WAHL_URTEIL, LoadQString(ergebnis.nUrteilText));
    GetDlgItem(IDC_WAHL_SOLI)->setVisible(m_eingabe.lJahr >= ERSTES_JAHR);
}

void CSteuerklassenwahlDlg::Drucken() {
    // The form prints the inputs as they stand, which the print data read from the settings.
    EingabeUebernehmen();
    if (Anwendung() != nullptr) {
        Anwendung()->FormularDrucken(DRUCK_STEUERKLASSENWAHL, nullptr);
    }
}

// The base class is not called, as that could close the window. Calling Berechnen directly also
// passes by the JahrWirdGetippt check, so Enter settles a short year.
void CSteuerklassenwahlDlg::OnOK() {
    Berechnen();
}

void CSteuerklassenwahlDlg::OnCancel() {
    // Restored first, because m_alterStatus belongs to the dialog that the next call destroys.
    RestoreStatusText(m_alterStatus);
    DestroyWindow();
}
