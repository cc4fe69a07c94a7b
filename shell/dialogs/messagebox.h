// The program's own message box, which shows every message of the program and of the framework
// (CGuiMeldungen implements Meldungen().MessageBox with it). Its style word follows the system
// message box's flags: box type in bits 0-3 (MB_OK ... MB_RETRYCANCEL, 6 self-closing), picture
// in bits 4-7, default button in bits 8-9, and the alignment bits 0x400 (left) and 0x800 (right)
// of the text; other bits are ignored.
#pragma once

#include "platform/framework/dialog.h"
#include "platform/meldung/meldung.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class QTimer;

// Every caller passes this time-out (milliseconds; only the self-closing type uses it).
constexpr int MESSAGEBOX_TIMEOUT = 3000;
// Box type that closes itself after the time-out with IDOK; it has no buttons.
constexpr unsigned MB_SELBSTSCHLIESSEND = 0x0006;

// Control numbers of template 10003 (and of the progress box's picture).
constexpr int IDC_MSG_TEXT = 100;
constexpr int IDC_MSG_LINKS = 101;
constexpr int IDC_MSG_MITTE = 102;
constexpr int IDC_MSG_RECHTS = 103;
constexpr int IDC_MSG_BILD = 104;

// The picture index 0 stop, 1 question, 2 exclamation, 3 information of a style word (0 is the
// exclamation, any nibble above 0x40 the stop picture).
int MessageIconIndex(unsigned style);

// The picture of that index in a label sized to it, for the message and progress boxes.
void ShowMessagePicture(QLabel* picture, int iconIndex);
// Alignment of the text by the alignment bits: 0x400 left, 0x800 or 0xC00 right, 0 centred.
Qt::Alignment MessageTextAlignment(unsigned style);

class CMessageBoxDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10003;

    // An empty caption shows the program title. Owner null: the main window.
    CMessageBoxDlg(const QString& text, const QString& caption, unsigned style, int timeout,
                   QWidget* owner = nullptr);

    // The default button: 0 left, 1 middle, 2 right.
    int DefaultIndex() const { return m_iDefault; }

    // DoModal, with the mouse taken from a progress box that holds it for as long as the box
    // is open.
    int RunModal();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // As in the system's boxes, a button's underlined letter works without Alt.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetUpButtons();
    void BuildControls();
    void StartTimer();
    void EndWithButton(int index);

    QString m_sText;
    QString m_sCaption;
    std::array<QString, 3> m_asButton;
    std::array<int, 3> m_aiResult{};
    int m_iIcon = 2;
    int m_iDefault = 0;
    unsigned m_nAlign = 0;
    unsigned m_nType = 0;
    int m_nTimeout = MESSAGEBOX_TIMEOUT;
    bool m_bEscape = false;
    QLabel* m_pText = nullptr;
    QLabel* m_pBild = nullptr;
    std::array<QPushButton*, 3> m_apButton{};
    QTimer* m_pTimer = nullptr;
};

// The program title (string-table text IDS_APP_TITLE).
QString ProgramTitle();
