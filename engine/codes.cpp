/*
 * Turns a numeric engine or check code into the text a user reads. The functions build on one
 * another: CodeStatuszeile puts the number in front of what CodeMeldung returns, and CodeMeldung
 * loads the string whose number CodeTextNummer found in the table. Code 0 is handled apart in both
 * places, with the idle text and no number in front.
 */
#include "engine/codes.h"

#include <string>

#include "engine/eingabe.h"
#include "engine/lohnsteuer.h"
#include "engine/weitere_bezuege.h"
#include "engine/zahlenbereich.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

namespace {

struct CodeText {
    int16_t code;
    unsigned text;
};

// Searched from the top, so if two rows held the same code the upper one would win. A new code
// needs a row here to get a text of its own.
constexpr CodeText CODE_TEXTE[] = {
    {LST_STEUERKLASSE_UNGUELTIG, IDS_CODE_STEUERKLASSE_UNGUELTIG},
    {11, IDS_CODE_ALLGEMEIN_11},
    {LST_TABELLE_UNGUELTIG, IDS_CODE_TABELLE_UNGUELTIG},
    {LST_ZEITRAUM_UNGUELTIG, IDS_CODE_ZEITRAUM_UNGUELTIG},
    {LST_KIRCHENBASIS_UNGUELTIG, IDS_CODE_KIRCHENBASIS_UNGUELTIG},
    {15, IDS_CODE_ALLGEMEIN_15},
    {LST_KINDERFREIBETRAG_UNGUELTIG, IDS_CODE_KINDERFREIBETRAG_UNGUELTIG},
    {LST_KLASSE2_OHNE_KIND, IDS_CODE_KLASSE2_OHNE_KIND},
    {CODE_DV_KLASSE6, IDS_CODE_DV_KLASSE6},
    {CODE_BESONDERE_TABELLE, IDS_CODE_BESONDERE_TABELLE},
    {CODE_ZEITRAUM, IDS_CODE_ZEITRAUM},
    {CODE_FREIBETRAG_MONAT, IDS_CODE_FREIBETRAG_MONAT},
    {CODE_ZAHLENBEREICH, IDS_CODE_ZAHLENBEREICH},
    {CODE_LANDPARAMETER_UNGUELTIG, IDS_CODE_LANDPARAMETER_UNGUELTIG},
    {CODE_FIRMENPARAMETER_UNGUELTIG, IDS_CODE_FIRMENPARAMETER_UNGUELTIG},
    {CODE_EINMALZAHLUNG_FEHLT, IDS_CODE_EINMALZAHLUNG_FEHLT},
    {CODE_DV_UEBERSTEIGT_EINMALZAHLUNG, IDS_CODE_DV_UEBERSTEIGT_EINMALZAHLUNG},
    {CODE_KAMMER1_NETTO, IDS_CODE_KAMMER1_NETTO},
    {CODE_KAMMER2_NETTO, IDS_CODE_KAMMER2_NETTO},
};

} // namespace

unsigned CodeTextNummer(int16_t code) {
    if (code == 0)
        return IDS_IDLE_MESSAGE;
    for (const CodeText& eintrag : CODE_TEXTE)
        if (eintrag.code == code)
            return eintrag.text;
    // A code without a row still gets the general message.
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
