/*
 * Drives CPersonalDaten against the database of the DocTest fixture. A test opens an employee,
 * with number 0 for a new one, passes a set of texts to Speichern and then reads the employee
 * record and its calculation back to see what was stored. Oeffnen has to succeed before Speichern,
 * so most tests assert it first. Message boxes land in the fixture's recorder, and the answer to a
 * question has to be queued before the call that asks it.
 */
#include "documents/doc_personal.h"

#include "tests/documents/doc_fixture.h"
#include "tests/support/gepackt.h"

#include <cstring>

namespace {

const PersonalTexte BERG{"Berg", "Anna", "Hauptstraße 1", "40210", "Düsseldorf"};

// Everything not set here stays 0, so the state 10 can be followed from this form into the
// employee record.
DorPersSatz Berechnungsform(double brutto) {
    DorPersSatz satz{};
    satz.lMonat = 3;
    satz.lJahr = 1995;
    satz.dBrutto = brutto;
    satz.nBundesland = 10;
    return satz;
}

class PersonalDatenTest : public DocTest {};

TEST_F(PersonalDatenTest, NewEmployeeGetsTheNextNumberAsPersonnelNumberAndItsCalculation) {
    // An employee already on file fixes the expected number: the new one must get vorhanden + 1.
    const int32_t vorhanden = MitarbeiterAnlegen("Adler", "Paul");
    const DorPersSatz form = Berechnungsform(4321.0);
    CPersonalDaten daten;
    ASSERT_TRUE(daten.Oeffnen(0, &form, 1, 0));
    EXPECT_TRUE(daten.IstNeu());
    EXPECT_EQ(daten.Satz().nBundesland, 10) << "the state comes from the calculation";

    ASSERT_EQ(daten.Speichern(BERG, true, false), PersSpeichern::Gespeichert);
    const int32_t nr = daten.PersNr();
    EXPECT_EQ(nr, vorhanden + 1);

    PersSatz satz{};
    // The record is also the search key: lPersNr has to be set before GetEmployee fills in the
    // rest.
    satz.lPersNr = nr;
    ASSERT_EQ(QzPers().GetEmployee(0, satz), B_OK);
    EXPECT_EQ(GetCp1252Field(satz.szName, sizeof satz.szName), "Berg");
    EXPECT_EQ(GetCp1252Field(satz.szStrasse, sizeof satz.szStrasse), "Hauptstraße 1");
    EXPECT_EQ(GetCp1252Field(satz.szOrt, sizeof satz.szOrt), "Düsseldorf");
    // BERG gives no personnel number, so the preset one is stored, the employee number as text.
    EXPECT_EQ(GetCp1252Field(satz.szPersonalNr, sizeof satz.szPersonalNr), std::to_string(nr));
    EXPECT_EQ(Wert(satz.nU1), 1);
    EXPECT_EQ(Wert(satz.nU2), 0);
    EXPECT_EQ(satz.nBundesland, 10);

    DorPersSatz gespeichert;
    ASSERT_EQ(Gespeichert(nr, gespeichert), B_OK);
    EXPECT_DOUBLE_EQ(gespeichert.dBrutto, 4321.0);
    // The form came with lPersNr 0; saving has to put the new number into the calculation.
    EXPECT_EQ(gespeichert.lPersNr, nr);
    EXPECT_EQ(m_meldungen.statusHistory.front(),
              "Speichere die Mitarbeiterdaten in der Datenbank.");
}

TEST_F(PersonalDatenTest, MissingNamesAreRefusedBeforeAnythingIsStored) {
    CPersonalDaten daten;
    ASSERT_TRUE(daten.Oeffnen(0, nullptr, 0, 0));
    // Each copy lacks a single name, so each refusal has one possible cause.
    PersonalTexte ohneName = BERG;
    ohneName.sName.clear();
    PersonalTexte ohneVorname = BERG;
    ohneVorname.sVorname.clear();
    EXPECT_EQ(daten.Speichern(ohneName, true, false), PersSpeichern::NachnameFehlt);
    EXPECT_EQ(daten.Speichern(ohneVorname, true, false), PersSpeichern::VornameFehlt);
    PersSatz letzter{};
    // End of file when asking for the last employee means that there is none at all.
    EXPECT_EQ(QzPers().GetLastEmployee(0, letzter), B_END_OF_FILE);
}

TEST_F(PersonalDatenTest, RefusedDuplicatePersonnelNumberStoresNothingAndCanBeRepeated) {
    const int32_t nr = MitarbeiterAnlegen("Adler", "Paul");
    PersSatz adler{};
    adler.lPersNr = nr;
    ASSERT_EQ(QzPers().GetEmployee(0, adler), B_OK);
    // The new employee's preset personnel number is the next number: make it taken.
    PutCp1252Field(std::to_string(nr + 1), adler.szPersonalNr, sizeof adler.szPersonalNr);
    // If Adler is employee 1, his personnel number now reads "2" while lPersNr stays 1, so new
    // employee 2 with the preset "2" collides.
    ASSERT_EQ(QzPers().UpdateEmployee(adler), B_OK);

    CPersonalDaten daten;
    ASSERT_TRUE(daten.Oeffnen(0, nullptr, 0, 0));
    m_meldungen.SetNextAnswer(IDNO);
    EXPECT_EQ(daten.Speichern(BERG, true, false), PersSpeichern::PersonalNrAbgelehnt);
    EXPECT_TRUE(daten.IstNeu());
    PersSatz letzter{};
    ASSERT_EQ(QzPers().GetLastEmployee(0, letzter), B_OK);
    // Adler is still the last employee, so the refusal added no record.
    EXPECT_EQ(letzter.lPersNr, nr);

    // The same object is saved again. The refused attempt used up no number, and IDYES accepts the
    // duplicate.
    m_meldungen.SetNextAnswer(IDYES);
    EXPECT_EQ(daten.Speichern(BERG, true, false), PersSpeichern::Gespeichert);
    EXPECT_EQ(daten.PersNr(), nr + 1);
}

TEST_F(PersonalDatenTest, ExistingEmployeeKeepsForeignBytesAndGetsACalculationWhenItHadNone) {
    const int32_t nr = MitarbeiterAnlegen("Adler", "Paul");
    PersSatz satz{};
    satz.lPersNr = nr;
    ASSERT_EQ(QzPers().GetEmployee(0, satz), B_OK);
    // The pattern and the cost centre are values that Speichern has to carry over from the record
    // it loaded.
    std::memset(satz.fremd4, 0x77, sizeof satz.fremd4);
    satz.lKostenstelle = 4711;
    ASSERT_EQ(QzPers().UpdateEmployee(satz), B_OK);

    CPersonalDaten daten;
    ASSERT_TRUE(daten.Oeffnen(nr, nullptr, 1, 1));
    EXPECT_FALSE(daten.IstNeu());
    EXPECT_TRUE(daten.HatAenderungen(false)) << "no stored calculation yet";
    EXPECT_EQ(daten.Texte().sVorname, "Paul");
    // Starting from the loaded texts changes the place alone and leaves the personnel number as it
    // was.
    PersonalTexte texte = daten.Texte();
    texte.sOrt = "Köln";
    ASSERT_EQ(daten.Speichern(texte, true, false), PersSpeichern::Gespeichert);
    EXPECT_TRUE(m_meldungen.boxes.empty()) << "an unchanged personnel number asks nothing";

    PersSatz gelesen{};
    gelesen.lPersNr = nr;
    ASSERT_EQ(QzPers().GetEmployee(0, gelesen), B_OK);
    EXPECT_EQ(GetCp1252Field(gelesen.szOrt, sizeof gelesen.szOrt), "Köln");
    EXPECT_EQ(Wert(gelesen.lKostenstelle), 4711);
    EXPECT_EQ(gelesen.fremd4[0], 0x77);
    EXPECT_EQ(gelesen.fremd4[195], 0x77);
    EXPECT_EQ(Wert(gelesen.nU1), 1);
    // The calculation it gets is a fresh one, not zeros.
    DorPersSatz gespeichert;
    ASSERT_EQ(Gespeichert(nr, gespeichert), B_OK);
    EXPECT_EQ(gespeichert.lJahr, 1995);
    EXPECT_EQ(gespeichert.lMonat, 1);
    EXPECT_EQ(gespeichert.cSteuerklasse, 1);
    EXPECT_EQ(gespeichert.lFreibetragAb, 1);
    EXPECT_DOUBLE_EQ(gespeichert.dBrutto, 5000.0);
    EXPECT_EQ(gespeichert.nU1, 1);
}

TEST_F(PersonalDatenTest, UnknownEmployeeSaysSoAndDoesNotOpen) {
    CPersonalDaten daten;
    EXPECT_FALSE(daten.Oeffnen(42, nullptr, 0, 0));
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text,
              "\n\nDer Mitarbeiter ist nicht in der Datenbank vorhanden.");
}

} // namespace
