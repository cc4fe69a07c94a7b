/*
 * Runs the whole payroll calculation, AbrechnungBerechnen, on prepared records and compares taxes,
 * contributions, totals and payout with amounts worked out by hand. Frisch or MitBonusImJuni
 * builds a Berechnung, the test changes single fields, and a FesteParameter object supplies the
 * state's rates. The record is both input and output, so the order matters: defaults first, then
 * changes, then the calculation, then the checks. Return code 0 means that results are there; for
 * other codes the tests check that a stopped run clears the contributions and totals of an earlier
 * one.
 */
#include "engine/abrechnung.h"

#include <gtest/gtest.h>

#include "engine/eingabe.h"
#include "engine/schluessel.h"
#include "tests/support/feste_parameter.h"

namespace {

// Defaults go in first so that they can't overwrite the state and gross pay. Callers set their
// deviations on the returned copy.
Berechnung Frisch(int16_t bundesland, double brutto) {
    Berechnung b;
    BerechnungVorbelegen(b);
    b.m_nBundesland = bundesland;
    b.m_dBrutto = brutto;
    return b;
}

// Taxes and the employee's contributions only. Other deductions such as premiums or the chamber
// fee are missing here, so tests that have them subtract them separately.
double Abzuege(const Berechnung& b) {
    return b.m_dLohnsteuer + b.m_dSoli + b.m_dKirchensteuer + b.m_dKVAN + b.m_dRVAN + b.m_dAVAN +
           b.m_dPVAN;
}

TEST(Abrechnung, FrischeBerechnungMitNurKirchensteuersatzErgibtDieSteuernDerTabelle) {
    // Contribution rates are left unset, so only taxes come off the gross: 441.50 + 33.11 + 39.73
    // = 514.34, and 3000 - 514.34 = 2485.66.
    BundeslandParameter land;
    land.nNummer = 1;
    land.dKirchensteuer = 9;
    const FesteParameter quelle(land);
    Berechnung b = Frisch(1, 3000);

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_DOUBLE_EQ(441.50, b.m_dLohnsteuer);
    EXPECT_DOUBLE_EQ(33.11, b.m_dSoli);
    // 9 % of 441.50 is 39.735 and comes out as 39.73: the fraction of a pfennig is dropped, not
    // rounded up.
    EXPECT_DOUBLE_EQ(39.73, b.m_dKirchensteuer);
    EXPECT_DOUBLE_EQ(3001.65, b.m_dStufeBis);
    EXPECT_EQ(0, b.m_dSVAN + b.m_dSVAG);
    EXPECT_DOUBLE_EQ(3000, b.m_dSummeBezuege);
    EXPECT_NEAR(2485.66, b.m_dAuszahlung, 1e-9);
    EXPECT_NEAR(2485.66, b.m_dNetto, 1e-9);
}

TEST(Abrechnung, OhneWeitereBezuegeIstDieAuszahlungBruttoWenigerSteuernUndBeitraege) {
    const FesteParameter quelle(West1995());
    // 580 and 580.01 lie on either side of the low-earner limit; the balances below have to hold
    // with and without employee contributions.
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
    // Exactly 580 still counts as low pay: the limit itself is included.
    Berechnung gering = Frisch(7, 580);
    ASSERT_EQ(0, AbrechnungBerechnen(gering, quelle));
    EXPECT_EQ(0, gering.m_dSVAN);
    EXPECT_DOUBLE_EQ(2 * 34.80, gering.m_dKVAG); // 12 % of 580, all borne by the employer
    EXPECT_DOUBLE_EQ(580 - gering.m_dLohnsteuer - gering.m_dSoli - gering.m_dKirchensteuer,
                     gering.m_dAuszahlung);

    Berechnung darueber = Frisch(7, 580.01);
    ASSERT_EQ(0, AbrechnungBerechnen(darueber, quelle));
    // One pfennig above the limit the 12 % is split evenly, 6 % each: 580.01 × 6 % = 34.8006, so
    // 34.80 per side.
    EXPECT_DOUBLE_EQ(34.80, darueber.m_dKVAN);
    EXPECT_DOUBLE_EQ(34.80, darueber.m_dKVAG);
}

TEST(Abrechnung, TageslohnVersteuertEinenTagUndVerbeitragtAlleTageMitDerGrenzeDerTage) {
    BundeslandParameter land = West1995();
    land.dBBG = 24000; // ceilings for 3 days: pension 200.00, health 150.00
    const FesteParameter quelle(land);
    Berechnung b = Frisch(7, 300);
    b.m_cZeitraum = ZEITRAUM_TAG;
    // 300 DM for three days. Tax is taken from one day's 100 DM and multiplied, while
    // contributions use the full 300 up to the ceiling for three days.
    b.m_lTage = 3;

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_DOUBLE_EQ(3 * 14.71, b.m_dLohnsteuer); // tax of 100 DM a day
    EXPECT_DOUBLE_EQ(3 * 1.10, b.m_dSoli);
    // Amounts are cut per day before multiplying: 9 % of 14.71 is 1.3239, so 1.32 a day and 3.96
    // in total. Taking 9 % of the total 44.13 would give 3.97.
    EXPECT_DOUBLE_EQ(3 * 1.32, b.m_dKirchensteuer);
    EXPECT_DOUBLE_EQ(300, b.m_dBrutto);
    EXPECT_DOUBLE_EQ(300, b.m_dBruttoTag);
    EXPECT_DOUBLE_EQ(300, b.m_dBruttoGesamt);
    EXPECT_DOUBLE_EQ(150.00, b.m_dKVBasis);
    EXPECT_DOUBLE_EQ(200.00, b.m_dRVBasis);
    // Employee halves on the capped bases: 150 × 6 % = 9.00, 200 × 9.3 % = 18.60, 200 × 3.25 % =
    // 6.50 and 150 × 0.5 % = 0.75.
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
    // The health ceiling of state 5 follows the parameter: 60000 / 12 = 5000, and three quarters
    // of that is 3750. State 19 gets 5850 even with the same dBBG. Pay of 8000 is above each
    // ceiling, so the base equals the ceiling.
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
    // The gross of 1 must vanish from the result: it's replaced by 1000 + 2000, not added to. The
    // second amount sits in slot 3, so the sum has to run past the unused slots between.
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
    b.m_nKV = KV_PRIVAT;
    b.m_nPV = PV_PRIVAT;
    b.m_dKVZuschuss = 100;
    b.m_dKVAbzug = 300;
    b.m_dPVZuschuss = 10;
    b.m_dPVAbzug = 30;

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_EQ(0, b.m_dKVAN + b.m_dPVAN + b.m_dKVAG + b.m_dPVAG);
    EXPECT_DOUBLE_EQ(110, b.m_dSteuerfrei);
    EXPECT_DOUBLE_EQ(330, b.m_dSonstigeAbzuege);
    // The subsidies 100 + 10 reach the employee untaxed and the premiums 300 + 30 go out as other
    // deductions, so the payout shifts by 110 - 330 = -220 while the taxable gross stays at 3000.
    EXPECT_NEAR(3000 + 110 - 330 - Abzuege(b), b.m_dAuszahlung, 1e-9);
    EXPECT_NEAR(3000, b.m_dGesamtbrutto, 1e-9);
    EXPECT_NEAR(110 - 330, b.m_dNettoBeAbzuege, 1e-9);
    // A second run starts from the same inputs.
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_DOUBLE_EQ(100, b.m_dKVZuschuss);
    EXPECT_DOUBLE_EQ(300, b.m_dKVAbzug);
    // Still 110 and not 220: the tax-free total is rebuilt on each run.
    EXPECT_DOUBLE_EQ(110, b.m_dSteuerfrei);

    b.m_nKV = 1;
    b.m_nPV = PV_GESETZLICH;
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    // Statutory insurance zeroes the four private amounts in the record itself, so going back to
    // private insurance needs them entered again.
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
    // Both levies, 1.8 % and 0.2 % of 3000, are the employer's cost only; the payout above loses
    // just the chamber's 4.50.
    EXPECT_NEAR(3000 + b.m_dSVAG + 60.00, b.m_dAGGesamt, 1e-9);
}

TEST(Abrechnung, SummenDerLohnabrechnungOhneEinmalzahlung) {
    const FesteParameter quelle(West1995());
    Berechnung b = Frisch(7, 3000);
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    // The array holds three runs of nine columns in the same order: regular pay, one-off payment,
    // total. Each run starts at its _STEUERBRUTTO index, so the loop's offset i relies on the
    // index constants keeping that order.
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
    // The sum covers the seven deductions and leaves out the two gross columns in front: 514.34
    // taxes + 571.50 contributions.
    EXPECT_NEAR(1085.84, a[ABR_LFD_SUMME], 1e-9);
    EXPECT_EQ(0, a[ABR_EZ_SUMME]);
    EXPECT_NEAR(1085.84, a[ABR_GES_SUMME], 1e-9);
    EXPECT_NEAR(3000 - 1085.84, b.m_dNetto, 1e-9);
}

// 3000 DM a month in class I: wage tax 441.50, surcharge 33.11, church tax 39.73; employee
// health 180.00, pension 279.00, unemployment 97.50, care 15.00 (contributions 571.50).
TEST(Abrechnung, WeitereBezuegeInBruttoNettoUndSpaltenDerAbrechnung) {
    struct Fall {
        const char* name;
        void (*aendern)(Berechnung&);
        // In each case the payout is netto plus nettoBeAbzuege, for example 1914.16 + 150 =
        // 2064.16 or 2009.27 - 200 = 1809.27. Changing one expected value means changing its
        // partner.
        double steuerbrutto, svbrutto, gesamtbrutto, netto, nettoBeAbzuege, steuerUndSV, auszahlung;
    };
    const Fall faelle[] = {
        // tax-free 100 + 50: gross 3150 - 150 = 3000, net 3000 - 1085.84, after net +150,
        // taxes and contributions 571.50 + 441.50 + 39.73, payout 3150 - 1085.84
        {"SteuerfreieBezuege",
         [](Berechnung& b) {
             b.m_StfrBezuege.bVorhanden = 1;
             b.m_StfrBezuege.dBetrag[0] = 100;
             b.m_StfrBezuege.dBetrag[2] = 50;
         },
         3000, 3000, 3000, 1914.16, 150, 1052.73, 2064.16},
        // tax-free travel allowance 80: gross 3080 - 80, after net +80, payout 3080 - 1085.84
        {"SteuerfreiesFahrgeld",
         [](Berechnung& b) {
             b.m_Fahrgeld.bVorhanden = 1;
             b.m_Fahrgeld.dBetrag = 80;
             b.m_Fahrgeld.nArt = 2;
         },
         3000, 3000, 3000, 1914.16, 80, 1052.73, 1994.16},
        // benefit 200 on 3200: wage tax 498.83 (U 38449, P 3888, X 32400, A 5986), surcharge
        // 37.41, church tax 44.89, contributions 192 + 297.60 + 104 + 16 = 609.60; net
        // 3200 - 1190.73, after net -200, 609.60 + 498.83 + 44.89, payout 3200 - 1390.73
        {"GeldwerteVorteile",
         [](Berechnung& b) {
             b.m_GWV.bVorhanden = 1;
             // The benefit is taxed like pay but was already received in kind, so its 200 come off
             // again after the net amount.
             b.m_GWV.dBetrag[1] = 200;
         },
         3200, 3200, 3200, 2009.27, -200, 1153.32, 1809.27},
        // no care insurance: subsidy 50 and premium 20 are dropped, not paid; deductions
        // 1085.84 - 15.00, taxes and contributions 556.50 + 441.50 + 39.73
        {"OhnePflegeversicherungKeinZuschuss",
         [](Berechnung& b) {
             b.m_nPV = PV_KEINE;
             b.m_dPVZuschuss = 50;
             b.m_dPVAbzug = 20;
         },
         3000, 3000, 3000, 1929.16, 0, 1037.73, 1929.16},
    };
    const FesteParameter quelle(West1995());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Berechnung b = Frisch(7, 3000);
        f.aendern(b);
        ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
        EXPECT_NEAR(f.steuerbrutto, b.m_Abrechnung[ABR_LFD_STEUERBRUTTO], 1e-9);
        EXPECT_NEAR(f.steuerbrutto, b.m_Abrechnung[ABR_GES_STEUERBRUTTO], 1e-9);
        EXPECT_NEAR(f.svbrutto, b.m_Abrechnung[ABR_LFD_SVBRUTTO], 1e-9);
        EXPECT_NEAR(f.gesamtbrutto, b.m_dGesamtbrutto, 1e-9);
        EXPECT_NEAR(f.netto, b.m_dNetto, 1e-9);
        EXPECT_NEAR(f.nettoBeAbzuege, b.m_dNettoBeAbzuege, 1e-9);
        // The surcharge is not part of this total: on plain pay of 3000 it is 571.50 + 441.50 +
        // 39.73 = 1052.73, without the 33.11.
        EXPECT_NEAR(f.steuerUndSV, b.m_dSteuerUndSV, 1e-9);
        EXPECT_NEAR(f.auszahlung, b.m_dAuszahlung, 1e-9);
        // Matters for the last case, where 50 and 20 were entered and have to be cleared; the
        // other cases never set them.
        EXPECT_EQ(0, b.m_dPVZuschuss);
        EXPECT_EQ(0, b.m_dPVAbzug);
    }
}

// A Christmas bonus of 1000 DM in June on 3000 DM a month: its annual tax difference is
// 5604 - 5298 DM, and the year's pay so far leaves room for all of it under every ceiling.
Berechnung MitBonusImJuni() {
    Berechnung b = Frisch(7, 3000);
    b.m_lMonat = 6;
    EinmalZahlung& ez = b.m_EZ;
    ez.bVorhanden = 1;
    ez.dBetrag = 1000;
    // Regular pay for the year without the bonus, 12 × 3000; the annual tax is compared with and
    // without it.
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
    // 306.00 is the annual tax difference; 7.5 % and 9 % of it give 22.95 and 27.54. The
    // contributions are the employee rates on 1000 DM: 6 %, 9.3 %, 3.25 % and 0.5 %.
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
    // The record's own tax fields hold regular and one-off tax together: 441.50 + 306.00, 33.11 +
    // 22.95 and 39.73 + 27.54.
    EXPECT_NEAR(747.50, b.m_dLohnsteuer, 1e-9);
    EXPECT_NEAR(56.06, b.m_dSoli, 1e-9);
    EXPECT_NEAR(67.27, b.m_dKirchensteuer, 1e-9);
    EXPECT_NEAR(4000 - 1632.83, b.m_dAuszahlung, 1e-9);
    EXPECT_NEAR(4000 - 1632.83, b.m_dNetto, 1e-9);
}

// The bonus above: regular church tax 39.73, the bonus's 27.54, pension 279.00 + 93.00, the
// bonus's column 546.99 and the total 1632.83.
TEST(Abrechnung, EinmalzahlungOhneKircheOderRentenversicherung) {
    struct Fall {
        const char* name;
        int16_t kirche, rv;
        double kiStLaufend, kiStEinmal, rvAN, rvAG, rvEinmal, einmalSumme, gesamtSumme;
    };
    const Fall faelle[] = {
        // both liable: 3000 + 1000 care base, pension 372.00 split evenly
        {"KircheUndRente", 1, 1, 39.73, 27.54, 372.00, 372.00, 93.00, 546.99, 1632.83},
        // no church: church columns 0, bonus 546.99 - 27.54, total 1632.83 - 39.73 - 27.54
        {"OhneKirche", 0, 1, 0, 0, 372.00, 372.00, 93.00, 519.45, 1565.56},
        // no pension insurance: neither half nor the bonus's 93.00; bonus 546.99 - 93.00,
        // total 1632.83 - 279.00 - 93.00
        {"OhneRente", 1, 0, 39.73, 27.54, 0, 0, 0, 453.99, 1260.83},
    };
    const FesteParameter quelle(West1995());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Berechnung b = MitBonusImJuni();
        b.m_nKirche = f.kirche;
        b.m_nRV = f.rv;
        ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
        const double* a = b.m_Abrechnung;
        EXPECT_NEAR(f.kiStLaufend, a[ABR_LFD_KIRCHENSTEUER], 1e-9);
        EXPECT_NEAR(f.kiStEinmal, a[ABR_EZ_KIRCHENSTEUER], 1e-9);
        EXPECT_NEAR(f.kiStLaufend + f.kiStEinmal, a[ABR_GES_KIRCHENSTEUER], 1e-9);
        EXPECT_NEAR(f.kiStLaufend + f.kiStEinmal, b.m_dKirchensteuer, 1e-9);
        EXPECT_NEAR(f.rvAN, b.m_dRVAN, 1e-9);
        EXPECT_NEAR(f.rvAG, b.m_dRVAG, 1e-9);
        EXPECT_NEAR(f.rvEinmal, a[ABR_EZ_RV], 1e-9);
        EXPECT_NEAR(f.einmalSumme, a[ABR_EZ_SUMME], 1e-9);
        EXPECT_NEAR(f.gesamtSumme, a[ABR_GES_SUMME], 1e-9);
        EXPECT_NEAR(4000, b.m_dPVBasis, 1e-9);
        // The base stays 4000 even in the case without pension insurance; only the contribution is
        // dropped.
        EXPECT_NEAR(4000, b.m_dRVBasis, 1e-9);
    }
}

// February with the March clause: 400 DM a month (below the limit 580) and a bonus of 1000;
// the previous year (360 days, 4800 DM) had its own rates, unemployment 3 % unlike 6.5 %.
TEST(Abrechnung, GeringverdienerMitEinmalzahlungUnterMaerzklauselMitDenSaetzenDesVorjahres) {
    BundeslandParameter vorjahr = West1995();
    vorjahr.dBBG = 91200;
    // The split below uses this year's 580 all the same; with 560 the employer's share would be
    // 560 + 840 / 2 = 980 instead of 990.
    vorjahr.dGeringverdiener = 560;
    vorjahr.dRVSatz = 19.2;
    vorjahr.dAVSatz = 3.0;
    vorjahr.dPVSatz = 0;
    FesteParameter quelle(West1995());
    // Registers the rates for 1994, where the clause has to look them up. The health rate of 13
    // comes from the record's dKVSatzVorjahr instead.
    quelle.Land(vorjahr, 1, 1, 1994);
    Berechnung b = MitBonusImJuni();
    b.m_dBrutto = 400;
    b.m_lMonat = 2;
    // A reference into b, so the bases checked below are the ones the calculation wrote back.
    EinmalZahlung& ez = b.m_EZ;
    ez.dJahresbrutto = 4800;
    ez.bMaerzklausel = 1;
    ez.lTageKV = ez.lTageRV = ez.lTageAV = ez.lTagePV = 360;
    ez.dEntgeltKV = ez.dEntgeltRV = ez.dEntgeltAV = ez.dEntgeltPV = 4800;
    ez.dKVSatzVorjahr = 13;

    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    // total 1400: employer's share 580 + 820 / 2 = 990, employee's 410, each at the whole
    // previous-year rate within half the room 68400 resp. 91200 - 4800
    EXPECT_NEAR(128.70, b.m_dKVAG, 1e-9); // 990 × 13 %
    EXPECT_NEAR(53.30, b.m_dKVAN, 1e-9);  // 410 × 13 %
    EXPECT_NEAR(190.08, b.m_dRVAG, 1e-9); // 990 × 19.2 %
    EXPECT_NEAR(78.72, b.m_dRVAN, 1e-9);  // 410 × 19.2 %
    EXPECT_NEAR(29.70, b.m_dAVAG, 1e-9);  // 990 × 3 %
    EXPECT_NEAR(12.30, b.m_dAVAN, 1e-9);  // 410 × 3 %
    EXPECT_EQ(0, b.m_dPVAG + b.m_dPVAN);  // no care in the previous year
    EXPECT_EQ(0, ez.dBasisPV);            // nor a care base under the clause in 1995
    EXPECT_NEAR(410, ez.dBasisKV, 1e-9);
    EXPECT_NEAR(1400 - 144.32, b.m_dAuszahlung, 1e-9); // no taxes on 400 a month nor 5800 a year
}

// The mode decides the care split even when a one-off payment took the place of the search:
// care 15.00 on the pay and 5.00 on the bonus; with no employer share the net-to-gross split
// leaves the employer nothing and the employee 20.00 (the gross-to-net split would give 40.00).
TEST(Abrechnung, NettoBruttoModusMitEinmalzahlungTeiltDiePflegeWieDieSuche) {
    BundeslandParameter land = West1995();
    land.dPVAGAnteil = 0;
    const FesteParameter quelle(land);
    Berechnung b = MitBonusImJuni();
    b.m_nBerechnungsart = NETTO_BRUTTO;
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
    // This kind takes the premium out of the one-off payment, so 1000 splits into 800 + 200. A
    // premium larger than the payment is refused with code 111 in the next test.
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
             b.m_nBerechnungsart = NETTO_BRUTTO;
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
        {"MaerzklauselOhneVorjahr",
         [](Berechnung& b) {
             b.m_lMonat = 2;
             b.m_EZ.bVorhanden = 1;
             b.m_EZ.dBetrag = 1000;
             b.m_EZ.bMaerzklausel = 1;
         },
         4},
    };
    // Holds state 7 for 1995 only, so both the unknown state 3 and the missing previous year of
    // the March clause end in code 4.
    const FesteParameter quelle(West1995());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A previous calculation of 1500 DM: the additional table set the reduced flag, every
        // contribution is above 0. The failing one clears them all.
        Berechnung b = Frisch(7, 1500);
        ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
        // Preconditions: had these been 0 already, the zero checks after the failing run would
        // pass without proving anything.
        ASSERT_EQ(1, b.m_cGemildert);
        ASSERT_GT(b.m_dPVAG, 0);
        // Set before f.aendern, because the net-to-gross case puts its own target of 2000 in the
        // same field; that's why the check below is limited to gross-to-net.
        b.m_dAuszahlung = 1234;
        f.aendern(b);
        EXPECT_EQ(f.code, AbrechnungBerechnen(b, quelle));
        EXPECT_EQ(0, b.m_dSummeBezuege);
        EXPECT_EQ(0, b.m_Abrechnung[ABR_GES_SUMME]);
        // The payout survives an error, unlike the other results, so a caller has to look at the
        // code before showing it.
        if (b.m_nBerechnungsart == BRUTTO_NETTO) {
            EXPECT_EQ(1234, b.m_dAuszahlung);
        }
        const double beitraege[] = {
            b.m_dKVAG, b.m_dRVAG, b.m_dAVAG, b.m_dPVAG,    b.m_dSVAG,        b.m_dKVAN,
            b.m_dRVAN, b.m_dAVAN, b.m_dPVAN, b.m_dSVAN,    b.m_dAGKV,        b.m_dAGRV,
            b.m_dAGAV, b.m_dAGPV, b.m_dAGSV, b.m_dPVBasis, b.m_dSteuerUndSV, b.m_dAGGesamt};
        for (double beitrag : beitraege)
            EXPECT_EQ(0, beitrag);
        EXPECT_EQ(0, b.m_cGemildert);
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
    // Compared exactly, since the same inputs take the same steps. A total that was added to
    // instead of rebuilt would differ after the second run.
    EXPECT_EQ(erste.m_dSonstigeAbzuege, b.m_dSonstigeAbzuege);
    EXPECT_EQ(erste.m_dBruttoGesamt, b.m_dBruttoGesamt);
    EXPECT_EQ(erste.m_dAuszahlung, b.m_dAuszahlung);
    // The employer's 26 count as pay, 3000 + 26, while the full 78 saved come off after the net
    // amount.
    EXPECT_DOUBLE_EQ(3026, b.m_dSummeBezuege);
    EXPECT_NEAR(-78, b.m_dNettoBeAbzuege, 1e-9);
}

} // namespace
