/*
 * Moves values between dialog controls and the caller's variables, in the direction
 * m_bSaveAndValidate gives. Each transfer gets its control from Prepare, which returns null once
 * an earlier transfer of the same exchange has failed; one bad field therefore gives one message
 * and the later variables stay untouched. Number fields receive their range while loading, and the
 * same range is quoted in the message when saving fails.
 */
#include "shell/dialogs/ddx.h"

#include "platform/framework/wnd.h"
#include "platform/kit/kit.h"
#include "platform/kit/tbfloat.h"
#include "platform/kit/tbinteger.h"
#include "platform/kit/tbradiobtn.h"
#include "platform/meldung/meldung.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr const char* MODULE = "ddx";

QWidget* Prepare(CDataExchange* pDX, int id, bool edit, int line) {
    if (pDX->Failed())
        return nullptr;
    QWidget* control = edit ? pDX->PrepareEditCtrl(id) : pDX->PrepareCtrl(id);
    // The line is passed in by the calling transfer, so the box points to that function and not to
    // this helper.
    CheckAssert(control != nullptr, "hWndCtrl NE NULL", MODULE, line);
    return control;
}

// The message with what the field allows: "zulässig: 1 bis 12", or "zulässig: ab 0,00" for a
// real field bounded only below.
QString InvalidText(unsigned textId, const QString& min, const QString& max) {
    return max.isEmpty() ? LoadQString(IDS_ZULAESSIG_AB).arg(LoadQString(textId), min)
                         : LoadQString(IDS_ZULAESSIG_BIS).arg(LoadQString(textId), min, max);
}

QString InvalidIntegerText(const TbInteger* field) {
    if (!field->HasRange())
        return LoadQString(IDS_UNGUELTIGE_GANZZAHL);
    return InvalidText(IDS_UNGUELTIGE_GANZZAHL, QString::number(field->RangeMin()),
                       QString::number(field->RangeMax()));
}

QString InvalidRealText(const TbFloat* field) {
    if (!field->HasRange())
        return LoadQString(IDS_UNGUELTIGE_REALZAHL);
    const auto shown = [field](double value) {
        return FormatKitReal(value, field->DecimalPlaces());
    };
    // DDX_REAL_MAX stands for "no upper bound" and is not shown. A range of 0 to 9.9e+90 with two
    // decimal places leaves max empty and gives the "ab 0,00" form.
    return InvalidText(IDS_UNGUELTIGE_REALZAHL, shown(field->RangeMin()),
                       field->RangeMax() >= DDX_REAL_MAX ? QString() : shown(field->RangeMax()));
}

void FailWith(CDataExchange* pDX, const QString& text) {
    // An exchange that does not report failures skips the box, but is still marked as failed.
    if (pDX->ReportsFailure())
        Meldungen().MessageBox(text.toStdString(), std::string(), MB_OK | MB_ICONSTOP);
    pDX->Fail();
}

// A number the user is still typing is taken over once it is one, or refused when the field
// is left unfinished.
bool StillTyping(const CDataExchange* pDX, const TbFloat* field) {
    // Asks for the focus widget of the field's own window, which is remembered even while another
    // window is active.
    return pDX->TakingOver() && field->window()->focusWidget() == field &&
           field->HoldsUnfinishedNumber();
}

void SetRealRange(TbFloat* field, double min, double max, bool allowNegative) {
    // Two zeros mean that the caller gave no range; only the ban on negative numbers then remains
    // as a lower bound.
    if (min == 0.0 && max == 0.0) {
        if (!allowNegative)
            field->SetRange(0.0, DDX_REAL_MAX);
        return;
    }
    // Without allowNegative, -5 to 10 becomes 0 to 10. A range of -5 to 0 shrinks to 0 to 0, fails
    // the test below and leaves the field's range as it was.
    if (!allowNegative && min < 0.0)
        min = 0.0;
    if (max > min)
        field->SetRange(min, max);
}

// Display-only text of a label, line edit or button.
void ShowText(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else
        control->setWindowTitle(text);
}

} // namespace

void DDX_TbInteger(CDataExchange* pDX, int id, std::int32_t& value, std::int32_t min,
                   std::int32_t max) {
    auto* control = Prepare(pDX, id, true, __LINE__);
    if (control == nullptr)
        return;
    auto* field = qobject_cast<TbInteger*>(control);
    if (field == nullptr) {
        CheckAssert(false, "pInteger NE NULL", MODULE, __LINE__);
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        // Read into a local first, so that a refused entry leaves the caller's variable at its old
        // value.
        std::int32_t read = 0;
        if (field->GetValue(read) == 0) {
            FailWith(pDX, InvalidIntegerText(field));
            return;
        }
        value = read;
        return;
    }
    field->SetValue(value);
    if (!(min == 0 && max == 0) && min < max)
        field->SetRange(min, max);
}

void DDX_TbReal(CDataExchange* pDX, int id, double& value, double min, double max,
                bool allowNegative) {
    auto* control = Prepare(pDX, id, true, __LINE__);
    if (control == nullptr)
        return;
    auto* field = qobject_cast<TbFloat*>(control);
    if (field == nullptr) {
        CheckAssert(false, "pFloat NE NULL", MODULE, __LINE__);
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        double read = 0.0;
        if (field->GetValue(read) == 0) {
            // Unfinished input neither fails the exchange nor changes the variable, so the
            // remaining fields are still transferred.
            if (!StillTyping(pDX, field))
                FailWith(pDX, InvalidRealText(field));
            return;
        }
        value = read;
        return;
    }
    field->SetValue(value);
    SetRealRange(field, min, max, allowNegative);
}

void DDX_TbRadioGroup(CDataExchange* pDX, int id, std::int16_t& index) {
    QWidget* start = Prepare(pDX, id, false, __LINE__);
    if (start == nullptr)
        return;
    // Counts radio buttons only. With a label between the first and second button, the second
    // still has position 1.
    std::int16_t position = 0;
    std::int16_t checked = -1;
    for (QWidget* member : DlgGroupFrom(pDX->m_pDlgWnd, start)) {
        if (!IsRadioButton(member))
            continue;
        auto* kit = qobject_cast<TbRadioBtn*>(member);
        // Used only where kit is null; kit buttons are read and set through their messages
        // instead.
        auto* button = static_cast<QAbstractButton*>(member);
        if (pDX->m_bSaveAndValidate) {
            const bool on = kit != nullptr ? kit->SendKitMessage(KIT_BM_GETCHECK, 0, 0) != 0
                                           : button->isChecked();
            // The first checked button wins. If none is checked, -1 is stored at the end.
            if (on && checked < 0)
                checked = position;
        } else if (kit != nullptr) {
            kit->SendKitMessage(KIT_BM_SETCHECK, position == index ? 1 : 0, 0);
        } else {
            SetButtonChecked(button, position == index);
        }
        ++position;
    }
    if (pDX->m_bSaveAndValidate)
        index = checked;
}

void DDX_ShowReal(CDataExchange* pDX, int id, double value) {
    // asprintf ignores the locale, so the decimal separator is a point: 1234.5 appears as
    // "1234.50".
    DDX_ShowText(pDX, id, QString::asprintf("%1.2f", value));
}

void DDX_ShowText(CDataExchange* pDX, int id, const std::string& text) {
    DDX_ShowText(pDX, id, QString::fromStdString(text));
}

void DDX_ShowText(CDataExchange* pDX, int id, const QString& text) {
    QWidget* control = Prepare(pDX, id, false, __LINE__);
    // The direction is tested after Prepare, so a missing control is reported when saving too,
    // although nothing is read.
    if (control == nullptr || pDX->m_bSaveAndValidate)
        return;
    ShowText(control, text);
}
