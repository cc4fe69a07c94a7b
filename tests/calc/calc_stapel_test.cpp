// The batch against results recorded before its reader, writer and workers were replaced:
// generated requests of every kind, full records and malformed lines (zero bytes, bad UTF-8,
// duplicate and unknown names, wrong types, number forms, escapes) give the same lines, in the
// same order, on one thread and on several with chunks cut between lines, read as a stream and
// as a regular file whose chunks the workers read themselves.
//
// stapel/ was made with `bench/batch_cases.py OLD stapel --count 160 --seed 7`; each
// *.ergebnis.jsonl is OLD's `--batch` output passed through `bench/batch_compare.py
// --pfennig-form` (amounts near a whole Pfennig written with at most two decimals, the only
// change meant).
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// A batch over a regular file holding text, read from offset ab on.
class Datei {
public:
    explicit Datei(const std::string& text) {
        std::string muster = testing::TempDir() + "stapelXXXXXX";
        m_deskriptor = mkstemp(muster.data());
        m_name = muster;
        EXPECT_EQ(write(m_deskriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    ~Datei() {
        close(m_deskriptor);
        unlink(m_name.c_str());
    }
    Datei(const Datei&) = delete;
    Datei& operator=(const Datei&) = delete;

    StapelStand Rechnen(std::string& ausgabe, const RechnerOptionen& optionen,
                        const StapelAufteilung& aufteilung, off_t ab = 0) const {
        lseek(m_deskriptor, ab, SEEK_SET);
        std::ostringstream aus;
        const StapelStand stand = StapelBearbeiten(m_deskriptor, aus, optionen, aufteilung);
        ausgabe = aus.str();
        return stand;
    }
    const std::string& Name() const { return m_name; }
    off_t Offset() const { return lseek(m_deskriptor, 0, SEEK_CUR); }

private:
    int m_deskriptor = -1;
    std::string m_name;
};

std::string UeberStrom(const std::string& text, const RechnerOptionen& optionen,
                       const StapelAufteilung& aufteilung, bool& alleBerechnet) {
    std::istringstream ein(text);
    std::ostringstream aus;
    alleBerechnet = StapelBearbeiten(ein, aus, optionen, aufteilung);
    return aus.str();
}

const std::vector<StapelAufteilung> kAufteilungen = {StapelAufteilung{}, StapelAufteilung{3, 1000},
                                                     StapelAufteilung{8, 1}};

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
    const Datei datei(eingabe);
    for (const StapelAufteilung& aufteilung : kAufteilungen) {
        bool alleBerechnet = true;
        const std::string ausStrom = UeberStrom(eingabe, optionen, aufteilung, alleBerechnet);
        std::string ausDatei;
        const StapelStand stand = datei.Rechnen(ausDatei, optionen, aufteilung);
        // Every file holds malformed lines.
        EXPECT_FALSE(alleBerechnet);
        EXPECT_FALSE(stand.alleBerechnet);
        EXPECT_FALSE(stand.lesefehler);
        EXPECT_EQ(ErsteAbweichung(ausStrom, erwartet), "")
            << "stream, " << aufteilung.jobs << " jobs, chunks of " << aufteilung.stueckBytes;
        EXPECT_EQ(ErsteAbweichung(ausDatei, erwartet), "")
            << "file, " << aufteilung.jobs << " jobs, chunks of " << aufteilung.stueckBytes;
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

// A file's chunks are byte ranges that own the lines starting in them: whatever the cut, the
// file gives what the same text gives as a stream, and so does a file read from the middle on.
TEST(CalcStapelDatei, GivesWhatTheStreamGivesWhereverTheRangesCut) {
    const std::string gut = R"({"pay": 3000, "period_kind": 2, "tax_class": 1})";
    const std::string lang = R"({"pay": 3000, "period_kind": 2, "tax_class": 1, "x": ")" +
                             std::string(3000, 'a') + "\"}";
    struct Eingabe {
        const char* name;
        std::string text;
    };
    const std::vector<Eingabe> eingaben = {
        {"empty", ""},
        {"one line without an end", gut},
        {"blank lines and a last line without an end", "\n\n" + gut + "\n\n \n" + gut},
        {"line ends only", "\n\n\n"},
        {"CRLF", gut + "\r\n" + gut + "\r\n"},
        {"a line longer than any chunk", gut + "\n" + lang + "\n" + gut + "\n" + lang},
        {"bad lines", gut + "\n{\n\"x\"\n" + gut + "\n"},
    };
    RechnerOptionen optionen;
    optionen.art = AnfrageArt::Lohnsteuer;
    for (const Eingabe& eingabe : eingaben) {
        const Datei datei(eingabe.text);
        for (const off_t ab : {off_t{0}, static_cast<off_t>(eingabe.text.size() / 2)}) {
            const std::string rest = eingabe.text.substr(static_cast<std::size_t>(ab));
            bool alleBerechnet = true;
            const std::string soll = UeberStrom(rest, optionen, StapelAufteilung{}, alleBerechnet);
            for (const std::size_t bytes : {1, 2, 3, 7, 64, 4096})
                for (const int jobs : {1, 4}) {
                    std::string ist;
                    const StapelStand stand =
                        datei.Rechnen(ist, optionen, StapelAufteilung{jobs, bytes}, ab);
                    EXPECT_EQ(ErsteAbweichung(ist, soll), "")
                        << eingabe.name << " from " << ab << ", " << jobs << " jobs, chunks of "
                        << bytes;
                    EXPECT_EQ(stand.alleBerechnet, alleBerechnet) << eingabe.name;
                    EXPECT_FALSE(stand.lesefehler) << eingabe.name;
                    // Read to its end, as a stream would have been.
                    EXPECT_EQ(datei.Offset(), static_cast<off_t>(eingabe.text.size()));
                }
        }
    }
}

// What is not a regular file, or cannot be read, is a read error and writes nothing.
TEST(CalcStapelDatei, AnUnreadableInputIsAReadError) {
    const Datei datei("{}\n{}\n");
    const int nurSchreiben = open(datei.Name().c_str(), O_WRONLY);
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    for (const int deskriptor : {nurSchreiben, rohr[0], -1})
        for (const int jobs : {1, 4}) {
            std::ostringstream aus;
            lseek(deskriptor, 0, SEEK_SET);
            const StapelStand stand =
                StapelBearbeiten(deskriptor, aus, RechnerOptionen{}, StapelAufteilung{jobs, 2});
            EXPECT_TRUE(stand.lesefehler) << deskriptor << " jobs " << jobs;
            EXPECT_EQ(aus.str(), "") << deskriptor;
        }
    close(nurSchreiben);
    close(rohr[0]);
    close(rohr[1]);
}

} // namespace
