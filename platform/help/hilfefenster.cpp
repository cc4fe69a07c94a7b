/*
 * Shows help topics in a QTextBrowser under three buttons and keeps the window usable while modal
 * dialogs run. The browser's signals drive the rest of the window: they enable the back and
 * forward buttons and set the title after each page. Zeigen first hangs the window onto a running
 * modal dialog, then loads the topic and comes to the front. An event filter on that dialog
 * releases the window again when the dialog hides.
 */
#include "platform/help/hilfefenster.h"

#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Jumps green and underlined, as help readers know them.
const char* const STIL = "a { color: #008000; text-decoration: underline; }"
                         "h1 { font-size: x-large; } h2 { font-size: large; }";

QPushButton* Knopf(unsigned text, QWidget* eltern) {
    auto* knopf = new QPushButton(LoadQString(text), eltern);
    knopf->setAutoDefault(false);
    // A click leaves the focus in the browser, so the keys go on scrolling the topic; Tab still
    // reaches the buttons.
    knopf->setFocusPolicy(Qt::TabFocus);
    return knopf;
}

} // namespace

CHilfeFenster::CHilfeFenster()
    : QWidget(nullptr, Qt::Window), m_pBrowser(new QTextBrowser(this)),
      m_pInhalt(Knopf(IDS_HILFE_INHALT, this)), m_pZurueck(Knopf(IDS_HILFE_ZURUECK, this)),
      m_pVor(Knopf(IDS_HILFE_VOR, this)) {
    setObjectName(QStringLiteral("Hilfefenster"));
    m_pBrowser->setObjectName(QStringLiteral("HilfeText"));
    m_pInhalt->setObjectName(QStringLiteral("HilfeInhalt"));
    m_pZurueck->setObjectName(QStringLiteral("HilfeZurueck"));
    m_pVor->setObjectName(QStringLiteral("HilfeVor"));
    // The style sheet applies only to HTML loaded after it is set, so it comes before the first
    // topic.
    m_pBrowser->document()->setDefaultStyleSheet(QString::fromLatin1(STIL));
    m_pBrowser->setOpenExternalLinks(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(4);
    knoepfe->addWidget(m_pInhalt);
    knoepfe->addWidget(m_pZurueck);
    knoepfe->addWidget(m_pVor);
    knoepfe->addStretch();
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->setSpacing(4);
    spalte->addLayout(knoepfe);
    spalte->addWidget(m_pBrowser);

    // Nothing has been visited yet; from the first page on the browser's signals set these states.
    m_pZurueck->setEnabled(false);
    m_pVor->setEnabled(false);
    connect(m_pInhalt, &QPushButton::clicked, this, &CHilfeFenster::ZumInhalt);
    connect(m_pZurueck, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(m_pVor, &QPushButton::clicked, m_pBrowser, &QTextBrowser::forward);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, m_pZurueck, &QPushButton::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, m_pVor, &QPushButton::setEnabled);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, &CHilfeFenster::ThemaGeladen);
    resize(560, 480);
    // Beside the program, at the right edge of the screen, as help windows usually open.
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        const QRect frei = bildschirm->availableGeometry();
        // The width must already be set by resize. With a free area from 0 to 1919 the window
        // starts at 1919 - 560 - 16 = 1343.
        move(frei.right() - width() - 16, frei.top() + 48);
    }
}

void CHilfeFenster::Zeigen(const QUrl& thema) {
    AnModalesFensterHaengen();
    // For the address already shown, setSource would not read the file again; reload does.
    if (m_pBrowser->source() == thema)
        m_pBrowser->reload();
    else
        m_pBrowser->setSource(thema);
    show();
    raise();
    activateWindow();
}

// The contents page of the help file the shown topic belongs to (its name up to the first '_').
void CHilfeFenster::ZumInhalt() {
    const QFileInfo thema(m_pBrowser->source().toLocalFile());
    const QString datei = thema.fileName();
    const int trenner = datei.indexOf(QLatin1Char('_'));
    // Nothing happens while no page is loaded or its name has no prefix. For "SLDA_datei.html"
    // trenner is 4, which leads to "SLDA_index.html" in the same directory.
    if (trenner <= 0)
        return;
    const QString index = datei.left(trenner) + QStringLiteral("_index.html");
    m_pBrowser->setSource(QUrl::fromLocalFile(thema.dir().filePath(index)));
}

void CHilfeFenster::ThemaGeladen() {
    const QString titel = m_pBrowser->documentTitle();
    setWindowTitle(titel.isEmpty() ? LoadQString(IDS_HILFE_TITEL) : titel);
}

// A modal dialog blocks every other top-level window; as a window of that dialog the help stays
// usable while the dialog runs.
void CHilfeFenster::AnModalesFensterHaengen() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == parentWidget() || modal == this)
        return;
    // Releasing the former dialog first takes the event filter off it; otherwise its hiding would
    // still be reported here.
    ModalesFensterLoesen();
    // Position and visibility are read before setParent, because setParent hides the widget and
    // may move it. They are restored afterwards.
    const QRect lage = geometry();
    const bool sichtbar = isVisible();
    setParent(modal, Qt::Window);
    setGeometry(lage);
    modal->installEventFilter(this);
    if (sichtbar)
        show();
}

void CHilfeFenster::ModalesFensterLoesen() {
    QWidget* eltern = parentWidget();
    if (eltern == nullptr)
        return;
    eltern->removeEventFilter(this);
    const QRect lage = geometry();
    const bool sichtbar = isVisible();
    setParent(nullptr, Qt::Window);
    setGeometry(lage);
    if (sichtbar)
        show();
}

// When the dialog ends, the help goes on as a window of its own (or of the next modal dialog).
bool CHilfeFenster::eventFilter(QObject* object, QEvent* event) {
    // The dialog hides before it is destroyed. Releasing the window at this point keeps it from
    // being deleted as a child of the dialog.
    if (object == parentWidget() && event->type() == QEvent::Hide) {
        ModalesFensterLoesen();
        if (isVisible())
            QTimer::singleShot(0, this, &CHilfeFenster::AnModalesFensterHaengen);
    }
    // The event is passed on, so the dialog still handles its own hiding.
    return QWidget::eventFilter(object, event);
}
