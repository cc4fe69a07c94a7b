// The main window: menus 5 and 6, the toolbar with its own tool tips, the status bar and the
// recent employees at the end of the "&Datei" menu.
#pragma once

#include "platform/framework/bars.h"
#include "platform/framework/frame.h"

#include <QPoint>
#include <QTimer>

#include <cstdint>

class QKeyEvent;
class QLabel;

constexpr int TOOLTIP_VERZOEGERUNG = 500;
constexpr const char* TOOLTIP_OHNE_TEXT = "!!!! keine Stringressource vorhanden !!!";

class CMainFrame;

// The toolbar: 32 x 32 buttons with 26 x 26 pictures, height 40, framed in white and grey,
// with one tip window of its own shown 500 ms after the mouse came to rest over a button.
class CQzToolBar : public CToolBar {
    Q_OBJECT
public:
    explicit CQzToolBar(CMainFrame* frame);

    // Hides the tip when the cursor has left the bar or the main window is not active.
    void IdleCheck();

    QLabel* TipFenster() const { return m_pTip; }
    bool TipSichtbar() const;
    // The tip's text for a command: its string-table text, or the notice that there is none.
    static QString TipText(unsigned id);

    // What the bar does with the mouse over the button of id at globalPos (the event handling
    // calls these; tests drive them directly).
    void MausBewegt(unsigned id, const QPoint& globalPos);
    void RechteTaste(unsigned id, bool pressed, const QPoint& globalPos);
    void LinkeTaste();
    // The 500 ms timer ran out.
    void TimerAbgelaufen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ButtonsEinrichten();
    void TipZeigen(unsigned id, const QPoint& globalPos);
    void TipVerstecken();

    CMainFrame* m_pFrame;
    QLabel* m_pTip;
    QTimer m_timer;
    unsigned m_nId = 0;
    unsigned m_nTipId = 0;
    QPoint m_pos;
};

// The status bar: the message pane and the indicators "CAP", "NUM", "SCRL".
class CQzStatusBar : public CStatusBar {
    Q_OBJECT
public:
    explicit CQzStatusBar(QWidget* parent);
};

// The lock keys as far as key presses have told them; nothing is known before the first.
class CFeststelltasten {
public:
    // One key event as the window system delivered it. nativeLocks: its native modifiers hold
    // the lock state before the key (X11). True when a state changed.
    bool Taste(const QKeyEvent& key, bool nativeLocks);
    // The state an indicator (ID_INDICATOR_CAPS, _NUM, _SCRL) shows.
    bool An(unsigned indicator) const;

private:
    bool m_bCaps = false;
    bool m_bNum = false;
    bool m_bScroll = false;
};

class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    // LoadFrame of resource 5 with both menus, the toolbar and the status bar.
    bool Erstellen();

    CQzToolBar* ToolBar() const { return m_pToolBar; }
    CQzStatusBar* StatusBar() const { return m_pStatusBar; }
    QMenu* DateiMenue(unsigned resourceId) const;

    // The message pane: a command's prompt, or the idle text "Hilfe mit F1".
    void ZeigePrompt(unsigned id);
    void ZeigeLeerlauf();
    // The idle text again, unless something else has replaced the prompt meanwhile.
    void PromptBeenden();
    // Set while the message pane shows the idle text (the status-line service reads it).
    int16_t* LeerlaufFlag() { return &m_nLeerlauf; }

    // Rebuilds the recent-employee items of a "&Datei" popup.
    void LetztePersEintragen(QMenu* popup);

protected:
    void OnInitMenuPopup(QMenu* popup) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void MenuesAnlegen();
    void IndikatorenAnmelden();
    void PromptBeiMenue(QMenu* popup);

    CQzToolBar* m_pToolBar = nullptr;
    CQzStatusBar* m_pStatusBar = nullptr;
    QMenu* m_pDatei5 = nullptr;
    QMenu* m_pDatei6 = nullptr;
    int16_t m_nLeerlauf = 1;
    unsigned m_nPrompt = 0;
    CFeststelltasten m_tasten;
};
