// The splash screen of the start (dialog 600): the background picture with a short animation
// of six frames, then it closes by itself.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <cstdint>

constexpr int IDD_SPLASH = 600;
constexpr int IDC_SPLASH_BILD = 198;
constexpr int SPLASH_FRAMES = 6;
constexpr int SPLASH_FRAME_Y = 61;

// The owner-drawn button that covers the dialog and shows the pictures.
class CSplashButton : public QAbstractButton {
public:
    explicit CSplashButton(QWidget* parent);
    // 0 shows the background alone, 1 to 6 the frame over it.
    void SetFrame(int frame);
    int Frame() const { return m_nFrame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_intro;
    std::array<QPixmap, SPLASH_FRAMES> m_frames;
    int m_nFrame = 0;
};

class CSplashDlg : public QDialog {
public:
    explicit CSplashDlg(QWidget* parent = nullptr);

    // "Start"/"Delay" and "Start"/"LastDelay" of the settings file (milliseconds).
    int32_t Delay() const { return m_lDelay; }
    int32_t LastDelay() const { return m_lLastDelay; }
    int FramesShown() const { return m_nShown; }
    CSplashButton* Button() const { return m_pButton; }

private:
    void OnTimer();

    CSplashButton* m_pButton;
    QTimer m_timer;
    int32_t m_lDelay;
    int32_t m_lLastDelay;
    int m_nShown = 0;
};
