/*
 * Runs a small progress window that a long operation drives by polling. The constructor lays out
 * the controls, and Start stores the run's parameters before it creates the window, because
 * OnInitDialog sets up the controls from them. Step handles waiting events first and then moves
 * the bar, so its caller regains control after each small advance. A cancel, whether it comes
 * through the event filter or through OnCancel, only changes m_nState; the window stays open until
 * Close runs, at the latest from the destructor.
 */
#include "shell/dialogs/progress.h"

#include "platform/framework/dataexchange.h"
#include "platform/kit/kit.h"
#include "platform/kit/tbprogress.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

namespace {

// Template 10010 in dialog units.
constexpr int BOX_BREITE = 210;
constexpr int BOX_HOEHE = 89;
constexpr int RAND = 8;
constexpr int SPALTE_X = 46;
constexpr int SPALTE_BREITE = 155;
constexpr int TEXT_HOEHE = 20;
constexpr int BALKEN_Y = 32;
constexpr int BALKEN_HOEHE = 10;
constexpr int INFO_Y = 44;
constexpr int WERTE_Y = 56;
constexpr int ZEILE_HOEHE = 8;
constexpr int WERT_BREITE = 50;
constexpr int ABBRECHEN_Y = 68;
constexpr int KNOPF_BREITE = 50;
constexpr int KNOPF_HOEHE = 14;

// Packs two bounds into one value, low in the lower 16 bits and high in the next 16: 0 and 100
// give 0x00640000. Each bound keeps only its low 16 bits, so the range has to fit into a word.
long MakeLong(int low, int high) {
    return static_cast<long>((static_cast<unsigned long>(high & 0xFFFF) << 16) |
                             static_cast<unsigned long>(low & 0xFFFF));
}

} // namespace

// The bar colours are read from the palette once here; OnInitDialog passes them to the bar.
CProgressDlg::CProgressDlg(QWidget* owner)
    : CDialog3d(IDD, owner), m_barColor(QApplication::palette().color(QPalette::Highlight)),
      m_barBackground(QApplication::palette().color(QPalette::HighlightedText)) {
    BuildControls();
}

CProgressDlg::~CProgressDlg() {
    Close();
}

void CProgressDlg::BuildControls() {
    m_pBild = new QLabel(this);
    SetDlgCtrlID(m_pBild, IDC_PROGRESS_BILD);
    m_pBild->move(DialogUnits(RAND, RAND, 0, 0).topLeft());
    m_pText = new QLabel(this);
    SetDlgCtrlID(m_pText, IDC_PROGRESS_TEXT);
    // As plain text, a message containing angle brackets is shown literally and not interpreted as
    // markup.
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setWordWrap(true);
    m_pText->setGeometry(DialogUnits(SPALTE_X, RAND, SPALTE_BREITE, TEXT_HOEHE));
    m_pBalken = new TbProgress(this);
    SetDlgCtrlID(m_pBalken, IDC_PROGRESS_BALKEN);
    m_pBalken->setGeometry(DialogUnits(SPALTE_X, BALKEN_Y, SPALTE_BREITE, BALKEN_HOEHE));
    m_pInfo = new QLabel(this);
    SetDlgCtrlID(m_pInfo, IDC_PROGRESS_INFO);
    m_pInfo->setAlignment(Qt::AlignCenter);
    m_pInfo->setGeometry(DialogUnits(SPALTE_X, INFO_Y, SPALTE_BREITE, ZEILE_HOEHE));
    for (int i = 0; i < 3; ++i) {
        m_apWert[i] = new QLabel(this);
        SetDlgCtrlID(m_apWert[i], IDC_PROGRESS_START + i);
        m_apWert[i]->setAlignment(Qt::AlignCenter);
        // Spreads the three labels over the column, the last one flush with its right edge: x is
        // 46, 98 and 151, and 151 + 50 = 201 = 46 + 155.
        const int x = SPALTE_X + i * (SPALTE_BREITE - WERT_BREITE) / 2;
        m_apWert[i]->setGeometry(DialogUnits(x, WERTE_Y, WERT_BREITE, ZEILE_HOEHE));
    }
    m_pAbbrechen = new QPushButton(LoadQString(IDS_ABBRECHEN), this);
    SetDlgCtrlID(m_pAbbrechen, IDCANCEL);
    m_pAbbrechen->setGeometry(
        DialogUnits((BOX_BREITE - KNOPF_BREITE) / 2, ABBRECHEN_Y, KNOPF_BREITE, KNOPF_HOEHE));
    setFixedSize(DialogUnits(0, 0, BOX_BREITE, BOX_HOEHE).size());
}

void CProgressDlg::Start(const QString& text, const QString& caption, unsigned style, int lower,
                         int upper, int step) {
    m_sText = text;
    m_sCaption = caption.isEmpty() ? ProgramTitle() : caption;
    m_iIcon = MessageIconIndex(style);
    // The style carries three things at once: 0x0C05 gives alignment 0x0C00 and options 0x5, which
    // is no cancel button plus the value labels.
    m_nAlign = style & 0x0C00;
    m_nOptions = style & 0x0F;
    m_iLower = lower;
    m_iUpper = upper;
    m_iPos = lower;
    m_iStep = step;
    m_nState = PROGRESS_LAEUFT;
    Create(parentWidget());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    show();
    raise();
    // Draws the box at once, as the caller's work may keep the event loop from running for a
    // while.
    repaint();
    grabMouse();
    // Set only once the mouse is held, so that Close knows there is a grab to release.
    m_bOpen = true;
    LetEventsThrough();
}

bool CProgressDlg::OnInitDialog() {
    // Filled before the base class call, so that a data exchange made there already finds this
    // run's values.
    m_dStart = m_iLower;
    m_dWert = m_iPos;
    m_dEnde = m_iUpper;
    const bool defaultFocus = CDialog3d::OnInitDialog();
    ShowMessagePicture(m_pBild, m_iIcon);
    if (m_nOptions & PROGRESS_OHNE_BALKEN) {
        m_pBalken->hide();
        QRect text = m_pText->geometry();
        // Without a bar the text may use the space down to one pixel above the value labels.
        text.setBottom(m_apWert[0]->geometry().top() - 1);
        m_pText->setGeometry(text);
    } else {
        m_pBalken->SendKitMessage(KIT_PM_SETRANGE, 0, MakeLong(m_iLower, m_iUpper));
        m_pBalken->SendKitMessage(KIT_PM_SETPOS, static_cast<unsigned long>(m_iPos), 0);
        if (!(m_nOptions & PROGRESS_BALKEN_EIGEN))
            m_pBalken->SetKitStyle(m_pBalken->KitStyle() | TbProgress::STYLE_PERCENT);
        m_pBalken->SetColors(m_barColor, m_barBackground);
    }
    for (QLabel* wert : m_apWert)
        wert->setVisible(m_nOptions & PROGRESS_WERTE);
    m_pInfo->hide();
    m_pText->setText(m_sText);
    m_pText->setAlignment(MessageTextAlignment(m_nAlign));
    setWindowTitle(m_sCaption);
    if (m_nOptions & PROGRESS_OHNE_ABBRECHEN) {
        m_pAbbrechen->hide();
        // Cuts the box off where the button's row began; the hidden button still keeps its
        // geometry.
        setFixedHeight(m_pAbbrechen->geometry().top());
    }
    return defaultFocus;
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog3d::DoDataExchange(pDX);
    if (!(m_nOptions & PROGRESS_WERTE))
        return;
    DDX_Text(pDX, IDC_PROGRESS_START, m_dStart);
    DDX_Text(pDX, IDC_PROGRESS_WERT, m_dWert);
    DDX_Text(pDX, IDC_PROGRESS_ENDE, m_dEnde);
}

// Events come first, so a cancel that is already waiting shows in the result of this same call.
std::int16_t CProgressDlg::Step() {
    LetEventsThrough();
    if (!(m_nOptions & PROGRESS_OHNE_BALKEN)) {
        m_iPos += m_iStep;
        // The position keeps counting beyond the bounds while the bar stays where it was. With
        // bounds 0 to 10 and step 4 the bar shows 4 and 8, and the third call leaves it at 8.
        if (m_iPos >= m_iLower && m_iPos <= m_iUpper) {
            m_pBalken->SendKitMessage(KIT_PM_SETPOS, static_cast<unsigned long>(m_iPos), 0);
            m_dWert = m_iPos;
            if (m_nOptions & PROGRESS_WERTE)
                UpdateData(false);
        }
    }
    // Escape can set the cancelled state even without a button; State() then tells of it, but this
    // result does not.
    return (m_nOptions & PROGRESS_OHNE_ABBRECHEN) ? PROGRESS_LAEUFT : m_nState;
}

void CProgressDlg::Close() {
    if (!m_bOpen)
        return;
    m_bOpen = false;
    releaseMouse();
    hide();
}

void CProgressDlg::SetInfoText(const QString& text) {
    m_pInfo->setText(text);
    m_pInfo->show();
}

void CProgressDlg::OnCancel() {
    // The caller decides what a cancel means on its next Step; the box stays open.
    m_nState = PROGRESS_ABGEBROCHEN;
}

void CProgressDlg::LetEventsThrough() {
    // The filter sits on the application only while events are let through, so keys pressed at
    // other times are not taken for a cancel.
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(this);
}

bool CProgressDlg::IsCancelEvent(const QEvent* event) const {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Escape || key == Qt::Key_Space;
    }
    if (event->type() != QEvent::MouseButtonPress || m_pAbbrechen->isHidden())
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    // The filter sees clicks meant for other objects too, so button and click are compared in
    // screen coordinates.
    const QRect knopf(m_pAbbrechen->mapToGlobal(QPoint(0, 0)), m_pAbbrechen->size());
    return mouse->button() == Qt::LeftButton && knopf.contains(mouse->globalPosition().toPoint());
}

bool CProgressDlg::eventFilter(QObject* watched, QEvent* event) {
    if (IsCancelEvent(event)) {
        m_nState = PROGRESS_ABGEBROCHEN;
        // The event is consumed, so the cancelling key or click does not also act on the widget it
        // was meant for.
        return true;
    }
    return CDialog3d::eventFilter(watched, event);
}
