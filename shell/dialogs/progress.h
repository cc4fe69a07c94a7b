// The progress box: a small modeless window with a text, a picture, a progress bar and a
// cancel button that long operations poll. While it is open it holds the mouse, and other
// windows get their events only while Start and Step let waiting events through.
#pragma once

#include "shell/dialogs/dialog3d.h"

#include <QColor>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;
class TbProgress;

// Option flags in the low four bits of the progress box's style (picture and alignment bits as
// in the message box).
constexpr unsigned PROGRESS_OHNE_ABBRECHEN = 0x1; // no cancel button; Step always answers 1
constexpr unsigned PROGRESS_BALKEN_EIGEN = 0x2;   // the bar keeps its own style
constexpr unsigned PROGRESS_WERTE = 0x4;          // labels with start, current and end value
constexpr unsigned PROGRESS_OHNE_BALKEN = 0x8;    // no bar; the text reaches down to the labels

// States Step returns.
constexpr std::int16_t PROGRESS_LAEUFT = 1;
constexpr std::int16_t PROGRESS_ABGEBROCHEN = 2;

// Control numbers of template 10010.
constexpr int IDC_PROGRESS_BILD = 101;
constexpr int IDC_PROGRESS_TEXT = 102;
constexpr int IDC_PROGRESS_BALKEN = 103;
constexpr int IDC_PROGRESS_START = 104;
constexpr int IDC_PROGRESS_WERT = 105;
constexpr int IDC_PROGRESS_ENDE = 106;
constexpr int IDC_PROGRESS_INFO = 107;

class CProgressDlg : public CDialog3d {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10010;

    explicit CProgressDlg(QWidget* owner = nullptr);
    ~CProgressDlg() override;

    // Opens the box (an empty caption shows the program title) at the lower bound, running,
    // topmost, holding the mouse, and lets waiting events through once.
    void Start(const QString& text, const QString& caption, unsigned style, int lower, int upper,
               int step);
    // Lets waiting events through (Escape, the space bar and a click on the cancel button
    // cancel), then moves the bar on by the step unless the bar is hidden. The state.
    std::int16_t Step();
    // Closes the box and releases the mouse.
    void Close();

    // The line under the bar (107), hidden until text is set here.
    void SetInfoText(const QString& text);

    std::int16_t State() const { return m_nState; }
    int Position() const { return m_iPos; }
    TbProgress* Bar() const { return m_pBalken; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LetEventsThrough();
    bool IsCancelEvent(const QEvent* event) const;

    QString m_sText;
    QString m_sCaption;
    int m_iIcon = 2;
    unsigned m_nAlign = 0;
    unsigned m_nOptions = 0;
    int m_iLower = 0;
    int m_iUpper = 0;
    int m_iPos = 0;
    int m_iStep = 1;
    std::int16_t m_nState = PROGRESS_LAEUFT;
    bool m_bOpen = false;
    QColor m_barColor;
    QColor m_barBackground;
    double m_dStart = 0;
    double m_dWert = 0;
    double m_dEnde = 0;
    QLabel* m_pBild = nullptr;
    QLabel* m_pText = nullptr;
    TbProgress* m_pBalken = nullptr;
    QLabel* m_pInfo = nullptr;
    QLabel* m_apWert[3] = {};
    QPushButton* m_pAbbrechen = nullptr;
};
