/*
 * Shows a background picture, lays six frames over it one after another and then closes itself
 * with an accepted result. The dialog owns the timer and counts the frames, while the button only
 * paints the frame number it was given last. Both waiting times come from the settings file, with
 * fixed fallbacks.
 */
#include "shell/splash.h"

#include "qz_lib/inientry.h"
#include "resources/pictures/bilder.h"

#include <QPainter>

namespace {

// Failed reports on the read just done, so it is asked after ReadLong. The accepted range is 0 to
// 100000 milliseconds.
int32_t StartWert(const char* key, int32_t fallback) {
    CIniEntry entry;
    entry.SetSection("Start");
    entry.SetKey(key);
    const int32_t value = entry.ReadLong(0, 100000);
    return entry.Failed() ? fallback : value;
}

constexpr std::array<BildName, SPLASH_FRAMES> FRAMES = {
    BildName::INTRO_START1, BildName::INTRO_START2, BildName::INTRO_START3,
    BildName::INTRO_START4, BildName::INTRO_START5, BildName::INTRO_START6};

} // namespace

CSplashButton::CSplashButton(QWidget* parent)
    : QAbstractButton(parent), m_intro(SldaBild(BildName::INTRO, devicePixelRatioF())) {
    for (int i = 0; i < SPLASH_FRAMES; ++i) {
        m_frames[i] = SldaBild(FRAMES[i], devicePixelRatioF());
    }
    setObjectName(QStringLiteral("splash_%1").arg(IDC_SPLASH_BILD));
    setFocusPolicy(Qt::NoFocus);
}

void CSplashButton::SetFrame(int frame) {
    m_nFrame = frame;
    update();
}

void CSplashButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_intro);
    // Frame numbers start at 1 and the array at 0, so frame 6 is m_frames[5]; 0 leaves the
    // background alone.
    if (m_nFrame >= 1 && m_nFrame <= SPLASH_FRAMES) {
        // Every frame is drawn at the size of the first.
        const QSize size = SldaBildGroesse(BildName::INTRO_START1);
        painter.drawPixmap(QRect(QPoint(0, SPLASH_FRAME_Y), size), m_frames[m_nFrame - 1]);
    }
}

CSplashDlg::CSplashDlg(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_pButton(new CSplashButton(this)), m_lDelay(StartWert("Delay", 200)),
      m_lLastDelay(StartWert("LastDelay", 300)) {
    setObjectName(QStringLiteral("dialog_%1").arg(IDD_SPLASH));
    const QSize size = SldaBildGroesse(BildName::INTRO) + QSize(1, 1);
    setFixedSize(size);
    m_pButton->setGeometry(QRect(QPoint(0, 0), size));
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    // The time runs from construction, not from the moment the dialog is shown.
    m_timer.start(m_lDelay);
}

// With the fallbacks of 200 and 300 the frames 1 to 6 come at 200 to 1200 ms. The sixth restarts
// the timer with the last delay, and the seventh tick closes the dialog at 1500 ms.
void CSplashDlg::OnTimer() {
    if (m_nShown < SPLASH_FRAMES) {
        ++m_nShown;
        m_pButton->SetFrame(m_nShown);
        if (m_nShown == SPLASH_FRAMES) {
            m_timer.start(m_lLastDelay);
        }
        return;
    }
    m_timer.stop();
    accept();
}
