/*
 * Runs the federal-state dialog on a single record in memory, m_satz, which is read for the newest
 * date in the file and one state number. DoDataExchange moves values between record and controls,
 * and Anzeigen adds what depends on date and state. Opening the dialog finds the date first, then
 * fills the state list, then reads state 1, since each record is looked up by date and number. An
 * edit only sets m_bGeaendert; the file is written when the user saves, or agrees to save on
 * changing the state.
 */
#include "shell/bundeslaender.h"

#include "documents/steuerelemente.h"
#include "engine/sozialversicherung.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/fwres.h"
#include "platform/kit/kit.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbimprint.h"
#include "platform/kit/tbradiobtn.h"
#include "platform/meldung/meldung.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/bundesland_liste.h"
#include "shell/dialogs/ddx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Care insurance began in 1995.
constexpr int16_t JAHR_PFLEGE = 1995;
// The dialog base unit height of large fonts, whose page pictures are the bigger ones.
constexpr int GROSSE_SCHRIFT_HOEHE = 16;
// First picture number of a set of six, two per page button. The large set runs from 1200 to 1205,
// the normal one from 1300 to 1305.
constexpr long BILD_GROSS = 1200;
constexpr long BILD_NORMAL = 1300;

// Ties a page button to the page it shows and to the key that selects it together with Alt.
struct Seite {
    int knopf;
    int seite;
    int taste;
};
// The order counts twice: it sets the buttons from left to right and deals out the picture numbers
// in BilderSetzen.
constexpr Seite SEITEN[] = {
    {CBundeslaenderDlg::IDC_BULA_SEITE_SV, CBundeslaenderDlg::IDD_BULA_SV, Qt::Key_S},
    {CBundeslaenderDlg::IDC_BULA_SEITE_PAUSCHAL, CBundeslaenderDlg::IDD_BULA_PAUSCHAL, Qt::Key_P},
    {CBundeslaenderDlg::IDC_BULA_SEITE_KIRCHE, CBundeslaenderDlg::IDD_BULA_KIRCHE, Qt::Key_K},
};

// One row of a page: label, value (display-only unless given) and unit.
void Zeile(QGridLayout* raster, unsigned textId, int wertId, unsigned einheitId,
           QWidget* wert = nullptr, int labelId = 0, int einheitLabelId = 0) {
    // The new controls become children of the widget that the grid lays out, so the grid must
    // already be installed on one, as Raster does.
    QWidget* page = raster->parentWidget();
    if (wert == nullptr) {
        wert = AnzeigeFeld(page, wertId);
    }
    QLabel* label = NewLabel(page, textId, wert, labelId);
    QLabel* einheit = NewLabel(page, einheitId, nullptr, einheitLabelId);
    // Taken once before adding: the first addWidget enlarges the grid, and asking again would put
    // value and unit into lower rows.
    const int zeile = raster->rowCount();
    raster->addWidget(label, zeile, 0);
    raster->addWidget(wert, zeile, 1);
    raster->addWidget(einheit, zeile, 2);
}

// The label column takes up spare width; the value column is at least 100 pixels wide, so that
// values line up.
QGridLayout* Raster(QWidget* page) {
    auto* raster = new QGridLayout(page);
    raster->setColumnStretch(0, 1);
    raster->setColumnMinimumWidth(1, 100);
    return raster;
}

// Turns the rule letter of a record into a text number: 'A' gives the first text, 'C' the one two
// further on. Other values give 0, for which Anzeigen leaves the field empty.
unsigned RegelText(int16_t regel) {
    return regel >= 'A' && regel <= 'D' ? IDS_MINDEST_KIST_A + (regel - 'A') : 0;
}

} // namespace

CBundeslaenderDlg::CBundeslaenderDlg(QWidget* parent) : CDialog3d(IDD, parent) {
    setWindowTitle(LoadQString(IDS_BULA_TITEL));
    BuildControls();
    for (const Seite& seite : SEITEN) {
        OnCommand(seite.knopf, [this, id = seite.knopf] { SeiteZeigen(id); });
    }
    OnCommand(IDC_BULA_SPEICHERN, [this] { Speichern(); });
}

CBundeslaenderDlg::~CBundeslaenderDlg() {
    // Done here because this class's members still exist; Qt deletes the child controls only
    // later, in the base destructor.
    KontrollsignaleTrennen(this);
}

void CBundeslaenderDlg::BuildControls() {
    auto* kopf = new QHBoxLayout;
    auto* land = NewControl<QComboBox>(this, IDC_BULA_LAND);
    land->setMinimumWidth(200);
    kopf->addWidget(NewLabel(this, IDS_BULA_LAND, land));
    kopf->addWidget(land);
    kopf->addStretch();
    kopf->addWidget(NewControl<QLabel>(this, IDC_BULA_GUELTIG));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(0);
    for (const Seite& seite : SEITEN) {
        auto* knopf = NewControl<TbRadioBtn>(this, seite.knopf);
        // A click on a page button leaves the focus where it was, and the Tab key passes the
        // buttons by.
        knopf->setFocusPolicy(Qt::NoFocus);
        knoepfe->addWidget(knopf);
    }
    knoepfe->addStretch();

    // The pages lie on top of each other; the frame keeps the size of the largest.
    auto* rahmen = new TbImprint(this);
    auto* seiten = new QGridLayout(rahmen);
    for (QWidget* seite : {SeiteSV(), SeitePauschal(), SeiteKirche()}) {
        seite->setParent(rahmen);
        QSizePolicy policy = seite->sizePolicy();
        // Layouts normally ignore hidden widgets; without this the frame would change its size
        // with each change of page.
        policy.setRetainSizeWhenHidden(true);
        seite->setSizePolicy(policy);
        seiten->addWidget(seite, 0, 0);
    }

    auto* befehle = new QHBoxLayout;
    QPushButton* speichern = DialogKnopf(this, IDC_BULA_SPEICHERN, LoadQString(IDS_BULA_SPEICHERN));
    speichern->setDefault(true);
    befehle->addStretch();
    befehle->addWidget(speichern);
    befehle->addWidget(DialogKnopf(this, IDCANCEL, LoadQString(IDS_ABBRECHEN)));
    befehle->addWidget(DialogKnopf(this, IDC_HELP_BUTTON, LoadQString(IDS_WAHL_HILFE)));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addLayout(knoepfe);
    layout->addWidget(rahmen, 1);
    layout->addLayout(befehle);
}

QWidget* CBundeslaenderDlg::SeiteSV() {
    auto* page = NewControl<QWidget>(nullptr, IDD_BULA_SV);
    QGridLayout* raster = Raster(page);
    Zeile(raster, IDS_BULA_BBG, IDC_BULA_BBG, IDS_BULA_DM);
    Zeile(raster, IDS_BULA_GERINGVERDIENER, IDC_BULA_GERINGVERDIENER, IDS_BULA_DM);
    Zeile(raster, IDS_BULA_RV, IDC_BULA_RV, IDS_BULA_PROZENT);
    Zeile(raster, IDS_BULA_AV, IDC_BULA_AV, IDS_BULA_PROZENT);
    // This row and the next also give numbers to label and unit, because Anzeigen hides them
    // together with the value.
    Zeile(raster, IDS_BULA_PV, IDC_BULA_PV, IDS_BULA_PROZENT, nullptr, IDC_BULA_PV_LABEL,
          IDC_BULA_PV_EINHEIT);
    // The only input field of the three pages; the other rows get display fields from Zeile.
    TbFloat* anteil = NewReal(page, IDC_BULA_PV_AG, "99,9");
    anteil->setAlignment(Qt::AlignRight);
    Zeile(raster, IDS_BULA_PV_AG, IDC_BULA_PV_AG, IDS_BULA_PROZENT, anteil, IDC_BULA_PV_AG_LABEL,
          IDC_BULA_PV_AG_EINHEIT);
    auto* text = NewControl<QLabel>(page, IDC_BULA_KV_TEXT);
    text->setWordWrap(true);
    text->setMinimumHeight(2 * text->fontMetrics().lineSpacing() + 4);
    SetTextStyle(text, SS_DUENN | SS_BLAU);
    raster->addWidget(text, raster->rowCount(), 0, 1, 3);
    // rowCount is the index of the row after the last one used. That empty row takes the spare
    // height and keeps the others together at the top.
    raster->setRowStretch(raster->rowCount(), 1);
    return page;
}

QWidget* CBundeslaenderDlg::SeitePauschal() {
    auto* page = NewControl<QWidget>(nullptr, IDD_BULA_PAUSCHAL);
    auto* layout = new QVBoxLayout(page);
    auto* steuern = new TbImprint(page);
    steuern->SetCaption(LoadQString(IDS_BULA_PAUSCHALSTEUERN));
    QGridLayout* raster = Raster(steuern);
    Zeile(raster, IDS_BULA_PAUSCH_KIST, IDC_BULA_PAUSCH_KIST, IDS_BULA_PROZENT);
    Zeile(raster, IDS_BULA_PAUSCH_LST, IDC_BULA_PAUSCH_LST, IDS_BULA_PROZENT);
    auto* wagen = new TbImprint(page);
    wagen->SetCaption(LoadQString(IDS_BULA_DIENSTWAGEN));
    // The variable now stands for the second box, so the rows that follow are created there and
    // not in the tax box.
    raster = Raster(wagen);
    Zeile(raster, IDS_BULA_KM, IDC_BULA_KM, IDS_BULA_DM);
    Zeile(raster, IDS_BULA_ENTFERNUNG, IDC_BULA_ENTFERNUNG, IDS_BULA_DM);
    layout->addWidget(steuern);
    layout->addWidget(wagen);
    layout->addStretch();
    return page;
}

QWidget* CBundeslaenderDlg::SeiteKirche() {
    auto* page = NewControl<QWidget>(nullptr, IDD_BULA_KIRCHE);
    QGridLayout* raster = Raster(page);
    Zeile(raster, IDS_BULA_KIST, IDC_BULA_KIST, IDS_BULA_PROZENT);
    Zeile(raster, IDS_BULA_KIST_MIN, IDC_BULA_KIST_MIN, IDS_BULA_DM);
    auto* regel = NewControl<QLabel>(page, IDC_BULA_REGEL);
    regel->setWordWrap(true);
    regel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    regel->setMinimumHeight(48);
    regel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    raster->addWidget(regel, raster->rowCount(), 0, 1, 3);
    raster->setRowStretch(raster->rowCount(), 1);
    return page;
}

int CBundeslaenderDlg::DoModal() {
    // Lives until the modal loop has returned, so its destructor runs only after the dialog has
    // ended.
    CBusyStatus status(IDS_BUNDESLAENDER_STATUS, StatusCursor::Normal);
    return CDialog3d::DoModal();
}

TbRadioBtn* CBundeslaenderDlg::Knopf(int id) const {
    // The cast is unchecked, so only pass the button numbers listed in SEITEN.
    return static_cast<TbRadioBtn*>(GetDlgItem(id));
}

void CBundeslaenderDlg::BilderSetzen() {
    // Eight vertical dialog units are one base unit height, so the result can be compared directly
    // with the height of the large font.
    const bool gross = DialogUnits(0, 0, 0, 8).height() == GROSSE_SCHRIFT_HOEHE;
    long bild = gross ? BILD_GROSS : BILD_NORMAL;
    for (const Seite& seite : SEITEN) {
        Knopf(seite.knopf)->SendKitMessage(KIT_BM_SETPICTURE, TbRadioBtn::PICTURE_CHECKED, bild);
        Knopf(seite.knopf)->SendKitMessage(KIT_BM_SETPICTURE, TbRadioBtn::PICTURE_NORMAL, bild + 1);
        // Each button uses two numbers, checked first: with the normal set the second button gets
        // 1302 and 1303.
        bild += 2;
    }
}

// Goes through all pages, so the one shown before is hidden in the same pass. A number that is not
// in SEITEN would uncheck every button and hide every page.
void CBundeslaenderDlg::SeiteZeigen(int button) {
    for (const Seite& seite : SEITEN) {
        const bool gezeigt = seite.knopf == button;
        Knopf(seite.knopf)->SendKitMessage(KIT_BM_SETCHECK, gezeigt ? 1 : 0, 0);
        GetDlgItem(seite.seite)->setVisible(gezeigt);
    }
}

bool CBundeslaenderDlg::OnInitDialog() {
    BilderSetzen();
    SeiteZeigen(IDC_BULA_SEITE_SV);
    // Reading comes before anything is displayed; if it fails, the dialog ends as cancelled.
    if (DateiLesen() != B_OK) {
        EndDialog(IDCANCEL);
        return false;
    }
    const bool fokus = CDialog3d::OnInitDialog();
    Anzeigen();
    m_bGeaendert = false;
    auto* land = static_cast<QComboBox*>(GetDlgItem(IDC_BULA_LAND));
    // Remembers the list position that matches m_satz. The change signal is connected only
    // afterwards, so filling the list cannot start LandGewechselt.
    m_iListenIndex = land->currentIndex();
    connect(land, &QComboBox::currentIndexChanged, this, [this] { LandGewechselt(); });
    // textEdited reports typing only, not text set by the program, so showing a record does not
    // mark it as modified.
    connect(static_cast<QLineEdit*>(GetDlgItem(IDC_BULA_PV_AG)), &QLineEdit::textEdited, this,
            [this] { m_bGeaendert = true; });
    installEventFilter(this);
    // Key events go to the control with the focus, so the dialog's own filter would not see them
    // in time. Controls created after this point are not covered.
    for (QWidget* control : findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
    return fokus;
}

// The file is open only while the latest date, the list and state 1 are read.
int16_t CBundeslaenderDlg::DateiLesen() {
    CDbOnDemand offen(QzBula());
    int16_t status = offen.Status();
    if (status == B_OK) {
        status = LetztesDatumLesen();
    }
    if (status == B_OK) {
        CStateComboBox land(static_cast<QComboBox*>(GetDlgItem(IDC_BULA_LAND)));
        status = QzBula().FillStateCombo(land, 1, true);
    }
    return status == B_OK ? LandLesen(1) : status;
}

int16_t CBundeslaenderDlg::LetztesDatumLesen() {
    BulaSatz satz{};
    int16_t status;
    // Each record overwrites the date, so the last one read in date order remains.
    while ((status = QzBula().GetNextStateParameters(BULA_KEY_DATUM, satz)) == B_OK) {
        m_datum = satz.GueltigAb;
    }
    // Reaching the end is the normal way out of the loop and counts as success; other codes are
    // passed on.
    return status == B_END_OF_FILE ? int16_t{B_OK} : status;
}

int16_t CBundeslaenderDlg::LandLesen(int16_t nummer) {
    BulaSatz satz{};
    satz.GueltigAb = m_datum;
    satz.nNummer = nummer;
    const int16_t status = QzBula().GetStateParameters(BULA_KEY_DATUM_NUMMER, satz);
    if (status == B_OK) {
        // Record and state number change only after a successful read, so a failure leaves both
        // matching what is on display.
        m_satz = satz;
        m_nLand = nummer;
    }
    return status;
}

void CBundeslaenderDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_ShowReal(pDX, IDC_BULA_BBG, m_satz.dBBG);
    DDX_ShowReal(pDX, IDC_BULA_GERINGVERDIENER, m_satz.dGeringverdiener);
    DDX_ShowReal(pDX, IDC_BULA_RV, m_satz.dRVSatz);
    DDX_ShowReal(pDX, IDC_BULA_AV, m_satz.dAVSatz);
    DDX_ShowReal(pDX, IDC_BULA_PV, m_satz.dPVSatz);
    // The stored record is packed: its doubles may not be bound to a reference.
    double pvAGAnteil = m_satz.dPVAGAnteil;
    DDX_TbReal(pDX, IDC_BULA_PV_AG, pvAGAnteil, PV_AG_MIN, PV_AG_MAX, false);
    // Carries the edited share back into the record; without this line it would end with the local
    // variable and never be stored.
    m_satz.dPVAGAnteil = pvAGAnteil;
    DDX_ShowReal(pDX, IDC_BULA_PAUSCH_KIST, m_satz.dPauschKiSt);
    DDX_ShowReal(pDX, IDC_BULA_PAUSCH_LST, m_satz.dPauschLSt);
    DDX_ShowReal(pDX, IDC_BULA_KM, m_satz.dKmSatz);
    DDX_ShowReal(pDX, IDC_BULA_ENTFERNUNG, m_satz.dEntfernungSatz);
    DDX_ShowReal(pDX, IDC_BULA_KIST, m_satz.dKirchensteuer);
    DDX_ShowReal(pDX, IDC_BULA_KIST_MIN, m_satz.dKiStMinTag);
}

// The record's values with the texts and visibility that depend on the state and the date.
void CBundeslaenderDlg::Anzeigen() {
    UpdateData(false);
    const unsigned regel = RegelText(m_satz.nKiStMinRegel);
    SetDlgItemText(IDC_BULA_REGEL, regel != 0 ? LoadQString(regel) : QString());
    // The care rows are shown only if the newest date in the file lies in 1995.
    const bool pflege = m_datum.m_iJahr == JAHR_PFLEGE;
    // Relies on the six numbers 114 to 119 being consecutive and belonging to the care rows alone;
    // another control numbered in between would be hidden with them.
    for (int id = IDC_BULA_PV; id <= IDC_BULA_PV_AG_EINHEIT; ++id) {
        GetDlgItem(id)->setVisible(pflege);
    }
    const bool eigeneGrenze =
        m_datum.m_iJahr == KV_EIGENE_GRENZE_JAHR && m_nLand == KV_EIGENE_GRENZE_LAND;
    SetDlgItemText(IDC_BULA_KV_TEXT,
                   LoadQString(eigeneGrenze ? IDS_BULA_KV_BREMERHAVEN : IDS_BULA_KV_75));
    SetDlgItemText(IDC_BULA_GUELTIG,
                   LoadQString(IDS_BULA_GUELTIG_AB)
                       .arg(QString::fromStdString(m_datum.Format(DATE_FULLYEAR))));
}

// On entry the list already shows the new state, while m_satz and m_iListenIndex still belong to
// the old one. That is why saving here stores the old state's record, and why a cancel has to move
// the list back.
void CBundeslaenderDlg::LandGewechselt() {
    auto* land = static_cast<QComboBox*>(GetDlgItem(IDC_BULA_LAND));
    const auto zuruecksetzen = [this, land] {
        // Setting the index would otherwise send the change signal again and call this method from
        // within itself.
        const QSignalBlocker blocker(land);
        land->setCurrentIndex(m_iListenIndex);
    };
    if (m_bGeaendert) {
        const int antwort = Meldungen().MessageBox(LoadStr(IDS_BULA_FRAGE_SPEICHERN), "",
                                                   MB_YESNOCANCEL | MB_ICONQUESTION);
        // A record that cannot be stored keeps its state shown with the edit.
        if (antwort == IDCANCEL || (antwort == IDYES && !SatzSpeichern())) {
            zuruecksetzen();
            return;
        }
    }
    // The state number comes from the entry's data, as its position in the list need not equal it.
    const int16_t nummer = static_cast<int16_t>(land->currentData().toInt());
    if (LandLesen(nummer) != B_OK) {
        zuruecksetzen();
        return;
    }
    // Only now is the change final; a failed read has returned above and left the position and the
    // modified mark alone.
    m_iListenIndex = land->currentIndex();
    m_bGeaendert = false;
    Anzeigen();
}

bool CBundeslaenderDlg::SatzSpeichern() {
    // The controls are taken over first; if that fails, the file is not touched. Callers clear
    // m_bGeaendert themselves.
    if (!UpdateData(true) || QzBula().UpdateStateParameters(m_satz) != B_OK) {
        return false;
    }
    m_bGespeichert = true;
    return true;
}

void CBundeslaenderDlg::Speichern() {
    // An unmodified record is not written, yet the dialog still ends with OK. If storing fails, it
    // stays open with the edit.
    if (m_bGeaendert) {
        if (!SatzSpeichern()) {
            return;
        }
        m_bGeaendert = false;
    }
    EndDialog(IDOK);
}

int CBundeslaenderDlg::SeiteFuerTaste(int key) const {
    for (const Seite& seite : SEITEN) {
        if (seite.taste == key) {
            return seite.knopf;
        }
    }
    // 0 stands for no page, as no page button has that number.
    return 0;
}

// Alt+S, Alt+P and Alt+K go to the pages before any mnemonic of the dialog may take them.
bool CBundeslaenderDlg::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends ShortcutOverride before it looks for shortcuts. Accepting it makes the key arrive
    // as an ordinary KeyPress, and only then is the page changed, so one keystroke does not switch
    // twice.
    const bool taste =
        event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (taste) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int knopf = SeiteFuerTaste(key->key());
        // Shift is masked out before comparing: Alt+S and Alt+Shift+S both match, Ctrl+Alt+S does
        // not.
        if (knopf != 0 && (key->modifiers() & ~Qt::ShiftModifier) == Qt::AltModifier) {
            if (event->type() == QEvent::KeyPress) {
                SeiteZeigen(knopf);
            }
            event->accept();
            return true;
        }
    }
    return CDialog3d::eventFilter(watched, event);
}
