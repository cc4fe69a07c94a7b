// The slda-calc executable: input from stdin or a file, the call variants, exit codes.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Calls the slda-calc program through the shell and checks its output lines, its error text and
// its exit code. Datei puts the input into a temporary directory, Starten adds arguments and
// standard input, and Ausfuehren runs the command line and gathers the result in a Lauf. The tests
// tell three exit codes apart: 0 when the requests were answered, 1 when at least one input was
// bad, and 2 when the call itself failed. Several tests compare the raw output of two runs, so
// order and line numbers count too.
struct Lauf {
    int exitCode = -1;
    std::string ausgabe;
    std::string fehler; // stderr
    std::vector<json> zeilen;
};

std::string Lesen(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::stringstream text;
    text << datei.rdbuf();
    return text.str();
}

class CalcCli : public testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("SLDA_BIN_DIR");
        // The environment variable takes precedence over the path built into the test.
        m_programm = bin ? std::string(bin) + "/slda-calc" : SLDA_CALC_PROGRAMM;
        ASSERT_TRUE(std::filesystem::exists(m_programm)) << m_programm;
        ASSERT_TRUE(m_temp.Ok());
    }

    // The temporary stream closes at the end of its statement, so the file is complete when the
    // path is returned. Using a name again overwrites the earlier file.
    std::string Datei(const std::string& name, const std::string& inhalt) {
        const std::string pfad = (m_verzeichnis / name).string();
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return pfad;
    }

    // Runs slda-calc with args; eingabe goes to stdin, stdout to the test's file or, when
    // given, to ziel (not read back).
    Lauf Starten(const std::string& args, const std::string& eingabe = "",
                 const std::string& ziel = "") {
        const std::string ein = Datei("stdin.txt", eingabe);
        return Ausfuehren(Programm() + " " + args + " < '" + ein + "'", ziel);
    }

    // Runs a shell command line, stdout and stderr as in Starten.
    Lauf Ausfuehren(const std::string& kommando, const std::string& ziel = "") {
        const std::string aus = ziel.empty() ? (m_verzeichnis / "stdout.txt").string() : ziel;
        const std::filesystem::path fehler = m_verzeichnis / "stderr.txt";
        // The braces make both redirections apply to the whole command line. Without them they
        // would cover only the last command of a pipeline or list.
        const std::string befehl =
            "{ " + kommando + "; } > '" + aus + "' 2> '" + fehler.string() + "'";
        Lauf lauf;
        const int status = std::system(befehl.c_str());
        // Stays at -1 if the shell did not end normally, which matches none of the expected codes.
        // For a pipeline the shell reports the status of its last command.
        lauf.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (ziel.empty())
            lauf.ausgabe = Lesen(aus);
        lauf.fehler = Lesen(fehler);
        std::istringstream zeilen(lauf.ausgabe);
        // A line that is not JSON becomes a discarded value instead of an exception and still
        // counts, so zeilen.size() is the number of lines written.
        for (std::string zeile; std::getline(zeilen, zeile);)
            lauf.zeilen.push_back(json::parse(zeile, nullptr, false));
        return lauf;
    }

    std::string Programm() const { return "'" + m_programm + "'"; }

    std::string m_programm;
    TempDir m_temp{"slda-calc"};
    // Initialised from m_temp and therefore has to be declared after it.
    std::filesystem::path m_verzeichnis = m_temp.Path();
};

// Kept on one line, so it serves both as a single request and as a line of a batch.
const char* const kAbnahme =
    R"({"record":{"m_dBrutto":3000,"m_nKirche":1},"state":{"church_tax":9}})";

TEST_F(CalcCli, OneCalculationFromStdinOrFile) {
    const Lauf ein = Starten("", kAbnahme);
    EXPECT_EQ(ein.exitCode, 0);
    ASSERT_EQ(ein.zeilen.size(), 1u) << ein.ausgabe;
    EXPECT_EQ(ein.zeilen[0]["code"], 0);
    // The rate of 9 % on the wage tax of 441.5 gives 39.735; the engine's figure is 39.73.
    EXPECT_DOUBLE_EQ(ein.zeilen[0]["record"]["m_dKirchensteuer"].get<double>(), 39.73);

    // A pretty-printed object over several lines is one calculation.
    const Lauf datei = Starten("'" + Datei("abrechnung.json", json::parse(kAbnahme).dump(2)) + "'");
    EXPECT_EQ(datei.exitCode, 0);
    ASSERT_EQ(datei.zeilen.size(), 1u) << datei.ausgabe;
    EXPECT_EQ(datei.zeilen[0], ein.zeilen[0]);
}

TEST_F(CalcCli, BadInputGivesAnErrorObjectAndExitCode1) {
    // The value is valid JSON of the wrong type, so the message can name the field as well as the
    // line. It comes on standard output as an object, like a result.
    const Lauf lauf = Starten("", R"({"record":{"m_dBrutto":true},"state":{}})");
    EXPECT_EQ(lauf.exitCode, 1);
    ASSERT_EQ(lauf.zeilen.size(), 1u) << lauf.ausgabe;
    EXPECT_EQ(lauf.zeilen[0]["error"], "line 1: field record.m_dBrutto: expected a number");
}

TEST_F(CalcCli, BatchWritesOneLinePerCalculationAndGoesOnAfterErrors) {
    // A good request, a line that is no JSON, and a month the engine rejects. Only the second is
    // an input error and causes exit code 1; the third is answered with engine code 80.
    const std::string batch =
        std::string(kAbnahme) + "\nnot json\n" + R"({"record":{"m_lMonat":13},"state":{}})" + "\n";
    const Lauf lauf = Starten("--batch '" + Datei("batch.jsonl", batch) + "'");
    EXPECT_EQ(lauf.exitCode, 1);
    ASSERT_EQ(lauf.zeilen.size(), 3u) << lauf.ausgabe;
    EXPECT_EQ(lauf.zeilen[0]["record"]["m_dLohnsteuer"], 441.5);
    EXPECT_EQ(lauf.zeilen[1]["error"], "line 2: invalid JSON");
    EXPECT_EQ(lauf.zeilen[2]["code"], 80);

    // An engine code is a result: exit code 0.
    const Lauf gut = Starten("--batch", R"({"record":{"m_lMonat":13},"state":{}})");
    EXPECT_EQ(gut.exitCode, 0);
    ASSERT_EQ(gut.zeilen.size(), 1u);

    // Several threads give the same lines in the same order.
    const Lauf vier = Starten("--batch --jobs 4 '" + Datei("batch.jsonl", batch) + "'");
    EXPECT_EQ(vier.exitCode, 1);
    EXPECT_EQ(vier.ausgabe, lauf.ausgabe);
}

// A pipe is read as a stream, a regular file by the workers, standard input from where the
// caller left it: the same lines either way.
TEST_F(CalcCli, BatchFromAPipeAndFromTheMiddleOfStdin) {
    std::string rest;
    for (int i = 0; i < 400; ++i)
        rest += i % 97 == 0 ? "not json\n" : std::string(kAbnahme) + "\n";
    // The extra first line is not part of the expected output. Both runs below have to skip it
    // before slda-calc starts reading.
    const std::string datei = Datei("batch.jsonl", "erste Zeile\n" + rest);
    const Lauf soll = Starten("--batch --jobs 4", rest);
    ASSERT_EQ(soll.zeilen.size(), 400u);
    EXPECT_EQ(soll.exitCode, 1);

    const Lauf rohr =
        Ausfuehren("tail -n +2 '" + datei + "' | " + Programm() + " --batch --jobs 4");
    EXPECT_EQ(rohr.exitCode, 1);
    EXPECT_EQ(rohr.ausgabe, soll.ausgabe);
    // The shell's read takes the first line, and slda-calc inherits the same open file at that
    // position. It must neither go back to the start nor count the line already taken, or its
    // messages would name other line numbers than soll.
    const Lauf mitte =
        Ausfuehren("{ read -r erste; " + Programm() + " --batch --jobs 4; } < '" + datei + "'");
    EXPECT_EQ(mitte.exitCode, 1);
    EXPECT_EQ(mitte.ausgabe, soll.ausgabe);
}

TEST_F(CalcCli, BatchOfWageTaxAndSpouseRequests) {
    const std::string lohnsteuer =
        R"({"pay": 3000.0, "period_kind": 1, "tax_class": 1, "special_table": 0, "children": 0.0, "period_allowance": 0.0, "church_base_wanted": 1, "additional_table": 0, "year": 1995})";
    // The same request twice; looking at the second answer shows that the batch goes on after the
    // first.
    const Lauf lst = Starten("--lohnsteuer --batch", lohnsteuer + "\n" + lohnsteuer + "\n");
    EXPECT_EQ(lst.exitCode, 0);
    ASSERT_EQ(lst.zeilen.size(), 2u) << lst.ausgabe;
    EXPECT_EQ(lst.zeilen[1]["soli"], 33.11);

    const std::string ehegatten =
        R"({"period_kind": 1, "children": 0.0, "income_husband": 2000.0, "income_wife": 4000.0, "special_husband": 0, "special_wife": 0, "additional_husband": 1, "additional_wife": 1, "allowance_husband": 0.0, "allowance_wife": 0.0, "year": 1995})";
    // The second request lacks its required fields. It gets an error with its own line number,
    // while the first is still answered. The switches also come in the other order than above.
    const Lauf spouse = Starten("--batch --spouse", ehegatten + "\n{\"period_kind\": 1}\n");
    EXPECT_EQ(spouse.exitCode, 1);
    ASSERT_EQ(spouse.zeilen.size(), 2u) << spouse.ausgabe;
    EXPECT_EQ(spouse.zeilen[0]["combination"], "V/III");
    EXPECT_EQ(spouse.zeilen[1]["error"], "line 2: field children: required");
}

TEST_F(CalcCli, HelpAndWrongCalls) {
    const Lauf hilfe = Starten("--help");
    EXPECT_EQ(hilfe.exitCode, 0);
    EXPECT_NE(hilfe.ausgabe.find("Aufruf: slda-calc"), std::string::npos) << hilfe.ausgabe;
    EXPECT_NE(hilfe.ausgabe.find("--lohnsteuer"), std::string::npos);

    // Two kinds of request at once, an unknown switch, two file names, a missing file, and --jobs
    // with zero, with trailing letters and without a number. A valid request waits on standard
    // input, so empty output shows that nothing was calculated.
    for (const char* args : {"--lohnsteuer --spouse", "--bach", "eins zwei", "/no/such/file",
                             "--batch --jobs 0", "--batch --jobs 2x", "--batch --jobs"}) {
        const Lauf falsch = Starten(args, kAbnahme);
        EXPECT_EQ(falsch.exitCode, 2) << args;
        EXPECT_TRUE(falsch.ausgabe.empty()) << args << ": " << falsch.ausgabe;
    }
    // A directory opens like a file but cannot be read.
    for (const char* art : {"", "--batch "}) {
        const Lauf verzeichnis = Starten(art + ("'" + m_verzeichnis.string() + "'"));
        EXPECT_EQ(verzeichnis.exitCode, 2) << art;
        EXPECT_TRUE(verzeichnis.ausgabe.empty()) << art << ": " << verzeichnis.ausgabe;
        EXPECT_NE(verzeichnis.fehler.find("Datei kann nicht gelesen werden"), std::string::npos)
            << verzeichnis.fehler;
    }
}

// A result that cannot be written is a failed call, whatever was computed.
TEST_F(CalcCli, FailedWriteOfTheOutputIsExitCode2) {
    std::string batch;
    // Gives the batch call a longer output, so both a short answer and many lines are tried
    // against the failing target.
    for (int i = 0; i < 200; ++i)
        batch += std::string(kAbnahme) + "\n";
    for (const char* args : {"", "--batch", "--help", "--lohnsteuer"}) {
        // Opening /dev/full succeeds and writing to it fails, so the program can notice the error
        // only while it writes or flushes. The std::string makes the comparison go by content and
        // not by pointer.
        const Lauf lauf =
            Starten(args, args == std::string("--batch") ? batch : kAbnahme, "/dev/full");
        EXPECT_EQ(lauf.exitCode, 2) << args;
        EXPECT_NE(lauf.fehler.find("slda-calc: "), std::string::npos)
            << args << ": " << lauf.fehler;
    }
}

} // namespace
