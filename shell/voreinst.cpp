/*
 * Lets the user edit the defaults for new calculations and keeps them in the settings file.
 * Opening fills the lists, reads the settings into the members and then shows them in the
 * controls. Saving takes the opposite way, from controls to members to file, and also sets the
 * state and the table switches in the running application. A flag records whether the user has
 * edited anything, which cancelling needs to know.
 */
#include "shell/voreinst.h"

#include "documents/doc_grundwerte.h"
#include "engine/zahlenbereich.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/fwres.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbinteger.h"
#include "qz_lib/einstellungen.h"
#include "qz_lib/inientry.h"
#include "qz_lib/qz_bula.h"
#include "shell/dialogs/bundesland_liste.h"
#include "shell/dialogs/ddx.h"
#include "shell/qemlohn.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr const char* GRUNDWERTE = "Grundwerte";

// The id is what GetDlgItem and the DDX calls later find the control by, so it has to be unique in
// the dialog.
template <class T> T* Control(QWidget* parent, int id) {
    auto* control = new T(parent);
    SetDlgCtrlID(control, id);
    return control;
}

QPushButton* Knopf(QWidget* parent, int id, const QString& text) {
    auto* button = Control<QPushButton>(parent, id);
    button->setText(text);
    // Qt makes push buttons in a dialog auto-default, so a focused one would take over Enter.
    // Switching that off leaves Enter in a field to the one explicit default, "Speichern".
    button->setAutoDefault(false);
    return button;
}

} // namespace

CVoreinstellungenDlg::CVoreinstellungenDlg(QWidget* parent)
    : CDialog3d(IDD_VOREINSTELLUNGEN, parent) {
    setWindowTitle(QStringLiteral("Voreinstellungen"));
    BuildControls();
}

void CVoreinstellungenDlg::BuildControls() {
    auto* werte = new QGroupBox(QStringLiteral("Werte für neue Berechnungen"), this);
    auto* form = new QFormLayout(werte);
    auto* brutto = Control<TbFloat>(werte, IDC_VOR_BRUTTO);
    brutto->SetMask(QStringLiteral("9999999,99"));
    form->addRow(QStringLiteral("&Bruttogehalt:"), brutto);
    auto* fahrten = Control<TbInteger>(werte, IDC_VOR_FAHRTEN);
    fahrten->setMaxLength(3);
    form->addRow(QStringLiteral("&Fahrten (Tage im Jahr):"), fahrten);
    auto* land = Control<QComboBox>(werte, IDC_VOR_BUNDESLAND);
    form->addRow(QStringLiteral("Bundes&land:"), land);
    auto* tabelle = Control<QComboBox>(werte, IDC_VOR_TABELLE);
    // The list position is the table index that DoDataExchange stores in m_iTabelle and
    // TabellenText turns into a text again, so the list must not be sorted or get extra entries.
    for (int index = 0; index < ANZAHL_TABELLEN; ++index) {
        tabelle->addItem(QString::fromUtf8(TabellenText(index)));
    }
    form->addRow(QStringLiteral("&Tabelle:"), tabelle);
    // addRow puts in the label and then its field, so the item after a label is the field of the
    // same row. A row without a label or without a field would break this pairing.
    for (QLabel* label : werte->findChildren<QLabel*>()) {
        label->setBuddy(form->itemAt(form->indexOf(label) + 1)->widget());
    }

    auto* grafik = new QGroupBox(QStringLiteral("Grafik"), this);
    auto* radios = new QHBoxLayout(grafik);
    auto* zweiD = Control<QRadioButton>(grafik, IDC_VOR_2D);
    zweiD->setText(QStringLiteral("&2-D"));
    // Marks 2-D as the start of the radio group. DoDataExchange names the same button, so 2-D
    // counts as 0 and 3-D as 1 in m_iGrafik.
    SetDlgGroup(zweiD);
    auto* dreiD = Control<QRadioButton>(grafik, IDC_VOR_3D);
    dreiD->setText(QStringLiteral("&3-D"));
    radios->addWidget(zweiD);
    radios->addWidget(dreiD);
    radios->addStretch();

    auto* knoepfe = new QHBoxLayout;
    QPushButton* speichern = Knopf(this, IDC_VOR_SPEICHERN, QStringLiteral("&Speichern"));
    speichern->setDefault(true);
    knoepfe->addStretch();
    knoepfe->addWidget(speichern);
    knoepfe->addWidget(Knopf(this, IDCANCEL, QStringLiteral("Abbrechen")));
    knoepfe->addWidget(Knopf(this, IDC_HELP_BUTTON, QStringLiteral("&Hilfe")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(werte);
    layout->addWidget(grafik);
    layout->addLayout(knoepfe);
    OnCommand(IDC_VOR_SPEICHERN, [this] { Speichern(); });
}

// The state list has to be filled and the settings read before the base class initialises the
// dialog, because the exchange can only select a state that is already in the list.
bool CVoreinstellungenDlg::OnInitDialog() {
    auto* land = static_cast<QComboBox*>(GetDlgItem(IDC_VOR_BUNDESLAND));
    CStateComboBox combo(land);
    QzBula().FillStateCombo(combo, 0, true);
    EinstellungenLesen();
    const bool result = CDialog3d::OnInitDialog();
    // A missing or unknown state name can leave nothing selected; the first state is taken then.
    // An empty list stays without a selection.
    if (land->currentIndex() < 0 && land->count() > 0) {
        land->setCurrentIndex(0);
    }
    // Reset and connected last, so that filling the controls does not count as a change by the
    // user.
    m_bGeaendert = false;
    AenderungenVerfolgen();
    return result;
}

// Each key is read and then checked with Failed before the next one is set, as the result belongs
// to the latest read. Values that cannot be read fall back to 4000 gross pay, 180 days and 3-D.
void CVoreinstellungenDlg::EinstellungenLesen() {
    CIniEntry entry;
    entry.SetSection(GRUNDWERTE);
    entry.SetKey("GrafikDim");
    const int16_t dim = entry.ReadInt(2, 3);
    // Only a 2 that was read properly gives 2-D; a 3 or a failed read gives 3-D.
    m_iGrafik = !entry.Failed() && dim == 2 ? 0 : 1;
    entry.SetKey("Bruttogehalt");
    const double brutto = entry.ReadReal(0, EINGABE_BETRAG_MAX);
    m_dBrutto = entry.Failed() ? 4000 : brutto;
    entry.SetKey("Fahrten");
    const int16_t fahrten = entry.ReadInt(0, 365);
    m_lFahrten = entry.Failed() ? 180 : fahrten;
    entry.SetKey("Bundesland");
    const std::string land = entry.ReadString();
    m_sBundesland = entry.Failed() ? QString() : QString::fromStdString(land);
    entry.SetKey("Tabelle");
    const std::string tabelle = entry.ReadString();
    // Start values for the two switches, which are passed by reference and then combined into the
    // list index.
    int16_t zusatz = 1;
    int16_t besondere = 0;
    TabelleAusText(tabelle, zusatz, besondere);
    m_iTabelle = TabelleAusSchaltern(zusatz, besondere);
    entry.SetKey("AktDatum");
    const bool aktuell = entry.ReadBool();
    // The key says "use the current date" and the member says the opposite, hence the negation
    // here and again when writing. A failed read counts as an explicit period.
    m_bExplizit = entry.Failed() || !aktuell;
    // The period of new calculations always starts from January 1995 here.
    m_nMonat = 1;
    m_nJahr = 1995;
}

// Runs in both directions, depending on pDX. The limits equal those used for reading the settings,
// so a value that was read is also accepted when saved.
void CVoreinstellungenDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Radio(pDX, IDC_VOR_2D, m_iGrafik);
    DDX_TbReal(pDX, IDC_VOR_BRUTTO, m_dBrutto, 0, EINGABE_BETRAG_MAX, false);
    DDX_TbInteger(pDX, IDC_VOR_FAHRTEN, m_lFahrten, 0, 365);
    DDX_CBStringExact(pDX, IDC_VOR_BUNDESLAND, m_sBundesland);
    DDX_CBIndex(pDX, IDC_VOR_TABELLE, m_iTabelle);
}

// These Qt signals report only what the user does: setText, setCurrentIndex and setChecked do not
// raise them.
void CVoreinstellungenDlg::AenderungenVerfolgen() {
    const auto geaendert = [this] { m_bGeaendert = true; };
    for (int id : {IDC_VOR_BRUTTO, IDC_VOR_FAHRTEN}) {
        connect(static_cast<QLineEdit*>(GetDlgItem(id)), &QLineEdit::textEdited, this, geaendert);
    }
    for (int id : {IDC_VOR_BUNDESLAND, IDC_VOR_TABELLE}) {
        connect(static_cast<QComboBox*>(GetDlgItem(id)), &QComboBox::activated, this, geaendert);
    }
    for (int id : {IDC_VOR_2D, IDC_VOR_3D}) {
        connect(static_cast<QRadioButton*>(GetDlgItem(id)), &QRadioButton::clicked, this,
                geaendert);
    }
}

void CVoreinstellungenDlg::Speichern() {
    // A refused field ends the method before anything is written, so file and application keep
    // their old values and the dialog stays open.
    if (!UpdateData(true)) {
        return;
    }
    EinstellungenSchreiben();
    int16_t zusatz = 1;
    int16_t besondere = 0;
    TabellenSchalter(m_iTabelle, zusatz, besondere);
    // Without an application object the settings are still written and the dialog still closes.
    if (CQemlohnApp* app = QemlohnApp()) {
        app->m_nAktBundesland = BundeslandNummer(m_sBundesland.toStdString());
        app->m_nAktZusatztabelle = zusatz;
        app->m_nAktBesondereTabelle = besondere;
    }
    EndDialog(IDOK);
}

// Mirrors EinstellungenLesen key by key: m_iGrafik 1 is written as 3 and read back as 1. The casts
// lose nothing, as the days end at 365 and the year is 1995.
void CVoreinstellungenDlg::EinstellungenSchreiben() {
    CIniEntry entry;
    entry.SetSection(GRUNDWERTE);
    entry.SetKey("AktDatum");
    entry.WriteBool(!m_bExplizit);
    entry.SetKey("Monat");
    entry.WriteInt(static_cast<int16_t>(m_nMonat));
    entry.SetKey("Jahr");
    entry.WriteInt(static_cast<int16_t>(m_nJahr));
    entry.SetKey("Bruttogehalt");
    entry.WriteReal(m_dBrutto);
    entry.SetKey("Fahrten");
    entry.WriteInt(static_cast<int16_t>(m_lFahrten));
    entry.SetKey("Bundesland");
    entry.WriteString(m_sBundesland.toStdString());
    entry.SetKey("GrafikDim");
    entry.WriteInt(m_iGrafik == 1 ? 3 : 2);
    entry.SetKey("Tabelle");
    entry.WriteString(TabellenText(m_iTabelle));
}

void CVoreinstellungenDlg::OnCancel() {
    // The flag tells the base class whether there are edits that could be lost; KeepChanges is its
    // way to have them saved.
    CancelEdit(m_bGeaendert);
}

void CVoreinstellungenDlg::KeepChanges() {
    // Takes the same way as the button, so a refused field keeps the dialog open here too.
    Speichern();
}
