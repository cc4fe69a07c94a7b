/*
 * Refuses text that code page 1252 cannot encode, without any intermediate state.
 */
#include "shell/dialogs/cp1252validator.h"

#include "platform/codec/cp1252.h"

#include <string>

QValidator::State CCp1252Validator::validate(QString& input, int& /*pos*/) const {
    std::string cp1252;
    return Utf8ToCp1252(input.toStdString(), cp1252) ? Acceptable : Invalid;
}
