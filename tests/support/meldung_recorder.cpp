/*
 * Logs each message box, then answers it from the queue or, once that is empty, with Yes or OK.
 */
#include "tests/support/meldung_recorder.h"

int MeldungRecorder::MessageBox(const std::string& text, const std::string& caption,
                                unsigned style) {
    boxes.push_back({text, caption, style});
    // Any box uses up an answer, even a plain OK notice.
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    switch (style & 0x0F) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}
