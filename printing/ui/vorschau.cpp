/*
 * Shows the pages of a borrowed source in a window made of a tool bar, a scroll area and an inner
 * sheet widget that paints. Buttons and Alt letters both end in BefehlAusfuehren, which changes
 * the page, zoom or sheet count and then lets Aktualisieren set the buttons and resize the sheet
 * widget. That widget keeps no page or zoom itself but reads them from the view at each paint. The
 * source is held by reference and must outlive the window.
 */
#include "printing/ui/vorschau.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Gap in screen pixels around the sheets and between two of them.
constexpr int RAND = 12;
// Indexed by m_iZoom; a further zoom step needs a factor here and a higher VORSCHAU_ZOOM_MAX.
constexpr std::array<double, VORSCHAU_ZOOM_MAX + 1> ZOOM_FAKTOR = {1.0, 1.6, 2.5};

// One tool-bar button; the rows of KNOEPFE give the order in the bar. The text is UTF-8, and alt
// has to be the capital of the letter after the &, because AltBuchstabe compares with alt and not
// with the text.
struct Knopf {
    CQemPreviewView::Befehl befehl;
    const char* text;
    char alt;
};
constexpr Knopf KNOEPFE[] = {
    {CQemPreviewView::DRUCKEN, "&Druck...", 'D'},
    {CQemPreviewView::NAECHSTE, "Seite &vor", 'V'},
    {CQemPreviewView::VORIGE, "Seite &zurück", 'Z'},
    {CQemPreviewView::SEITENZAHL, "Zwei &Seiten", 'S'},
    {CQemPreviewView::GROESSER, "ver&größern", 'G'},
    {CQemPreviewView::KLEINER, "ver&kleinern", 'K'},
    {CQemPreviewView::SCHLIESSEN, "&Ende", 'E'},
};

} // namespace

// The sheets at the current zoom: at zoom 0 one sheet fits the height of the view.
class CQemPreviewView::Blatt : public QWidget {
public:
    explicit Blatt(CQemPreviewView& vorschau) : QWidget(nullptr), m_vorschau(vorschau) {
        // The sheet must be able to take the focus, since the view receives the scrolling keys
        // through its event filter on this widget.
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        QPalette farben = palette();
        farben.setColor(QPalette::Window, Qt::darkGray);
        setPalette(farben);
    }

    // Screen pixels per device pixel. With a viewport 724 high and a sheet of 7000, 700 pixels
    // remain after both gaps, so the scale is 0.1 at zoom 0, 0.16 at zoom 1 and 0.25 at zoom 2.
    // The lower bounds keep the scale positive in a tiny window and prevent a division by zero for
    // a sheet without height.
    double Massstab() const {
        const QSize seite = m_vorschau.m_quelle.SeitenGroesse();
        const int hoehe = std::max(100, m_vorschau.m_pBereich->viewport()->height() - 2 * RAND);
        return hoehe / static_cast<double>(std::max(1, seite.height())) *
               ZOOM_FAKTOR[m_vorschau.m_iZoom];
    }

    QSize SeitePixel() const {
        const QSize seite = m_vorschau.m_quelle.SeitenGroesse();
        const double massstab = Massstab();
        return {static_cast<int>(seite.width() * massstab),
                static_cast<int>(seite.height() * massstab)};
    }

    // A sheet of 500 by 700 pixels needs 524 by 724 alone and 1036 by 724 as a pair. At zoom 0
    // this height matches the viewport, so there is nothing to scroll vertically.
    void Anpassen() {
        const QSize seite = SeitePixel();
        const int blaetter = m_vorschau.m_bZweiSeiten ? 2 : 1;
        resize(blaetter * (seite.width() + RAND) + RAND, seite.height() + 2 * RAND);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QSize seite = SeitePixel();
        const double massstab = Massstab();
        const int blaetter = m_vorschau.m_bZweiSeiten ? 2 : 1;
        for (int i = 0; i < blaetter; ++i) {
            const int nummer = m_vorschau.m_iSeite + i;
            // Page numbers start at 1. When the last page is on the left, the place beside it
            // stays grey; a source with no pages draws no sheet at all.
            if (nummer > m_vorschau.m_quelle.SeitenAnzahl()) {
                break;
            }
            const QRect blatt(RAND + i * (seite.width() + RAND), RAND, seite.width(),
                              seite.height());
            // The shadow goes first so that the white sheet covers all but its 3-pixel edge.
            painter.fillRect(blatt.translated(3, 3), Qt::black);
            painter.fillRect(blatt, Qt::white);
            painter.save();
            // The clip is set before moving and scaling because blatt is in widget pixels. The
            // save around it lets the second sheet start from untransformed coordinates.
            painter.setClipRect(blatt);
            painter.translate(blatt.topLeft());
            painter.scale(massstab, massstab);
            // Black ink on white paper, whatever the window's colours.
            painter.setPen(Qt::black);
            m_vorschau.m_quelle.SeiteZeichnen(painter, nummer);
            painter.restore();
        }
    }

private:
    CQemPreviewView& m_vorschau;
};

CQemPreviewView::CQemPreviewView(IVorschauQuelle& quelle, const QString& titel, QWidget* parent)
    : QWidget(parent, Qt::Window), m_quelle(quelle) {
    setWindowTitle(titel);
    // Closing only hides the window, so the object is still valid when geschlossen is handled; its
    // owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildControls();
    resize(900, 860);
}

CQemPreviewView::~CQemPreviewView() = default;

// The order matters: Aktualisieren uses the result of Aktion without a null check and resizes the
// sheet, so buttons, scroll area and sheet must exist before it runs.
void CQemPreviewView::BuildControls() {
    m_pLeiste = new QToolBar(this);
    m_pLeiste->setObjectName(QStringLiteral("IDR_VORSCHAU_LEISTE"));
    m_pLeiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const Knopf& knopf : KNOEPFE) {
        QAction* aktion = m_pLeiste->addAction(QString::fromUtf8(knopf.text));
        // The command stored here is what Aktion searches for.
        aktion->setData(knopf.befehl);
        connect(aktion, &QAction::triggered, this,
                [this, befehl = knopf.befehl] { BefehlAusfuehren(befehl); });
    }
    m_pLeiste->hide();
    m_pBereich = new QScrollArea(this);
    m_pBereich->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pBereich->setBackgroundRole(QPalette::Dark);
    m_pBlatt = new Blatt(*this);
    m_pBereich->setWidget(m_pBlatt);
    // The filter on the sheet catches keys; the one on the viewport also reports size changes, on
    // which the scale depends.
    m_pBlatt->installEventFilter(this);
    m_pBereich->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pLeiste);
    layout->addWidget(m_pBereich, 1);
    Aktualisieren();
}

// Returns null for a command without a button; KNOEPFE has a row for each value of Befehl.
QAction* CQemPreviewView::Aktion(Befehl befehl) const {
    for (QAction* aktion : m_pLeiste->actions()) {
        if (aktion->data().toInt() == befehl) {
            return aktion;
        }
    }
    return nullptr;
}

void CQemPreviewView::LeisteZeigen() {
    m_pLeiste->show();
    // The page count may differ from the one read in the constructor, so the buttons are set
    // again.
    Aktualisieren();
    m_pBlatt->setFocus();
}

void CQemPreviewView::BefehlAusfuehren(Befehl befehl) {
    // At least 1, so that an empty source leaves the view on page 1.
    const int letzte = std::max(1, m_quelle.SeitenAnzahl());
    switch (befehl) {
    case DRUCKEN:
        m_quelle.Drucken();
        break;
    case NAECHSTE:
        // Moves by one page even with two sheets shown: pages 1 and 2 are followed by 2 and 3.
        m_iSeite = std::min(m_iSeite + 1, letzte);
        break;
    case VORIGE:
        m_iSeite = std::max(m_iSeite - 1, 1);
        break;
    case SEITENZAHL:
        m_bZweiSeiten = !m_bZweiSeiten;
        break;
    case GROESSER:
        m_iZoom = std::min(m_iZoom + 1, int(VORSCHAU_ZOOM_MAX));
        break;
    case KLEINER:
        m_iZoom = std::max(m_iZoom - 1, 0);
        break;
    case SCHLIESSEN:
        close();
        // A closed window needs neither a refresh nor the focus.
        return;
    }
    Aktualisieren();
    m_pBlatt->setFocus();
}

void CQemPreviewView::Aktualisieren() {
    const int seiten = m_quelle.SeitenAnzahl();
    // The last visible page counts. With 5 pages and two sheets, page 3 still allows a step, while
    // at page 4 page 5 is already in view.
    Aktion(NAECHSTE)->setEnabled(m_iSeite + (m_bZweiSeiten ? 1 : 0) < seiten);
    Aktion(VORIGE)->setEnabled(m_iSeite > 1);
    // Both captions keep the S as their letter, so the Alt entry in KNOEPFE fits either state.
    Aktion(SEITENZAHL)
        ->setText(m_bZweiSeiten ? QStringLiteral("Eine &Seite") : QStringLiteral("Zwei &Seiten"));
    // Stays enabled in the two-sheet view whatever the page count, so there is a way back to one
    // sheet.
    Aktion(SEITENZAHL)->setEnabled(seiten > 1 || m_bZweiSeiten);
    Aktion(GROESSER)->setEnabled(m_iZoom < VORSCHAU_ZOOM_MAX);
    Aktion(KLEINER)->setEnabled(m_iZoom > 0);
    m_pBlatt->Anpassen();
}

// Turns a key into a scroll-bar action, which Qt keeps within the bar's range. Home and End move
// sideways, not to the first or last page.
bool CQemPreviewView::TasteVerarbeiten(const QKeyEvent& taste) {
    struct Bewegung {
        Qt::Key taste;
        bool senkrecht;
        QAbstractSlider::SliderAction aktion;
    };
    static constexpr Bewegung BEWEGUNGEN[] = {
        {Qt::Key_Up, true, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, true, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, true, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, true, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Left, false, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Right, false, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_Home, false, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, false, QAbstractSlider::SliderToMaximum},
    };
    for (const Bewegung& b : BEWEGUNGEN) {
        if (taste.key() == b.taste) {
            (b.senkrecht ? m_pBereich->verticalScrollBar() : m_pBereich->horizontalScrollBar())
                ->triggerAction(b.aktion);
            return true;
        }
    }
    return false;
}

bool CQemPreviewView::AltBuchstabe(const QKeyEvent& taste) {
    if (!(taste.modifiers() & Qt::AltModifier) || !m_pLeiste->isVisible()) {
        return false;
    }
    for (const Knopf& knopf : KNOEPFE) {
        // Qt's letter keys are numbered consecutively: 'D' - 'A' is 3, and Key_A + 3 is Key_D.
        if (taste.key() == Qt::Key_A + (knopf.alt - 'A')) {
            QAction* aktion = Aktion(knopf.befehl);
            if (aktion->isEnabled()) {
                aktion->trigger();
            }
            // The letter of a disabled button is swallowed too, so it does not travel on as an
            // ordinary key.
            return true;
        }
    }
    return false;
}

bool CQemPreviewView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& taste = static_cast<const QKeyEvent&>(*event);
        if (AltBuchstabe(taste) || TasteVerarbeiten(taste)) {
            return true;
        }
    }
    // Only the viewport's resize counts. Anpassen itself resizes the sheet, and reacting to that
    // would call it again from within.
    if (event->type() == QEvent::Resize && watched == m_pBereich->viewport()) {
        m_pBlatt->Anpassen();
    }
    return QWidget::eventFilter(watched, event);
}

// Reached by the Ende button and by the window's own close control alike, so geschlossen reports
// both.
void CQemPreviewView::closeEvent(QCloseEvent* event) {
    event->accept();
    emit geschlossen();
}
