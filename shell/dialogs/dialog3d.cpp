/*
 * Gives dialogs a common look and a common way to leave them with unsaved changes. Style bits are
 * stored as a property on the control itself and turned into fonts and colours by ApplyTextStyle.
 * OnInitDialog fills m_thinFont, which also marks the dialog as initialised: before that
 * SetTextStyle only records the bits, afterwards it applies them too.
 */
#include "shell/dialogs/dialog3d.h"

#include "platform/framework/fwres.h"
#include "platform/framework/winapp.h"
#include "platform/meldung/meldung.h"
#include "resources/stringtable.h"
#include "resources/texte.h"
#include "shell/dialogs/ctl3d.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVariant>

namespace {

constexpr const char* STIL_EIGENSCHAFT = "sldaTextStyle";
const QColor DUNKELBLAU(0, 0, 127);
const QColor ROT(255, 0, 0);
constexpr int ANZEIGE_BREITE = 96;

bool HasHelpHandler() {
    // The query only asks whether someone handles the help command; it does not open the help.
    return AfxGetApp() != nullptr && AfxGetApp()->OnCmdMsg(ID_HELP, CmdMsg::Query, nullptr);
}

bool IsKitControl(const QWidget* control) {
    // Kit controls are recognised by the prefix of their class name, so a new control class named
    // "Tb..." falls under the colour rule for kit controls.
    return QByteArray(control->metaObject()->className()).startsWith("Tb");
}

} // namespace

QRect DialogUnitsOf(const QFont& font, int x, int y, int width, int height) {
    const QFontMetrics metrics(font);
    // The average width of the Latin letters, as the windowing system measures dialog fonts.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds the average of the 52 letters to whole pixels: a total of 364 gives 364 / 26 = 14,
    // then (14 + 1) / 2 = 7.
    const int baseX = (letters / 26 + 1) / 2;
    const int baseY = metrics.height();
    // Multiplies before dividing to keep precision: 18 units at a base of 7 give 126 / 4 = 31
    // pixels, whereas 7 / 4 first would give 18.
    return QRect(x * baseX / 4, y * baseY / 8, width * baseX / 4, height * baseY / 8);
}

QPushButton* DialogKnopf(QWidget* parent, int id, const QString& text) {
    auto* button = new QPushButton(text, parent);
    SetDlgCtrlID(button, id);
    button->setAutoDefault(false);
    return button;
}

void KontrollsignaleTrennen(QWidget* dialog) {
    for (QObject* control : dialog->findChildren<QObject*>()) {
        // Null for signal and method matches all connections between the two objects, including
        // lambdas that have the dialog as their context.
        QObject::disconnect(control, nullptr, dialog, nullptr);
    }
}

QLabel* AnzeigeFeld(QWidget* parent, int id) {
    auto* feld = new QLabel(parent);
    SetDlgCtrlID(feld, id);
    feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    feld->setMinimumWidth(ANZEIGE_BREITE);
    return feld;
}

CDialog3d::CDialog3d(unsigned templateId, QWidget* parent) : CDialog(templateId, parent) {}

CDialog3d::~CDialog3d() = default;

void CDialog3d::SetTextStyle(QWidget* control, unsigned styleBits) {
    control->setProperty(STIL_EIGENSCHAFT, styleBits);
    if (m_thinFont)
        ApplyTextStyle(control);
}

unsigned CDialog3d::TextStyle(const QWidget* control) {
    // A control that was never marked has no such property and yields 0, that is, no style.
    return control->property(STIL_EIGENSCHAFT).toUInt();
}

QRect CDialog3d::DialogUnits(int x, int y, int width, int height) const {
    return DialogUnitsOf(font(), x, y, width, height);
}

void CDialog3d::KeepChanges() {
    // The qualified call bypasses an override of OnOK, so an override may itself call KeepChanges
    // without recursion.
    CDialog::OnOK();
}

void CDialog3d::DiscardChanges() {}

void CDialog3d::CancelEdit(bool changed) {
    if (!changed) {
        EndDialog(IDCANCEL);
        return;
    }
    switch (Meldungen().MessageBox(LoadStr(IDS_AENDERUNGEN_SPEICHERN), "",
                                   MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES:
        // No EndDialog here: KeepChanges decides whether the dialog closes, so it can stay open
        // when the changes cannot be taken over.
        KeepChanges();
        break;
    case IDNO:
        DiscardChanges();
        EndDialog(IDCANCEL);
        break;
    default:
        break;
    }
}

bool CDialog3d::OnInitDialog() {
    QFont thin = font();
    thin.setWeight(QFont::Thin);
    // Set before the base initialisation, so that a SetTextStyle call made during it takes effect
    // at once.
    m_thinFont = thin;
    Ctl3dSubclassDlg(this, CTL3D_ALL);
    const bool defaultFocus = CDialog::OnInitDialog();
    CenterWindow();
    if (QWidget* help = GetDlgItem(IDC_HELP_BUTTON)) {
        help->setVisible(true);
        help->setEnabled(HasHelpHandler());
    }
    for (QWidget* control : findChildren<QWidget*>())
        ApplyTextStyle(control);
    return defaultFocus;
}

void CDialog3d::ApplyTextStyle(QWidget* control) const {
    const unsigned style = TextStyle(control);
    if (IsKitControl(control)) {
        // Kit controls take the application's window colours unless they are marked; the text
        // style bits below do not reach them.
        if (style & KIT_EIGENE_FARBEN)
            return;
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
        palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
        control->setPalette(palette);
        return;
    }
    if (!qobject_cast<QLabel*>(control))
        return;
    if ((style & SS_DUENN) && m_thinFont && control->font() != *m_thinFont)
        control->setFont(*m_thinFont);
    if (style & (SS_BLAU | SS_ROT)) {
        QPalette palette = control->palette();
        // Blue wins if both colour bits are set.
        palette.setColor(QPalette::WindowText, (style & SS_BLAU) ? DUNKELBLAU : ROT);
        control->setPalette(palette);
    }
}
