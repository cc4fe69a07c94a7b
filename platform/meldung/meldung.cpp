/*
 * Holds the one message target of the process and a fallback that writes to standard error.
 * Callers fetch the target through Meldungen() for each use, so a target set by SetMeldungen takes
 * effect from the next fetch; a reference kept from earlier still points to the former one.
 */
#include "platform/meldung/meldung.h"

#include <cstdio>

namespace {

// Without a window system (slda-setup, slda-calc): messages go to standard error and every
// question is answered with its first button.
class StderrMeldungen final : public IMeldungen {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
        std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ",
                     text.c_str());
        // Only the button bits choose the answer; picture and default-button bits play no part, so
        // MB_YESNO | MB_DEFBUTTON2 still gives IDYES.
        switch (style & 0x0F) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDYES;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        case MB_RETRYCANCEL:
            return IDRETRY;
        default:
            return IDOK;
        }
    }
    void AssertBox(const std::string& expression, const std::string& module, int line) override {
        std::fprintf(stderr, "Assertion-Error: %s (%s, %d)\n", expression.c_str(), module.c_str(),
                     line);
    }
    void SetStatusText(const std::string& text) override { m_status = text; }
    std::string StatusText() const override { return m_status; }

private:
    std::string m_status;
};

IMeldungen* g_target = nullptr;

} // namespace

IMeldungen& Meldungen() {
    static StderrMeldungen fallback;
    return g_target ? *g_target : fallback;
}

// Null brings the fallback back. The target is not owned, so it must be uninstalled before it is
// destroyed.
void SetMeldungen(IMeldungen* target) {
    g_target = target;
}
