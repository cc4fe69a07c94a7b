/*
 * Runs the print dialog and the margin dialog opened from it. CDruckDlg edits its own copy of the
 * values: target, font, margins and form go into it as soon as they are chosen, while copies, fast
 * printing and printer are taken over in OnOK once the copy count is valid. BuildControls runs in
 * the constructors, so that OnInitDialog finds the controls by id and can fill them. Margins are
 * kept in tenths of a millimetre and turned into centimetres for CRaenderDlg and back after its
 * OK.
 */
#include "printing/ui/druckdlg.h"

#include "platform/kit/tbfloat.h"
#include "platform/kit/tbimprint.h"
#include "platform/kit/tbinteger.h"
#include "platform/meldung/meldung.h"
#include "printing/ui/dlgintern.h"
#include "printing/ui/formulardatei.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr std::int32_t KOPIEN_MIN = 1;
constexpr std::int32_t KOPIEN_MAX = 99;
constexpr double RAND_TOLERANZ = 1e-6;

void Melden(unsigned textId, unsigned style = MB_OK | MB_ICONEXCLAMATION) {
    Meldungen().MessageBox(LoadStr(textId), "", style);
}

} // namespace

// Returns a reference to one value for the whole program run, which callers read and assign.
// ZielWaehlen writes it at each choice, so it stays changed even when the dialog is then
// cancelled.
int& GemerktesZiel() {
    static int ziel = ZIEL_DRUCKER;
    return ziel;
}

// Works like GemerktesZiel, but is written in OnOK, so a cancelled dialog leaves it alone.
QString& GemerkterDrucker() {
    static QString drucker;
    return drucker;
}

CDruckDlg::CDruckDlg(const DruckDlgWerte& werte, Einrichtung einrichtung, QWidget* parent)
    : CDialog3d(IDD_DRUCKEN, parent), m_werte(werte), m_einrichtung(std::move(einrichtung)) {
    setWindowTitle(m_werte.sTitel);
    BuildControls();
}

void CDruckDlg::BuildControls() {
    auto* ziel = new TbImprint(this);
    ziel->SetCaption(QStringLiteral("Zielgerät"));
    auto* zielLayout = new QGridLayout(ziel);
    const std::pair<int, const char*> knoepfe[] = {{IDC_DRUCK_DRUCKER, "&Drucker"},
                                                   {IDC_DRUCK_BILDSCHIRM, "&Bildschirm"},
                                                   {IDC_DRUCK_DATEI, "D&atei"}};
    for (const auto& [id, text] : knoepfe) {
        auto* knopf = NeuesElement<QRadioButton>(ziel, id);
        knopf->setText(QString::fromUtf8(text));
        // The distance of the id from IDC_DRUCK_DRUCKER is both the grid row and the target value,
        // so the three ids must follow the order of the ZIEL_ values. OnInitDialog reverses the
        // sum to find the button.
        zielLayout->addWidget(knopf, id - IDC_DRUCK_DRUCKER, 0);
        connect(knopf, &QRadioButton::clicked, this,
                [this, id] { ZielWaehlen(id - IDC_DRUCK_DRUCKER); });
    }
    SetDlgGroup(GetDlgItem(IDC_DRUCK_DRUCKER));
    m_pDrucker = NeuesElement<QComboBox>(ziel, IDC_DRUCK_GERAET);
    m_pDrucker->addItems(DruckerAuswahl());
    zielLayout->addWidget(m_pDrucker, 0, 1);
    auto* kopienLabel = new QLabel(QStringLiteral("&Kopien:"), ziel);
    auto* kopien = NeuesElement<TbInteger>(ziel, IDC_DRUCK_KOPIEN);
    kopien->setMaxLength(3);
    kopien->setFixedWidth(kopien->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    kopienLabel->setBuddy(kopien);
    auto* kopienZeile = new QHBoxLayout;
    kopienZeile->addWidget(kopienLabel);
    kopienZeile->addWidget(kopien);
    kopienZeile->addStretch();
    zielLayout->addLayout(kopienZeile, 1, 1);
    zielLayout->setColumnStretch(1, 1);

    auto* schnell = NeuesElement<QCheckBox>(this, IDC_DRUCK_SCHNELL);
    schnell->setText(QStringLiteral("S&chnelldruck (ohne Linien)"));

    auto* einstellungen = new QVBoxLayout;
    const std::pair<int, const char*> aktionen[] = {
        {IDC_DRUCK_SCHRIFT, "&Schriftart ..."},
        {IDC_DRUCK_RAENDER, "&Randeinstellungen ..."},
        {IDC_DRUCK_FORMULAR_WAEHLEN, "&Formulardatei wählen ..."},
        {IDC_DRUCK_BEARBEITEN, "Formulardatei b&earbeiten ..."},
        {IDC_DRUCK_WIEDERHERSTELLEN, "Formulardatei &wiederherstellen ..."}};
    for (const auto& [id, text] : aktionen) {
        einstellungen->addWidget(NeuerKnopf(this, id, QString::fromUtf8(text)));
    }
    auto* formular = new QLabel(this);
    // SchriftAnzeigen looks the label up by this name and uses the result unchecked, so both
    // places must change together.
    formular->setObjectName(QStringLiteral("formular"));
    formular->setWordWrap(true);

    auto* ok = NeuerKnopf(this, IDOK, QStringLiteral("&OK"));
    ok->setDefault(true);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(ok);
    unten->addWidget(NeuerKnopf(this, IDCANCEL, QStringLiteral("Abbrechen")));

    auto* links = new QVBoxLayout;
    links->addWidget(ziel);
    links->addWidget(schnell);
    links->addWidget(formular);
    links->addStretch();
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links, 1);
    mitte->addLayout(einstellungen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mitte);
    layout->addLayout(unten);

    OnCommand(IDC_DRUCK_SCHRIFT, [this] { SchriftWaehlen(); });
    OnCommand(IDC_DRUCK_RAENDER, [this] { RaenderEinstellen(); });
    OnCommand(IDC_DRUCK_FORMULAR_WAEHLEN, [this] { FormularWaehlen(); });
    OnCommand(IDC_DRUCK_BEARBEITEN, [this] { FormularBearbeiten(); });
    OnCommand(IDC_DRUCK_WIEDERHERSTELLEN, [this] { FormularWiederherstellen(); });
}

bool CDruckDlg::OnInitDialog() {
    const bool ergebnis = CDialog3d::OnInitDialog();
    // The casts here and in OnOK are not checked at run time; a control given another class in
    // BuildControls needs the same change there.
    static_cast<TbInteger*>(GetDlgItem(IDC_DRUCK_KOPIEN))->SetValue(m_werte.lKopien);
    static_cast<QCheckBox*>(GetDlgItem(IDC_DRUCK_SCHNELL))->setChecked(m_werte.bSchnelldruck);
    const int drucker = m_pDrucker->findText(m_werte.sDrucker);
    // findText gives -1 for a printer that is not in the list; the first entry is then chosen.
    m_pDrucker->setCurrentIndex(std::max(0, drucker));
    static_cast<QRadioButton*>(GetDlgItem(IDC_DRUCK_DRUCKER + m_werte.iZiel))->setChecked(true);
    // setChecked does not emit clicked, so the target has to be applied by hand to enable or
    // disable the copies and printer fields.
    ZielWaehlen(m_werte.iZiel);
    SchriftAnzeigen();
    return ergebnis;
}

void CDruckDlg::ZielWaehlen(int ziel) {
    m_werte.iZiel = ziel;
    GemerktesZiel() = ziel;
    // Copies and printer matter for printer output alone; both fields keep their content while
    // disabled.
    GetDlgItem(IDC_DRUCK_KOPIEN)->setEnabled(ziel == ZIEL_DRUCKER);
    m_pDrucker->setEnabled(ziel == ZIEL_DRUCKER);
}

void CDruckDlg::SchriftAnzeigen() {
    auto* formular = findChild<QLabel*>(QStringLiteral("formular"));
    formular->setText(
        QStringLiteral("Formular: %1\nSchrift: %2, %3 pt")
            .arg(QDir::toNativeSeparators(m_werte.sFormular), m_werte.schrift.family())
            .arg(m_werte.schrift.pointSize()));
}

void CDruckDlg::OnOK() {
    std::int32_t kopien = 0;
    auto* feld = static_cast<TbInteger*>(GetDlgItem(IDC_DRUCK_KOPIEN));
    // Checked before anything is stored: with 0, 100 or an unreadable entry the dialog stays open,
    // the values keep their state and the field is selected for retyping. This also applies when
    // another target has disabled the field.
    if (!feld->GetValue(kopien) || kopien < KOPIEN_MIN || kopien > KOPIEN_MAX) {
        Melden(IDS_KOPIEN_BEREICH);
        feld->setFocus();
        feld->selectAll();
        return;
    }
    m_werte.lKopien = kopien;
    m_werte.bSchnelldruck = static_cast<QCheckBox*>(GetDlgItem(IDC_DRUCK_SCHNELL))->isChecked();
    // The target is missing here because ZielWaehlen has stored it already.
    m_werte.sDrucker = m_pDrucker->currentText();
    GemerkterDrucker() = m_werte.sDrucker;
    EndDialog(IDOK);
}

void CDruckDlg::SchriftWaehlen() {
    bool ok = false;
    const QFont schrift = QFontDialog::getFont(&ok, m_werte.schrift, this);
    // On cancel getFont returns the font it was given, so ok decides whether there is something to
    // take over.
    if (ok) {
        m_werte.schrift = schrift;
        SchriftAnzeigen();
    }
}

void CDruckDlg::RaenderEinstellen() {
    // Asks the printer now shown in the list, since m_werte.sDrucker keeps the old one until OnOK
    // and the minimum margins depend on the device.
    CQtDruckGeraet geraet(m_pDrucker->currentText());
    DruckGeraetMasse masse;
    // Masse gives 0 on success and otherwise the id of the text to show; without the measures
    // there are no minimum margins to check against, so the margin dialog is not opened.
    if (const int16_t fehler = geraet.Masse(m_werte.bHochformat, masse)) {
        Melden(fehler);
        return;
    }
    // The margin dialog works on converted values, and m_werte.raender changes only after its OK.
    CRaenderDlg dlg(CRaenderDlg::InZentimetern(m_werte.raender), RandMinimaVon(masse), this);
    if (dlg.DoModal() == IDOK) {
        m_werte.raender = CRaenderDlg::InZehntelMillimetern(dlg.Werte());
    }
}

// Common end of choosing and restoring a form: stores the path and lets the callback supply the
// margins that belong to it.
void CDruckDlg::FormularUebernehmen(const QString& formular) {
    m_werte.sFormular = formular;
    // The callback works on a copy, so the margins in use survive when it reports failure or none
    // was set. The new form path stays in either case.
    DruckRaender raender = m_werte.raender;
    if (m_einrichtung && m_einrichtung(formular, raender)) {
        m_werte.raender = raender;
    }
    SchriftAnzeigen();
}

void CDruckDlg::FormularWaehlen() {
    const QString filter = LoadQString(IDS_FORMULAR_FILTER).arg(QStringLiteral("for"));
    QFileDialog dlg(this, QString(), m_werte.sFormular, filter);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(QStringLiteral("for"));
    dlg.selectFile(m_werte.sFormular);
    // A cancel leaves form, margins and m_bFormularGeaendert as they were.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
        return;
    }
    m_bFormularGeaendert = true;
    FormularUebernehmen(dlg.selectedFiles().front());
}

void CDruckDlg::FormularBearbeiten() {
    Melden(IDS_FORMULAR_SORGFALT, MB_OK | MB_ICONINFORMATION);
    // The file is edited in place, so the path stays the same; the margins are not read again
    // here.
    FormularImEditorOeffnen(m_werte.sFormular);
}

void CDruckDlg::FormularWiederherstellen() {
    const auto ziel =
        StandardFormularWiederherstellen(m_werte.sFormularVerzeichnis, m_werte.sFormularDatei);
    if (ziel) {
        // Must come before FormularUebernehmen, which overwrites m_werte.sFormular; afterwards the
        // two paths would always be equal.
        m_bFormularGeaendert = *ziel != m_werte.sFormular;
        FormularUebernehmen(*ziel);
    }
}

CRaenderDlg::CRaenderDlg(const Raender& raender, const GeraetRandMinima& minima, QWidget* parent)
    : CDialog3d(IDD_RAENDER, parent), m_raender(raender), m_minima(minima) {
    setWindowTitle(QStringLiteral("Seitenränder in cm"));
    BuildControls();
}

CRaenderDlg::Raender CRaenderDlg::InZentimetern(const DruckRaender& r) {
    // One centimetre is 100 tenths of a millimetre, so 250 becomes 2.5.
    return {r.m_lOben * 0.01, r.m_lUnten * 0.01, r.m_lLinks * 0.01, r.m_lRechts * 0.01};
}

DruckRaender CRaenderDlg::InZehntelMillimetern(const Raender& r) {
    // The cast cuts off decimals, and the added 0.01 makes up for binary rounding: 0.29 cm times
    // 100 is 28.999999999999996, which alone would give 28 but so gives 29.
    const auto zehntel = [](double cm) { return static_cast<std::int32_t>(0.01 + 100.0 * cm); };
    return {zehntel(r.dOben), zehntel(r.dUnten), zehntel(r.dLinks), zehntel(r.dRechts)};
}

void CRaenderDlg::BuildControls() {
    auto* form = new QFormLayout;
    // OnInitDialog and OnOK use the same four ids; a field added here must be added there and in
    // Pruefen too.
    const std::pair<int, const char*> felder[] = {{IDC_RAND_OBEN, "o&ben"},
                                                  {IDC_RAND_UNTEN, "&unten"},
                                                  {IDC_RAND_LINKS, "&links"},
                                                  {IDC_RAND_RECHTS, "&rechts"}};
    for (const auto& [id, text] : felder) {
        auto* feld = NeuesElement<TbFloat>(this, id);
        feld->SetMask(QStringLiteral("99,99"));
        form->addRow(QString::fromUtf8(text), feld);
    }
    auto* ok = NeuerKnopf(this, IDOK, QStringLiteral("&OK"));
    ok->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(NeuerKnopf(this, IDCANCEL, QStringLiteral("Abbrechen")));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(knoepfe);
}

bool CRaenderDlg::OnInitDialog() {
    const bool ergebnis = CDialog3d::OnInitDialog();
    const std::pair<int, double> werte[] = {{IDC_RAND_OBEN, m_raender.dOben},
                                            {IDC_RAND_UNTEN, m_raender.dUnten},
                                            {IDC_RAND_LINKS, m_raender.dLinks},
                                            {IDC_RAND_RECHTS, m_raender.dRechts}};
    for (const auto& [id, wert] : werte) {
        static_cast<TbFloat*>(GetDlgItem(id))->SetValue(wert);
    }
    return ergebnis;
}

// Reports the first broken rule and stops, so the user sees one message at a time. The minimum of
// each side is checked before the sums.
bool CRaenderDlg::Pruefen(const Raender& r) const {
    const std::tuple<double, double, unsigned> minima[] = {
        {r.dOben, m_minima.dOben, IDS_RAND_OBEN_MIN},
        {r.dUnten, m_minima.dUnten, IDS_RAND_UNTEN_MIN},
        {r.dLinks, m_minima.dLinks, IDS_RAND_LINKS_MIN},
        {r.dRechts, m_minima.dRechts, IDS_RAND_RECHTS_MIN}};
    for (const auto& [wert, minimum, textId] : minima) {
        if (wert < minimum - RAND_TOLERANZ) {
            // The loaded text serves as a printf format and must hold exactly one conversion for a
            // double; another kind would read the argument wrongly.
            const QString zahl = QString::asprintf(LoadStr(IDS_RAND_FORMAT).c_str(), minimum);
            Meldungen().MessageBox(LoadQString(textId).arg(zahl).toStdString(), "",
                                   MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // Margins may fill the page exactly but not exceed it: on a height of 29.7 cm, 15 and 14.8 add
    // up to 29.8 and are refused.
    if (r.dOben + r.dUnten > m_minima.dSeitenHoehe) {
        Melden(IDS_RAENDER_OBEN_UNTEN);
        return false;
    }
    if (r.dLinks + r.dRechts > m_minima.dSeitenBreite) {
        Melden(IDS_RAENDER_LINKS_RECHTS);
        return false;
    }
    return true;
}

void CRaenderDlg::OnOK() {
    // Collects the input apart from m_raender, so a field that can't be read or a failed check
    // leaves the old margins whole.
    Raender r;
    const std::pair<int, double*> felder[] = {{IDC_RAND_OBEN, &r.dOben},
                                              {IDC_RAND_UNTEN, &r.dUnten},
                                              {IDC_RAND_LINKS, &r.dLinks},
                                              {IDC_RAND_RECHTS, &r.dRechts}};
    for (const auto& [id, wert] : felder) {
        auto* feld = static_cast<TbFloat*>(GetDlgItem(id));
        if (!feld->GetValue(*wert)) {
            // No message is shown here; the focus moves to the first unreadable field and the
            // dialog stays open.
            feld->setFocus();
            return;
        }
    }
    if (Pruefen(r)) {
        // Stored before the dialog ends, because RaenderEinstellen fetches the values right after
        // DoModal returns.
        m_raender = r;
        EndDialog(IDOK);
    }
}
