// Data exchange for the kit's controls: integer and real fields with ranges, groups of kit
// radio buttons, and two display-only transfers. A control that is not in the window raises
// the internal-error box "hWndCtrl NE NULL"; a value the control cannot deliver gives a stop
// message and the fail step.
#pragma once

#include "platform/framework/dataexchange.h"

#include <QString>

#include <cstdint>
#include <string>

// The largest value of a real field bound without a range.
constexpr double DDX_REAL_MAX = 9.9e+90;

// Load: sets the value; when min and max are not both 0 and min < max, also the range.
// Save: "ungültige Ganzzahl" with the range ("zulässig: 1 bis 12") and fail when the control
// holds no valid integer.
void DDX_TbInteger(CDataExchange* pDX, int id, std::int32_t& value, std::int32_t min,
                   std::int32_t max);
// Load: sets the value, then the range: min and max both 0 give 0...DDX_REAL_MAX, or no range
// with allowNegative; otherwise min is raised to 0 unless allowNegative, and the range is set
// when max > min. Save: "ungültige Realzahl" with the range in the field's decimal places and
// fail when the control holds no valid number. Taking over while the user edits, a number
// still being typed in the focused control keeps the member without a message.
void DDX_TbReal(CDataExchange* pDX, int id, double& value, double min, double max,
                bool allowNegative);
// The kit radio buttons of the group that starts at id: save stores the position of the
// checked one (-1 when none), load checks the one at index and clears the others.
void DDX_TbRadioGroup(CDataExchange* pDX, int id, std::int16_t& index);
// Load only: the value as "%1.2lf", resp. the text, becomes the control's text.
void DDX_ShowReal(CDataExchange* pDX, int id, double value);
void DDX_ShowText(CDataExchange* pDX, int id, const std::string& text); // UTF-8
void DDX_ShowText(CDataExchange* pDX, int id, const QString& text);
