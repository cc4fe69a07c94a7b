/*
 * Fills and runs a modal list from which one employee is picked. DoModal builds the list first and
 * shows the dialog only when at least one entry came out. An entry carries its employee number
 * under Qt::UserRole, apart from the visible text, which may be changed afterwards. Waehlen reads
 * that number back, stores it for PersNr() and ends the dialog; what is then done with the
 * employee is up to the caller.
 */
#include "shell/persliste.h"

#include "platform/codec/cp1252.h"
#include "platform/framework/fwres.h"
#include "platform/meldung/meldung.h"
#include "qz_lib/dor_pers.h"
#include "qz_lib/qz_pers.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"

#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int16_t PERS_KEY_NAME = 2;

// Looks the number up in an otherwise zeroed record. Only status 0 counts as a hit, so a failed
// read leaves the employee out just like a missing calculation.
bool HatBerechnung(int32_t persNr) {
    DorPersSatz satz{};
    satz.lPersNr = persNr;
    return DorPers().GetCalculation(0, satz) == 0;
}

QPushButton* Knopf(QWidget* parent, int id, const QString& text) {
    auto* button = new QPushButton(text, parent);
    SetDlgCtrlID(button, id);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CPersListeDlg::CPersListeDlg(QWidget* parent)
    : CDialog3d(IDD_PERSLISTE, parent), m_pListe(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Personalauswahl"));
    SetDlgCtrlID(m_pListe, IDC_PERS_LISTE);
    m_pListe->setFrameShape(QFrame::Box);
    m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_pListe, &QListWidget::itemDoubleClicked, this, [this] { Waehlen(); });

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(Knopf(this, IDC_PERS_AKTION, QStringLiteral("&Öffnen")));
    knoepfe->addWidget(Knopf(this, IDCANCEL, QStringLiteral("&Abbrechen")));
    knoepfe->addWidget(Knopf(this, IDC_HELP_BUTTON, QStringLiteral("&Hilfe")));
    knoepfe->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pListe, 1);
    layout->addLayout(knoepfe);
    OnCommand(IDC_PERS_AKTION, [this] { Waehlen(); });
}

int CPersListeDlg::Fuellen() {
    m_pListe->clear();
    m_nAnzahl = 0;
    // From the empty name on: surnames such as "'t Hart" sort before "0".
    PersSatz satz{};
    int16_t status = QzPers().GetNextEmployee(PERS_KEY_NAME, satz);
    while (status == 0) {
        if (satz.lPersNr != 0 && HatBerechnung(satz.lPersNr)) {
            const QString text = QStringLiteral("%1, %2").arg(
                QString::fromStdString(GetCp1252Field(satz.szName, sizeof(satz.szName))),
                QString::fromStdString(GetCp1252Field(satz.szVorname, sizeof(satz.szVorname))));
            auto* item = new QListWidgetItem(text, m_pListe);
            item->setData(Qt::UserRole, satz.lPersNr);
            ++m_nAnzahl;
        }
        // The same record is passed back in, as the position from which to go on. A status other
        // than 0 ends the loop, whether the file is at its end or the read failed.
        status = QzPers().GetFollowingEmployee(PERS_KEY_NAME, satz);
    }
    GleicheNamenNummerieren();
    if (m_nAnzahl > 0) {
        m_pListe->setCurrentRow(0);
    }
    return m_nAnzahl;
}

// Works in two passes because the number of equal texts is known only once the whole list stands.
// With the texts X, Y, X the counts are X 2 and Y 1, so both X entries get their employee number
// and Y stays as it is.
void CPersListeDlg::GleicheNamenNummerieren() {
    QHash<QString, int> haeufigkeit;
    for (int i = 0; i < m_pListe->count(); ++i) {
        ++haeufigkeit[m_pListe->item(i)->text()];
    }
    const QString format = LoadQString(IDS_NAME_MIT_NUMMER);
    for (int i = 0; i < m_pListe->count(); ++i) {
        QListWidgetItem* item = m_pListe->item(i);
        if (haeufigkeit.value(item->text()) > 1) {
            item->setText(
                format.arg(item->text(), QString::number(item->data(Qt::UserRole).toInt())));
        }
    }
}

int CPersListeDlg::DoModal() {
    if (Fuellen() == 0) {
        Meldungen().MessageBox(LoadStr(IDS_KEINE_PERSONEN), "", MB_OK | MB_ICONSTOP);
        return 0;
    }
    return CDialog3d::DoModal();
}

bool CPersListeDlg::OnInitDialog() {
    const bool result = CDialog3d::OnInitDialog();
    if (!m_sAktion.isEmpty()) {
        SetDlgItemText(IDC_PERS_AKTION, m_sAktion);
    }
    m_pListe->setFocus();
    return result;
}

void CPersListeDlg::Waehlen() {
    const QListWidgetItem* item = m_pListe->currentItem();
    // An item can be current without being selected, for example after Ctrl+click on it. Then
    // nothing is chosen and the dialog stays open.
    if (item == nullptr || !item->isSelected()) {
        return;
    }
    bool ok = false;
    const int32_t persNr = item->data(Qt::UserRole).toInt(&ok);
    if (!ok) {
        EndDialog(IDCANCEL);
        return;
    }
    m_lPersNr = persNr;
    EndDialog(IDOK);
}

void CPersListeDlg::keyPressEvent(QKeyEvent* event) {
    // Enter only moves on to the next control.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    CDialog3d::keyPressEvent(event);
}
