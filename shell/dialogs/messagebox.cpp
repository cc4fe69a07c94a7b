#include "shell/dialogs/messagebox.h"

#include "platform/framework/fwres.h"
#include "resources/pictures/bilder.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/ctl3d.h"
#include "shell/dialogs/dialog3d.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextOption>
#include <QTimer>

#include <algorithm>

namespace {

// Template 10003 in dialog units.
constexpr int BOX_BREITE = 210;
constexpr int BOX_HOEHE = 79;
constexpr int RAND = 8;
constexpr int TEXT_X = 46;
constexpr int TEXT_BREITE = 155;
constexpr int TEXT_HOEHE = 43;
constexpr int KNOPF_Y = 58;
constexpr int KNOPF_BREITE = 50;
constexpr int KNOPF_HOEHE = 14;
constexpr int KNOPF_X[3] = {22, 80, 138};

struct BoxTyp {
    unsigned texte[3]; // 0: no button
    int ergebnisse[3];
    bool escape;
};

// Box types 0 to 6; 7 to 15 have no buttons and close by Escape only.
constexpr BoxTyp BOX_TYPEN[] = {
    {{0, IDS_OK, 0}, {0, IDOK, 0}, false},
    {{IDS_OK, 0, IDS_ABBRECHEN}, {IDOK, 0, IDCANCEL}, true},
    {{IDS_BEENDEN, IDS_NOCHMAL, IDS_IGNORIEREN}, {IDABORT, IDRETRY, IDIGNORE}, false},
    {{IDS_JA, IDS_NEIN, IDS_ABBRECHEN}, {IDYES, IDNO, IDCANCEL}, true},
    {{IDS_JA, 0, IDS_NEIN}, {IDYES, 0, IDNO}, false},
    {{IDS_NOCHMAL, 0, IDS_ABBRECHEN}, {IDRETRY, 0, IDCANCEL}, true},
};
constexpr BoxTyp OHNE_KNOEPFE = {{0, 0, 0}, {0, 0, 0}, true};

// Gap between the widest text before a tab and the column of the texts after the tabs, in
// average characters.
constexpr qreal TAB_ABSTAND = 2;

// Plain, wrapped text whose tabs set what follows them in one column just past the widest text
// before a tab, so that labelled values ("Operation:", "Fehler:") line up.
class CSpaltenText : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QTextOption option(alignment());
        option.setWrapMode(QTextOption::WordWrap);
        option.setTabArray({TabSpalte()});
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(QRectF(contentsRect()), text(), option);
    }

private:
    qreal TabSpalte() const {
        const QFontMetricsF metrics(font());
        qreal breitester = 0;
        for (const QString& zeile : text().split(QLatin1Char('\n'))) {
            const qsizetype tab = zeile.indexOf(QLatin1Char('\t'));
            if (tab >= 0)
                breitester = std::max(breitester, metrics.horizontalAdvance(zeile.left(tab)));
        }
        return breitester + TAB_ABSTAND * metrics.averageCharWidth();
    }
};

const BildName BILDER[4] = {BildName::MSG_STOP, BildName::MSG_FRAGE, BildName::MSG_AUSRUF,
                            BildName::MSG_INFO};

// The default button as an index into left, middle, right. In the two-button types the
// second button is the right one.
int DefaultButtonIndex(unsigned type, unsigned style) {
    if (type == MB_OK)
        return 1;
    int index = static_cast<int>((style >> 8) & 0x3);
    if (index > 2)
        index = 0; // 0x300 is not used
    const bool ohneMitte = type == MB_OKCANCEL || type == MB_YESNO || type == MB_RETRYCANCEL;
    if (ohneMitte)
        return index == 0 ? 0 : 2;
    return index;
}

} // namespace

int MessageIconIndex(unsigned style) {
    switch (style & 0xF0) {
    case 0x00:
    case MB_ICONEXCLAMATION:
        return 2;
    case MB_ICONQUESTION:
        return 1;
    case MB_ICONINFORMATION:
        return 3;
    default:
        return 0;
    }
}

void ShowMessagePicture(QLabel* picture, int iconIndex) {
    const BildName name = BILDER[iconIndex];
    picture->setPixmap(SldaBild(name, picture->devicePixelRatioF()));
    picture->setFixedSize(SldaBildGroesse(name));
    // Only a picture: it takes no clicks (a disabled label would grey it).
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

Qt::Alignment MessageTextAlignment(unsigned style) {
    const unsigned align = style & 0x0C00;
    if (align == MB_ALIGN_LEFT)
        return Qt::AlignLeft | Qt::AlignTop;
    if (align != 0)
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignHCenter | Qt::AlignTop;
}

QString ProgramTitle() {
    return LoadQString(IDS_APP_TITLE);
}

CMessageBoxDlg::CMessageBoxDlg(const QString& text, const QString& caption, unsigned style,
                               int timeout, QWidget* owner)
    : CDialog(IDD, owner), m_sText(text), m_sCaption(caption.isEmpty() ? ProgramTitle() : caption),
      m_iIcon(MessageIconIndex(style)), m_nAlign(style & 0x0C00), m_nType(style & 0x0F),
      m_nTimeout(timeout) {
    const BoxTyp& typ = m_nType < std::size(BOX_TYPEN) ? BOX_TYPEN[m_nType] : OHNE_KNOEPFE;
    for (int i = 0; i < 3; ++i) {
        m_asButton[i] = typ.texte[i] ? LoadQString(typ.texte[i]) : QString();
        m_aiResult[i] = typ.ergebnisse[i];
    }
    m_bEscape = typ.escape;
    m_iDefault = DefaultButtonIndex(m_nType, style);
    BuildControls();
}

void CMessageBoxDlg::BuildControls() {
    const QRect text = DialogUnitsOf(font(), TEXT_X, RAND, TEXT_BREITE, TEXT_HOEHE);
    m_pBild = new QLabel(this);
    SetDlgCtrlID(m_pBild, IDC_MSG_BILD);
    m_pBild->move(DialogUnitsOf(font(), RAND, RAND, 0, 0).topLeft());
    m_pText = new CSpaltenText(this);
    SetDlgCtrlID(m_pText, IDC_MSG_TEXT);
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setWordWrap(true);
    m_pText->setGeometry(text);
    for (int i = 0; i < 3; ++i) {
        m_apButton[i] = new QPushButton(this);
        SetDlgCtrlID(m_apButton[i], IDC_MSG_LINKS + i);
        m_apButton[i]->setGeometry(
            DialogUnitsOf(font(), KNOPF_X[i], KNOPF_Y, KNOPF_BREITE, KNOPF_HOEHE));
        m_apButton[i]->hide();
        OnCommand(IDC_MSG_LINKS + i, [this, i] { EndWithButton(i); });
    }
    setFixedSize(DialogUnitsOf(font(), 0, 0, BOX_BREITE, BOX_HOEHE).size());
}

bool CMessageBoxDlg::OnInitDialog() {
    Ctl3dSubclassDlg(this, CTL3D_ALL);
    CDialog::OnInitDialog();
    ShowMessagePicture(m_pBild, m_iIcon);
    m_pText->setText(m_sText);
    m_pText->setAlignment(MessageTextAlignment(m_nAlign));
    setWindowTitle(m_sCaption);
    // A box that Escape does not close offers no close button either.
    if (!m_bEscape)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetUpButtons();
    if (m_nType == MB_SELBSTSCHLIESSEND)
        StartTimer();
    CenterWindow();
    // The focus is on the default button already.
    return false;
}

void CMessageBoxDlg::SetUpButtons() {
    if (m_asButton[1].isEmpty()) {
        const int halb = DialogUnitsOf(font(), 0, 0, KNOPF_BREITE / 2, 0).width();
        m_apButton[0]->move(m_apButton[0]->pos() + QPoint(halb, 0));
        m_apButton[2]->move(m_apButton[2]->pos() - QPoint(halb, 0));
    }
    for (int i = 0; i < 3; ++i) {
        // A hidden button must never become the default the dialog gives Enter to.
        m_apButton[i]->setAutoDefault(!m_asButton[i].isEmpty());
        if (m_asButton[i].isEmpty())
            continue;
        m_apButton[i]->setText(m_asButton[i]);
        m_apButton[i]->show();
        if (i == m_iDefault) {
            m_apButton[i]->setDefault(true);
            m_apButton[i]->setFocus();
        }
    }
}

void CMessageBoxDlg::StartTimer() {
    setFixedHeight(DialogUnitsOf(font(), 0, 0, 0, KNOPF_Y).height());
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("timer1"));
    m_pTimer->setInterval(m_nTimeout);
    connect(m_pTimer, &QTimer::timeout, this, [this] {
        m_pTimer->stop();
        EndDialog(IDOK);
    });
    m_pTimer->start();
}

void CMessageBoxDlg::EndWithButton(int index) {
    if (m_pTimer)
        m_pTimer->stop();
    EndDialog(m_aiResult[index]);
}

void CMessageBoxDlg::keyPressEvent(QKeyEvent* event) {
    const QString taste = event->text().toLower();
    if (event->modifiers() == Qt::NoModifier && taste.size() == 1 && taste[0].isLetter()) {
        for (int i = 0; i < 3; ++i) {
            const QString text = m_asButton[i].toLower();
            const qsizetype und = text.indexOf(QLatin1Char('&'));
            if (und >= 0 && text.mid(und + 1, 1) == taste) {
                EndWithButton(i);
                return;
            }
        }
    }
    CDialog::keyPressEvent(event);
}

void CMessageBoxDlg::OnOK() {
    // Boxes without buttons have no default answer for Enter.
    if (!m_asButton[m_iDefault].isEmpty())
        EndWithButton(m_iDefault);
}

void CMessageBoxDlg::OnCancel() {
    if (!m_bEscape)
        return;
    if (m_pTimer)
        m_pTimer->stop();
    EndDialog(IDCANCEL);
}

int CMessageBoxDlg::RunModal() {
    // A progress box holds the mouse while it is open; the message must still be answerable.
    const QPointer<QWidget> grabber = QWidget::mouseGrabber();
    if (grabber)
        grabber->releaseMouse();
    const int result = DoModal();
    if (grabber && grabber->isVisible())
        grabber->grabMouse();
    return result;
}
