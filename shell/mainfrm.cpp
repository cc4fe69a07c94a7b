/*
 * Puts the main window together and keeps its status line, toolbar tips and lock-key indicators up
 * to date. Moving over a tool button or a menu item leads to ZeigePrompt, which writes the
 * command's text into the message pane; PromptBeenden later brings back the idle text if that
 * prompt is still showing. The toolbar sees its buttons' mouse events through an event filter and
 * uses a single-shot timer to open its own tip window. A second filter on the whole application
 * passes key presses to m_tasten, whose states the indicator handlers read.
 */
#include "shell/mainfrm.h"

#include "platform/framework/cmdtarget.h"
#include "platform/framework/fwres.h"
#include "qz_lib/wtools.h"
#include "resources/pictures/bilder.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/letzte_pers.h"
#include "shell/qemlohn.h"
#include "shell/ressourcen.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include <array>

namespace {

constexpr QSize TOOLBAR_BUTTON(32, 32);
constexpr QSize TOOLBAR_BILD(26, 26);
constexpr int TOOLBAR_HOEHE = 40;
const QColor TIP_HINTERGRUND(255, 255, 128);

// Takes the ids of the list's menu items to be consecutive.
bool IstLetztePers(unsigned id) {
    return id >= ID_DATEI_LETZTE_PERS1 && id <= ID_DATEI_LETZTE_PERS3;
}

QLabel* TipFensterErstellen() {
    auto* tip = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    tip->setObjectName(QStringLiteral("toolbar_tip"));
    // The tip must not take the activation from the main window, since IdleCheck hides it as soon
    // as the frame is no longer active.
    tip->setAttribute(Qt::WA_ShowWithoutActivating);
    tip->setFrameStyle(QFrame::Box | QFrame::Plain);
    tip->setLineWidth(1);
    tip->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    tip->setFont(font);
    QPalette palette = tip->palette();
    palette.setColor(QPalette::Window, TIP_HINTERGRUND);
    palette.setColor(QPalette::WindowText, Qt::black);
    tip->setPalette(palette);
    tip->setAutoFillBackground(true);
    return tip;
}

} // namespace

// --- Toolbar ---

CQzToolBar::CQzToolBar(CMainFrame* frame)
    : CToolBar(frame), m_pFrame(frame), m_pTip(TipFensterErstellen()) {
    setObjectName(QStringLiteral("toolbar_%1").arg(IDR_MAINFRAME));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    SetButtons(ToolbarKommandos());
    SetSizes(TOOLBAR_BUTTON, TOOLBAR_BILD);
    setIconSize(TOOLBAR_BILD);
    setFixedHeight(TOOLBAR_HOEHE);
    // Needs the actions that SetButtons has created.
    ButtonsEinrichten();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { TimerAbgelaufen(); });
    // The tip window has no parent that would delete it, so it goes when the toolbar is destroyed.
    connect(this, &QObject::destroyed, m_pTip, &QObject::deleteLater);
}

void CQzToolBar::ButtonsEinrichten() {
    for (unsigned id : ToolbarKommandos()) {
        QAction* action = id == ID_SEPARATOR ? nullptr : ButtonAction(id);
        if (action == nullptr) {
            continue;
        }
        BildName bild;
        if (SldaToolbarBild(static_cast<int>(id), &bild)) {
            action->setIcon(SldaBildIcon(bild));
        }
        // The bar's own tip window replaces the widgets' tool tips and status tips.
        action->setToolTip(QString());
        action->setStatusTip(QString());
        if (QWidget* button = widgetForAction(action)) {
            button->setObjectName(QStringLiteral("toolbar_button_%1").arg(id));
            // Without tracking, Qt reports mouse moves only while a button is held down, and
            // MausBewegt would not hear of plain hovering.
            button->setMouseTracking(true);
            // Mouse events go to the button widgets and not to the bar, so the bar has to watch
            // each of them.
            button->installEventFilter(this);
        }
    }
}

QString CQzToolBar::TipText(unsigned id) {
    const std::string& text = LoadStr(id);
    return text.empty() ? QString::fromUtf8(TOOLTIP_OHNE_TEXT) : QString::fromStdString(text);
}

bool CQzToolBar::TipSichtbar() const {
    return m_pTip->isVisible();
}

// Each move starts the timer afresh, so it runs out only when the mouse has rested for the whole
// delay.
void CQzToolBar::MausBewegt(unsigned id, const QPoint& globalPos) {
    m_pFrame->ZeigePrompt(id);
    if (TipSichtbar() && id != m_nTipId) {
        TipVerstecken();
        // TipVerstecken may have put the idle text back, so the prompt of the new button is set
        // again.
        m_pFrame->ZeigePrompt(id);
    }
    // Set only now, because TipVerstecken resets the id to 0.
    m_nId = id;
    m_pos = globalPos;
    m_timer.start(TOOLTIP_VERZOEGERUNG);
}

void CQzToolBar::TimerAbgelaufen() {
    // The mouse may have moved on without a further event from a button, so its real position is
    // compared with the last one reported.
    const bool ruhig = QCursor::pos() == m_pos;
    const bool aktiv = m_pFrame->isActiveWindow() && !m_pFrame->isMinimized();
    if (m_nId != 0 && ruhig && aktiv && QApplication::mouseButtons() == Qt::NoButton) {
        TipZeigen(m_nId, m_pos);
    }
}

// The right button shows the tip without delay and for as long as it is held down.
void CQzToolBar::RechteTaste(unsigned id, bool pressed, const QPoint& globalPos) {
    if (pressed) {
        TipZeigen(id, globalPos);
    } else {
        TipVerstecken();
    }
}

void CQzToolBar::LinkeTaste() {
    TipVerstecken();
}

void CQzToolBar::TipZeigen(unsigned id, const QPoint& globalPos) {
    // A timer still running from the last mouse move would otherwise open the tip a second time.
    m_timer.stop();
    const QString text = TipText(id);
    m_pTip->setText(text);
    const QFontMetrics metrics(m_pTip->font());
    const QSize size(metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
    m_pTip->setFixedSize(size);
    // The tip stands directly below the toolbar, at the horizontal position of the mouse.
    QPoint place(globalPos.x(), mapToGlobal(QPoint(0, height())).y());
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    // screenAt finds nothing when the point lies outside all screens; the toolbar's own screen
    // then serves.
    if (screen == nullptr) {
        screen = this->screen();
    }
    const int right = screen->geometry().right();
    // The right edge is the last pixel that still belongs to the screen. With an edge of 1919 and
    // a tip 100 wide, x may be at most 1820, as 1820 + 100 - 1 = 1919.
    if (place.x() + size.width() - 1 > right) {
        place.setX(right - size.width() + 1);
    }
    m_pTip->move(place);
    m_pTip->show();
    m_nTipId = id;
}

void CQzToolBar::TipVerstecken() {
    m_timer.stop();
    // Has to be read before the tip is hidden; the prompt is ended only if a tip was really
    // showing.
    const bool warSichtbar = TipSichtbar();
    m_pTip->hide();
    m_nTipId = 0;
    m_nId = 0;
    if (warSichtbar) {
        m_pFrame->PromptBeenden();
    }
}

// Hides a tip once the mouse has left the whole bar or the window is no longer active. The Leave
// event of a button does not do this, so a tip survives the way across the gap to the next button,
// where MausBewegt takes over.
void CQzToolBar::IdleCheck() {
    if (!TipSichtbar()) {
        return;
    }
    const bool draussen = !rect().contains(mapFromGlobal(QCursor::pos()));
    if (draussen || !m_pFrame->isActiveWindow()) {
        TipVerstecken();
    }
}

bool CQzToolBar::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    // Objects that are not tool buttons, and buttons without a command, end up with id 0 and go
    // straight to the base class.
    const unsigned id = button ? CommandId(button->defaultAction()) : 0;
    if (id == 0) {
        return CToolBar::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::ToolTip:
        // Swallows Qt's own tool tip request, so that only the bar's tip window appears.
        return true;
    case QEvent::Leave:
        // Without a tip the prompt goes with the mouse; a tip goes at idle time.
        if (!TipSichtbar()) {
            m_timer.stop();
            m_nId = 0;
            m_pFrame->PromptBeenden();
        }
        break;
    case QEvent::MouseMove:
        MausBewegt(id, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            RechteTaste(id, event->type() == QEvent::MouseButtonPress,
                        mouse->globalPosition().toPoint());
            // The right button serves only the tip, so the tool button itself does not get the
            // event.
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            // Only hides the tip; the event then goes on, so the button still works as usual.
            LinkeTaste();
        }
        break;
    }
    default:
        break;
    }
    return CToolBar::eventFilter(watched, event);
}

void CQzToolBar::paintEvent(QPaintEvent* event) {
    CToolBar::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    // drawRect with a one-pixel pen covers one pixel more than the given width and height, hence
    // the -1 that keeps the frame inside the bar. The grey frame lies one pixel further in.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

// --- Status bar ---

CQzStatusBar::CQzStatusBar(QWidget* parent) : CStatusBar(parent) {
    setObjectName(QStringLiteral("statusbar"));
    SetIndicators(StatusbarIndikatoren());
}

// --- Main frame ---

CMainFrame::CMainFrame() {
    setObjectName(QStringLiteral("mainframe"));
    IndikatorenAnmelden();
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    // Taken off first, so that no event reaches the filter while the members are being destroyed.
    qApp->removeEventFilter(this);
    // The status line's idle flag is a member of this frame.
    SetStatusIdleFlag(nullptr);
}

void CMainFrame::IndikatorenAnmelden() {
    for (unsigned id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        // An enabled pane stands for a lock that is on; the handler reads the state anew at each
        // update.
        OnUpdateCommandUI(id,
                          [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_tasten.An(pCmdUI->m_nID)); });
    }
}

bool CFeststelltasten::An(unsigned indicator) const {
    switch (indicator) {
    case ID_INDICATOR_CAPS:
        return m_bCaps;
    case ID_INDICATOR_NUM:
        return m_bNum;
    case ID_INDICATOR_SCRL:
        return m_bScroll;
    default:
        return false;
    }
}

// Updates the three lock states from a key press and tells whether one of them changed, so the
// caller redraws the panes only when needed.
bool CFeststelltasten::Taste(const QKeyEvent& key, bool nativeLocks) {
    // A release tells nothing: a lock that the key takes off is still set in its state.
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    const std::array<bool, 3> vorher = {m_bCaps, m_bNum, m_bScroll};
    // The X11 modifier bits of Caps Lock and Num Lock (Scroll Lock has none).
    constexpr quint32 X11_LOCK = 0x02;
    constexpr quint32 X11_NUMLOCK = 0x10;
    if (nativeLocks) {
        // The modifier bits describe the state before this press. When Caps Lock is pressed while
        // off, the bit gives false here and the switch below turns it to true.
        m_bCaps = (key.nativeModifiers() & X11_LOCK) != 0;
        m_bNum = (key.nativeModifiers() & X11_NUMLOCK) != 0;
    }
    // A lock key held down sends repeats, which must not switch its state back and forth.
    if (!key.isAutoRepeat()) {
        switch (key.key()) {
        case Qt::Key_CapsLock:
            m_bCaps = !m_bCaps;
            break;
        case Qt::Key_NumLock:
            m_bNum = !m_bNum;
            break;
        case Qt::Key_ScrollLock:
            m_bScroll = !m_bScroll;
            break;
        default:
            break;
        }
    }
    return vorher != std::array<bool, 3>{m_bCaps, m_bNum, m_bScroll};
}

bool CMainFrame::event(QEvent* event) {
    // Prompts go into the message pane (ZeigePrompt), not over it as temporary messages.
    if (event->type() == QEvent::StatusTip) {
        return true;
    }
    return CMDIFrameWnd::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // Taken where the window system hands the key to a window, once per key (the widgets it is
    // then offered to see it again). The panes follow at once: a dialog or a menu holds the idle
    // time.
    if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
        m_tasten.Taste(*static_cast<QKeyEvent*>(event),
                       QGuiApplication::platformName() == QLatin1String("xcb"))) {
        UpdateStatusBarPanes();
    }
    return CMDIFrameWnd::eventFilter(watched, event);
}

// The menus are registered before LoadFrame is called with their resource id, and the bars follow
// once the frame exists. When LoadFrame fails, the status bar pointer is still unset, which the
// prompt methods check for.
bool CMainFrame::Erstellen() {
    MenuesAnlegen();
    if (!LoadFrame(IDR_MAINFRAME)) {
        return false;
    }
    m_pToolBar = new CQzToolBar(this);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    m_pStatusBar = new CQzStatusBar(this);
    setStatusBar(m_pStatusBar);
    // The indicators show what is known from the start, not their texts until the first idle.
    UpdateStatusBarPanes();
    UpdateMenuAndAccelerators();
    ZeigeLeerlauf();
    return true;
}

void CMainFrame::MenuesAnlegen() {
    const QList<QMenu*> menue5 = MenueErstellen(Menue5(), this);
    const QList<QMenu*> menue6 = MenueErstellen(Menue6(), this);
    for (QMenu* popup : menue5 + menue6) {
        PromptBeiMenue(popup);
    }
    // The file menu is the first in both sets; it is remembered because OnInitMenuPopup refreshes
    // the employee list in it.
    m_pDatei5 = menue5.front();
    m_pDatei6 = menue6.front();
    SetMenuResource(IDR_MAINFRAME, menue5);
    // The second set also names its window menu, picked by its index in the list.
    SetMenuResource(IDR_QEMLOHTYPE, menue6, menue6[MENUE6_FENSTER]);
}

void CMainFrame::PromptBeiMenue(QMenu* popup) {
    connect(popup, &QMenu::hovered, this, [this](QAction* action) {
        const unsigned id = CommandId(action);
        // Items without a command leave the last prompt standing.
        if (id != 0) {
            ZeigePrompt(id);
        }
    });
    connect(popup, &QMenu::aboutToHide, this, [this] { PromptBeenden(); });
}

QMenu* CMainFrame::DateiMenue(unsigned resourceId) const {
    // Every id other than IDR_QEMLOHTYPE gets the file menu of the first set.
    return resourceId == IDR_QEMLOHTYPE ? m_pDatei6 : m_pDatei5;
}

void CMainFrame::ZeigePrompt(unsigned id) {
    if (m_pStatusBar == nullptr) {
        return;
    }
    m_pStatusBar->SetMessageText(GetMessageString(id));
    m_nLeerlauf = 0;
    // Remembered so that PromptBeenden can tell this prompt from a text that was set by something
    // else.
    m_nPrompt = id;
}

void CMainFrame::PromptBeenden() {
    // A text that a command has shown since stays, also while its dialog is open.
    if (m_pStatusBar != nullptr && m_nPrompt != 0 && QApplication::activeModalWidget() == nullptr &&
        m_pStatusBar->GetMessageText() == GetMessageString(m_nPrompt)) {
        ZeigeLeerlauf();
    }
}

void CMainFrame::ZeigeLeerlauf() {
    if (m_pStatusBar == nullptr) {
        return;
    }
    m_pStatusBar->SetMessageText(LoadQString(IDS_IDLE_MESSAGE));
    m_nLeerlauf = 1;
    m_nPrompt = 0;
}

// The list is renewed before the base class handles the popup, so that it already finds the new
// items.
void CMainFrame::OnInitMenuPopup(QMenu* popup) {
    if (popup == m_pDatei5 || popup == m_pDatei6) {
        LetztePersEintragen(popup);
    }
    CMDIFrameWnd::OnInitMenuPopup(popup);
}

// Replaces the list's items each time the file menu opens, at the place where the old ones stood.
// First the old items are removed and the action behind them is noted, then the new ones go in
// before that action.
void CMainFrame::LetztePersEintragen(QMenu* popup) {
    const CQemlohnApp* app = QemlohnApp();
    if (app == nullptr) {
        return;
    }
    // The list's place is where its first item stands; the items are made anew each time.
    bool gefunden = false;
    // Stays null when nothing follows the list; insertAction then appends at the end.
    QAction* vor = nullptr;
    for (QAction* action : popup->actions()) {
        if (IstLetztePers(CommandId(action))) {
            gefunden = true;
            popup->removeAction(action);
            // Deletion waits for the event loop, so the action outlives any handling still under
            // way.
            action->deleteLater();
        } else if (gefunden && vor == nullptr) {
            vor = action;
        }
    }
    const std::vector<LetztePersEintrag> items = LetztePersMenue(*app);
    if (items.empty()) {
        // The substitute item carries the first id of the list, so the next opening finds the
        // place again.
        popup->insertAction(vor,
                            CreateCommandAction(popup, ID_DATEI_LETZTE_PERS1,
                                                QStringLiteral("&zuletzt geladene Berechnung")));
        return;
    }
    // Each item goes in before the same action, so they end up in the order of the list.
    for (const LetztePersEintrag& item : items) {
        popup->insertAction(
            vor, CreateCommandAction(popup, item.nId, QString::fromStdString(item.sText)));
    }
}
