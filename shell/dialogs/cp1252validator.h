// An edit that takes only characters the data files can hold (code page 1252), so that a text
// typed never fails to be stored.
#pragma once

#include <QValidator>

class CCp1252Validator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
