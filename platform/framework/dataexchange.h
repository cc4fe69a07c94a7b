// Dialog data exchange: one CDataExchange per transfer between members and controls, with
// the fail step (focus back on the offending control, its text selected, the transfer
// stopped), and the exchange and validation functions for plain controls.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

class QWidget;

class CDataExchange {
public:
    // save true: from the controls into the members, with validation; false: the other way.
    CDataExchange(QWidget* window, bool save);

    // The control of that number in the window, marked as the last control prepared; null
    // when there is none (the caller reports that). An edit control's text is selected on
    // failure.
    QWidget* PrepareCtrl(int id);
    QWidget* PrepareEditCtrl(int id);

    // Taking over while the user edits: a failing control keeps its member and the exchange
    // goes on with the next control. A failure of a line edit is reported (message and focus)
    // only when the edit's text changed since its failure was last reported, and a number
    // still being typed in the edit with the focus is no failure yet.
    void TakeOver() { m_bTakeOver = true; }
    bool TakingOver() const { return m_bTakeOver; }
    // Whether the failure of the last prepared control is to be shown: always, except when
    // taking over and it was reported already.
    bool ReportsFailure() const;

    // The fail step: the focus goes to the last prepared control, an edit gets its whole text
    // selected, and the exchange is abandoned: every further exchange function does nothing.
    // Taking over, only a failure that is reported moves the focus, and nothing is abandoned.
    void Fail();
    bool Failed() const { return m_bFailed; }

    // The control prepared last and whether it is an edit (DDV functions work on it).
    QWidget* LastControl() const { return m_pLastCtrl; }

    const bool m_bSaveAndValidate;
    QWidget* const m_pDlgWnd;

private:
    QWidget* m_pLastCtrl = nullptr;
    bool m_bEditLastCtrl = false;
    bool m_bFailed = false;
    bool m_bTakeOver = false;
};

// Reports a control that is not in the window: the internal-error box "hWndCtrl NE NULL" with
// module and line. True when ctrl is there.
bool DDXControlPresent(const QWidget* ctrl, const char* module, int line);

// --- Exchange functions for plain controls ---
// Text of a line edit, combo box with edit, text edit, label (labels only load).
void DDX_Text(CDataExchange* pDX, int id, QString& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value); // UTF-8
// Numbers in a text control; a text that is no number gives the framework's message and
// fails. Reals accept a decimal comma or point.
void DDX_Text(CDataExchange* pDX, int id, std::int16_t& value);
void DDX_Text(CDataExchange* pDX, int id, std::int32_t& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);

// Check box: 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Check(CDataExchange* pDX, int id, std::int16_t& value);
// Radio group starting at the control id (SetDlgGroup): position of the checked button,
// -1 for none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
void DDX_Radio(CDataExchange* pDX, int id, std::int16_t& value);

// Combo box: selected index (-1 none), or the text (load selects the first entry that
// begins with it, Exact the one equal to it, without regard to case; when none matches, an
// editable combo shows the text as it is and a list keeps its selection).
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_CBIndex(CDataExchange* pDX, int id, std::int16_t& index);
void DDX_CBString(CDataExchange* pDX, int id, QString& value);
void DDX_CBStringExact(CDataExchange* pDX, int id, QString& value);

// --- Validation of the value just exchanged (the last prepared control) ---
// Load: limits the edit to count characters. Save: a longer text gives the message and fails.
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int count);
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int count); // UTF-8 characters
// Save: a value outside min...max gives the message and fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int min, int max);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long min, long max);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double min, double max);
