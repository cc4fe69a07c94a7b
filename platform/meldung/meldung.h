// The one way every layer, the platform's framework included, shows something to the user:
// message boxes, the internal-error box and the status line. The desktop program installs its
// dialogs (shell/dialogs/meldungen_gui.h); tests install a recorder; without either, messages
// go to standard error.
#pragma once

#include <string>

// Style word of a message box: buttons in bits 0-3, picture in bits 4-7, default button in
// bits 8-9, alignment bits 0x400 (left) and 0x800 (right).
enum : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON1 = 0x0000,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
    MB_ALIGN_LEFT = 0x0400,
    MB_ALIGN_RIGHT = 0x0800,
};

// Results of a message box.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

class IMeldungen {
public:
    virtual ~IMeldungen() = default;
    // Texts are UTF-8. An empty caption means the program title.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
    // The "Assertion-Error" box of a failed consistency check; the program goes on.
    virtual void AssertBox(const std::string& expression, const std::string& module, int line) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual std::string StatusText() const = 0;
};

// The installed target (standard error when none was installed). Not owned.
IMeldungen& Meldungen();
void SetMeldungen(IMeldungen* target);
