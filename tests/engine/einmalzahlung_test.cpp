#include "engine/einmalzahlung.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/lohnsteuer.h"
#include "engine/schluessel.h"
#include "engine/sozialversicherung.h"
#include "tests/support/feste_parameter.h"

namespace {

TEST(SvEinmal, ContributionWithinTheUnusedCeiling) {
    struct Fall {
        const char* name;
        double betrag, satz, grenze;
        int32_t tage;
        double bisher;
        int16_t maerz;
        double laufend;
        uint8_t zeitraum;
        double basis, beitrag;
    };
    // May: 150 days, monthly ceiling 7800 of 93600
    const Fall faelle[] = {
        {"genugRaum", 5000, 0.186, 93600, 150, 15000, 0, 3000, ZEITRAUM_MONAT, 5000, 465.00},
        // room 1800 in the month + 31200 - 24000 for the earlier days
        {"teilweise", 10000, 0.186, 93600, 150, 30000, 0, 6000, ZEITRAUM_MONAT, 9000, 837.00},
        // pay so far above the pro-rata ceiling: no room
        {"ausgeschoepft", 5000, 0.186, 93600, 150, 40000, 0, 8000, ZEITRAUM_MONAT, 0, 0},
        // fewer than 30 days: the earlier-days term is empty, only the month's room counts
        {"unter30Tagen", 5000, 0.186, 93600, 20, 2000, 0, 3000, ZEITRAUM_MONAT, 4800, 446.40},
        // week: the regular pay is not capped at the monthly ceiling (7800 would leave 0)
        {"woche", 5000, 0.186, 93600, 150, 40000, 0, 10000, ZEITRAUM_WOCHE, 1200, 111.60},
        // year: the regular pay passed is replaced by 30 / 360 × pay so far = 3000
        {"jahr", 60000, 0.186, 93600, 360, 36000, 0, 999999, ZEITRAUM_JAHR, 57600, 5356.80},
        // March clause: the previous year's ceiling of its days less its pay
        {"maerzRaum", 5000, 0.192, 91200, 360, 50000, 1, 3000, ZEITRAUM_MONAT, 5000, 480.00},
        {"maerzKnapp", 5000, 0.192, 91200, 360, 90000, 1, 3000, ZEITRAUM_MONAT, 1200, 115.20},
        {"maerzUeber", 5000, 0.192, 91200, 360, 95000, 1, 3000, ZEITRAUM_MONAT, 0, 0},
        // 60 days of the previous year: 91200 × 60 / 360 = 15200 less 12000 (without the clause
        // the room would be 7800 - 3000 + 0 = 4600)
        {"maerzTage", 5000, 0.192, 91200, 60, 12000, 1, 3000, ZEITRAUM_MONAT, 3200, 307.20},
        {"jahrOhneTage", 5000, 0.186, 93600, 0, 1000, 0, 3000, ZEITRAUM_JAHR, 0, 0},
    };
    for (const Fall& f : faelle) {
        double basis = -1, beitrag = -1;
        SvEinmal(f.betrag, f.satz, f.grenze, f.tage, f.bisher, f.maerz, f.laufend, f.zeitraum,
                 basis, beitrag);
        EXPECT_NEAR(basis, f.basis, 1e-9) << f.name;
        EXPECT_DOUBLE_EQ(beitrag, f.beitrag) << f.name;
    }
}

TEST(SvEinmalGeringverdiener, EachPartyOnItsOwnShareAtTheFullRate) {
    struct Fall {
        const char* name;
        double anteil, zuschlag, gesamt, satz, grenze;
        int32_t tage;
        double bisher;
        int16_t maerz;
        double basis, beitrag;
    };
    // regular pay 400 under the limit 580, payment 1000: employer 990, employee 410
    const Fall faelle[] = {
        {"arbeitgeber", 990, 580, 1400, 0.186, 93600, 150, 2000, 0, 990, 184.14},
        {"arbeitnehmer", 410, -580, 1400, 0.186, 93600, 150, 2000, 0, 410, 76.26},
        // half the room caps the share: F = 8000, M = 32000 leave no room
        {"keinRaum", 990, 580, 1400, 0.186, 93600, 150, 40000, 0, 0, 0},
        // half of (annual ceiling - limit) caps the employee's share: (1000 - 580) / 2
        {"deckel", 410, -580, 1400, 0.186, 1000, 360, 0, 0, 210, 39.06},
        // the March room may be negative: no base and no contribution, never a refund
        {"maerzNegativ", 990, 580, 1400, 0.192, 91200, 360, 95000, 1, 0, 0},
        // 18 days: room 91200 × 18 / 360 - 3000 = 1560, half 780 caps 990 (without the clause
        // 7600 - 30 / 18 × 3000 = 2600, half 1300, base 990)
        {"maerzTage", 990, 580, 1400, 0.192, 91200, 18, 3000, 1, 780, 149.76},
    };
    for (const Fall& f : faelle) {
        double basis = -1, beitrag = -1;
        SvEinmalGeringverdiener(f.anteil, f.zuschlag, f.gesamt, f.satz, f.grenze, f.tage, f.bisher,
                                f.maerz, basis, beitrag);
        EXPECT_NEAR(basis, f.basis, 1e-9) << f.name;
        EXPECT_DOUBLE_EQ(beitrag, f.beitrag) << f.name;
    }
}

// States and years the March clause looks up; any other read fails with status 4.
class Quelle : public ParameterQuelle {
public:
    BundeslandParameter vorjahr;
    int gefragtTag = 0, gefragtMonat = 0, gefragtJahr = 0;

    int16_t Bundesland(int16_t nummer, int tag, int monat, int jahr,
                       BundeslandParameter& out) const override {
        auto* self = const_cast<Quelle*>(this);
        self->gefragtTag = tag;
        self->gefragtMonat = monat;
        self->gefragtJahr = jahr;
        if (nummer != vorjahr.nNummer || jahr != 1994) {
            return 4;
        }
        out = vorjahr;
        return 0;
    }
    int16_t Firma(FirmenParameter&) const override { return 4; }
};

Berechnung MitEinmalzahlung(double brutto, double betrag, double jahresbrutto) {
    Berechnung b{};
    b.m_nBerechnungsart = BRUTTO_NETTO;
    b.m_lMonat = 5;
    b.m_lJahr = 1995;
    b.m_cSteuerklasse = 1;
    b.m_cZeitraum = ZEITRAUM_MONAT;
    b.m_lTage = 1;
    b.m_nBundesland = 19;
    b.m_nKirche = KIRCHE_JA;
    b.m_nKV = b.m_nRV = b.m_nAV = b.m_nPV = PV_GESETZLICH;
    b.m_dKVSatz = 13;
    b.m_lFreibetragAb = 1;
    b.m_dBrutto = b.m_dBruttoTag = b.m_dBruttoGesamt = brutto;
    EinmalZahlung& ez = b.m_EZ;
    ez.bVorhanden = 1;
    ez.dBetrag = betrag;
    ez.dJahresbrutto = jahresbrutto;
    ez.lTageKV = ez.lTageRV = ez.lTageAV = ez.lTagePV = 150;
    ez.dEntgeltKV = ez.dEntgeltRV = ez.dEntgeltAV = ez.dEntgeltPV = 5 * brutto;
    ez.nPflichtKV = ez.nPflichtRV = ez.nPflichtAV = ez.nPflichtPV = 1;
    ez.dKVSatzVorjahr = 13.4;
    return b;
}

TEST(EinmalzahlungVorbereiten, CurrentRatesAndCeilings) {
    Berechnung b = MitEinmalzahlung(3000, 1000, 36000);
    b.m_EZ.dBetragSV = -250; // a direct insurance already took its premium off
    b.m_EZ.dBetragSt = -292.93;
    b.m_EZ.nPflichtAV = 0;
    b.m_nKV = KV_PRIVAT; // privately insured: the health rate used is 0
    b.m_nPV = PV_PRIVAT;
    Quelle quelle;
    ASSERT_EQ(EinmalzahlungVorbereiten(b, West1995(19), quelle, 70200, 93600), 0);
    const EinmalZahlung& ez = b.m_EZ;
    EXPECT_DOUBLE_EQ(ez.dBetragSV, 750);
    EXPECT_DOUBLE_EQ(ez.dBetragSt, 1000 - 292.93);
    EXPECT_DOUBLE_EQ(ez.dEntgeltRV, 15000);
    EXPECT_DOUBLE_EQ(ez.dEntgeltAV, 0);
    EXPECT_DOUBLE_EQ(ez.dSatzKV, 0);
    EXPECT_DOUBLE_EQ(ez.dSatzRV, 0.186);
    EXPECT_DOUBLE_EQ(ez.dSatzAV, 0.065);
    EXPECT_DOUBLE_EQ(ez.dSatzPV, 0);
    EXPECT_DOUBLE_EQ(ez.dGrenzeKV, 70200);
    EXPECT_DOUBLE_EQ(ez.dGrenzeRV, 93600);
    EXPECT_EQ(quelle.gefragtJahr, 0); // no look-up without the March clause
}

TEST(EinmalzahlungVorbereiten, MarchClauseTakesThePreviousYear) {
    Berechnung b = MitEinmalzahlung(3000, 1000, 36000);
    b.m_lMonat = 2;
    b.m_EZ.bMaerzklausel = 1;
    Quelle quelle;
    quelle.vorjahr.nNummer = 19;
    quelle.vorjahr.dBBG = 91200;
    quelle.vorjahr.dRVSatz = 19.2;
    quelle.vorjahr.dAVSatz = 6.5;
    quelle.vorjahr.dPVSatz = 0;
    ASSERT_EQ(EinmalzahlungVorbereiten(b, West1995(19), quelle, 70200, 93600), 0);
    EXPECT_EQ(quelle.gefragtTag, 1);
    EXPECT_EQ(quelle.gefragtMonat, 2);
    EXPECT_EQ(quelle.gefragtJahr, 1994);
    const EinmalZahlung& ez = b.m_EZ;
    EXPECT_DOUBLE_EQ(ez.dSatzKV, 0.134);
    EXPECT_DOUBLE_EQ(ez.dSatzRV, 0.192);
    EXPECT_DOUBLE_EQ(ez.dSatzPV, 0);
    EXPECT_DOUBLE_EQ(ez.dGrenzeRV, 91200);
    // state 19 keeps 70200 only in 1995; the previous year takes 75 %
    EXPECT_DOUBLE_EQ(ez.dGrenzeKV, 68400);

    quelle.vorjahr.nNummer = 7; // no record of the previous year for state 19
    Berechnung ohne = MitEinmalzahlung(3000, 1000, 36000);
    ohne.m_EZ.bMaerzklausel = 1;
    EXPECT_EQ(EinmalzahlungVorbereiten(ohne, West1995(19), quelle, 70200, 93600), 4);
}

double Jahressteuer(double jahresbrutto) {
    LohnsteuerErgebnis e;
    EXPECT_EQ(LohnsteuerJahr(1995, jahresbrutto, 0, 1, 0, 0, 0, 1, 0, e), 0);
    return e.dLohnsteuer;
}

Berechnung Vorbereitet(double brutto, double betrag, double jahresbrutto, int16_t maerz = 0) {
    Berechnung b = MitEinmalzahlung(brutto, betrag, jahresbrutto);
    b.m_EZ.bMaerzklausel = maerz;
    Quelle quelle;
    quelle.vorjahr.nNummer = 19;
    quelle.vorjahr.dBBG = 91200;
    quelle.vorjahr.dRVSatz = 19.2;
    quelle.vorjahr.dAVSatz = 6.5;
    EXPECT_EQ(EinmalzahlungVorbereiten(b, West1995(19), quelle, 70200, 93600), 0);
    return b;
}

TEST(EinmalzahlungBerechnen, TaxesByAnnualTableAndContributions) {
    Berechnung b = Vorbereitet(3000, 3000, 36000);
    ASSERT_EQ(EinmalzahlungBerechnen(b, West1995(19), 70200, 93600), 0);
    const EinmalZahlung& ez = b.m_EZ;
    const double einmal = Jahressteuer(39000) - Jahressteuer(36000);
    ASSERT_DOUBLE_EQ(Jahressteuer(36000), 5298);
    ASSERT_GT(einmal, 0);
    EXPECT_DOUBLE_EQ(ez.dLStLaufend, 441.50);
    EXPECT_DOUBLE_EQ(ez.dLStEinmal, einmal);
    EXPECT_DOUBLE_EQ(b.m_dLohnsteuer, 441.50 + einmal);
    EXPECT_DOUBLE_EQ(ez.dKiStLaufend, 39.73);
    EXPECT_DOUBLE_EQ(ez.dKiStEinmal, std::trunc(100 * 0.09 * einmal) * 0.01);
    EXPECT_DOUBLE_EQ(b.m_dKirchensteuer, ez.dKiStLaufend + ez.dKiStEinmal);
    EXPECT_DOUBLE_EQ(ez.dSoliLaufend, 33.11);
    EXPECT_DOUBLE_EQ(ez.dSoliEinmal, std::trunc(7.5 * einmal) * 0.01);
    EXPECT_DOUBLE_EQ(b.m_dSoli, 33.11 + ez.dSoliEinmal);

    // regular halves on 3000; the payment fits the room of May (5850 - 3000 + ...)
    EXPECT_DOUBLE_EQ(b.m_dKVBasis, 3000);
    EXPECT_DOUBLE_EQ(b.m_dKVAN, 195.00);
    EXPECT_DOUBLE_EQ(b.m_dRVAN, 279.00);
    EXPECT_DOUBLE_EQ(b.m_dAVAN, 97.50);
    EXPECT_DOUBLE_EQ(b.m_dPVAN, 15.00);
    EXPECT_NEAR(ez.dBasisKV, 3000, 1e-9);
    EXPECT_DOUBLE_EQ(ez.dBeitragKV, 195.00);
    EXPECT_DOUBLE_EQ(ez.dBeitragRV, 279.00);
    EXPECT_DOUBLE_EQ(ez.dBeitragAV, 97.50);
    EXPECT_DOUBLE_EQ(ez.dBeitragPV, 15.00);
}

TEST(EinmalzahlungBerechnen, PaymentAboveTheProRataCeilingHasNoBase) {
    // May with 5 × 9000 so far: above 5 × 7800 of the pension ceiling, above 5 × 5850 for health
    Berechnung b = Vorbereitet(9000, 3000, 108000);
    ASSERT_EQ(EinmalzahlungBerechnen(b, West1995(19), 70200, 93600), 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dBasisRV, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dBeitragRV, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dBasisKV, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dBeitragPV, 0);
    EXPECT_DOUBLE_EQ(b.m_dRVBasis, 7800);
    EXPECT_DOUBLE_EQ(b.m_dKVBasis, 5850);
}

TEST(EinmalzahlungBerechnen, NegativeAnnualDifferenceGivesNoTax) {
    Berechnung b = Vorbereitet(3000, 1000, 36000);
    b.m_EZ.dBetragSt = -3000; // taken down below zero by a direct insurance and its taxes
    ASSERT_EQ(EinmalzahlungBerechnen(b, West1995(19), 70200, 93600), 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dLStEinmal, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dKiStEinmal, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dSoliEinmal, 0);
    EXPECT_DOUBLE_EQ(b.m_dLohnsteuer, 441.50);
}

TEST(EinmalzahlungBerechnen, SurchargeOnThePaymentHasNoZeroZone) {
    Berechnung b = Vorbereitet(1000, 1000, 12000);
    ASSERT_EQ(EinmalzahlungBerechnen(b, West1995(19), 70200, 93600), 0);
    const double einmal = Jahressteuer(13000) - Jahressteuer(12000);
    ASSERT_LE(Jahressteuer(13000), 1332); // inside the annual zero zone
    ASSERT_GT(einmal, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dSoliEinmal, std::trunc(100 * 0.075 * einmal) * 0.01);
    EXPECT_GT(b.m_EZ.dSoliEinmal, 0);
}

TEST(EinmalzahlungBerechnen, ChurchTaxMinimumRecomputedWhenBothStayBelowIt) {
    struct Fall {
        char regel;
        double laufend;
    };
    // no wage tax on 500 a month nor on the payment: 0 + 0 is below the daily 0.02
    for (const Fall& f : {Fall{'D', 0.60}, Fall{'A', 0}}) {
        Berechnung b = Vorbereitet(500, 100, 6000);
        BundeslandParameter land = West1995(19);
        land.dKiStMinTag = 0.02;
        land.cKiStMinRegel = f.regel;
        ASSERT_EQ(EinmalzahlungBerechnen(b, land, 70200, 93600), 0);
        EXPECT_DOUBLE_EQ(b.m_dLohnsteuer, 0) << f.regel;
        EXPECT_DOUBLE_EQ(b.m_EZ.dKiStLaufend, f.laufend) << f.regel;
        EXPECT_DOUBLE_EQ(b.m_EZ.dKiStEinmal, 0) << f.regel;
        EXPECT_DOUBLE_EQ(b.m_dKirchensteuer, f.laufend) << f.regel;
    }
    // with church tax at or above the daily minimum nothing is recomputed
    Berechnung b = Vorbereitet(3000, 3000, 36000);
    BundeslandParameter land = West1995(19);
    land.dKiStMinTag = 0.02;
    land.cKiStMinRegel = 'D';
    ASSERT_EQ(EinmalzahlungBerechnen(b, land, 70200, 93600), 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dKiStLaufend, 39.73);
}

TEST(EinmalzahlungBerechnen, MarchClauseComputesNoCareOnThePayment) {
    Berechnung b = Vorbereitet(3000, 3000, 36000, 1);
    b.m_EZ.lTageKV = b.m_EZ.lTageRV = b.m_EZ.lTageAV = b.m_EZ.lTagePV = 360;
    b.m_EZ.dEntgeltKV = b.m_EZ.dEntgeltRV = b.m_EZ.dEntgeltAV = b.m_EZ.dEntgeltPV = 36000;
    ASSERT_EQ(EinmalzahlungBerechnen(b, West1995(19), 70200, 93600), 0);
    const EinmalZahlung& ez = b.m_EZ;
    EXPECT_DOUBLE_EQ(ez.dBasisPV, 0);
    EXPECT_DOUBLE_EQ(ez.dBeitragPV, 0);
    EXPECT_NEAR(ez.dBasisRV, 3000, 1e-9);
    EXPECT_DOUBLE_EQ(ez.dBeitragRV, 288.00); // the previous year's 19.2 %
    EXPECT_DOUBLE_EQ(ez.dBeitragKV, 201.00); // the previous year's 13.4 %

    double einmalBasisRV = 0;
    EinmalzahlungAbschliessen(b, einmalBasisRV);
    EXPECT_NEAR(einmalBasisRV, 3000, 1e-9);
    EXPECT_NEAR(ez.dBasisRV, 3000, 1e-9); // kept apart for the previous year
    EXPECT_DOUBLE_EQ(b.m_dRVBasis, 3000); // the month's base alone
    EXPECT_DOUBLE_EQ(b.m_dRVAN, 279.00 + 288.00);
}

TEST(EinmalzahlungBerechnen, WageTaxCodeEndsTheComputation) {
    Berechnung b = Vorbereitet(3000, 3000, 36000);
    b.m_cSteuerklasse = 7;
    EXPECT_EQ(EinmalzahlungBerechnen(b, West1995(19), 70200, 93600), 10);
    EXPECT_DOUBLE_EQ(b.m_dSoli, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dBeitragRV, 0);
}

// The record as EinmalzahlungBerechnen leaves it for a monthly pay of 3000 and a payment.
Berechnung NachBerechnung() {
    Berechnung b = MitEinmalzahlung(3000, 1500, 36000);
    b.m_nAV = 0;
    b.m_dKVBasis = b.m_dRVBasis = b.m_dAVBasis = b.m_dPVBasis = 3000;
    b.m_dKVAN = 195;
    b.m_dRVAN = 279;
    b.m_dAVAN = 97.5;
    b.m_dPVAN = 15;
    EinmalZahlung& ez = b.m_EZ;
    ez.dBetragSV = ez.dBetragSt = 1500;
    ez.dSatzKV = 0.13;
    ez.dBasisKV = ez.dBasisRV = ez.dBasisAV = ez.dBasisPV = 1500;
    ez.dBeitragKV = 97.5;
    ez.dBeitragRV = 139.5;
    ez.dBeitragAV = 48.75;
    ez.dBeitragPV = 7.5;
    ez.nPflichtPV = 0;
    return b;
}

TEST(EinmalzahlungAbschliessen, PaymentAddedToHalvesAndBases) {
    Berechnung b = NachBerechnung();
    double einmalBasisRV = 0;
    EinmalzahlungAbschliessen(b, einmalBasisRV);
    const EinmalZahlung& ez = b.m_EZ;
    EXPECT_DOUBLE_EQ(b.m_dKVAN, 292.50);
    EXPECT_DOUBLE_EQ(b.m_dRVAN, 418.50);
    EXPECT_DOUBLE_EQ(b.m_dAVAN, 0); // not liable: regular half and payment both dropped
    EXPECT_DOUBLE_EQ(b.m_dPVAN, 22.50);
    EXPECT_DOUBLE_EQ(ez.dBeitragAV, 0);
    EXPECT_DOUBLE_EQ(b.m_dEinmalbezug, 1500);
    EXPECT_DOUBLE_EQ(einmalBasisRV, 1500);
    EXPECT_DOUBLE_EQ(b.m_dRVBasis, 4500);
    EXPECT_DOUBLE_EQ(b.m_dPVBasis, 3000); // the care branch's block liability is 0
    EXPECT_DOUBLE_EQ(ez.dBasisRV, 0);
    EXPECT_DOUBLE_EQ(ez.dBasisKV, 0);

    // above the limit the care split turns the payment's care into the employee's part
    BundeslandParameter land = West1995(19);
    land.dPVAGAnteil = 30;
    BeitraegeAufteilen(b, land, 70200, false, einmalBasisRV);
    EXPECT_DOUBLE_EQ(b.m_dPVAG, 13.50);
    EXPECT_DOUBLE_EQ(b.m_dPVAN, 31.50);
    EXPECT_DOUBLE_EQ(ez.dBeitragPV, 10.50);
    EXPECT_DOUBLE_EQ(b.m_dKVAG, 292.50);
    EXPECT_DOUBLE_EQ(einmalBasisRV, 1500);
}

TEST(EinmalzahlungAbschliessen, HealthAndCareOnThePaymentNeedStatutoryInsurance) {
    Berechnung b = NachBerechnung();
    b.m_nKV = KV_PRIVAT;
    b.m_nPV = PV_PRIVAT;
    b.m_dKVAN = 0;
    b.m_dPVAN = 0;
    double einmalBasisRV = 0;
    EinmalzahlungAbschliessen(b, einmalBasisRV);
    EXPECT_DOUBLE_EQ(b.m_dKVAN, 0);
    EXPECT_DOUBLE_EQ(b.m_dPVAN, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dBeitragKV, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dBeitragPV, 0);
}

// A low earner (regular pay 400 under the limit 580) after the completion of the one-off path.
Berechnung Geringverdiener(double brutto, double betragSV) {
    Berechnung b = MitEinmalzahlung(brutto, betragSV, 4800);
    b.m_nAV = 0;
    b.m_dRVBasis = brutto + betragSV;
    EinmalZahlung& ez = b.m_EZ;
    ez.dBetragSV = betragSV;
    ez.dSatzKV = 0.134;
    ez.dSatzRV = 0.186;
    ez.dSatzAV = 0.065;
    ez.dSatzPV = 0.01;
    ez.dGrenzeKV = 70200;
    ez.dGrenzeRV = 93600;
    return b;
}

TEST(GeringverdienerMitEinmalzahlung, SplitAboveTheLimitByShares) {
    Berechnung b = Geringverdiener(400, 1000);
    BundeslandParameter land = West1995(19);
    land.dPVAGAnteil = 0; // care: employer 580, employee 820
    double einmalBasisRV = -1;
    BeitraegeAufteilen(b, land, 70200, false, einmalBasisRV);
    const EinmalZahlung& ez = b.m_EZ;
    // total 1400: employer's base 580 + 820 / 2 = 990, employee's 410
    EXPECT_DOUBLE_EQ(b.m_dKVAG, 132.66);
    EXPECT_DOUBLE_EQ(b.m_dKVAN, 54.94);
    EXPECT_DOUBLE_EQ(b.m_dRVAG, 184.14);
    EXPECT_DOUBLE_EQ(b.m_dRVAN, 76.26);
    EXPECT_DOUBLE_EQ(b.m_dAVAG, 0); // not liable
    EXPECT_DOUBLE_EQ(b.m_dAVAN, 0);
    EXPECT_DOUBLE_EQ(b.m_dPVAG, 5.80);
    EXPECT_DOUBLE_EQ(b.m_dPVAN, 8.20);
    EXPECT_DOUBLE_EQ(ez.dBasisKV, 410);
    EXPECT_DOUBLE_EQ(ez.dBeitragRV, 76.26);
    EXPECT_DOUBLE_EQ(ez.dBasisPV, 820);
    EXPECT_DOUBLE_EQ(b.m_dSVAN, 54.94 + 0 + 76.26 + 8.20);
    EXPECT_DOUBLE_EQ(b.m_dSVAG, 132.66 + 0 + 184.14 + 5.80);
    EXPECT_DOUBLE_EQ(einmalBasisRV, 1000);
}

TEST(GeringverdienerMitEinmalzahlung, CareSplitFollowsTheEmployersCareShare) {
    struct Fall {
        double anteil, pvAG, pvAN, basisPV;
    };
    const Fall faelle[] = {
        {30, 8.26, 5.74, 574}, // employer 580 + 820 × 30 % = 826, employee 1400 - 826, at 1 %
        {100, 14.00, 0, 0},    // employer 580 + 820 = 1400, employee nothing
    };
    for (const Fall& f : faelle) {
        Berechnung b = Geringverdiener(400, 1000);
        BundeslandParameter land = West1995(19);
        land.dPVAGAnteil = f.anteil;
        double einmalBasisRV = -1;
        BeitraegeAufteilen(b, land, 70200, false, einmalBasisRV);
        EXPECT_NEAR(b.m_dPVAG, f.pvAG, 1e-9) << f.anteil;
        EXPECT_NEAR(b.m_dPVAN, f.pvAN, 1e-9) << f.anteil;
        EXPECT_NEAR(b.m_EZ.dBasisPV, f.basisPV, 1e-9) << f.anteil;
        EXPECT_DOUBLE_EQ(b.m_dKVAN, 54.94) << f.anteil; // health keeps the even split
    }
}

TEST(GeringverdienerMitEinmalzahlung, TotalStillAtTheLimitLeavesAllToTheEmployer) {
    Berechnung b = Geringverdiener(300, 200);
    double einmalBasisRV = -1;
    BeitraegeAufteilen(b, West1995(19), 70200, false, einmalBasisRV);
    EXPECT_DOUBLE_EQ(b.m_dRVAG, 93.00);
    EXPECT_DOUBLE_EQ(b.m_dKVAG, 67.00);
    EXPECT_DOUBLE_EQ(b.m_dPVAG, 5.00);
    EXPECT_DOUBLE_EQ(b.m_dSVAN, 0);
    EXPECT_DOUBLE_EQ(b.m_EZ.dBasisRV, 0);
}

} // namespace
