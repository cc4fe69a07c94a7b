/*
 * Builds the information box from Qt layouts and fills in the version numbers when the dialog is
 * initialised. The constructor leaves the version labels empty and gives them control numbers,
 * through which OnInitDialog sets their texts. The two event overrides depend on each other: event
 * claims Alt combinations before Qt treats them as shortcuts, so that they arrive in
 * keyPressEvent, which answers Alt+"." and drops the others.
 */
#include "shell/info.h"

#include "platform/kit/tbimprint.h"
#include "platform/meldung/meldung.h"
#include "printing/druckkern.h"
#include "qz_lib/wtools.h"
#include "resources/pictures/bilder.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"
#include "shell/qemlohn.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* Text(QWidget* parent, const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// Pressing Alt by itself does not count, so that press still goes to the base class.
bool IstAltTaste(const QKeyEvent* key) {
    return key->modifiers().testFlag(Qt::AltModifier) && key->key() != Qt::Key_Alt;
}

} // namespace

CInfoDlg::CInfoDlg(QWidget* parent) : CDialog3d(IDD_INFO, parent) {
    setWindowTitle(QStringLiteral("Info"));
    auto* panel = new TbImprint(this);
    auto* bild = new QLabel(panel);
    bild->setPixmap(SldaBild(BildName::ICON_32, devicePixelRatioF()));
    auto* namen = new QVBoxLayout;
    QLabel* titel = Text(panel, QStringLiteral("Soldara '95"), Qt::AlignHCenter);
    QFont font = titel->font();
    font.setBold(true);
    // One and a half times the label's normal size: 10 points become 15.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    titel->setFont(font);
    namen->addWidget(titel);
    namen->addWidget(Text(panel, QStringLiteral("für Windows"), Qt::AlignHCenter));
    auto* versionen = new QGridLayout;
    versionen->addWidget(Text(panel, QStringLiteral("Version:")), 0, 0);
    QLabel* version = Text(panel, QString());
    SetDlgCtrlID(version, IDC_INFO_VERSION);
    versionen->addWidget(version, 0, 1);
    versionen->addWidget(Text(panel, QStringLiteral("Drucken Version:")), 1, 0);
    QLabel* druck = Text(panel, QString());
    SetDlgCtrlID(druck, IDC_INFO_DRUCKVERSION);
    versionen->addWidget(druck, 1, 1);
    namen->addLayout(versionen);
    auto* inhalt = new QHBoxLayout(panel);
    inhalt->addWidget(bild, 0, Qt::AlignTop);
    inhalt->addLayout(namen, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    SetDlgCtrlID(ok, IDOK);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

QString CInfoDlg::BibliotheksText() {
    return LoadQString(IDS_BIBLIOTHEK) + QString::fromStdString(GetLibraryVersion());
}

bool CInfoDlg::OnInitDialog() {
    const bool result = CDialog3d::OnInitDialog();
    // Without an application object the version built into the program is shown instead.
    const CQemlohnApp* app = QemlohnApp();
    SetDlgItemText(IDC_INFO_VERSION,
                   QString::fromStdString(app ? app->m_sVersion : std::string(QEMLOHN_VERSION)));
    SetDlgItemText(IDC_INFO_DRUCKVERSION, QString::fromUtf8(CDruckKern::Version()));
    return result;
}

bool CInfoDlg::event(QEvent* event) {
    // Alt combinations would otherwise reach the buttons' mnemonics.
    if (event->type() == QEvent::ShortcutOverride && IstAltTaste(static_cast<QKeyEvent*>(event))) {
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press, which
        // keyPressEvent then handles.
        event->accept();
        return true;
    }
    return CDialog3d::event(event);
}

void CInfoDlg::keyPressEvent(QKeyEvent* event) {
    if (IstAltTaste(event)) {
        if (event->key() == Qt::Key_Period) {
            Meldungen().MessageBox(BibliotheksText().toStdString(), "", MB_OK);
        }
        // Returns for every Alt combination, also those without a function, so the base class
        // never gets to act on them.
        return;
    }
    CDialog3d::keyPressEvent(event);
}
