#include "engine/codes.h"

#include <string>

#include "resources/stringtable.h"
#include "resources/texte.h"

namespace {

struct CodeText {
    int16_t code;
    unsigned text;
};

constexpr CodeText CODE_TEXTE[] = {
    {10, 61281},  {11, 61282},  {12, 61283},  {13, 61284},  {14, 61285},
    {15, 61286},  {16, 61288},  {17, 61287},  {18, 61289},  {70, 61298},
    {80, 61290},  {90, 61299},  {100, 61307}, {101, 61308}, {102, 61309},
    {110, 61306}, {111, 61318}, {112, 61319}, {113, 61320},
};

} // namespace

unsigned CodeTextNummer(int16_t code) {
    if (code == 0)
        return IDS_IDLE_MESSAGE;
    for (const CodeText& eintrag : CODE_TEXTE)
        if (eintrag.code == code)
            return eintrag.text;
    return IDS_CODE_ALLGEMEIN;
}

std::string CodeMeldung(int16_t code) {
    return LoadStr(CodeTextNummer(code));
}

std::string CodeStatuszeile(int16_t code) {
    if (code == 0)
        return CodeMeldung(code);
    return std::to_string(code) + " : " + CodeMeldung(code);
}
