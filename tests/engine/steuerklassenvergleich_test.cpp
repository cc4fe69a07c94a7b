/*
 * Checks the comparison of a couple's tax for classes III/V or V/III against IV/IV. Each test
 * fills one input for both spouses, runs SteuerklassenVergleich and reads the chosen combination,
 * the tax per spouse, the sums, the advantage and the verdict with its text number. The result
 * object is written on code 0 and keeps its old contents on a refusal.
 */
#include "engine/comparison/steuerklassenvergleich.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Monthly figures of 3000 DM without the additional table (wage tax + surcharge):
// class III 260.66 + 7.73, class IV 441.50 + 33.11, class V 760.33 + 57.02,
// class III with 2 child allowances 123.50 + 0, class IV with 2 child allowances 356.16 + 26.71.
constexpr double III_3000 = 268.39, IV_3000 = 474.61, V_3000 = 817.35;

// Fields not set here keep the struct's defaults; the monthly figures above fit because no test
// but the day case changes the period.
SteuerklassenEingabe Paar(double mann, double frau) {
    SteuerklassenEingabe eingabe;
    eingabe.mann.dEinkommen = mann;
    eingabe.frau.dEinkommen = frau;
    return eingabe;
}

// On equal pay the husband gets class III. The advantage is the positive difference of the sums,
// 1085.74 - 949.22 = 136.52, and nUrteil tells which side it favours.
TEST(SteuerklassenVergleich, GleicheEinkommenGehenAnIII_V) {
    SteuerklassenErgebnis e;
    ASSERT_EQ(0, SteuerklassenVergleich(Paar(3000, 3000), e));
    EXPECT_EQ(Kombination::III_V, e.eKombination);
    EXPECT_STREQ("III/V", e.szKombination);
    EXPECT_EQ(61265u, e.nKombinationText);
    EXPECT_DOUBLE_EQ(III_3000, e.dMannUngleich);
    EXPECT_DOUBLE_EQ(V_3000, e.dFrauUngleich);
    EXPECT_DOUBLE_EQ(III_3000 + V_3000, e.dSummeUngleich);
    EXPECT_DOUBLE_EQ(IV_3000, e.dMannIV);
    EXPECT_DOUBLE_EQ(IV_3000, e.dFrauIV);
    EXPECT_DOUBLE_EQ(2 * IV_3000, e.dSummeIV);
    EXPECT_NEAR(136.52, e.dVorteil, 1e-9);
    EXPECT_EQ(URTEIL_IV_IV, e.nUrteil);
    EXPECT_EQ(61269u, e.nUrteilText);
    EXPECT_STREQ("Steuerklasse IV/IV ist günstiger. Vorteil :", e.szUrteil);
}

TEST(SteuerklassenVergleich, DerHoehereVerdienerBekommtKlasseIII) {
    SteuerklassenErgebnis e;
    ASSERT_EQ(0, SteuerklassenVergleich(Paar(3000, 0), e));
    EXPECT_EQ(Kombination::III_V, e.eKombination);
    EXPECT_DOUBLE_EQ(III_3000, e.dMannUngleich);
    EXPECT_DOUBLE_EQ(0, e.dFrauUngleich);
    EXPECT_NEAR(IV_3000 - III_3000, e.dVorteil, 1e-9);
    EXPECT_EQ(URTEIL_III_V, e.nUrteil);
    EXPECT_EQ(61267u, e.nUrteilText);
    EXPECT_STREQ("Steuerklasse III/V ist günstiger. Vorteil :", e.szUrteil);

    // Reusing e shows that a new run replaces the earlier combination, sums and verdict. One
    // Pfennig above 3000 still gives the tax of 3000.
    ASSERT_EQ(0, SteuerklassenVergleich(Paar(0, 3000.01), e));
    EXPECT_EQ(Kombination::V_III, e.eKombination);
    EXPECT_STREQ("V/III", e.szKombination);
    EXPECT_EQ(61266u, e.nKombinationText);
    EXPECT_DOUBLE_EQ(0, e.dMannUngleich);
    EXPECT_DOUBLE_EQ(III_3000, e.dFrauUngleich);
    EXPECT_DOUBLE_EQ(IV_3000, e.dFrauIV);
    EXPECT_NEAR(IV_3000 - III_3000, e.dVorteil, 1e-9);
    EXPECT_EQ(URTEIL_V_III, e.nUrteil);
    EXPECT_EQ(61268u, e.nUrteilText);
    EXPECT_STREQ("Steuerklasse V/III ist günstiger. Vorteil :", e.szUrteil);
}

TEST(SteuerklassenVergleich, OhneEinkommenKeinVorteil) {
    SteuerklassenErgebnis e;
    // Preset so that the expected 0 proves the field is written even when there is no advantage.
    e.dVorteil = 5;
    ASSERT_EQ(0, SteuerklassenVergleich(Paar(0, 0), e));
    EXPECT_DOUBLE_EQ(0, e.dSummeUngleich);
    EXPECT_DOUBLE_EQ(0, e.dSummeIV);
    EXPECT_DOUBLE_EQ(0, e.dVorteil);
    EXPECT_EQ(URTEIL_KEIN_VORTEIL, e.nUrteil);
    EXPECT_EQ(61270u, e.nUrteilText);
    EXPECT_STREQ("Es konnte kein Vorteil ermittelt werden", e.szUrteil);
}

TEST(SteuerklassenVergleich, KinderNurInKlasseIIIUndIV) {
    // In class V child allowances would be refused with code 16, so the wife's run proves
    // they are left out there.
    SteuerklassenEingabe eingabe = Paar(3000, 3000);
    // Given once for the couple and applied to class III and both class IV runs: 123.50 + 817.35 =
    // 940.85 against 2 × 382.87 = 765.74.
    eingabe.dKinderfreibetraege = 2;
    SteuerklassenErgebnis e;
    ASSERT_EQ(0, SteuerklassenVergleich(eingabe, e));
    EXPECT_DOUBLE_EQ(123.50, e.dMannUngleich);
    EXPECT_DOUBLE_EQ(V_3000, e.dFrauUngleich);
    EXPECT_DOUBLE_EQ(382.87, e.dMannIV);
    EXPECT_DOUBLE_EQ(382.87, e.dFrauIV);
    EXPECT_NEAR(940.85 - 765.74, e.dVorteil, 1e-9);
    EXPECT_EQ(URTEIL_IV_IV, e.nUrteil);
}

TEST(SteuerklassenVergleich, TabellenUndFreibetragJeEhegatte) {
    SteuerklassenEingabe eingabe = Paar(3000, 3000);
    eingabe.mann.dFreibetrag = 6000; // 500 DM a month from January: taxed like 2500 DM
    // Table switches belong to one spouse: the wife's class IV tax rises from 474.61 to 523.52,
    // while the husband is computed with his own allowance and table.
    eingabe.frau.nBesondereTabelle = 1;
    eingabe.mann.nZusatztabelle = 1;
    SteuerklassenErgebnis e;
    ASSERT_EQ(0, SteuerklassenVergleich(eingabe, e));
    EXPECT_DOUBLE_EQ(308.66 + 23.15, e.dMannIV);
    EXPECT_DOUBLE_EQ(487.00 + 36.52, e.dFrauIV);
}

TEST(SteuerklassenVergleich, RechnetImZeitraumDerEingabe) {
    SteuerklassenEingabe eingabe = Paar(0, 100);
    eingabe.cZeitraum = 3; // day
    SteuerklassenErgebnis e;
    ASSERT_EQ(0, SteuerklassenVergleich(eingabe, e));
    EXPECT_DOUBLE_EQ(14.71 + 1.10, e.dFrauIV);
}

// The last row puts the refused value on the wife, so the husband's valid figures must not reach
// the result either. The presets 1.23 and 2 are compared exactly because they must stay untouched.
TEST(SteuerklassenVergleich, CodesLassenDasErgebnisStehen) {
    struct {
        int32_t jahr;
        double kinder;
        int8_t besondere;
        int16_t code;
    } const faelle[] = {{1994, 0, 0, 80}, {1996, 0, 0, 80}, {1995, 10, 0, 16}, {1995, 0, 2, 12}};
    for (const auto& f : faelle) {
        SteuerklassenEingabe eingabe = Paar(3000, 2000);
        eingabe.lJahr = f.jahr;
        eingabe.dKinderfreibetraege = f.kinder;
        eingabe.frau.nBesondereTabelle = f.besondere;
        SteuerklassenErgebnis e;
        e.dMannIV = 1.23;
        e.nUrteil = 2;
        EXPECT_EQ(f.code, SteuerklassenVergleich(eingabe, e)) << f.jahr;
        EXPECT_EQ(1.23, e.dMannIV);
        EXPECT_EQ(2, e.nUrteil);
    }
}

} // namespace
