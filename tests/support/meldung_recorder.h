// Records every message the code under test shows and answers questions from a queue.
#pragma once

#include "platform/meldung/meldung.h"

#include <deque>
#include <string>
#include <vector>

struct GezeigteMeldung {
    std::string text;
    std::string caption;
    unsigned style = 0;
};

struct GezeigteAssertion {
    std::string expression;
    std::string module;
    int line = 0;
};

class MeldungRecorder final : public IMeldungen {
public:
    MeldungRecorder() { SetMeldungen(this); }
    ~MeldungRecorder() override { SetMeldungen(nullptr); }
    MeldungRecorder(const MeldungRecorder&) = delete;
    MeldungRecorder& operator=(const MeldungRecorder&) = delete;

    // The answer to the next question; without one, a box returns its first button.
    void SetNextAnswer(int answer) { m_answers.push_back(answer); }

    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    void AssertBox(const std::string& expression, const std::string& module, int line) override {
        assertions.push_back({expression, module, line});
    }
    void SetStatusText(const std::string& text) override {
        m_status = text;
        statusHistory.push_back(text);
    }
    std::string StatusText() const override { return m_status; }

    std::vector<GezeigteMeldung> boxes;
    std::vector<GezeigteAssertion> assertions;
    std::vector<std::string> statusHistory;

private:
    std::deque<int> m_answers;
    std::string m_status;
};
