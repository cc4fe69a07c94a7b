/*
 * Runs a modal dialog that shows one page of a list at a time and moves between them with back and
 * forward. A move goes through GoToPage, which lets the old page store its values or refuse,
 * creates the new one on first use and then refreshes title, buttons, tab order and focus.
 * m_iCurrent and m_pShown must keep naming the same page. Pages are held as plain pointers and are
 * not deleted here. The page area has to be set before the dialog starts, because OnInitDialog
 * derives the layout from it.
 */
#include "assistant/assistent.h"

#include "platform/framework/fwres.h"
#include "platform/framework/winapp.h"
#include "platform/framework/wnd.h"
#include "platform/meldung/meldung.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

#include <algorithm>

namespace {

constexpr const char* MODULE = "assistent";

// Layout metrics of a sheet, in dialog units.
constexpr int KNOPF_BREITE = 48;
constexpr int KNOPF_HOEHE = 14;
constexpr int ABSTAND = 4;
constexpr int RAND = 4;
// Buttons the width of the sheet holds at the least.
constexpr int KNOEPFE_MINDESTENS = 5;
// Room for the frame around the page.
constexpr int RAHMEN_PLATZ = 3;

// The character after the ampersand, lower case; null when the text has none.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // A doubled ampersand stands for a literal one, so both are skipped: "A && &B" gives 'b'.
        // The loop bound also passes over a single ampersand at the very end.
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

} // namespace

// --- CAssistentPage ---

CAssistentPage::CAssistentPage(unsigned templateId, unsigned captionId)
    : CDialog3d(templateId, nullptr), m_nCaptionId(captionId) {}

CAssistentPage::~CAssistentPage() = default;

QString CAssistentPage::Caption() const {
    return m_nCaptionId != 0 ? LoadQString(m_nCaptionId) : windowTitle();
}

// Later calls change nothing, so GoToPage can call this on every visit and the controls keep their
// contents in between. A page that is not attached fails, as the sheet is the parent of its
// window.
bool CAssistentPage::CreatePage() {
    if (m_bCreated)
        return true;
    if (m_pSheet == nullptr)
        return false;
    CreateChild(m_pSheet);
    hide();
    m_bCreated = true;
    return true;
}

// GoToPage asks this before it hides the page; false from the transfer stops the move.
bool CAssistentPage::OnKillActive() {
    return UpdateData(true);
}

// Only a notice, and the sheet stays open; a page that can be the last one overrides this to end
// the sheet.
void CAssistentPage::OnFinish() {
    Meldungen().MessageBox(LoadStr(IDS_ASS_VERLASSEN), "", MB_OK | MB_ICONINFORMATION);
}

bool CAssistentPage::OnInitDialog() {
    CDialog3d::OnInitDialog();
    QFont light = font();
    light.setWeight(QFont::ExtraLight);
    m_lightFont = light;
    // The search is recursive, so texts inside nested widgets are found too.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (GetDlgCtrlID(control) >= ERSTER_ERKLAERTEXT)
            control->setFont(*m_lightFont);
    }
    // The sheet places the focus when it shows the page.
    return false;
}

void CAssistentPage::keyPressEvent(QKeyEvent* event) {
    // Enter, Escape and F1 belong to the sheet: its default button, cancel and help.
    event->ignore();
}

// Clearing the created mark makes a page that is added again go through CreateChild once more.
void CAssistentPage::ReleasePage() {
    hide();
    m_lightFont.reset();
    m_bCreated = false;
}

// --- CAssistentSheet ---

CAssistentSheet::CAssistentSheet(unsigned templateId, QWidget* parent, unsigned captionId,
                                 bool pageNumbers)
    : CDialog3d(templateId, parent),
      m_sCaption(captionId != 0 ? LoadQString(captionId) : QString()), m_bPageNumbers(pageNumbers),
      m_pPlatz(new QWidget(this)) {
    SetDlgCtrlID(m_pPlatz, IDC_SEITENPLATZ);
    m_pPlatz->hide();
    for (const auto& [id, textId] :
         {std::pair{IDC_ZURUECK, IDS_ASS_ZURUECK_KNOPF}, std::pair{IDC_WEITER, IDS_ASS_WEITER}}) {
        auto* knopf = new QPushButton(LoadQString(textId), this);
        // Button() finds its target by this number, so it has to be set before the first lookup
        // below.
        SetDlgCtrlID(knopf, id);
    }
    Button(IDC_WEITER)->setDefault(true);
    // The lambdas call the virtual handlers at click time, so an override in a derived sheet takes
    // effect.
    OnCommand(IDC_ZURUECK, [this] { OnZurueck(); });
    OnCommand(IDC_WEITER, [this] { OnWeiter(); });
}

CAssistentSheet::~CAssistentSheet() {
    qApp->removeEventFilter(this);
}

// Has to be called before the dialog starts, since OnInitDialog collects the mnemonics and places
// the row just once.
QPushButton* CAssistentSheet::AddButton(int id, unsigned textId) {
    auto* knopf = new QPushButton(LoadQString(textId), this);
    SetDlgCtrlID(knopf, id);
    m_row.push_back(knopf);
    return knopf;
}

// Sizes only the hidden placeholder; LayOut later copies its rectangle into m_pageRect.
void CAssistentSheet::SetPageArea(int widthDu, int heightDu) {
    m_pPlatz->setGeometry(DialogUnits(RAND, RAND, widthDu, heightDu));
}

std::vector<QPushButton*> CAssistentSheet::Row() const {
    std::vector<QPushButton*> reihe = m_row;
    reihe.push_back(Button(IDC_ZURUECK));
    reihe.push_back(Button(IDC_WEITER));
    return reihe;
}

void CAssistentSheet::ChainTabOrder(CAssistentPage* page) {
    // A page's controls follow each other in the focus chain, right behind the page.
    QWidget* letzter = nullptr;
    // Stops at the first widget outside the page and keeps the last one that Tab can reach.
    for (QWidget* w = page->nextInFocusChain(); page->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            letzter = w;
    }
    if (letzter == nullptr)
        return;
    // Tab goes from the page's last control along the row of buttons.
    QWidget* vorher = letzter;
    for (QPushButton* knopf : Row()) {
        setTabOrder(vorher, knopf);
        vorher = knopf;
    }
}

QPushButton* CAssistentSheet::Button(int id) const {
    return qobject_cast<QPushButton*>(GetDlgItem(id));
}

// Also works before the dialog starts, as UpdateNavigation does nothing until a page is shown.
void CAssistentSheet::AddPage(CAssistentPage* page) {
    m_pages.push_back(page);
    page->Attach(this);
    UpdateNavigation();
}

void CAssistentSheet::RemovePage(CAssistentPage* page) {
    const int index = IndexOf(page);
    if (index < 0)
        return;
    // The visible page cannot be taken out: m_pShown would then point to a page that is no longer
    // in the list.
    if (page == m_pShown) {
        CheckAssert(false, "pPage NE pCurrent", MODULE, __LINE__);
        return;
    }
    m_pages.erase(m_pages.begin() + index);
    // Keeps the index on the same page: with index 4 current, removing index 2 makes it 3.
    if (index < m_iCurrent)
        --m_iCurrent;
    page->ReleasePage();
    page->Attach(nullptr);
    UpdateNavigation();
}

// A skipped page stays in the list and keeps its index. Back, forward and the count in the title
// pass over it, while GoToPage can still show it by index.
void CAssistentSheet::SkipPage(CAssistentPage* page) {
    page->m_bSkip = true;
    UpdateNavigation();
}

void CAssistentSheet::IncludePage(CAssistentPage* page) {
    page->m_bSkip = false;
    UpdateNavigation();
}

bool CAssistentSheet::HasPage(const CAssistentPage* page) const {
    return IndexOf(page) >= 0;
}

int CAssistentSheet::IndexOf(const CAssistentPage* page) const {
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CAssistentPage* CAssistentSheet::CurrentPage() const {
    return m_iCurrent >= 0 && m_iCurrent < PageCount() ? m_pages[m_iCurrent] : nullptr;
}

// -1 means that nothing but skipped pages follow, if any; UpdateNavigation and OnWeiter treat that
// as being on the last page.
int CAssistentSheet::NextPage(int from) const {
    for (int i = from + 1; i < PageCount(); ++i) {
        if (!m_pages[i]->IsSkipped())
            return i;
    }
    return -1;
}

int CAssistentSheet::PreviousPage(int from) const {
    for (int i = from - 1; i >= 0; --i) {
        if (!m_pages[i]->IsSkipped())
            return i;
    }
    return -1;
}

bool CAssistentSheet::GoToPage(int index, int focusId) {
    if (index < 0 || index >= PageCount())
        return false;
    CAssistentPage* alt = m_pShown;
    if (alt != nullptr) {
        // The old page is asked before anything changes, so a refusal leaves page, index and focus
        // as they were.
        if (!alt->OnKillActive())
            return false;
        alt->hide();
    }
    CAssistentPage* neu = m_pages[index];
    // On failure the old page comes back, and m_iCurrent and m_pShown still name it.
    if (!neu->CreatePage()) {
        if (alt != nullptr)
            alt->show();
        return false;
    }
    // Both are set before UpdateNavigation, which reads them for the title and the buttons.
    m_iCurrent = index;
    m_pShown = neu;
    neu->setGeometry(m_pageRect);
    neu->setAttribute(Qt::WA_ShowWithoutActivating);
    neu->show();
    neu->setEnabled(true);
    // Needed on every visit, because the button row has to follow the controls of the page now
    // visible.
    ChainTabOrder(neu);
    UpdateNavigation();
    PlaceFocus(neu, focusId);
    // Last, so that a page can place the focus itself.
    neu->OnPageShown();
    update();
    return true;
}

void CAssistentSheet::PlaceFocus(CAssistentPage* page, int focusId) {
    QWidget* ziel = nullptr;
    if (focusId == FOKUS_WEITER)
        ziel = Button(IDC_WEITER);
    else if (focusId == FOKUS_ERSTES)
        ziel = FirstTabControl(page);
    else if (focusId != FOKUS_BLEIBT)
        ziel = page->GetDlgItem(focusId);
    // Without a target, as with FOKUS_BLEIBT, the focus stays where it is.
    if (ziel != nullptr)
        ziel->setFocus(Qt::OtherFocusReason);
}

void CAssistentSheet::UpdateTitle() {
    const CAssistentPage* page = CurrentPage();
    QString titel = page != nullptr && !page->Caption().isEmpty() ? page->Caption() : m_sCaption;
    if (m_bPageNumbers && page != nullptr) {
        int vorher = 0;
        int alle = 0;
        // Skipped pages count neither as passed nor in the total: with six pages, index 2 skipped
        // and index 4 current, the title shows 4 and 5.
        for (int i = 0; i < PageCount(); ++i) {
            if (m_pages[i]->IsSkipped())
                continue;
            ++alle;
            if (i < m_iCurrent)
                ++vorher;
        }
        // The loaded text serves as a printf format and must take two ints, the position first and
        // the total second.
        titel += QString::asprintf(LoadStr(IDS_ASS_SEITE_VON).c_str(), vorher + 1, alle);
    }
    setWindowTitle(titel);
}

void CAssistentSheet::UpdateNavigation() {
    if (m_pShown == nullptr)
        return;
    UpdateTitle();
    SetFinishText(NextPage(m_iCurrent) < 0);
    Button(IDC_ZURUECK)->setEnabled(m_iCurrent != 0);
}

void CAssistentSheet::SetFinishText(bool last) {
    Button(IDC_WEITER)->setText(LoadQString(last ? IDS_ASS_SPEICHERN : IDS_ASS_WEITER));
}

void CAssistentSheet::SetFrameStyle(int style) {
    m_nFrameStyle = style;
    update();
}

void CAssistentSheet::OnWeiter() {
    const int next = NextPage(m_iCurrent);
    if (next < 0) {
        // OnKillActive is not called on this path, so a page that needs its input stored or
        // checked must do so in its own OnFinish.
        if (CAssistentPage* page = CurrentPage())
            page->OnFinish();
        return;
    }
    GoToPage(next, FOKUS_ERSTES);
}

void CAssistentSheet::OnZurueck() {
    const int previous = PreviousPage(m_iCurrent);
    if (m_iCurrent == 0 || previous < 0)
        return;
    // Going back also asks the page being left, which may refuse; the buttons then stay untouched.
    if (!GoToPage(previous, previous == 0 ? FOKUS_WEITER : FOKUS_ERSTES))
        return;
    Button(IDC_WEITER)->setEnabled(true);
    SetFinishText(false);
}

void CAssistentSheet::OnOK() {
    focusNextChild();
}

void CAssistentSheet::OnCancel() {
    // The page handles its cancel first, while the sheet is still running. A page whose window was
    // never created is left out.
    if (CAssistentPage* page = CurrentPage(); page != nullptr && page->IsCreated())
        page->CancelPage();
    EndDialog(IDCANCEL);
}

void CAssistentSheet::OnHelp() {
    const CAssistentPage* page = CurrentPage();
    // The help topic is the base number plus the template number of the current page, or of the
    // sheet when there is no page.
    if (AfxGetApp() != nullptr)
        AfxGetApp()->WinHelp(HID_BASE_RESOURCE +
                                 (page != nullptr ? page->GetTemplateId() : GetTemplateId()),
                             HELP_CONTEXT);
}

int CAssistentSheet::DoModal() {
    // A loop ended by quitting the application has no result of its own.
    return CDialog3d::DoModal() == IDOK ? IDOK : IDCANCEL;
}

bool CAssistentSheet::OnInitDialog() {
    // Taken over now, because UpdateTitle replaces the window title with each page shown.
    if (m_sCaption.isEmpty())
        m_sCaption = windowTitle();
    // The window menu offers only Move and Close.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    CollectMnemonics();
    // Must run before GoToPage, which places the page in the rectangle computed here.
    LayOut();
    GoToPage(m_iCurrent, FOKUS_BLEIBT);
    CDialog3d::OnInitDialog();
    UpdateNavigation();
    qApp->installEventFilter(this);
    return false;
}

void CAssistentSheet::CollectMnemonics() {
    m_mnemonics.clear();
    // Letters map to button numbers, in lower case. If two labels share a letter, the one inserted
    // later replaces the earlier. The back button's letter comes from a separate text, not from
    // its label.
    for (QPushButton* knopf : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        const int id = GetDlgCtrlID(knopf);
        const QChar zeichen =
            Mnemonic(id == IDC_ZURUECK ? LoadQString(IDS_ASS_ZURUECK) : knopf->text());
        if (id != 0 && !zeichen.isNull())
            m_mnemonics.insert(zeichen, id);
    }
}

void CAssistentSheet::LayOut() {
    const QSize knopf = DialogUnits(0, 0, KNOPF_BREITE, KNOPF_HOEHE).size();
    const QSize rand = DialogUnits(0, 0, RAND, RAND).size();
    const int abstand = DialogUnits(0, 0, ABSTAND, 0).width();
    m_pageRect = m_pPlatz->geometry();
    // The wider of button row and page wins. Five buttons need 5 × 48 + 4 × 4 + 2 × 4 = 264 dialog
    // units, so a narrower page leaves space at its right.
    const int breite = std::max(KNOEPFE_MINDESTENS * knopf.width() +
                                    (KNOEPFE_MINDESTENS - 1) * abstand + 2 * rand.width(),
                                m_pageRect.width() + 2 * rand.width() + RAHMEN_PLATZ);
    const int hoehe = m_pageRect.height() + knopf.height() + 4 * rand.height() + 4;
    setFixedSize(breite, hoehe);
    const std::vector<QPushButton*> reihe = Row();
    int x = breite - rand.width();
    const int y = hoehe - rand.height() - knopf.height();
    // Placed from the right edge leftwards, so forward always ends up outermost: at 264 units wide
    // it starts at 212 and back at 160.
    for (auto it = reihe.rbegin(); it != reihe.rend(); ++it) {
        x -= knopf.width();
        (*it)->setGeometry(x, y, knopf.width(), knopf.height());
        x -= abstand;
    }
}

void CAssistentSheet::paintEvent(QPaintEvent* event) {
    CDialog3d::paintEvent(event);
    if (m_pShown == nullptr)
        return;
    QPainter painter(this);
    // Both frames are drawn just outside the page, 3 or 2 pixels wide, because the page widget
    // covers everything within its rectangle.
    if (m_nFrameStyle == RAHMEN_DICK)
        qDrawShadePanel(&painter, m_pageRect.adjusted(-3, -3, 3, 3), palette(), false, 3);
    else
        qDrawShadeRect(&painter, m_pageRect.adjusted(-2, -2, 2, 2), palette(), true, 1, 0);
}

bool CAssistentSheet::eventFilter(QObject* watched, QEvent* event) {
    // Accepting ShortcutOverride makes Qt deliver the stroke as a key press instead of a shortcut.
    // Only that key press clicks, so one stroke gives one click.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    // The filter sits on the application and sees events for every object; those outside this
    // sheet pass through.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || !isVisible() || (widget != this && !isAncestorOf(widget)))
        return false;
    auto* taste = static_cast<QKeyEvent*>(event);
    // Only Alt by itself counts, the keypad flag aside. Codes above 0xFF include the function and
    // cursor keys, which are no mnemonics.
    if ((taste->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || taste->key() > 0xFF)
        return false;
    const auto it = m_mnemonics.constFind(QChar(taste->key()).toLower());
    QPushButton* knopf = it == m_mnemonics.constEnd() ? nullptr : Button(it.value());
    if (knopf == nullptr || !knopf->isEnabled() || !knopf->isVisible())
        return false;
    event->accept();
    if (event->type() == QEvent::KeyPress)
        knopf->click();
    return true;
}
