// Numbers the framework itself owns: its command numbers, its texts, help contexts.
#pragma once

// Commands the framework knows by number.
constexpr unsigned ID_SEPARATOR = 0; // separator in toolbar and status-bar lists
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
constexpr unsigned ID_WINDOW_ARRANGE = 57649; // arrange minimised children
constexpr unsigned ID_WINDOW_CASCADE = 57650;
constexpr unsigned ID_WINDOW_TILE_HORZ = 57651;
constexpr unsigned ID_WINDOW_TILE_VERT = 57652;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_HELP_INDEX = 57666;
constexpr unsigned ID_HELP_USING = 57667;
constexpr unsigned ID_CONTEXT_HELP = 57668;
constexpr unsigned ID_HELP = 57669;
constexpr unsigned ID_NEXT_PANE = 57680;
constexpr unsigned ID_PREV_PANE = 57681;
constexpr unsigned ID_INDICATOR_CAPS = 59137;
constexpr unsigned ID_INDICATOR_NUM = 59138;
constexpr unsigned ID_INDICATOR_SCRL = 59139;
// The window list at the end of the window menu: first child, second child, ...
constexpr unsigned AFX_IDM_FIRST_MDICHILD = 0xFF00;
constexpr unsigned AFX_IDM_LAST_MDICHILD = 0xFF08;

// Dialog control numbers with a fixed meaning (IDOK and IDCANCEL are in
// platform/meldung/meldung.h).
constexpr int IDC_HELP_BUTTON = 57669;

// String-table texts of the framework.
constexpr unsigned AFX_IDS_APP_TITLE = 57344;   // program title
constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345; // idle text of the status bar

// Help contexts: a command's help is HID_BASE_COMMAND + its number, a dialog's or frame's
// HID_BASE_RESOURCE + its resource number.
constexpr unsigned long HID_BASE_COMMAND = 0x10000;
constexpr unsigned long HID_BASE_RESOURCE = 0x20000;

// What WinHelp is asked to do.
constexpr unsigned HELP_CONTEXT = 0x0001;
constexpr unsigned HELP_QUIT = 0x0002;
constexpr unsigned HELP_INDEX = 0x0003;
constexpr unsigned HELP_HELPONHELP = 0x0004;

// The framework's messages (string table).
constexpr unsigned AFX_IDP_PARSE_INT = 61740;
constexpr unsigned AFX_IDP_PARSE_REAL = 61741;
constexpr unsigned AFX_IDP_PARSE_INT_RANGE = 61742;   // %1 minimum, %2 maximum
constexpr unsigned AFX_IDP_PARSE_REAL_RANGE = 61743;  // %1 minimum, %2 maximum
constexpr unsigned AFX_IDP_PARSE_STRING_SIZE = 61744; // %1 the most characters
constexpr unsigned AFX_IDP_ASK_TO_SAVE = 61745;       // %1 the document's title
