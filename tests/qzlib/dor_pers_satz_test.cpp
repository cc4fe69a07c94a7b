/*
 * Converts a filled calculation into the fixed-layout record DorPersSatz and back, and compares
 * the two ends. VollerDatensatz supplies the input, DorPersSatzAusBerechnung saves it under an
 * employee number, and DorPersSatzNachBerechnung loads it into a second calculation. Some tests
 * read raw bytes at fixed offsets, because the several gross pays share list slots with other
 * texts and one area belongs to other programs. The round trips near the end start from a
 * patterned record instead, so that a lost byte shows. No database file is involved.
 */
#include "qz_lib/dor_pers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>

namespace {

std::string Voll(char c, std::size_t n) {
    return std::string(n, c);
}

void SetText(char* feld, const std::string& text) {
    std::strcpy(feld, text.c_str());
}

// Entry i gets the amount basis + i and a text made of the letter zeichen + i. With 'u' and 30 the
// third entry holds 32 and a run of 'w', so swapped or shifted entries show up in the comparison.
void FillListe(ListenBlock& block, char zeichen, double basis) {
    block.bVorhanden = 1;
    for (int i = 0; i < LISTEN_ANZAHL; ++i) {
        block.dBetrag[i] = basis + i;
        SetText(block.szText[i], Voll(static_cast<char>(zeichen + i), LISTEN_TEXT_MAX));
    }
}

// A record with every stored field set to a value that differs from its neighbours.
Berechnung VollerDatensatz() {
    Berechnung rec{};
    rec.m_lMonat = 3;
    rec.m_lJahr = 1995;
    rec.m_nZusatztabelle = 1;
    rec.m_nBesondereTabelle = 1;
    rec.m_cSteuerklasse = 4;
    rec.m_cZeitraum = 3;
    rec.m_lTage = 12;
    rec.m_nBundesland = 13;
    rec.m_dPVZuschuss = 21.5;
    rec.m_dPVAbzug = 22.5;
    rec.m_nAV = 1;
    rec.m_nRV = 0;
    rec.m_nKV = 1;
    rec.m_dKVSatz = 13.4;
    rec.m_dKVZuschuss = 111.11;
    rec.m_dKVAbzug = 222.22;
    rec.m_dBrutto = 4321.09;
    rec.m_nKirche = 1;
    rec.m_lKrankenkasse = 77;
    rec.m_nPV = 2;
    rec.m_dJahresfreibetrag = 1200;
    rec.m_dKinderfreibetraege = 1.5;
    rec.m_lFreibetragAb = 4;
    // Filled by position: the numbers follow the member order of the block, and reordering its
    // members could move them without a compile error.
    rec.m_Dienstwagen = {1, 45000, 3000, 17, 5, 1, 7};
    rec.m_DV = {1, 250, 2, 1, 7.5};
    rec.m_Fahrgeld = {1, 88.8, 2, 6.5};
    FillListe(rec.m_GWV, 'a', 10);
    rec.m_VWL = {1, 26, 78};
    FillListe(rec.m_StfrAbzuege, 'k', 20);
    FillListe(rec.m_StfrBezuege, 'u', 30);
    rec.m_nU1 = 1;
    rec.m_nU2 = 1;
    rec.m_MehrereBruttos.bVorhanden = 1;
    for (int i = 0; i < MEHRERE_BRUTTOS_ANZAHL; ++i) {
        // The five amounts are 1000.25, 2000.5, 3000.75, 4001 and 5001.25. Quarters are exact in
        // binary, which lets the tests compare amounts and their sum with EXPECT_EQ.
        rec.m_MehrereBruttos.dBetrag[i] = 1000.25 * (i + 1);
        SetText(rec.m_MehrereBruttos.szText[i],
                Voll(static_cast<char>('A' + i), MEHRERE_BRUTTOS_TEXT - 1));
    }

    EinmalZahlung& ez = rec.m_EZ;
    SetText(ez.szArt, Voll('W', 49));
    ez.bVorhanden = 1;
    ez.dBetrag = 2500;
    ez.dJahresbrutto = 52000;
    ez.lArt = 2;
    ez.bMaerzklausel = 1;
    ez.lTageKV = 360, ez.lTageRV = 350, ez.lTageAV = 340, ez.lTagePV = 330;
    ez.dEntgeltKV = 60000, ez.dEntgeltRV = 61000, ez.dEntgeltAV = 62000, ez.dEntgeltPV = 63000;
    ez.nPflichtKV = 1, ez.nPflichtRV = 1, ez.nPflichtAV = 0, ez.nPflichtPV = 1;
    ez.dKVSatzVorjahr = 13.2;
    ez.dSatzKV = 0.066, ez.dSatzRV = 0.096, ez.dSatzAV = 0.0325, ez.dSatzPV = 0.005;
    ez.dBetragSV = 2400, ez.dBetragSt = 2300;
    ez.dLStLaufend = 300, ez.dLStEinmal = 700, ez.dKiStLaufend = 27, ez.dKiStEinmal = 63;
    ez.dGrenzeKV = 68400, ez.dGrenzeRV = 91200;
    ez.dBasisKV = 100, ez.dBasisRV = 200, ez.dBasisAV = 300, ez.dBasisPV = 400;
    ez.dBeitragKV = 6.6, ez.dBeitragRV = 19.2, ez.dBeitragAV = 9.75, ez.dBeitragPV = 2;
    ez.dSoliLaufend = 22.5, ez.dSoliEinmal = 52.5;
    return rec;
}

void ExpectListeGleich(const ListenBlock& ist, const ListenBlock& soll) {
    EXPECT_EQ(ist.bVorhanden, soll.bVorhanden);
    for (int i = 0; i < LISTEN_ANZAHL; ++i) {
        EXPECT_EQ(ist.dBetrag[i], soll.dBetrag[i]);
        EXPECT_STREQ(ist.szText[i], soll.szText[i]);
    }
}

// Bit for bit over all fields: the record's blocks have padding, their stored forms have none.
template <class Gespeichert, class Block>
void ExpectGleicheFelder(const Block& ist, const Block& soll) {
    // Gespeichert is named at the call, Block is deduced. Both sides pass through
    // FelderUebertragen into zeroed stored forms, so the comparison covers the fields that
    // FelderUebertragen carries.
    Gespeichert istGespeichert{};
    Gespeichert sollGespeichert{};
    FelderUebertragen(ist, istGespeichert);
    FelderUebertragen(soll, sollGespeichert);
    EXPECT_EQ(std::memcmp(&istGespeichert, &sollGespeichert, sizeof istGespeichert), 0);
}

// Addresses the record by offset instead of member name. This pins the layout itself: a moved
// member breaks the expectation even where save and load still agree with each other.
const char* Bytes(const DorPersSatz& satz, std::size_t offset) {
    return reinterpret_cast<const char*>(&satz) + offset;
}

TEST(DorPersSatz, FullLengthTextsAndAllStoredFieldsSurviveSaveAndLoad) {
    Berechnung quelle = VollerDatensatz();
    const Berechnung original = quelle;
    DorPersSatz satz;
    DorPersSatzAusBerechnung(quelle, 42, true, satz);

    Berechnung rec{};
    rec.m_EZ.dSoliEinmal = -1; // not stored: must stay as it was
    DorPersSatzNachBerechnung(satz, rec);

    EXPECT_EQ(rec.m_lMonat, 3);
    EXPECT_EQ(rec.m_lJahr, 1995);
    EXPECT_EQ(rec.m_nZusatztabelle, 1);
    EXPECT_EQ(rec.m_nBesondereTabelle, 1);
    EXPECT_EQ(rec.m_cSteuerklasse, 4);
    EXPECT_EQ(rec.m_cZeitraum, 3);
    EXPECT_EQ(rec.m_lTage, 12);
    EXPECT_EQ(rec.m_nBundesland, 13);
    EXPECT_EQ(rec.m_dPVZuschuss, 21.5);
    EXPECT_EQ(rec.m_dPVAbzug, 22.5);
    EXPECT_EQ(rec.m_nAV, 1);
    EXPECT_EQ(rec.m_nRV, 0);
    EXPECT_EQ(rec.m_nKV, 1);
    EXPECT_EQ(rec.m_dKVSatz, 13.4);
    // The source does not set this field; the load fills it with the same rate as m_dKVSatz.
    EXPECT_EQ(rec.m_dKVSatzGesetzlich, 13.4);
    EXPECT_EQ(rec.m_dKVZuschuss, 111.11);
    EXPECT_EQ(rec.m_dKVAbzug, 222.22);
    EXPECT_EQ(rec.m_dBrutto, 4321.09);
    EXPECT_EQ(rec.m_nKirche, 1);
    EXPECT_EQ(rec.m_lKrankenkasse, 77);
    EXPECT_EQ(rec.m_nPV, 2);
    EXPECT_EQ(rec.m_dJahresfreibetrag, 1200);
    EXPECT_EQ(rec.m_dKinderfreibetraege, 1.5);
    EXPECT_EQ(rec.m_lFreibetragAb, 4);
    ExpectGleicheFelder<DorPersDienstwagen>(rec.m_Dienstwagen, original.m_Dienstwagen);
    ExpectGleicheFelder<DorPersDV>(rec.m_DV, original.m_DV);
    ExpectGleicheFelder<DorPersFahrgeld>(rec.m_Fahrgeld, original.m_Fahrgeld);
    ExpectGleicheFelder<DorPersVWL>(rec.m_VWL, original.m_VWL);
    ExpectListeGleich(rec.m_GWV, original.m_GWV);
    ExpectListeGleich(rec.m_StfrAbzuege, original.m_StfrAbzuege);
    ExpectListeGleich(rec.m_StfrBezuege, original.m_StfrBezuege);
    EXPECT_EQ(rec.m_nU1, 1);
    EXPECT_EQ(rec.m_nU2, 1);

    const MehrereBruttosDaten& mb = rec.m_MehrereBruttos;
    EXPECT_EQ(mb.bVorhanden, 1);
    for (int i = 0; i < MEHRERE_BRUTTOS_ANZAHL; ++i) {
        EXPECT_STREQ(mb.szText[i], original.m_MehrereBruttos.szText[i]);
        EXPECT_EQ(mb.dBetrag[i], original.m_MehrereBruttos.dBetrag[i]);
    }
    // The source does not set dSumme, so the load has to form it: 1000.25 * (1 + 2 + 3 + 4 + 5) =
    // 15003.75.
    EXPECT_EQ(mb.dSumme, 1000.25 * 15);

    const EinmalZahlung& ez = rec.m_EZ;
    const EinmalZahlung& soll = original.m_EZ;
    EXPECT_STREQ(ez.szArt, soll.szArt);
    EXPECT_EQ(ez.bVorhanden, 1);
    EXPECT_EQ(ez.dBetrag, soll.dBetrag);
    EXPECT_EQ(ez.dJahresbrutto, soll.dJahresbrutto);
    EXPECT_EQ(ez.lArt, soll.lArt);
    EXPECT_EQ(ez.bMaerzklausel, 1);
    EXPECT_EQ(ez.lTageKV, 360);
    EXPECT_EQ(ez.lTageRV, 350);
    EXPECT_EQ(ez.lTageAV, 340);
    EXPECT_EQ(ez.lTagePV, 330);
    EXPECT_EQ(ez.dEntgeltKV, 60000);
    EXPECT_EQ(ez.dEntgeltRV, 61000);
    EXPECT_EQ(ez.dEntgeltAV, 62000);
    EXPECT_EQ(ez.dEntgeltPV, 63000);
    EXPECT_EQ(ez.nPflichtAV, 0);
    EXPECT_EQ(ez.nPflichtPV, 1);
    EXPECT_EQ(ez.dKVSatzVorjahr, 13.2);
    EXPECT_EQ(ez.dSatzKV, 0.066);
    EXPECT_EQ(ez.dSatzAV, 0.0325);
    EXPECT_EQ(ez.dBetragSV, 2400);
    EXPECT_EQ(ez.dBetragSt, 2300);
    EXPECT_EQ(ez.dLStEinmal, 700);
    EXPECT_EQ(ez.dKiStEinmal, 63);
    EXPECT_EQ(ez.dGrenzeRV, 91200);
    EXPECT_EQ(ez.dGrenzeKV, 0.75 * 91200);
    EXPECT_EQ(ez.dBasisAV, 300);
    EXPECT_EQ(ez.dBeitragRV, 19.2);
    EXPECT_EQ(ez.dSatzPV, 0); // care working fields are recomputed, not stored
    EXPECT_EQ(ez.dBasisPV, 0);
    EXPECT_EQ(ez.dSoliEinmal, -1);
}

TEST(DorPersSatz, SeveralGrossPaysLieInTheSecondHalvesOfTheListSlots) {
    Berechnung rec = VollerDatensatz();
    DorPersSatz satz;
    DorPersSatzAusBerechnung(rec, 7, true, satz);

    EXPECT_EQ(satz.lPersNr, 7);
    // Each text starts 50 bytes into a list slot: the slot at 220 begins with the list's own
    // description, and 220 + 50 = 270 holds the first gross pay's text. Neighbouring slots of a
    // list lie 100 bytes apart.
    const std::size_t textOffsets[] = {270, 370, 470, 614, 714};
    for (int i = 0; i < MEHRERE_BRUTTOS_ANZAHL; ++i) {
        EXPECT_EQ(std::string(Bytes(satz, textOffsets[i])), Voll(static_cast<char>('A' + i), 49));
    }
    double betraege[MEHRERE_BRUTTOS_ANZAHL];
    // Copied with memcpy because 1140 is not a multiple of 8, and a double must not be read
    // through a misaligned pointer. The amounts too sit in a second half: 1140 is 50 bytes into
    // the slot at 1090.
    std::memcpy(betraege, Bytes(satz, 1140), sizeof betraege);
    EXPECT_EQ(betraege[4], 5001.25);
    // The list descriptions keep their first halves.
    EXPECT_EQ(std::string(Bytes(satz, 220)), Voll('a', 48));
    EXPECT_EQ(std::string(Bytes(satz, 1090)), Voll('w', 48));
    EXPECT_EQ(std::string(Bytes(satz, 1478)), Voll('W', 49));
    double entgeltPV;
    std::memcpy(&entgeltPV, Bytes(satz, 1532), sizeof entgeltPV);
    EXPECT_EQ(entgeltPV, 63000);
    // Areas that no field names stay 0.
    for (std::size_t b : {88u, 99u, 1190u, 1209u, 1542u, 1573u}) {
        EXPECT_EQ(Bytes(satz, b)[0], 0) << "byte " << b;
    }
}

TEST(DorPersSatz, WithoutSpeichernEZTheOneOffPaymentReadsBackEmpty) {
    Berechnung quelle = VollerDatensatz();
    DorPersSatz satz;
    DorPersSatzAusBerechnung(quelle, 3, false, satz);

    const DorPersEZ leer{};
    EXPECT_EQ(std::memcmp(&satz.EZBlock, &leer, sizeof leer), 0);
    EXPECT_EQ(quelle.m_EZGespeichert.dBetrag, 0) << "the record's stored block is left alone";

    // The target starts full, so the zeros below show that loading clears an old one-off payment
    // instead of leaving it in place.
    Berechnung rec = VollerDatensatz();
    DorPersSatzNachBerechnung(satz, rec);
    EXPECT_EQ(rec.m_EZ.bVorhanden, 0);
    EXPECT_EQ(rec.m_EZ.dBetrag, 0);
    EXPECT_EQ(rec.m_EZ.dJahresbrutto, 0);
    EXPECT_EQ(rec.m_EZ.dLStEinmal, 0);
    EXPECT_EQ(rec.m_EZ.dGrenzeKV, 0);
}

TEST(DorPersSatz, EmployeeZeroKeepsPeriodStateAndGrossOfTheRecord) {
    Berechnung quelle = VollerDatensatz();
    DorPersSatz satz;
    DorPersSatzAusBerechnung(quelle, 0, true, satz);

    // These values differ from the stored month 3, state 13 and gross 4321.09, so overwriting them
    // would be noticed. The tax class goes from 0 to the stored 4: number 0 holds back certain
    // fields but does not stop the load.
    Berechnung rec{};
    rec.m_lMonat = 1;
    rec.m_lJahr = 1995;
    rec.m_nBundesland = 2;
    rec.m_dBrutto = 5000;
    DorPersSatzNachBerechnung(satz, rec);
    EXPECT_EQ(rec.m_lMonat, 1);
    EXPECT_EQ(rec.m_nBundesland, 2);
    EXPECT_EQ(rec.m_dBrutto, 5000);
    EXPECT_EQ(rec.m_cSteuerklasse, 4) << "the other fields are taken";
}

TEST(DorPersSatz, UnterminatedTextsFromAnotherProgramAreCutToTheirField) {
    Berechnung quelle{};
    DorPersSatz satz;
    DorPersSatzAusBerechnung(quelle, 5, true, satz);
    // Fills the whole 50-byte field and leaves no terminator. This has to follow the save, which
    // writes the record anew. The load must stop at 49 characters and end the text itself, or
    // reading it would run on into what follows.
    std::memset(reinterpret_cast<char*>(&satz) + 270, 'x', 50);
    std::memset(satz.szEZArt, 'y', sizeof satz.szEZArt);

    Berechnung rec{};
    DorPersSatzNachBerechnung(satz, rec);
    EXPECT_EQ(std::string(rec.m_MehrereBruttos.szText[0]), Voll('x', 49));
    EXPECT_EQ(std::string(rec.m_EZ.szArt), Voll('y', 49));
}

TEST(DorPersSatz, ForeignBytesAreTakenOverFromTheStoredRecordOnly) {
    Berechnung rec = VollerDatensatz();
    DorPersSatz gespeichert;
    DorPersSatzAusBerechnung(rec, 9, true, gespeichert);
    char* roh = reinterpret_cast<char*>(&gespeichert);
    // The marked range, 1190 to 1289, exceeds the 62 bytes to be taken over, 1210 to 1271, on both
    // sides, so a copy that starts early or runs on can be caught. Byte 1210 gets 1210 - 1024 =
    // 186 and byte 1271 gets 247, so no two bytes of the area are alike.
    for (std::size_t b = 1190; b < 1290; ++b) {
        roh[b] = static_cast<char>(b);
    }

    DorPersSatz neu;
    DorPersSatzAusBerechnung(rec, 9, true, neu);
    DorPersSatz vorher = neu;
    DorPersFremdeBytesUebernehmen(gespeichert, neu);
    const char* neuRoh = reinterpret_cast<const char*>(&neu);
    const char* vorherRoh = reinterpret_cast<const char*>(&vorher);
    EXPECT_EQ(std::memcmp(neuRoh + 1210, roh + 1210, 62), 0);
    EXPECT_EQ(std::memcmp(neuRoh, vorherRoh, 1210), 0);
    EXPECT_EQ(std::memcmp(neuRoh + 1272, vorherRoh + 1272, 1574 - 1272), 0);
}

// A stored block taken into the record's block and written back, both with a clean slate.
template <class Block, class Gespeichert> void ExpectBytesBleiben(const Gespeichert& gespeichert) {
    // Runs opposite to ExpectGleicheFelder: stored form to block to stored form. A byte that is
    // not carried over stays 0 and so differs from the non-zero pattern of the caller. The type
    // name in the message tells which of the calls failed.
    Block block;
    std::memset(&block, 0, sizeof block);
    FelderUebertragen(gespeichert, block);
    Gespeichert zurueck;
    std::memset(&zurueck, 0, sizeof zurueck);
    FelderUebertragen(block, zurueck);
    EXPECT_EQ(std::memcmp(&zurueck, &gespeichert, sizeof zurueck), 0) << typeid(Block).name();
}

TEST(DorPersSatz, StoredBlocksKeepEveryByteThroughTheRecordsBlocks) {
    // No byte is zero, and doubles come out as NaNs and denormals too; the reserved field of the
    // company car and the slot tails of the lists that hold the several gross pays are included.
    DorPersSatz satz;
    unsigned char* roh = reinterpret_cast<unsigned char*>(&satz);
    for (std::size_t b = 0; b < sizeof satz; ++b) {
        // Values run from 1 to 255: byte 0 gets 1, byte 1 gets 38, byte 7 gets 1 + 259 % 255 = 5.
        // As 37 and 255 share no factor, the pattern repeats only after 255 bytes, and shifted
        // fields differ too. The checks compare bytes because a NaN is unequal to itself.
        roh[b] = static_cast<unsigned char>(1 + (b * 37) % 255);
    }
    ExpectBytesBleiben<EZGespeichert>(satz.EZBlock);
    ExpectBytesBleiben<DienstwagenDaten>(satz.Dienstwagen);
    ExpectBytesBleiben<DirektversicherungDaten>(satz.DV);
    ExpectBytesBleiben<FahrgeldDaten>(satz.Fahrgeld);
    ExpectBytesBleiben<ListenBlock>(satz.GWV);
    ExpectBytesBleiben<VWLDaten>(satz.VWL);
    ExpectBytesBleiben<ListenBlock>(satz.StfrAbzuege);
    ExpectBytesBleiben<ListenBlock>(satz.StfrBezuege);
}

// What the stored form gives the record it takes back: loading and saving again keeps every
// field the list copies, byte for byte, and the stored one-off block.
#define STORED_FIELD_KEPT(typ, gespeichert, feld, kopie) STORED_FIELD_KEPT_##kopie(gespeichert)
// DOR_PERS_FELDER hands STORED_FIELD_KEPT four arguments per field; kopie is pasted onto the macro
// name and picks the check, while typ and feld go unused. The check needs locals named satz and
// zurueck where it expands and brings its own semicolon. A copy kind without a macro of its name
// does not compile.
#define STORED_FIELD_KEPT_IMMER(gespeichert)                                                       \
    EXPECT_EQ(std::memcmp(Bytes(zurueck, offsetof(DorPersSatz, gespeichert)),                      \
                          Bytes(satz, offsetof(DorPersSatz, gespeichert)),                         \
                          sizeof satz.gespeichert),                                                \
              0)                                                                                   \
        << #gespeichert;
// The aliases take no parameters: once the name is replaced, the preprocessor finds the argument
// list behind it and expands STORED_FIELD_KEPT_IMMER. EIGEN expands to nothing, which leaves those
// fields out of the comparison.
#define STORED_FIELD_KEPT_NUMMER STORED_FIELD_KEPT_IMMER
#define STORED_FIELD_KEPT_BLOCK STORED_FIELD_KEPT_IMMER
#define STORED_FIELD_KEPT_TEXT STORED_FIELD_KEPT_IMMER
#define STORED_FIELD_KEPT_EIGEN(gespeichert)

TEST(DorPersSatz, EveryCopiedFieldSurvivesLoadAndSaveByteForByte) {
    DorPersSatz satz;
    unsigned char* roh = reinterpret_cast<unsigned char*>(&satz);
    for (std::size_t b = 0; b < sizeof satz; ++b) {
        // With no zero byte, lPersNr is not 0 either. That matters here: for employee 0 the load
        // would keep the period, state and gross of rec, and those fields would not match
        // afterwards.
        roh[b] = static_cast<unsigned char>(1 + (b * 37) % 255);
    }
    // Texts end within their fields: the one-off payment's name and the several gross pays.
    satz.szEZArt[sizeof satz.szEZArt - 1] = 0;
    // The load cuts a text to one byte less than its field. Without a zero in the last byte, that
    // byte would come back changed and the comparison would fail.
    for (std::size_t offset : MEHRERE_BRUTTOS_TEXT_OFFSET) {
        roh[offset + MEHRERE_BRUTTOS_TEXT - 1] = 0;
    }

    Berechnung rec{};
    DorPersSatzNachBerechnung(satz, rec);
    DorPersSatz zurueck;
    DorPersSatzAusBerechnung(rec, satz.lPersNr, true, zurueck);
    DOR_PERS_FELDER(STORED_FIELD_KEPT)
    EXPECT_EQ(std::memcmp(&zurueck.EZBlock, &satz.EZBlock, sizeof satz.EZBlock), 0);
}

} // namespace
