/*
 * Edits one memo file in a modal dialog with menu, toolbar and status line. Menu items and toolbar
 * buttons share command numbers, which lead to Save or EditCommand and also select the status
 * text. m_bChanged tracks unsaved text and m_bSaved whether anything was written; Leave turns both
 * into the question on closing and the dialog's result. Because a click on the toolbar takes the
 * focus from the edit, the selection is remembered and restored by the event filter.
 */
#include "shell/dialogs/memo.h"

#include "platform/framework/cmdtarget.h"
#include "platform/framework/fwres.h"
#include "platform/kit/tbimprint.h"
#include "platform/kit/tbsuperbtn.h"
#include "platform/kit/tstatusbar.h"
#include "platform/meldung/meldung.h"
#include "resources/pictures/bilder.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/dialog3d.h"

#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>

namespace {

// Template 10008 in dialog units.
constexpr int DLG_BREITE = 302;
constexpr int DLG_HOEHE = 196;
// The bar overhangs the dialog by 3 units on both sides: it runs from -3 to 305 over a width of
// 302.
constexpr int LEISTE_X = -3;
constexpr int LEISTE_BREITE = 308;
constexpr int LEISTE_HOEHE = 25;
constexpr int KNOPF_Y = 3;
constexpr int KNOPF_BREITE = 18;
constexpr int KNOPF_HOEHE = 19;
constexpr int TABULATOR = 32;

struct Knopf {
    unsigned command;
    const char* name;
    BildName bild;
    int x;
    unsigned statusText;
};

// Buttons are 18 units wide, so those at 52, 70, 88 and 106 touch and form one group, while 28, 52
// and 130 each follow a gap of 6. The order is also that of m_apKnopf, and the array needs
// KNOPF_ANZAHL entries.
const Knopf KNOEPFE[CMemoDlg::KNOPF_ANZAHL] = {
    {ID_MEMO_SPEICHERN, "&SAVE", BildName::MEMO_SAVE, 4, IDS_MEMO_SPEICHERN_STATUS},
    {ID_MEMO_RUECKGAENGIG, "&Undo", BildName::MEMO_UNDO, 28, IDS_MEMO_RUECKGAENGIG_STATUS},
    {ID_MEMO_AUSSCHNEIDEN, "&Cut", BildName::MEMO_CUT, 52, IDS_MEMO_AUSSCHNEIDEN_STATUS},
    {ID_MEMO_KOPIEREN, "C&opy", BildName::MEMO_COPY, 70, IDS_MEMO_KOPIEREN_STATUS},
    {ID_MEMO_EINFUEGEN, "&Paste", BildName::MEMO_PASTE, 88, IDS_MEMO_EINFUEGEN_STATUS},
    {ID_MEMO_LOESCHEN, "&Delete", BildName::MEMO_DELETE, 106, IDS_MEMO_LOESCHEN_STATUS},
    {ID_MEMO_BEENDEN, "EXIT", BildName::MEMO_EXIT, 130, IDS_MEMO_BEENDEN_STATUS},
};

struct MenuEintrag {
    unsigned text; // 0: separator
    unsigned command;
};

const MenuEintrag DATEI_MENU[] = {{IDS_MEMO_MENU_SPEICHERN, ID_MEMO_SPEICHERN},
                                  {IDS_MEMO_MENU_BEENDEN, ID_MEMO_BEENDEN}};
const MenuEintrag BEARBEITEN_MENU[] = {
    {IDS_MEMO_MENU_RUECKGAENGIG, ID_MEMO_RUECKGAENGIG}, {0, 0},
    {IDS_MEMO_MENU_AUSSCHNEIDEN, ID_MEMO_AUSSCHNEIDEN}, {IDS_MEMO_MENU_KOPIEREN, ID_MEMO_KOPIEREN},
    {IDS_MEMO_MENU_EINFUEGEN, ID_MEMO_EINFUEGEN},       {IDS_MEMO_MENU_LOESCHEN, ID_MEMO_LOESCHEN}};

} // namespace

CMemoDlg::CMemoDlg(const QString& title, const std::string& path, QWidget* parent)
    : CDialog(IDD, parent), m_sTitel(title), m_sPfad(path) {
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // The menu comes first, because TemplateRect needs its height to place the controls.
    BuildMenu();
    BuildControls();
    OnCommand(ID_MEMO_SPEICHERN, [this] { Save(); });
    // Needs the command numbers from undo to delete to be consecutive. EditCommand treats a number
    // without a case of its own as delete, so a new command inserted into this range needs a case
    // there.
    for (unsigned command = ID_MEMO_RUECKGAENGIG; command <= ID_MEMO_LOESCHEN; ++command)
        OnCommand(command, [this, command] { EditCommand(command); });
}

void CMemoDlg::BuildMenu() {
    m_pMenu = new QMenuBar(this);
    const auto addMenu = [this](unsigned title, const auto& eintraege) {
        QMenu* menu = m_pMenu->addMenu(LoadQString(title));
        for (const MenuEintrag& eintrag : eintraege) {
            if (eintrag.text == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = CreateCommandAction(menu, eintrag.command, LoadQString(eintrag.text));
            menu->addAction(action);
        }
        connect(menu, &QMenu::hovered, this,
                [this](QAction* action) { ShowStatus(CommandStatusText(CommandId(action))); });
        // No button has command 0, so this brings back the idle text when the popup closes.
        connect(menu, &QMenu::aboutToHide, this, [this] { ShowStatus(CommandStatusText(0)); });
    };
    addMenu(IDS_DATEI, DATEI_MENU);
    addMenu(IDS_BEARBEITEN, BEARBEITEN_MENU);
    m_pMenu->addAction(CreateCommandAction(m_pMenu, ID_HELP, LoadQString(IDS_FRAGEZEICHEN)));
    // The menu bar hears the items of its popups too, after the popup: both show the item's
    // text. Popups and "&?" have none of their own and show the idle text.
    connect(m_pMenu, &QMenuBar::hovered, this,
            [this](QAction* action) { ShowStatus(CommandStatusText(CommandId(action))); });
    // Fires for the items of the popups as well, so this one connection sends all menu commands.
    // Connecting the popups too would run each command twice.
    connect(m_pMenu, &QMenuBar::triggered, this,
            [this](QAction* action) { SendCommand(CommandId(action)); });
}

QRect CMemoDlg::TemplateRect(int x, int y, int width, int height) const {
    // The template's coordinates count from below the menu.
    return DialogUnitsOf(font(), x, y, width, height).translated(0, m_pMenu->sizeHint().height());
}

void CMemoDlg::BuildControls() {
    m_pLeiste = new TbImprint(this);
    SetDlgCtrlID(m_pLeiste, IDC_MEMO_LEISTE);
    m_pLeiste->setGeometry(TemplateRect(LEISTE_X, 0, LEISTE_BREITE, LEISTE_HOEHE));
    for (int i = 0; i < KNOPF_ANZAHL; ++i) {
        auto* knopf = new TbSuperBtn(this);
        knopf->setText(QString::fromLatin1(KNOEPFE[i].name));
        knopf->SetPicture(SldaBild(KNOEPFE[i].bild, devicePixelRatioF()));
        knopf->setAutoDefault(false);
        knopf->setGeometry(TemplateRect(KNOEPFE[i].x, KNOPF_Y, KNOPF_BREITE, KNOPF_HOEHE));
        SetDlgCtrlID(knopf, static_cast<int>(KNOEPFE[i].command));
        // The filter shows the button's status text on a press and returns the focus to the edit
        // after the release.
        knopf->installEventFilter(this);
        m_apKnopf[i] = knopf;
    }
    m_pEdit = new QPlainTextEdit(this);
    SetDlgCtrlID(m_pEdit, IDC_MEMO_EDIT);
    m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pEdit->setTabChangesFocus(false);
    // Tab stops every 32 dialog units, as in the windowing system's edit controls.
    m_pEdit->setTabStopDistance(DialogUnitsOf(font(), 0, 0, TABULATOR, 0).width());
    m_pEdit->installEventFilter(this);
    m_pEdit->setGeometry(TemplateRect(0, LEISTE_HOEHE, DLG_BREITE, DLG_HOEHE - LEISTE_HOEHE));
    m_pStatus = new TStatusBar(this, 1);
    m_pStatus->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // The menu's height is added because the template's height does not include it.
    resize(DialogUnitsOf(font(), 0, 0, DLG_BREITE, DLG_HOEHE).size() +
           QSize(0, m_pMenu->sizeHint().height()));
}

QString CMemoDlg::CommandStatusText(unsigned command) const {
    for (const Knopf& knopf : KNOEPFE) {
        if (knopf.command == command)
            return LoadQString(knopf.statusText);
    }
    return LoadQString(IDS_HILFE_MIT_F1);
}

bool CMemoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    setWindowTitle(m_sTitel);
    ShowStatus(CommandStatusText(0));
    LoadMemo();
    // Connected after LoadMemo, so that filling the edit does not count as a change by the user.
    connect(m_pEdit, &QPlainTextEdit::textChanged, this, [this] { m_bChanged = true; });
    m_pEdit->setFocus();
    // From here on resizeEvent may call LayOut; earlier size changes are ignored and made up for
    // by the call below.
    m_bLaidOut = true;
    LayOut();
    // False tells the framework that the focus has already been set here.
    return false;
}

void CMemoDlg::LoadMemo() {
    QString text;
    const MemoLesen gelesen = LoadMemoFile(m_sPfad, text);
    // A missing file is an employee without a memo yet.
    if (gelesen == MemoLesen::ZU_LANG || gelesen == MemoLesen::LESEFEHLER)
        Meldungen().MessageBox(LoadStr(IDS_LESEFEHLER), "", MB_OK);
    // Also runs after a read error, so the editor opens with whatever text the loading left, and
    // that text counts as unchanged.
    m_pEdit->setPlainText(text);
    m_bChanged = false;
}

void CMemoDlg::Save() {
    switch (SaveMemoFile(m_sPfad, m_pEdit->toPlainText())) {
    case MemoSchreiben::GESCHRIEBEN:
        m_bChanged = false;
        // Never reset, so one successful save settles the dialog's result, whatever happens to
        // later changes.
        m_bSaved = true;
        return;
    case MemoSchreiben::ZEICHEN_UNGUELTIG:
        Meldungen().MessageBox(LoadStr(IDS_ZEICHEN_UNGUELTIG), "", MB_OK);
        break;
    case MemoSchreiben::ZU_LANG:
        Meldungen().MessageBox(LoadStr(IDS_ZU_LANG), "", MB_OK);
        break;
    case MemoSchreiben::SCHREIBFEHLER:
        Meldungen().MessageBox(LoadStr(IDS_SPEICHERFEHLER), "", MB_OK);
        break;
    }
    // Not written: the changes stay marked, so that leaving still asks about them.
}

void CMemoDlg::Leave() {
    if (m_bChanged) {
        const int antwort =
            Meldungen().MessageBox(LoadStr(IDS_AENDERUNGEN_SPEICHERN), "",
                                   MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
        if (antwort == IDCANCEL)
            return;
        if (antwort == IDYES) {
            Save();
            // Save returns nothing; a mark that is still set is the sign that writing failed.
            if (m_bChanged)
                return; // the memo could not be written: the editor stays open
        }
    }
    // Reports whether the file was written at all: saving, typing on and then answering "no" still
    // gives MEMO_GESPEICHERT.
    EndDialog(m_bSaved ? MEMO_GESPEICHERT : MEMO_NICHT_GESPEICHERT);
}

void CMemoDlg::OnOK() {
    // Enter outside the edit (which takes Enter itself) moves on to the next control.
    focusNextChild();
}

void CMemoDlg::OnCancel() {
    // Cancelling does not end the dialog directly, so unsaved text is asked about first.
    Leave();
}

void CMemoDlg::EditCommand(unsigned command) {
    switch (command) {
    case ID_MEMO_RUECKGAENGIG:
        m_pEdit->undo();
        break;
    case ID_MEMO_AUSSCHNEIDEN:
        m_pEdit->cut();
        break;
    case ID_MEMO_KOPIEREN:
        m_pEdit->copy();
        break;
    case ID_MEMO_EINFUEGEN:
        m_pEdit->paste();
        break;
    default:
        // textCursor returns a copy, but removing through it still changes the document. Unlike
        // cut, this leaves the clipboard alone.
        m_pEdit->textCursor().removeSelectedText();
        break;
    }
    // The command has moved the cursor, possibly while a button holds the focus. After cutting 2
    // to 5 out of "abcdef" the cursor is at 2; without this line the next FocusIn would try to
    // restore 2 to 5 in a text of three characters.
    RememberSelection();
}

void CMemoDlg::RememberSelection() {
    const QTextCursor cursor = m_pEdit->textCursor();
    // Anchor and position are kept apart, so a selection made backwards, with the anchor behind
    // the position, keeps its direction.
    m_iSelAnfang = cursor.anchor();
    m_iSelEnde = cursor.position();
}

void CMemoDlg::ShowStatus(const QString& text) {
    m_pStatus->SetPaneText(0, text);
}

bool CMemoDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pEdit) {
        if (event->type() == QEvent::FocusOut) {
            RememberSelection();
        } else if (event->type() == QEvent::FocusIn) {
            QTextCursor cursor = m_pEdit->textCursor();
            // The first call moves anchor and position together; the second moves only the
            // position and so spans the selection again.
            cursor.setPosition(m_iSelAnfang);
            cursor.setPosition(m_iSelEnde, QTextCursor::KeepAnchor);
            m_pEdit->setTextCursor(cursor);
            ShowStatus(CommandStatusText(0));
        }
        return CDialog::eventFilter(watched, event);
    }
    auto* knopf = qobject_cast<TbSuperBtn*>(watched);
    if (knopf && event->type() == QEvent::MouseButtonPress) {
        // The button's control number is its command number, set in BuildControls.
        ShowStatus(CommandStatusText(static_cast<unsigned>(GetDlgCtrlID(knopf))));
    } else if (knopf && event->type() == QEvent::MouseButtonRelease) {
        // A toolbar command works on the selection the user made in the edit. The focus goes
        // back once the button has handled its release: taken away earlier, the button would
        // lose its pressed state and never run its command.
        QTimer::singleShot(0, m_pEdit, [this] { m_pEdit->setFocus(Qt::MouseFocusReason); });
    }
    return CDialog::eventFilter(watched, event);
}

void CMemoDlg::resizeEvent(QResizeEvent* event) {
    CDialog::resizeEvent(event);
    if (m_bLaidOut)
        LayOut();
}

// Stretches the bar, the edit and the status line to the window. With a height of 500, a menu of
// 20 and a status line of 24, hoehe is 480, the status line starts at 20 + 480 - 24 = 476 and the
// edit ends at 475.
void CMemoDlg::LayOut() {
    const int oben = m_pMenu->sizeHint().height();
    const int breite = width();
    const int hoehe = height() - oben;
    const int zeile = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    m_pMenu->setGeometry(0, 0, breite, oben);
    QRect leiste = m_pLeiste->geometry();
    // The left edge is negative, so this widens the bar: with left at -5 and a width of 600 it
    // becomes 610 and overhangs by 5 on both sides.
    leiste.setWidth(breite - 2 * leiste.left());
    m_pLeiste->setGeometry(leiste);
    m_pStatus->setGeometry(0, oben + hoehe - zeile, breite, zeile);
    QRect edit = m_pEdit->geometry();
    // QRect counts its right and bottom edges as part of the rectangle, hence the minus 1 here and
    // below.
    edit.setRight(breite - 1);
    edit.setBottom(oben + hoehe - zeile - 1);
    m_pEdit->setGeometry(edit);
}

std::int16_t EditMemo(std::int32_t number, const QString& title, const std::string& memoDir,
                      QWidget* parent) {
    CMemoDlg dialog(title, MemoPath(number, memoDir), parent);
    // Blocks until the editor closes; closing through Leave makes the result MEMO_GESPEICHERT or
    // MEMO_NICHT_GESPEICHERT.
    return static_cast<std::int16_t>(dialog.DoModal());
}
