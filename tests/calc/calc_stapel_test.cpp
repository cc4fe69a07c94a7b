// The batch against results recorded before its reader, writer and workers were replaced:
// generated requests of every kind, full records and malformed lines (zero bytes, bad UTF-8,
// duplicate and unknown names, wrong types, number forms, escapes) give the same lines, in the
// same order, on one thread and on several with chunks cut between lines.
//
// stapel/ was made with `bench/batch_cases.py OLD stapel --count 160 --seed 7`; each
// *.ergebnis.jsonl is OLD's `--batch` output passed through `bench/batch_compare.py
// --pfennig-form` (amounts near a whole Pfennig written with at most two decimals, the only
// change meant).
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tools/slda-calc/calc_anfragen.h"
#include "tools/slda-calc/calc_stapel.h"

namespace {

std::string Lesen(const std::string& name) {
    std::ifstream datei(std::string(SLDA_STAPEL_FAELLE) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << datei.rdbuf();
    return text.str();
}

// The first line where the two texts differ, both versions cut to a readable length.
std::string ErsteAbweichung(const std::string& ist, const std::string& soll) {
    std::istringstream a(ist), b(soll);
    std::string za, zb;
    for (int nummer = 1;; ++nummer) {
        const bool hatA = static_cast<bool>(std::getline(a, za));
        const bool hatB = static_cast<bool>(std::getline(b, zb));
        if (!hatA && !hatB)
            return "";
        if (za != zb || hatA != hatB)
            return "line " + std::to_string(nummer) + ":\n  got      " + za.substr(0, 300) +
                   "\n  expected " + zb.substr(0, 300);
    }
}

struct Fall {
    const char* datei;
    AnfrageArt art;
};

class CalcStapel : public testing::TestWithParam<Fall> {};

TEST_P(CalcStapel, GivesTheRecordedLinesOnOneThreadAndOnSeveral) {
    const std::string eingabe = Lesen(std::string(GetParam().datei) + ".jsonl");
    const std::string erwartet = Lesen(std::string(GetParam().datei) + ".ergebnis.jsonl");
    ASSERT_FALSE(eingabe.empty());
    ASSERT_FALSE(erwartet.empty());
    RechnerOptionen optionen;
    optionen.art = GetParam().art;
    for (const StapelAufteilung aufteilung :
         {StapelAufteilung{}, StapelAufteilung{3, 1000}, StapelAufteilung{8, 1}}) {
        std::istringstream ein(eingabe);
        std::ostringstream aus;
        // Every file holds malformed lines.
        EXPECT_FALSE(StapelBearbeiten(ein, aus, optionen, aufteilung));
        EXPECT_EQ(ErsteAbweichung(aus.str(), erwartet), "")
            << aufteilung.jobs << " jobs, chunks of " << aufteilung.stueckBytes << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, CalcStapel,
                         testing::Values(Fall{"berechnung", AnfrageArt::Berechnung},
                                         Fall{"lohnsteuer", AnfrageArt::Lohnsteuer},
                                         Fall{"spouse", AnfrageArt::Ehegatten}));

// Line numbers count blank lines and run on across chunks; the last line needs no line end.
TEST(CalcStapelZeilen, ErrorsNameTheirLineWhereverTheChunksAreCut) {
    std::string eingabe;
    for (int i = 1; i <= 40; ++i)
        eingabe += i % 3 == 0 ? "\n" : i % 7 == 0 ? "x\n" : "{\"record\": {\"m_lJahr\": 1996}}\n";
    eingabe += "{\"x\": 1}";
    for (const StapelAufteilung aufteilung : {StapelAufteilung{}, StapelAufteilung{4, 7}}) {
        std::istringstream ein(eingabe);
        std::ostringstream aus;
        EXPECT_FALSE(StapelBearbeiten(ein, aus, RechnerOptionen{}, aufteilung));
        std::istringstream zeilen(aus.str());
        std::string zeile;
        std::string fehler;
        int anzahl = 0;
        while (std::getline(zeilen, zeile)) {
            ++anzahl;
            if (zeile.find("invalid") != std::string::npos ||
                zeile.find("unknown") != std::string::npos)
                fehler += zeile.substr(zeile.find("line "), 8);
        }
        EXPECT_EQ(anzahl, 28) << aufteilung.jobs;
        EXPECT_EQ(fehler, "line 7: line 14:line 28:line 35:line 41:") << aufteilung.jobs;
    }
}

} // namespace
