// The three-dimensional dialog look. Registration is kept for the start-up and shut-down order;
// the light-grey faces come from the application palette, which subclassed dialogs fill their
// background with.
#pragma once

#include <cstdint>

class QWidget;

// Control kinds a dialog asks to be subclassed: buttons, list boxes, edits, combo boxes, static
// texts and frames.
constexpr unsigned CTL3D_ALL = 0x3F;

// Non-zero once registered; registration nests.
std::int16_t Ctl3dRegister();
std::int16_t Ctl3dUnregister();
bool Ctl3dIsRegistered();

// Gives the dialog and its controls of the given kinds the three-dimensional look. Non-zero
// when the library is registered (without registration dialogs keep the style's look).
std::int16_t Ctl3dSubclassDlg(QWidget* dialog, unsigned controlKinds);
