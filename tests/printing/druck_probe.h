// One template run through the whole job as a fuzzer or a mutation test does: it must end with
// output or with exactly one numbered message, never with a crash or a hang.
#pragma once

#include "tests/printing/druck_fixture.h"

#include "resources/stringtable.h"

// A template that uses every part of the language, for mutations to start from.
inline std::string ReicheVorlage() {
    return "@RAND O100 U100 L150 R100\n@FORMAT \"Hoch\"\n" + STANDARD +
           "@KOPFANFANG 1\n@TABS L0 R\nKopf @MLDATUM\t@SEITE\n@KOPFENDE\n"
           "@FUSSANFANG 2\n@SCHRIFT \"Arial\" \"Kursiv\" \"8\"\nSeite @@SEITE @ZEIT\n@FUSSENDE\n"
           "@KOPFVARANFANG\nName @lN2 @DDATUM\n@KOPFVARENDE\n"
           "@FUSSVARANFANG 2 \"10\"\nUebertrag @NR1\n@FUSSVARENDE\n"
           "@TABS L20 R120 Z\n@VERTANFANG N\n@LINIE HU 0,180 B\n"
           "@IF (@JT1)Ja @ELSENein@ENDIF\t@@@@@@GF1\t@IN1\n"
           "@HORZANFANG 3\n@NR2 @PASTE\n-\n@HORZENDE\n@VERTANFANG E\nnie\n@VERTENDE\n"
           "@LINIE V 10,3\n@STANDARDSCHRIFT \"Courier\" \"Standard\" \"10\"\n@wF2 @pF3 @xT1 @uF4\n"
           "@NEUESEITE\n@VERTENDE\nEnde@ZA\n";
}

inline void ProbeDaten(FakeDaten& daten) {
    daten.flags[{'T', 1}] = 1;
    daten.zahlen[{'F', 1}] = 1234.5;
    daten.zahlen[{'F', 2}] = 105;
    daten.zahlen[{'F', 3}] = 0.19;
    daten.zeiten[{'F', 4}] = DruckZeit{{0, 0, 30, 8}};
    daten.gruppen['N'] = {"Anna", "Bert"};
    daten.gruppen['E'] = {};
}

// True when the run ended as it should.
inline bool VorlageProben(DruckTest& test, const std::string& vorlage) {
    ProbeDaten(test.daten);
    const DruckLauf lauf = test.Drucken(vorlage);
    if (lauf.fehler == 0)
        return lauf.meldungen.empty();
    if (lauf.fehler == DRUCK_STILL_BEENDET)
        return false;
    return lauf.meldungen.size() == 1 && !LoadStr(static_cast<unsigned>(lauf.fehler)).empty();
}
