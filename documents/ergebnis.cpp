/*
 * Shows the result of a calculation as a grid of labelled numbers. The base class keeps a copy of
 * the record with its result code and owns the red error line; CErgebnisDlg builds the rows once
 * in its constructor and ties each number to a field of the record. New results arrive through
 * Uebernehmen, which only stores them, and become visible with the next Anzeigen. A code other
 * than 0 puts the error line in place of the closing rows.
 */
#include "documents/ergebnis.h"

#include "platform/meldung/meldung.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr const char* ZAHL_FORMAT = "%1.2lf";
constexpr int ZAHL_BREITE = 96;
constexpr int GEMILDERT_BREITE = 22;

QLabel* NewNumber(QWidget* parent) {
    auto* pZahl = new QLabel(parent);
    // A sunken box: shadow above and left, highlight below and right.
    pZahl->setStyleSheet(QStringLiteral("QLabel { border: 1px solid; border-color: #808080 "
                                        "#ffffff #ffffff #808080; padding: 0px 3px; }"));
    pZahl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A lower limit only: short amounts do not narrow the column, and long ones can still widen
    // it.
    pZahl->setMinimumWidth(ZAHL_BREITE);
    return pZahl;
}

QString NumberText(double value) {
    std::string text;
    FormatNumber(text, ZAHL_FORMAT, value);
    return QString::fromStdString(text);
}

QFrame* NewSeparator(QWidget* parent) {
    auto* pLinie = new QFrame(parent);
    pLinie->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return pLinie;
}

} // namespace

CErgebnisAnzeige::CErgebnisAnzeige(QWidget* parent)
    : QWidget(parent), m_pFehlerzeile(new QLabel(LoadQString(IDS_FEHLERZEILE), this)) {
    // The panel keeps the dialog face inside the window-coloured frame.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    m_pFehlerzeile->setObjectName(QStringLiteral("Fehlerzeile"));
    m_pFehlerzeile->setAlignment(Qt::AlignCenter);
    m_pFehlerzeile->setWordWrap(true);
    MarkRed(m_pFehlerzeile);
    // Hidden explicitly, so that it does not appear together with the panel. The derived class
    // places it in its layout and switches it.
    m_pFehlerzeile->hide();
}

// Copies the record, so later edits to the caller's record do not reach the panel until this is
// called again.
void CErgebnisAnzeige::Uebernehmen(const Berechnung& b, std::int16_t nCode) {
    m_kopie = b;
    m_nCode = nCode;
}

// Accepting Return, Enter and Escape ends their handling here; otherwise Qt would pass them on to
// the parent widget. Other keys take the normal way.
void CErgebnisAnzeige::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CErgebnisAnzeige::MarkRed(QLabel* pLabel) {
    // Changes a copy of the label's own palette, so its other colours are kept.
    QPalette palette = pLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(FEHLER_ROT, 0, 0));
    pLabel->setPalette(palette);
}

CErgebnisDlg::CErgebnisDlg(QWidget* parent) : CErgebnisAnzeige(parent) {
    // The order of the table is the order on screen, and the index is the grid row: gross pay is
    // row 0, wage tax row 8, the sum of deductions row 16.
    static const Zeile ZEILEN[] = {
        {IDS_ERGEBNIS_BRUTTO, IDC_BRUTTO, &Berechnung::m_dBrutto},
        {IDS_ERGEBNIS_EINMALBEZUG, IDC_EINMALBEZUG, &Berechnung::m_dEinmalbezug},
        {IDS_ERGEBNIS_VWL, IDC_VWL, &Berechnung::m_dVWLZuschuss},
        {IDS_ERGEBNIS_DIENSTWAGEN, IDC_DIENSTWAGEN, &Berechnung::m_dDienstwagen},
        {IDS_ERGEBNIS_DIREKTVERSICHERUNG, IDC_DIREKTVERSICHERUNG,
         &Berechnung::m_dDirektversicherung},
        {IDS_ERGEBNIS_SONSTIGE_BEZUEGE, IDC_SONSTIGE_BEZUEGE, &Berechnung::m_dSonstigeBezuege},
        {IDS_ERGEBNIS_STEUERFREI, IDC_STEUERFREI, &Berechnung::m_dSteuerfrei},
        {IDS_ERGEBNIS_SUMME_BEZUEGE, IDC_SUMME_BEZUEGE, &Berechnung::m_dSummeBezuege},
        {IDS_ERGEBNIS_LOHNSTEUER, IDC_LOHNSTEUER, &Berechnung::m_dLohnsteuer},
        {IDS_ERGEBNIS_SOLI, IDC_SOLI, &Berechnung::m_dSoli},
        {IDS_ERGEBNIS_KIRCHENSTEUER, IDC_KIRCHENSTEUER, &Berechnung::m_dKirchensteuer},
        {IDS_ERGEBNIS_KV, IDC_KV, &Berechnung::m_dKVAN},
        {IDS_ERGEBNIS_PV, IDC_PV, &Berechnung::m_dPVAN},
        {IDS_ERGEBNIS_RV, IDC_RV, &Berechnung::m_dRVAN},
        {IDS_ERGEBNIS_AV, IDC_AV, &Berechnung::m_dAVAN},
        {IDS_ERGEBNIS_SONSTIGE_ABZUEGE, IDC_SONSTIGE_ABZUEGE, &Berechnung::m_dSonstigeAbzuege},
        {IDS_ERGEBNIS_SUMME_ABZUEGE, IDC_SUMME_ABZUEGE, &Berechnung::m_dSummeAbzuege},
    };
    // Has to exist before the first AddRow, which fetches it through layout().
    auto* pGrid = new QGridLayout(this);
    pGrid->setContentsMargins(8, 8, 8, 8);
    pGrid->setHorizontalSpacing(6);
    pGrid->setVerticalSpacing(3);
    int row = 0;
    for (const Zeile& zeile : ZEILEN)
        AddRow(row++, zeile);

    m_pGemildert = new QPushButton(LoadQString(IDS_Z), this);
    m_pGemildert->setObjectName(QStringLiteral("178"));
    // As high as a number, in a column kept free while it is hidden.
    m_pGemildert->setFixedSize(GEMILDERT_BREITE, m_zahlen[IDC_LOHNSTEUER]->sizeHint().height());
    pGrid->setColumnMinimumWidth(2, GEMILDERT_BREITE);
    // Keeps Enter from triggering this button in a dialog.
    m_pGemildert->setAutoDefault(false);
    m_pGemildert->hide();
    connect(m_pGemildert, &QPushButton::clicked, this, &CErgebnisDlg::ShowGemildert);
    // Row 8 is the wage tax row. Inserting or removing a table entry above it means adjusting this
    // number.
    pGrid->addWidget(m_pGemildert, 8, 2);

    pGrid->setRowMinimumHeight(row++, 6);
    // With 17 table rows and the spacer in row 17, this is 18. The payout takes row 18, the
    // separator 19 and the employer total 20.
    const int fehlerRow = row;
    AddRow(row++, {IDS_ERGEBNIS_AUSZAHLUNG, IDC_AUSZAHLUNG, &Berechnung::m_dAuszahlung});
    pGrid->addWidget(NewSeparator(this), row++, 0, 1, 3);
    AddRow(row, {IDS_AG_GESAMT, IDC_AG_GESAMT, &Berechnung::m_dAGGesamt});
    // Collects the widgets from row 18 down, which make way for the error line. The error line
    // joins the grid only after this loop, or it would be hidden along with them.
    for (int i = 0; i < pGrid->count(); ++i) {
        int r = 0, column = 0, rowSpan = 0, columnSpan = 0;
        pGrid->getItemPosition(i, &r, &column, &rowSpan, &columnSpan);
        if (r >= fehlerRow)
            m_endzeilen.push_back(pGrid->itemAt(i)->widget());
    }
    MarkRed(m_zahlen[IDC_AUSZAHLUNG]);
    // Covers the closing rows in full: 20 - 18 + 1 = 3 rows across all three columns.
    pGrid->addWidget(Fehlerzeile(), fehlerRow, 0, row - fehlerRow + 1, 3);
    // The empty row below takes up spare height, so the rows above stay together.
    pGrid->setRowStretch(row + 1, 1);
    pGrid->setColumnStretch(0, 1);
}

void CErgebnisDlg::AddRow(int row, const Zeile& zeile) {
    auto* pGrid = static_cast<QGridLayout*>(layout());
    auto* pLabel = new QLabel(LoadQString(zeile.textId), this);
    QLabel* pZahl = NewNumber(this);
    pZahl->setObjectName(QString::number(zeile.id));
    pGrid->addWidget(pLabel, row, 0);
    pGrid->addWidget(pZahl, row, 1);
    // Both maps get the same id here, and Anzeigen relies on that when it looks up the label for a
    // field. Ids must be unique, since a second row with the same id would replace the first
    // entry.
    m_zahlen[zeile.id] = pZahl;
    m_felder[zeile.id] = zeile.feld;
}

QLabel* CErgebnisDlg::Zahl(int id) const {
    // Uses find because operator[] would add an empty entry for an unknown id; such an id yields
    // nullptr.
    const auto it = m_zahlen.find(id);
    return it == m_zahlen.end() ? nullptr : it->second;
}

void CErgebnisDlg::Anzeigen() {
    // Every number is refreshed, including those about to be hidden, so none keeps a value from an
    // earlier result.
    for (const auto& [id, feld] : m_felder)
        m_zahlen[id]->setText(NumberText(Kopie().*feld));
    const bool fehler = Code() != 0;
    Fehlerzeile()->setVisible(fehler);
    // Exactly one of the two is visible, as they share the same grid cells. The rows above stay on
    // screen in both cases.
    for (QWidget* pWidget : m_endzeilen)
        pWidget->setVisible(!fehler);
    m_pGemildert->setVisible(Kopie().m_cGemildert != 0);
}

void CErgebnisDlg::ShowGemildert() {
    Meldungen().MessageBox(LoadStr(IDS_GEMILDERT), "", MB_OK | MB_ICONINFORMATION);
}
