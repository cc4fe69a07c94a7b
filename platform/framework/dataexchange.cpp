/*
 * Moves values between dialog members and controls in the direction m_bSaveAndValidate gives. An
 * exchange function asks CDataExchange for its control, which becomes the last prepared one, and
 * then loads it or reads it back, parsing numbers on the way. A failure shows its message and goes
 * through Fail, which works on that last control, so a validation call belongs directly after the
 * exchange it checks. Once an exchange has failed outside take-over mode, later exchanges and
 * checks return at once. A member whose text does not parse keeps its old value.
 */
#include "platform/framework/dataexchange.h"

#include "platform/framework/fwintern.h"
#include "platform/framework/fwres.h"
#include "platform/framework/msgbox.h"
#include "platform/framework/wnd.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_number.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <limits>
#include <memory>

namespace {

constexpr const char* MODULE = "dataexchange";

// A number for a message: reals with the kit's decimal sign.
QString NumberText(double value) {
    // With 15 significant digits 0.1 appears as 0.1; with 17 it would become 0.10000000000000001.
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), KitDecimalSign());
}

// The message must come before Fail: when taking over, Fail marks a line edit as reported, and
// ReportsFailure would then answer false.
void FailWith(CDataExchange* pDX, const QString& message) {
    if (pDX->ReportsFailure())
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// A line edit whose failure was reported, until its text changes. The change that was
// reported may still be announced after the report.
constexpr const char* FAILURE_REPORTED = "ddxFailureReported";

// Only line edits get the mark. Other controls stay unmarked, so their failures are reported each
// time.
void MarkReported(QWidget* control) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr)
        return;
    edit->setProperty(FAILURE_REPORTED, true);
    // The lambda has to end its own connection, but the handle exists only once connect has
    // returned. Both sides therefore share it through this pointer.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        QObject::connect(edit, &QLineEdit::textChanged, edit,
                         [edit, connection, reported = edit->text()](const QString& text) {
                             // An announcement of the reported text itself is the late one and
                             // keeps the mark. If "12x" was reported, a late "12x" changes
                             // nothing, while "12" clears the mark and ends the connection; a new
                             // "12x" is then reported again.
                             if (text == reported)
                                 return;
                             edit->setProperty(FAILURE_REPORTED, false);
                             QObject::disconnect(*connection);
                         });
}

void SelectAll(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->selectAll();
}

// Null tells the caller to leave both member and control alone, either after an earlier failure or
// because the control is missing. The failure is tested first, so the control that failed stays
// the last prepared one. The line number is the caller's and ends up in the internal-error box.
QWidget* PrepareText(CDataExchange* pDX, int id, int line) {
    if (pDX->Failed())
        return nullptr;
    QWidget* control = pDX->PrepareEditCtrl(id);
    return DDXControlPresent(control, MODULE, line) ? control : nullptr;
}

QWidget* Prepare(CDataExchange* pDX, int id, int line) {
    if (pDX->Failed())
        return nullptr;
    QWidget* control = pDX->PrepareCtrl(id);
    return DDXControlPresent(control, MODULE, line) ? control : nullptr;
}

// A combo box without an edit takes the text only if one of its entries matches it; otherwise its
// selection stays.
void LoadText(QWidget* control, const QString& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentText(value);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(value);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(value);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(value);
}

// False for a control whose text is display only.
bool SaveText(const QWidget* control, QString& value) {
    // The value is written only when the control holds text the user can edit; on false it is
    // unchanged.
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        value = edit->text();
    else if (auto* combo = qobject_cast<const QComboBox*>(control))
        value = combo->currentText();
    else if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        value = plain->toPlainText();
    else if (auto* rich = qobject_cast<const QTextEdit*>(control))
        value = rich->toPlainText();
    else
        return false;
    return true;
}

// Integer text of a control within min...max, else the parse message and the fail step.
bool SaveInteger(CDataExchange* pDX, QWidget* control, std::int32_t min, std::int32_t max,
                 std::int32_t& value) {
    QString text;
    // A control that is display only is no failure: no message appears and the exchange goes on.
    if (!SaveText(control, text))
        return false;
    std::int32_t parsed = 0;
    // The text is parsed as 32 bits and then held against the limits of the member's type. For a
    // 16-bit member 40000 parses but lies above 32767, and it gives the same message as a text
    // that is no integer.
    if (!ParseKitInteger(text, parsed) || parsed < min || parsed > max) {
        FailWith(pDX, LoadQString(IDS_PARSE_INT));
        return false;
    }
    value = parsed;
    return true;
}

// Shared by the 16-bit and 32-bit members. The limits of Integer are passed down, so the cast at
// the end cannot lose digits.
template <class Integer>
void ExchangeInteger(CDataExchange* pDX, int id, Integer& value, int line) {
    QWidget* control = PrepareText(pDX, id, line);
    if (control == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        LoadText(control, QString::number(value));
        return;
    }
    std::int32_t parsed = 0;
    if (SaveInteger(pDX, control, std::numeric_limits<Integer>::min(),
                    std::numeric_limits<Integer>::max(), parsed))
        value = static_cast<Integer>(parsed);
}

// The first hit in list order wins. With the entries "Abc" and "ab", the value "ab" finds index 0
// by its beginning and index 1 when exact is set.
int FindComboText(const QComboBox* combo, const QString& value, bool exact) {
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (exact ? item.compare(value, Qt::CaseInsensitive) == 0
                  : item.startsWith(value, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void ExchangeComboText(CDataExchange* pDX, int id, QString& value, bool exact, int line) {
    // The cast passes a null on, so the one test below covers an earlier failure, a missing
    // control and a control that is no combo box.
    auto* combo = qobject_cast<QComboBox*>(PrepareText(pDX, id, line));
    if (combo == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = combo->currentText();
        return;
    }
    const int index = FindComboText(combo, value, exact);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(value);
}

template <class Integer> void ExchangeCheck(CDataExchange* pDX, int id, Integer& value, int line) {
    auto* button = qobject_cast<QAbstractButton*>(Prepare(pDX, id, line));
    if (button == nullptr)
        return;
    auto* check = qobject_cast<QCheckBox*>(button);
    if (pDX->m_bSaveAndValidate) {
        // isChecked knows two states only, so the third one is asked for first.
        if (check != nullptr && check->checkState() == Qt::PartiallyChecked)
            value = 2;
        else
            value = button->isChecked() ? 1 : 0;
        return;
    }
    // A value of 2 for a button without a third state falls through to the other branch and shows
    // as checked.
    if (check != nullptr && value == 2 && check->isTristate())
        check->setCheckState(Qt::PartiallyChecked);
    else
        SetButtonChecked(button, value != 0);
}

template <class Integer> void ExchangeRadio(CDataExchange* pDX, int id, Integer& value, int line) {
    QWidget* start = Prepare(pDX, id, line);
    if (start == nullptr)
        return;
    // Counts radio buttons only. In a group of radio button, label, radio button the second radio
    // button has position 1, not 2. On loading, a value that matches no position, such as -1,
    // leaves none of them checked.
    int position = 0;
    int checked = -1;
    for (QWidget* member : DlgGroupFrom(pDX->m_pDlgWnd, start)) {
        if (!IsRadioButton(member))
            continue;
        auto* button = static_cast<QAbstractButton*>(member);
        if (pDX->m_bSaveAndValidate) {
            // Keeps the first checked button; if there is none, -1 reaches the member.
            if (checked < 0 && button->isChecked())
                checked = position;
        } else {
            SetButtonChecked(button, position == static_cast<int>(value));
        }
        ++position;
    }
    if (pDX->m_bSaveAndValidate)
        value = static_cast<Integer>(checked);
}

template <class Integer>
void ExchangeComboIndex(CDataExchange* pDX, int id, Integer& index, int line) {
    auto* combo = qobject_cast<QComboBox*>(Prepare(pDX, id, line));
    if (combo == nullptr)
        return;
    // An index of -1 stands for no selection in both directions: it is stored when nothing is
    // selected, and loading it clears the selection.
    if (pDX->m_bSaveAndValidate)
        index = static_cast<Integer>(combo->currentIndex());
    else
        combo->setCurrentIndex(index);
}

} // namespace

CDataExchange::CDataExchange(QWidget* window, bool save)
    : m_bSaveAndValidate(save), m_pDlgWnd(window) {}

QWidget* CDataExchange::PrepareCtrl(int id) {
    QWidget* control = FindDlgItem(m_pDlgWnd, id);
    if (control != nullptr) {
        m_pLastCtrl = control;
        // Reset for each control, so that an edit prepared earlier does not cause text to be
        // selected in this one. PrepareEditCtrl sets the flag again afterwards.
        m_bEditLastCtrl = false;
    }
    return control;
}

QWidget* CDataExchange::PrepareEditCtrl(int id) {
    QWidget* control = PrepareCtrl(id);
    if (control != nullptr)
        m_bEditLastCtrl = true;
    return control;
}

// A control that was never marked has no such property, which reads as false, so its failure is
// reported.
bool CDataExchange::ReportsFailure() const {
    return !m_bTakeOver || m_pLastCtrl == nullptr ||
           !m_pLastCtrl->property(FAILURE_REPORTED).toBool();
}

// Outside take-over mode the failed flag stops the rest of the transfer. When taking over, the
// flag stays false and the failure is remembered on the control instead.
void CDataExchange::Fail() {
    if (m_bTakeOver) {
        // Leaves before the focus and selection steps, so a failure already shown does not pull
        // the user back to the edit or select the text being typed.
        if (!ReportsFailure())
            return;
        MarkReported(m_pLastCtrl);
    } else {
        m_bFailed = true;
    }
    // A failure before any control was prepared still counts, but there is nothing to focus.
    if (m_pLastCtrl == nullptr)
        return;
    m_pLastCtrl->setFocus(Qt::OtherFocusReason);
    if (m_bEditLastCtrl)
        SelectAll(m_pLastCtrl);
}

bool DDXControlPresent(const QWidget* ctrl, const char* module, int line) {
    if (ctrl != nullptr)
        return true;
    Meldungen().AssertBox("hWndCtrl NE NULL", module, line);
    return false;
}

void DDX_Text(CDataExchange* pDX, int id, QString& value) {
    QWidget* control = PrepareText(pDX, id, __LINE__);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        SaveText(control, value);
    else
        LoadText(control, value);
}

// Goes through the QString exchange on a copy. The member is written back only on saving and only
// if nothing has failed, so a load leaves its bytes as they are.
void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    QString text = QString::fromStdString(value);
    DDX_Text(pDX, id, text);
    if (pDX->m_bSaveAndValidate && !pDX->Failed())
        value = text.toStdString();
}

void DDX_Text(CDataExchange* pDX, int id, std::int16_t& value) {
    ExchangeInteger(pDX, id, value, __LINE__);
}

void DDX_Text(CDataExchange* pDX, int id, std::int32_t& value) {
    ExchangeInteger(pDX, id, value, __LINE__);
}

// Unlike the integer exchange it makes no range check; DDV_MinMaxDouble is there for that. The
// text is parsed into a local first, so a failure leaves the member unchanged.
void DDX_Text(CDataExchange* pDX, int id, double& value) {
    QWidget* control = PrepareText(pDX, id, __LINE__);
    if (control == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        LoadText(control, NumberText(value));
        return;
    }
    QString text;
    if (!SaveText(control, text))
        return;
    double parsed = 0.0;
    if (!ParseKitReal(text, parsed)) {
        FailWith(pDX, LoadQString(IDS_PARSE_REAL));
        return;
    }
    value = parsed;
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    ExchangeCheck(pDX, id, value, __LINE__);
}

void DDX_Check(CDataExchange* pDX, int id, std::int16_t& value) {
    ExchangeCheck(pDX, id, value, __LINE__);
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    ExchangeRadio(pDX, id, value, __LINE__);
}

void DDX_Radio(CDataExchange* pDX, int id, std::int16_t& value) {
    ExchangeRadio(pDX, id, value, __LINE__);
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    ExchangeComboIndex(pDX, id, index, __LINE__);
}

void DDX_CBIndex(CDataExchange* pDX, int id, std::int16_t& index) {
    ExchangeComboIndex(pDX, id, index, __LINE__);
}

void DDX_CBString(CDataExchange* pDX, int id, QString& value) {
    ExchangeComboText(pDX, id, value, false, __LINE__);
}

void DDX_CBStringExact(CDataExchange* pDX, int id, QString& value) {
    ExchangeComboText(pDX, id, value, true, __LINE__);
}

// On loading it works on the last prepared control, so it must follow that control's exchange. On
// saving it checks the value passed in and not the control.
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int count) {
    if (pDX->Failed())
        return;
    if (!pDX->m_bSaveAndValidate) {
        QWidget* control = pDX->LastControl();
        auto* edit = qobject_cast<QLineEdit*>(control);
        // The edit of a combo box without one is null, and then nothing is limited. Multi-line
        // edits get no limit here either; their length is checked on saving.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            edit = combo->lineEdit();
        if (edit != nullptr)
            edit->setMaxLength(count);
        return;
    }
    if (value.length() > count)
        FailWith(pDX, LoadQString(IDS_PARSE_STRING_SIZE).arg(count));
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int count) {
    // Converted first so that characters are counted and not bytes: an umlaut takes two bytes in
    // UTF-8 but counts as one here.
    DDV_MaxChars(pDX, QString::fromStdString(value), count);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int min, int max) {
    DDV_MinMaxLong(pDX, value, min, max);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long min, long max) {
    if (pDX->Failed() || !pDX->m_bSaveAndValidate)
        return;
    // Both bounds are allowed values: with 1 and 10, the value 10 passes and 11 fails.
    if (value < min || value > max)
        FailWith(pDX, LoadQString(IDS_PARSE_INT_RANGE).arg(min).arg(max));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double min, double max) {
    if (pDX->Failed() || !pDX->m_bSaveAndValidate)
        return;
    // The bounds go through NumberText, so the message writes them with the same decimal sign as
    // the loaded controls.
    if (value < min || value > max)
        FailWith(pDX, LoadQString(IDS_PARSE_REAL_RANGE).arg(NumberText(min), NumberText(max)));
}
