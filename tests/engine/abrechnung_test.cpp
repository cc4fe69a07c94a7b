#include "engine/abrechnung.h"

#include <gtest/gtest.h>

#include "engine/eingabe.h"
#include "tests/support/feste_parameter.h"

namespace {

Berechnung Frisch(int16_t bundesland, double brutto) {
    Berechnung b;
    BerechnungVorbelegen(b);
    b.m_nBundesland = bundesland;
    b.m_dBrutto = brutto;
    return b;
}

double Abzuege(const Berechnung& b) {
    return b.m_dLohnsteuer + b.m_dSoli + b.m_dKirchensteuer + b.m_dKVAN + b.m_dRVAN + b.m_dAVAN +
           b.m_dPVAN;
}

TEST(Abrechnung, FrischeBerechnungMitNurKirchensteuersatzErgibtDieSteuernDerTabelle) {
    BundeslandParameter land;
    land.nNummer = 1;
    land.dKirchensteuer = 9;
    const FesteParameter quelle(land);
    Berechnung b = Frisch(1, 3000);

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_DOUBLE_EQ(441.50, b.m_dLohnsteuer);
    EXPECT_DOUBLE_EQ(33.11, b.m_dSoli);
    EXPECT_DOUBLE_EQ(39.73, b.m_dKirchensteuer);
    EXPECT_DOUBLE_EQ(3001.65, b.m_dStufeBis);
    EXPECT_EQ(0, b.m_dSVAN + b.m_dSVAG);
    EXPECT_DOUBLE_EQ(3000, b.m_dSummeBezuege);
    EXPECT_NEAR(2485.66, b.m_dAuszahlung, 1e-9);
    EXPECT_NEAR(2485.66, b.m_dNetto, 1e-9);
}

TEST(Abrechnung, OhneWeitereBezuegeIstDieAuszahlungBruttoWenigerSteuernUndBeitraege) {
    const FesteParameter quelle(West1995());
    for (double brutto : {450.0, 580.0, 580.01, 1234.56, 3000.0, 7800.0, 12000.0}) {
        SCOPED_TRACE(brutto);
        Berechnung b = Frisch(7, brutto);
        ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
        EXPECT_DOUBLE_EQ(brutto, b.m_dSummeBezuege);
        EXPECT_NEAR(brutto - Abzuege(b), b.m_dAuszahlung, 1e-9);
        EXPECT_NEAR(b.m_dAuszahlung, b.m_dNetto, 1e-9);
        EXPECT_NEAR(b.m_dSVAG + brutto, b.m_dAGGesamt, 1e-9);
    }
}

TEST(Abrechnung, GeringverdienerZahltKeineBeitraegeEineSpalteMehrTeiltSie) {
    const FesteParameter quelle(West1995());
    Berechnung gering = Frisch(7, 580);
    ASSERT_EQ(0, AbrechnungBerechnen(gering, quelle));
    EXPECT_EQ(0, gering.m_dSVAN);
    EXPECT_DOUBLE_EQ(2 * 34.80, gering.m_dKVAG); // 12 % of 580, all borne by the employer
    EXPECT_DOUBLE_EQ(580 - gering.m_dLohnsteuer - gering.m_dSoli - gering.m_dKirchensteuer,
                     gering.m_dAuszahlung);

    Berechnung darueber = Frisch(7, 580.01);
    ASSERT_EQ(0, AbrechnungBerechnen(darueber, quelle));
    EXPECT_DOUBLE_EQ(34.80, darueber.m_dKVAN);
    EXPECT_DOUBLE_EQ(34.80, darueber.m_dKVAG);
}

TEST(Abrechnung, TageslohnVersteuertEinenTagUndVerbeitragtAlleTageMitDerGrenzeDerTage) {
    BundeslandParameter land = West1995();
    land.dBBG = 24000; // ceilings for 3 days: pension 200.00, health 150.00
    const FesteParameter quelle(land);
    Berechnung b = Frisch(7, 300);
    b.m_cZeitraum = 3;
    b.m_lTage = 3;

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_DOUBLE_EQ(3 * 14.71, b.m_dLohnsteuer); // tax of 100 DM a day
    EXPECT_DOUBLE_EQ(3 * 1.10, b.m_dSoli);
    EXPECT_DOUBLE_EQ(3 * 1.32, b.m_dKirchensteuer);
    EXPECT_DOUBLE_EQ(300, b.m_dBrutto);
    EXPECT_DOUBLE_EQ(300, b.m_dBruttoTag);
    EXPECT_DOUBLE_EQ(300, b.m_dBruttoGesamt);
    EXPECT_DOUBLE_EQ(150.00, b.m_dKVBasis);
    EXPECT_DOUBLE_EQ(200.00, b.m_dRVBasis);
    EXPECT_DOUBLE_EQ(9.00, b.m_dKVAN);
    EXPECT_DOUBLE_EQ(18.60, b.m_dRVAN);
    EXPECT_DOUBLE_EQ(6.50, b.m_dAVAN);
    EXPECT_DOUBLE_EQ(0.75, b.m_dPVAN);
    EXPECT_NEAR(300 - Abzuege(b), b.m_dAuszahlung, 1e-9);
}

TEST(Abrechnung, KrankenversicherungsgrenzeImLand19Von1995IstFest) {
    struct Fall {
        int16_t land;
        double kvBasis;
    };
    for (const Fall f : {Fall{19, 5850.00}, Fall{5, 3750.00}}) {
        SCOPED_TRACE(f.land);
        BundeslandParameter land = West1995(f.land);
        land.dBBG = 60000;
        const FesteParameter quelle(land);
        Berechnung b = Frisch(f.land, 8000);
        ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
        EXPECT_DOUBLE_EQ(f.kvBasis, b.m_dKVBasis);
        EXPECT_DOUBLE_EQ(f.kvBasis, b.m_dPVBasis);
        EXPECT_DOUBLE_EQ(5000.00, b.m_dRVBasis);
    }
}

TEST(Abrechnung, MehrereBruttosErsetzenDasBrutto) {
    const FesteParameter quelle(West1995());
    Berechnung einzeln = Frisch(7, 3000);
    Berechnung mehrere = Frisch(7, 1);
    mehrere.m_MehrereBruttos.bVorhanden = 1;
    mehrere.m_MehrereBruttos.dBetrag[0] = 1000;
    mehrere.m_MehrereBruttos.dBetrag[3] = 2000;
    ASSERT_EQ(0, AbrechnungBerechnen(einzeln, quelle));
    ASSERT_EQ(0, AbrechnungBerechnen(mehrere, quelle));
    EXPECT_DOUBLE_EQ(3000, mehrere.m_dBrutto);
    EXPECT_DOUBLE_EQ(einzeln.m_dAuszahlung, mehrere.m_dAuszahlung);
}

TEST(Abrechnung, PrivatVersicherteBekommenZuschussSteuerfreiUndZahlenDiePraemie) {
    const FesteParameter quelle(West1995());
    Berechnung b = Frisch(7, 3000);
    b.m_nKV = 0;
    b.m_nPV = 2;
    b.m_dKVZuschuss = 100;
    b.m_dKVAbzug = 300;
    b.m_dPVZuschuss = 10;
    b.m_dPVAbzug = 30;

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_EQ(0, b.m_dKVAN + b.m_dPVAN + b.m_dKVAG + b.m_dPVAG);
    EXPECT_DOUBLE_EQ(110, b.m_dSteuerfrei);
    EXPECT_DOUBLE_EQ(330, b.m_dSonstigeAbzuege);
    EXPECT_NEAR(3000 + 110 - 330 - Abzuege(b), b.m_dAuszahlung, 1e-9);
    EXPECT_NEAR(3000, b.m_dGesamtbrutto, 1e-9);
    EXPECT_NEAR(110 - 330, b.m_dNettoBeAbzuege, 1e-9);
    // A second run starts from the same inputs.
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_DOUBLE_EQ(100, b.m_dKVZuschuss);
    EXPECT_DOUBLE_EQ(300, b.m_dKVAbzug);
    EXPECT_DOUBLE_EQ(110, b.m_dSteuerfrei);

    b.m_nKV = 1;
    b.m_nPV = 1;
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_EQ(0, b.m_dKVZuschuss + b.m_dKVAbzug + b.m_dPVZuschuss + b.m_dPVAbzug);
}

TEST(Abrechnung, KammerUmlagenUndArbeitgeberGesamt) {
    BundeslandParameter land = West1995(5);
    land.nKammer = 1;
    FesteParameter quelle(land);
    quelle.Firma({1.8, 0.2, 0});
    Berechnung b = Frisch(5, 3000);
    b.m_nU1 = 1;
    b.m_nU2 = 1;

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_EQ(1, b.m_nKammer);
    EXPECT_DOUBLE_EQ(4.50, b.m_dKammerbeitrag);
    EXPECT_DOUBLE_EQ(4.50, b.m_dSonstigeAbzuege);
    EXPECT_NEAR(3000 - Abzuege(b) - 4.50, b.m_dAuszahlung, 1e-9);
    EXPECT_NEAR(-4.50, b.m_dNettoBeAbzuege, 1e-9);
    EXPECT_DOUBLE_EQ(54.00, b.m_dUmlageU1);
    EXPECT_DOUBLE_EQ(6.00, b.m_dUmlageU2);
    EXPECT_NEAR(3000 + b.m_dSVAG + 60.00, b.m_dAGGesamt, 1e-9);
}

TEST(Abrechnung, SummenDerLohnabrechnungOhneEinmalzahlung) {
    const FesteParameter quelle(West1995());
    Berechnung b = Frisch(7, 3000);
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    const double* a = b.m_Abrechnung;

    // clang-format off
    const double laufend[] = {3000, 3000, 441.50, 33.11, 39.73, 180.00, 279.00, 97.50, 15.00};
    // clang-format on
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(laufend[i], a[ABR_LFD_STEUERBRUTTO + i]);
        EXPECT_EQ(0, a[ABR_EZ_STEUERBRUTTO + i]);
        EXPECT_DOUBLE_EQ(laufend[i], a[ABR_GES_STEUERBRUTTO + i]);
    }
    EXPECT_NEAR(1085.84, a[ABR_LFD_SUMME], 1e-9);
    EXPECT_EQ(0, a[ABR_EZ_SUMME]);
    EXPECT_NEAR(1085.84, a[ABR_GES_SUMME], 1e-9);
    EXPECT_NEAR(3000 - 1085.84, b.m_dNetto, 1e-9);
}

// A Christmas bonus of 1000 DM in June on 3000 DM a month: its annual tax difference is
// 5604 - 5298 DM, and the year's pay so far leaves room for all of it under every ceiling.
Berechnung MitBonusImJuni() {
    Berechnung b = Frisch(7, 3000);
    b.m_lMonat = 6;
    EinmalZahlung& ez = b.m_EZ;
    ez.bVorhanden = 1;
    ez.dBetrag = 1000;
    ez.dJahresbrutto = 36000;
    ez.lArt = 6;
    ez.lTageKV = ez.lTageRV = ez.lTageAV = ez.lTagePV = 180;
    ez.dEntgeltKV = ez.dEntgeltRV = ez.dEntgeltAV = ez.dEntgeltPV = 18000;
    ez.nPflichtKV = ez.nPflichtRV = ez.nPflichtAV = ez.nPflichtPV = 1;
    return b;
}

TEST(Abrechnung, SummenDerLohnabrechnungMitEinmalzahlung) {
    const FesteParameter quelle(West1995());
    Berechnung b = MitBonusImJuni();

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    const double* a = b.m_Abrechnung;
    // clang-format off
    const double laufend[] = {3000, 3000, 441.50, 33.11, 39.73, 180.00, 279.00, 97.50, 15.00};
    const double einmal[]  = {1000, 1000, 306.00, 22.95, 27.54,  60.00,  93.00, 32.50,  5.00};
    // clang-format on
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(laufend[i], a[ABR_LFD_STEUERBRUTTO + i], 1e-9);
        EXPECT_NEAR(einmal[i], a[ABR_EZ_STEUERBRUTTO + i], 1e-9);
        EXPECT_NEAR(laufend[i] + einmal[i], a[ABR_GES_STEUERBRUTTO + i], 1e-9);
    }
    EXPECT_NEAR(1085.84, a[ABR_LFD_SUMME], 1e-9);
    EXPECT_NEAR(546.99, a[ABR_EZ_SUMME], 1e-9);
    EXPECT_NEAR(1632.83, a[ABR_GES_SUMME], 1e-9);

    EXPECT_DOUBLE_EQ(4000, b.m_dBruttoTag);
    EXPECT_DOUBLE_EQ(1000, b.m_dEinmalbezug);
    EXPECT_DOUBLE_EQ(4000, b.m_dSummeBezuege);
    EXPECT_NEAR(747.50, b.m_dLohnsteuer, 1e-9);
    EXPECT_NEAR(56.06, b.m_dSoli, 1e-9);
    EXPECT_NEAR(67.27, b.m_dKirchensteuer, 1e-9);
    EXPECT_NEAR(4000 - 1632.83, b.m_dAuszahlung, 1e-9);
    EXPECT_NEAR(4000 - 1632.83, b.m_dNetto, 1e-9);
}

// The mode decides the care split even when a one-off payment took the place of the search:
// care 15.00 on the pay and 5.00 on the bonus; with no employer share the net-to-gross split
// leaves the employer nothing and the employee 20.00 (the gross-to-net split would give 40.00).
TEST(Abrechnung, NettoBruttoModusMitEinmalzahlungTeiltDiePflegeWieDieSuche) {
    BundeslandParameter land = West1995();
    land.dPVAGAnteil = 0;
    const FesteParameter quelle(land);
    Berechnung b = MitBonusImJuni();
    b.m_nBerechnungsart = 0;
    b.m_dAuszahlung = 2500;

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_DOUBLE_EQ(20.00, b.m_dPVAN);
    EXPECT_DOUBLE_EQ(0, b.m_dPVAG);
    EXPECT_DOUBLE_EQ(10.00, b.m_EZ.dBeitragPV);
    EXPECT_DOUBLE_EQ(2500, b.m_dAuszahlung);
}

TEST(Abrechnung, DirektversicherungAusDerEinmalzahlungMindertDenEinmalbezug) {
    const FesteParameter quelle(West1995());
    Berechnung b = Frisch(7, 3000);
    b.m_EZ.bVorhanden = 1;
    b.m_EZ.dBetrag = 1000;
    b.m_EZ.dJahresbrutto = 36000;
    b.m_DV.bVorhanden = 1;
    b.m_DV.nArt = 3;
    b.m_DV.bArbeitgeber = 1;
    b.m_DV.dBetrag = 200;

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_DOUBLE_EQ(800, b.m_dEinmalbezug);
    EXPECT_DOUBLE_EQ(800, b.m_EZ.dBetragSt);
    EXPECT_DOUBLE_EQ(200, b.m_dDVAbzug);
    // Taxable pay 3000 + 1000, less the premium and the payment's taxable part.
    EXPECT_NEAR(3000, b.m_Abrechnung[ABR_LFD_STEUERBRUTTO], 1e-9);
    EXPECT_NEAR(3000 + 800 + 200 - b.m_dSummeAbzuege, b.m_dAuszahlung, 1e-9);
}

TEST(Abrechnung, CodesBeendenDieBerechnungVorDemAbschluss) {
    struct Fall {
        const char* name;
        void (*aendern)(Berechnung&);
        int16_t code;
    };
    const Fall faelle[] = {
        {"Steuerklasse7", [](Berechnung& b) { b.m_cSteuerklasse = 7; }, 10},
        {"KlasseIIOhneKind", [](Berechnung& b) { b.m_cSteuerklasse = 2; }, 17},
        {"KlasseVMitKind",
         [](Berechnung& b) {
             b.m_cSteuerklasse = 5;
             b.m_dKinderfreibetraege = 0.5;
         },
         16},
        {"Jahr1996", [](Berechnung& b) { b.m_lJahr = 1996; }, 80},
        {"LandFehlt", [](Berechnung& b) { b.m_nBundesland = 3; }, 4},
        {"NettoBruttoKlasse7",
         [](Berechnung& b) {
             b.m_nBerechnungsart = 0;
             b.m_dAuszahlung = 2000;
             b.m_cSteuerklasse = 7;
         },
         10},
        {"DVUebersteigtEinmalzahlung",
         [](Berechnung& b) {
             b.m_EZ.bVorhanden = 1;
             b.m_EZ.dBetrag = 100;
             b.m_DV.bVorhanden = 1;
             b.m_DV.nArt = 3;
             b.m_DV.dBetrag = 200;
         },
         111},
    };
    const FesteParameter quelle(West1995());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Berechnung b = Frisch(7, 3000);
        b.m_dAuszahlung = 1234;
        f.aendern(b);
        EXPECT_EQ(f.code, AbrechnungBerechnen(b, quelle));
        EXPECT_EQ(0, b.m_dSummeBezuege);
        EXPECT_EQ(0, b.m_Abrechnung[ABR_GES_SUMME]);
        if (b.m_nBerechnungsart == 1) {
            EXPECT_EQ(1234, b.m_dAuszahlung);
        }
    }
}

TEST(Abrechnung, ErgebnisseWerdenBeiJederBerechnungNeuGebildet) {
    const FesteParameter quelle(West1995());
    Berechnung b = Frisch(7, 3000);
    b.m_VWL.bVorhanden = 1;
    b.m_VWL.dZuschuss = 26;
    b.m_VWL.dSparbetrag = 78;
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    const Berechnung erste = b;
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_EQ(erste.m_dSonstigeAbzuege, b.m_dSonstigeAbzuege);
    EXPECT_EQ(erste.m_dBruttoGesamt, b.m_dBruttoGesamt);
    EXPECT_EQ(erste.m_dAuszahlung, b.m_dAuszahlung);
    EXPECT_DOUBLE_EQ(3026, b.m_dSummeBezuege);
    EXPECT_NEAR(-78, b.m_dNettoBeAbzuege, 1e-9);
}

} // namespace
