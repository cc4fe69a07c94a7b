// The shipped forms rendered to text for fixed calculations and compared with the expected
// files beside this test. SLDA_ERWARTET_SCHREIBEN=1 writes the expected files instead; check
// every figure against the calculation (slda-calc gives the same record) before keeping them.
#include "tests/printing/lohndruck_fixture.h"

#include "printing/druckkern.h"
#include "tests/support/fixed_today.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Prints payroll forms for fixed calculations and compares the text byte for byte with stored
// files. A builder function fills the input, Rechnen computes it, and CLohnDruckDaten hands it to
// the print core, which delivers the text through a file or the clipboard path. One table names
// the calculations, a second says which form is printed for which of them, and the two names
// together give the name of the expected file. Files are read in binary mode, so line ends and
// code page 1252 bytes stay as they are; a file that can't be opened reads as empty.
std::string Lesen(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
}

// Takes the target first, unlike the function it calls. The width is that of the whole field in
// bytes, so it must match the array passed.
void Text(char* feld, std::size_t breite, const char* utf8) {
    PutCp1252Field(utf8, feld, breite);
}

// A monthly calculation of March 1995 in Nordrhein-Westfalen as a new document starts it.
Berechnung Grundfall(double brutto) {
    Berechnung b{};
    // Has to come before the assignments below, since the defaults could otherwise replace them.
    BerechnungVorbelegen(b);
    b.m_lMonat = 3;
    b.m_nBundesland = 10;
    b.m_lKrankenkasse = 1;
    b.m_dKVSatz = 13.4;
    b.m_dBrutto = brutto;
    return b;
}

// Every further payment with a Christmas bonus in December, class III with one child.
Berechnung AlleBezuege() {
    // The gross amount is 0 because the pay comes from the list of payments below: 5200 + 380 =
    // 5580 a month.
    Berechnung b = Grundfall(0);
    b.m_lMonat = 12;
    b.m_cSteuerklasse = 3;
    b.m_dKinderfreibetraege = 1;
    b.m_dJahresfreibetrag = 1800;
    b.m_lFreibetragAb = 1;
    b.m_MehrereBruttos.bVorhanden = 1;
    // Amount and text with the same index belong together.
    b.m_MehrereBruttos.dBetrag[0] = 5200;
    b.m_MehrereBruttos.dBetrag[1] = 380;
    Text(b.m_MehrereBruttos.szText[0], MEHRERE_BRUTTOS_TEXT, "Grundgehalt");
    Text(b.m_MehrereBruttos.szText[1], MEHRERE_BRUTTOS_TEXT, "Schichtzulage");
    // Filled by position, like the other braced blocks here, so reordering the members of the
    // struct would silently move the values.
    b.m_VWL = {1, 52, 78};
    b.m_GWV.bVorhanden = 1;
    b.m_GWV.dBetrag[0] = 90;
    Text(b.m_GWV.szText[0], LISTEN_SLOT, "Kantinenessen");
    b.m_StfrBezuege.bVorhanden = 1;
    b.m_StfrBezuege.dBetrag[0] = 120;
    Text(b.m_StfrBezuege.szText[0], LISTEN_SLOT, "Reisekostenerstattung");
    b.m_StfrAbzuege.bVorhanden = 1;
    b.m_StfrAbzuege.dBetrag[0] = 200;
    Text(b.m_StfrAbzuege.szText[0], LISTEN_SLOT, "Vorschuss");
    b.m_Dienstwagen = {1, 42000, 1500, 12, 0, 1, 7};
    b.m_DV = {1, 150, DV_SV_PFLICHTIG, 0, 7};
    b.m_Fahrgeld = {1, 60, FAHRGELD_STEUERFREI, 7};
    EinmalZahlung& ez = b.m_EZ;
    Text(ez.szArt, sizeof ez.szArt, "Weihnachtsgeld");
    ez.bVorhanden = 1;
    ez.dBetrag = 4000;
    // January to November at the monthly 5580, which makes 61380 before the December bonus.
    ez.dJahresbrutto = 11 * 5580.0;
    ez.lArt = 12;
    // Eleven months of 30 days, matching the eleven months of pay in the lines around it.
    ez.lTageKV = ez.lTageRV = ez.lTageAV = ez.lTagePV = 330;
    ez.dEntgeltKV = ez.dEntgeltRV = ez.dEntgeltAV = ez.dEntgeltPV = 11 * 5580.0;
    ez.nPflichtKV = ez.nPflichtRV = ez.nPflichtAV = ez.nPflichtPV = 1;
    return b;
}

// Private health and care insurance with the employer's subsidies, paid for five days.
Berechnung PrivatTage() {
    Berechnung b = Grundfall(1250);
    b.m_cZeitraum = ZEITRAUM_TAG;
    b.m_lTage = 5;
    b.m_cSteuerklasse = 4;
    b.m_nKirche = 0;
    b.m_nKV = KV_PRIVAT;
    // Clears the fund that Grundfall has set, as this case is privately insured.
    b.m_lKrankenkasse = 0;
    // The subsidy is half of the contribution, here 95 of 190 and below 12 of 24 for care
    // insurance.
    b.m_dKVZuschuss = 95;
    b.m_dKVAbzug = 190;
    b.m_nPV = PV_PRIVAT;
    b.m_dPVZuschuss = 12;
    b.m_dPVAbzug = 24;
    return b;
}

// Holds a function, not a finished calculation, so each print starts from fresh input. The
// employee is a pointer to a member because the table is constant while the number is read from
// the fixture when the test runs.
struct Fall {
    const char* name;
    Berechnung (*berechnung)();
    int32_t LohnDruckPersonal::*mitarbeiter; // null: an unnamed calculation
};

// The names are part of the expected files' names, so renaming a case means renaming its files.
const Fall FAELLE[] = {
    {"monat", [] { return Grundfall(3800); }, &LohnDruckPersonal::lMitBerechnung},
    {"voll", AlleBezuege, &LohnDruckPersonal::lZweite},
    {"gering", [] { return Grundfall(520); }, nullptr},
    {"privat", PrivatTage, nullptr},
};

// A form printed for a calculation; with a mode other than file output, or with the variant,
// the engine picks the form's variant beside it (the expected text is then the variant's).
struct Ausdruck {
    const char* formular;
    const char* fall;
    int16_t modus = DRUCK_MODUS_DATEI;
    // Used for the name of the expected file and as a switch; the name itself isn't passed to the
    // engine, which picks the variant on its own.
    const char* variante = nullptr;
};

// ABRECH.FDR is printed for "voll" both directly and as the variant of ABRECH.FOR. Both rows
// compare with ABRECH.FDR-voll.txt, so the two ways must give the same text.
const Ausdruck AUSDRUCKE[] = {
    {"ABRECH.FOR", "monat"},
    {"ABRECH.FOR", "voll"},
    {"ABRECH.FOR", "gering"},
    {"ABRECH.FOR", "privat"},
    {"ABRECH.FDR", "monat"},
    {"ABRECH.FDR", "voll"},
    {"ABRECH.FOR", "voll", DRUCK_MODUS_DATEI, "ABRECH.FDR"},
    {"ABRECH.FOR", "voll", DRUCK_MODUS_ZWISCHENABLAGE, "ABRECH.FCR"},
    {"AG.FOR", "monat"},
    {"AG.FOR", "voll"},
    {"AG.FOR", "voll", DRUCK_MODUS_DATEI, "AG.FDR"},
    {"AG.FOR", "monat", DRUCK_MODUS_ZWISCHENABLAGE, "AG.FCR"},
    {"SLDA.FOR", "voll"},
    {"SLDA.FOR", "gering"},
};

class FormularTest : public LohnDruckTest {
protected:
    void SetUp() override {
        LohnDruckTest::SetUp();
        ASSERT_TRUE(m_temp.Ok());
        setenv("TEMP", m_temp.Path().c_str(), 1);
    }
    void TearDown() override { unsetenv("TEMP"); }

    // The form of the installation's program directory printed as text, in code page 1252.
    std::string Drucken(CLohnDruckDaten& daten, const std::string& formular,
                        int16_t modus = DRUCK_MODUS_DATEI, bool variante = false) {
        Druckparameter& p = daten.Parameter();
        p.m_sFormVerz = s_inst->Prog();
        p.m_sArbeitsVerz = s_inst->Daten();
        p.m_sEndung = DRUCKER_AUSGABE_ENDUNG;
        p.m_sFormDatei = formular;
        // Joined without a separator, so the program directory has to end in one.
        p.m_sFormPfad = s_inst->Prog() + formular;
        p.m_sTitel = formular;
        // Declared before the core so that it is destroyed after it.
        CFestesDruckGeraet geraet;
        CDruckKern kern;
        // The checks here are EXPECT because the fatal ASSERT macros can't be used in a function
        // that returns a value.
        EXPECT_TRUE(kern.Beginnen(daten, geraet));
        EXPECT_EQ(kern.Einrichten(false), 0) << formular;
        // Must precede the choice of the variant, which depends on the mode: ABRECH.FOR leads to
        // ABRECH.FDR for a file and to ABRECH.FCR for the clipboard.
        kern.SetModus(modus);
        if (variante) {
            EXPECT_TRUE(kern.FormVarianteWaehlen()) << formular;
        }
        EXPECT_EQ(kern.Vorbereiten(nullptr), 0) << formular;
        std::string text;
        // The clipboard path delivers UTF-8, so the callback converts it to the code page of the
        // expected files.
        if (modus == DRUCK_MODUS_ZWISCHENABLAGE) {
            EXPECT_EQ(kern.ZwischenablageAusgabe(
                          [&text](const std::string& utf8) { return Utf8ToCp1252(utf8, text); }),
                      0);
        } else {
            const std::string ausgabe = m_temp.File("ausgabe.txt");
            // The test prints several forms to the same path. Without this, a failed write would
            // leave the previous form's text to be read as the new one.
            std::remove(ausgabe.c_str());
            EXPECT_EQ(kern.DateiSchreiben(ausgabe, false), 0) << formular;
            text = Lesen(ausgabe);
        }
        kern.Aufraeumen();
        return text;
    }

    void Vergleichen(const std::string& text, const std::string& name) {
        const std::string pfad = std::string(SLDA_ERWARTET_VERZ) + "/" + name + ".txt";
        if (std::getenv("SLDA_ERWARTET_SCHREIBEN")) {
            // The temporary stream is closed at the end of the statement, so the file is complete
            // on return.
            std::ofstream(pfad, std::ios::binary) << text;
            return;
        }
        EXPECT_EQ(text, Lesen(pfad)) << name;
        // A message box fails the test even when the text matches.
        for (const GezeigteMeldung& m : m_meldungen.boxes) {
            ADD_FAILURE() << name << ": " << m.text;
        }
    }

    TempDir m_temp{"slda-formular"};
    FixedToday m_heute{21, 12, 1995};
};

} // namespace

TEST_F(FormularTest, CalculationFormsPrintTheFiguresOfTheCalculation) {
    for (const Ausdruck& a : AUSDRUCKE) {
        const Fall* fall = nullptr;
        for (const Fall& f : FAELLE) {
            // Leaves the pointer null when no name matches, which the assertion below turns into a
            // failure instead of a crash.
            fall = std::strcmp(f.name, a.fall) == 0 ? &f : fall;
        }
        ASSERT_NE(fall, nullptr);
        TestAnwendung anwendung;
        TestQuelle quelle;
        quelle.m_Berechnung = fall->berechnung();
        quelle.m_lPersNr = fall->mitarbeiter ? s_personal.*(fall->mitarbeiter) : 0;
        // Computes in place, so it has to run before the form reads the record.
        ASSERT_EQ(Rechnen(quelle.m_Berechnung), 0) << a.fall;
        CLohnDruckDaten daten(anwendung);
        daten.Parameter().m_nDatenMaske = DRUCK_MASKE_BERECHNUNG;
        // Only the address is handed over; quelle is declared before daten and so outlives it.
        daten.Parameter().m_pQuelle = &quelle;
        const std::string text = Drucken(daten, a.formular, a.modus, a.variante != nullptr);
        Vergleichen(text, std::string(a.variante ? a.variante : a.formular) + "-" + a.fall);
    }
}

TEST_F(FormularTest, TheSpouseComparisonPrintsBothCombinations) {
    TestAnwendung anwendung;
    // A reference, so the input lands in the application object that daten reads. This mask needs
    // neither a source record nor a call of Rechnen here.
    SteuerklassenEingabe& e = anwendung.m_Eingabe;
    e.cZeitraum = ZEITRAUM_MONAT;
    e.dKinderfreibetraege = 1;
    e.mann = {5200, 0, 1, 0};
    e.frau = {2300, 0, 1, 1200};
    CLohnDruckDaten daten(anwendung);
    daten.Parameter().m_nDatenMaske = DRUCK_MASKE_STEUERKLASSENWAHL;
    Vergleichen(Drucken(daten, "Wahl.FOR"), "Wahl.FOR");
}
