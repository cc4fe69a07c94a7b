// Numbers the framework itself owns: help contexts, WinHelp requests. Its command numbers are
// in resources/befehle.h, its texts in resources/texte.h.
#pragma once

#include "resources/befehle.h"

// The window list at the end of the window menu: first child, second child, ...
constexpr unsigned AFX_IDM_FIRST_MDICHILD = 0xFF00;
constexpr unsigned AFX_IDM_LAST_MDICHILD = 0xFF08;

// Dialog control numbers with a fixed meaning (IDOK and IDCANCEL are in
// platform/meldung/meldung.h).
constexpr int IDC_HELP_BUTTON = ID_HELP;

// Help contexts: a command's help is HID_BASE_COMMAND + its number, a dialog's or frame's
// HID_BASE_RESOURCE + its resource number.
constexpr unsigned long HID_BASE_COMMAND = 0x10000;
constexpr unsigned long HID_BASE_RESOURCE = 0x20000;

// What WinHelp is asked to do.
constexpr unsigned HELP_CONTEXT = 0x0001;
constexpr unsigned HELP_QUIT = 0x0002;
constexpr unsigned HELP_INDEX = 0x0003;
constexpr unsigned HELP_HELPONHELP = 0x0004;
