/*
 * Checks the 1995 wage tax from pay to result: tax, surcharge, church-tax base, the bounds of the
 * pay step and the flag for the additional table. Table rows feed Lohnsteuer1995 directly; further
 * tests cover its error codes, its numeric range and LohnsteuerJahr, which puts a check of the
 * year in front of it. Two helpers are tested alone: one spreads a yearly allowance over the
 * remaining pay periods, the other cuts a yearly amount down to one period. Error tests fill the
 * result with marker values first, because a refused call has to leave it untouched.
 */
#include "engine/lohnsteuer.h"
#include "engine/schluessel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// One row of the table: the inputs of a call, then the result it must give. Amounts are in DM for
// the row's own pay period, except the allowance.
struct Fall {
    const char* name;
    double brutto;
    int8_t zeitraum;
    int8_t klasse;
    int8_t besondere;
    double kinder;
    // In Pfennig per pay period, unlike the pay in DM: 50000 takes 500 DM off a month's pay.
    double freibetragPf;
    int8_t zusatz;
    // expected
    double lohnsteuer, soli, kirchenBasis, stufeVon, stufeBis;
    int gemildert;
};

void PrintTo(const Fall& fall, std::ostream* os) {
    *os << fall.name;
}

class Lohnsteuer1995Fall : public testing::TestWithParam<Fall> {};

TEST_P(Lohnsteuer1995Fall, ErgibtDieWerteDerTabelle) {
    const Fall& f = GetParam();
    LohnsteuerErgebnis e;
    // The 1 before the additional-table flag asks for the church-tax base; with 0 there the base
    // would stay 0 and the kirchenBasis column could not match.
    ASSERT_EQ(0, Lohnsteuer1995(f.brutto, f.zeitraum, f.klasse, f.besondere, f.kinder,
                                f.freibetragPf, 1, f.zusatz, e));
    EXPECT_DOUBLE_EQ(f.lohnsteuer, e.dLohnsteuer);
    // The rows follow the lower of 7.5 % of the wage tax and 20 % of its yearly excess over the
    // free amount. Class III at 3000 DM: 260.66 a month is 3128 a year, 3128 - 2664 = 464, 20 % is
    // 92.80, a twelfth is 7.73; 7.5 % would give 19.55. Child allowances do not lower it, since it
    // goes by the full wage tax and not by the church-tax base.
    EXPECT_DOUBLE_EQ(f.soli, e.dSoli);
    // Wage tax less 25 DM a month for each child allowance, but 12.50 in class IV: two allowances
    // turn 123.50 into 73.50 in class III and 356.16 into 331.16 in class IV.
    EXPECT_DOUBLE_EQ(f.kirchenBasis, e.dKirchenBasis);
    // Pay is taxed in steps of 54 DM a year, which is 4.50 a month, 1.05 a week and 0.15 a day.
    // The bounds belong to the pay after the allowance: 3000 less 500 lies in 2497.65 to 2502.15.
    // An allowance above the pay counts as pay 0, so 1000 less 2000 gives the same step as the row
    // for 0.
    EXPECT_DOUBLE_EQ(f.stufeVon, e.dStufeVon);
    EXPECT_DOUBLE_EQ(f.stufeBis, e.dStufeBis);
    EXPECT_EQ(f.gemildert, e.cGemildert);
}

// clang-format off
const Fall FAELLE[] = {
    // name                     brutto   zr    kl be kinder fb(Pf) zu  LSt      Soli    KiBasis  von       bis
    {"KlasseI_3000",            3000,    ZEITRAUM_MONAT, 1, 0, 0,   0,      0,  441.50,  33.11,  441.50,  2997.15,  3001.65,  0},
    {"KlasseII_1Kind",          3000,    ZEITRAUM_MONAT, 2, 0, 1,   0,      0,  246.25,  18.46,  221.25,  2997.15,  3001.65,  0},
    {"KlasseIII",               3000,    ZEITRAUM_MONAT, 3, 0, 0,   0,      0,  260.66,  7.73,   260.66,  2997.15,  3001.65,  0},
    {"KlasseIII_2Kinder",       3000,    ZEITRAUM_MONAT, 3, 0, 2,   0,      0,  123.50,  0,      73.50,   2997.15,  3001.65,  0},
    {"KlasseIV_2Kinder_halb",   3000,    ZEITRAUM_MONAT, 4, 0, 2,   0,      0,  356.16,  26.71,  331.16,  2997.15,  3001.65,  0},
    {"KlasseV",                 3000,    ZEITRAUM_MONAT, 5, 0, 0,   0,      0,  760.33,  57.02,  760.33,  2997.15,  3001.65,  0},
    {"KlasseVI",                3000,    ZEITRAUM_MONAT, 6, 0, 0,   0,      0,  823.16,  61.73,  823.16,  2997.15,  3001.65,  0},
    {"KlasseV_ueber60048",      8000,    ZEITRAUM_MONAT, 5, 0, 0,   0,      0,  3238.41, 242.88, 3238.41, 7996.65,  8001.15,  0},
    {"KlasseI_besondere",       3000,    ZEITRAUM_MONAT, 1, 1, 0,   0,      0,  487.00,  36.52,  487.00,  2997.15,  3001.65,  0},
    {"KlasseIII_besondere",     3000,    ZEITRAUM_MONAT, 3, 1, 0,   0,      0,  303.83,  16.36,  303.83,  2997.15,  3001.65,  0},
    {"Spitzensatz",             12000,   ZEITRAUM_MONAT, 1, 0, 0,   0,      0,  4190.16, 314.26, 4190.16, 11997.15, 12001.65, 0},
    {"Eingangszone_V_ueber_Q",  1000,    ZEITRAUM_MONAT, 1, 0, 0,   0,      0,  33.33,   0,      33.33,   999.15,   1003.65,  0},
    {"Tag_100",                 100,     ZEITRAUM_TAG,   1, 0, 0,   0,      0,  14.71,   1.10,   14.71,   99.89,    100.04,   0},
    {"Woche_700",               700,     ZEITRAUM_WOCHE, 1, 0, 0,   0,      0,  103.01,  7.72,   103.01,  699.32,   700.37,   0},
    // Annual wages beyond the 32-bit range of Pfennig keep their value.
    {"Woche_700000",            700000,  ZEITRAUM_WOCHE, 1, 0, 0,   0,      0,  370493.70, 27787.02, 370493.70, 699999.32, 700000.37, 0},
    {"Monat_2000000",           2000000, ZEITRAUM_MONAT, 1, 0, 0,   0,      0,  1057830.66, 79337.30, 1057830.66, 1999998.15, 2000002.65, 0},
    {"Jahr_36000",              36000,   ZEITRAUM_JAHR,  1, 0, 0,   0,      0,  5298.00, 397.35, 5298.00, 35965.99, 36019.99, 0},
    {"Null",                    0,       ZEITRAUM_MONAT, 1, 0, 0,   0,      0,  0,       0,      0,       0.15,     4.65,     0},
    {"Freibetrag_ueber_Lohn",   1000,    ZEITRAUM_MONAT, 1, 0, 0,   200000, 0,  0,       0,      0,       0.15,     4.65,     0},
    // Four child allowances take 100 DM a month off the church-tax base, never below 0.
    {"VierKinder_Basis_null",   2800,    ZEITRAUM_MONAT, 1, 0, 4,   0,      0,  79.41,   0,      0,       2799.15,  2803.65,  0},
    {"VierKinder_Basis_rest",   2900,    ZEITRAUM_MONAT, 1, 0, 4,   0,      0,  101.83,  0,      1.83,    2898.15,  2902.65,  0},
    {"Freibetrag_500",          3000,    ZEITRAUM_MONAT, 1, 0, 0,   50000,  0,  308.66,  23.15,  308.66,  2497.65,  2502.15,  0},
    // Lump sum for provident expenses with Q - V above 2610 c: V + 2610 c + half the excess, at most
    // 1305 c; pays chosen so that the sum lies next to a multiple of 54.
    // U 28459: Q 5122.62, V 1446.56, half (3676.06 - 2610) = 533.04, sum 4589.60 -> 4536, E 21762, A 3351
    {"Vorsorge_knappUnter54er", 2370,    ZEITRAUM_MONAT, 1, 0, 0,   0,      0,  279.25,  20.94,  279.25,  2367.15,  2371.65,  0},
    // U 28513: Q 5132.34, V 1437.92, half 542.21, sum 4590.13 -> 4590, E 28460 - 2108 - 4590 = 21762
    {"Vorsorge_knappUeber54er", 2375,    ZEITRAUM_MONAT, 1, 0, 0,   0,      0,  279.25,  20.94,  279.25,  2371.65,  2376.15,  0},
    // U 34291: Q 6172.38, V 513.44, half 1524.48 capped at 1305, sum 4428.44 -> 4428, E 27702, A 4780
    {"Vorsorge_Kappung1305",    2855,    ZEITRAUM_MONAT, 1, 0, 0,   0,      0,  398.33,  29.87,  398.33,  2853.15,  2857.65,  0},
    // class III, U 51571: Q 9282.78, V 3748.64, half (5534.14 - 5220) = 157.07, sum 9125.71 -> 9072, X 20088, A 2 * 2968
    {"Vorsorge_III_knappUnter", 4295,    ZEITRAUM_MONAT, 3, 0, 0,   0,      0,  494.66,  37.10,  494.66,  4293.15,  4297.65,  0},
    // class III, U 51625: Q 9292.50, V 3740.00, half 166.25, sum 9126.25 -> 9126, E 51572 - 2216 - 9126 = 40230
    {"Vorsorge_III_knappUeber", 4300,    ZEITRAUM_MONAT, 3, 0, 0,   0,      0,  494.66,  37.10,  494.66,  4297.65,  4302.15,  0},
    // The additional table.
    {"Zusatz_1500",             1500,    ZEITRAUM_MONAT, 1, 0, 0,   0,      1,  47.91,   0,      47.91,   1498.65,  1503.15,  1},
    {"ohneZusatz_1500",         1500,    ZEITRAUM_MONAT, 1, 0, 0,   0,      0,  113.75,  0.55,   113.75,  1498.65,  1503.15,  0},
    {"Zusatz_auf_null",         1000,    ZEITRAUM_MONAT, 1, 0, 0,   0,      1,  0,       0,      0,       999.15,   1003.65,  1},
    {"Zusatz_1201_auf_165",     17010,   ZEITRAUM_JAHR,  1, 0, 0,   0,      1,  165.00,  0,      165.00,  16957.99, 17011.99, 1},
    {"Zusatz_KlasseIII",        3000,    ZEITRAUM_MONAT, 3, 0, 0,   0,      1,  178.66,  0,      178.66,  2997.15,  3001.65,  1},
    {"Zusatz_ueber_Grenze",     3000,    ZEITRAUM_MONAT, 1, 0, 0,   0,      1,  441.50,  33.11,  441.50,  2997.15,  3001.65,  0},
    {"Zusatz_nicht_KlasseV",    1500,    ZEITRAUM_MONAT, 5, 0, 0,   0,      1,  285.00,  21.37,  285.00,  1498.65,  1503.15,  0},
    // Surcharge zero zone: 1332 DM a year (2664 in class III) is free, above it 20 % of the excess.
    {"Soli_1332_frei",          17820,   ZEITRAUM_JAHR,  1, 0, 0,   0,      0,  1332.00, 0,      1332.00, 17767.99, 17821.99, 0},
    {"Soli_1343",               17874,   ZEITRAUM_JAHR,  1, 0, 0,   0,      0,  1343.00, 2.20,   1343.00, 17821.99, 17875.99, 0},
    {"Soli_KlasseIII_2664_frei",33156,   ZEITRAUM_JAHR,  3, 0, 0,   0,      0,  2664.00, 0,      2664.00, 33103.99, 33157.99, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tabelle, Lohnsteuer1995Fall, testing::ValuesIn(FAELLE),
                         [](const auto& info) { return std::string(info.param.name); });

// Pay too large in either direction, infinite or not a number has to be refused with a code before
// it becomes a yearly amount. The allowance is subtracted, so -1e15 Pfennig adds 1e13 DM to the
// pay and is refused just as pay of 1e13 is.
TEST(Lohnsteuer1995, AusserhalbDesZahlenbereichsCode100) {
    struct Grenzfall {
        double brutto, freibetragPf;
    };
    const Grenzfall faelle[] = {{1e13, 0}, {1000, -1e15}, {-1e13, 0}, {INFINITY, 0}, {NAN, 0}};
    for (const Grenzfall& f : faelle) {
        LohnsteuerErgebnis e{1.11, 2.22, 3.33, 4.44, 5.55, 7};
        EXPECT_EQ(LST_ZAHLENBEREICH,
                  Lohnsteuer1995(f.brutto, ZEITRAUM_TAG, 1, 0, 0, f.freibetragPf, 1, 0, e))
            << f.brutto << " " << f.freibetragPf;
        EXPECT_EQ(1.11, e.dLohnsteuer);
    }
    LohnsteuerErgebnis e;
    EXPECT_EQ(0, Lohnsteuer1995(1e12, ZEITRAUM_TAG, 1, 0, 0, 0, 1, 0, e));
    // Guards the largest pay still accepted here: a yearly wage that wrapped around or was clipped
    // would not give a tax above half the pay.
    EXPECT_GT(e.dLohnsteuer, 0.5 * 1e12);
}

TEST(Lohnsteuer1995, KirchenBasisNurWennGewuenscht) {
    LohnsteuerErgebnis e;
    ASSERT_EQ(0, Lohnsteuer1995(3000, ZEITRAUM_MONAT, 1, 0, 0, 0, 0, 0, e));
    EXPECT_DOUBLE_EQ(441.50, e.dLohnsteuer);
    EXPECT_DOUBLE_EQ(0, e.dKirchenBasis);
}

// A refused input and its code. Pay is fixed at 3000 DM in the test, so the code can only come
// from the fields here.
struct Fehlerfall {
    const char* name;
    int8_t zeitraum, klasse, besondere;
    double kinder;
    int8_t kirchenBasis;
    int16_t code;
};

void PrintTo(const Fehlerfall& fall, std::ostream* os) {
    *os << fall.name;
}

class Lohnsteuer1995Fehler : public testing::TestWithParam<Fehlerfall> {};

// Rows with two faults fix the order of the checks: class (10), table (12), period (13), church
// flag (14), then children (16 or 17). Class 0 with table 2 therefore reports 10. Code 17 is for
// class II with no child allowance; a negative number there is 16, like a wrong range, a number
// that is no multiple of 0.5, or children in class V or VI.
TEST_P(Lohnsteuer1995Fehler, MeldetDenCodeUndLaesstDasErgebnisStehen) {
    const Fehlerfall& f = GetParam();
    // The values differ so that a write to the wrong member shows up as well. The initialiser
    // follows the member order, in which the upper step bound comes before the lower one.
    LohnsteuerErgebnis e{1.11, 2.22, 3.33, 4.44, 5.55, 7};
    EXPECT_EQ(f.code, Lohnsteuer1995(3000, f.zeitraum, f.klasse, f.besondere, f.kinder, 0,
                                     f.kirchenBasis, 1, e));
    EXPECT_EQ(1.11, e.dLohnsteuer);
    EXPECT_EQ(2.22, e.dKirchenBasis);
    EXPECT_EQ(3.33, e.dSoli);
    EXPECT_EQ(4.44, e.dStufeBis);
    EXPECT_EQ(5.55, e.dStufeVon);
    EXPECT_EQ(7, e.cGemildert);
}

// clang-format off
const Fehlerfall FEHLER[] = {
    {"Klasse0",                    ZEITRAUM_MONAT, 0, 0, 0,    1, 10},
    {"Klasse7",                    ZEITRAUM_MONAT, 7, 0, 0,    1, 10},
    {"Klasse_vor_Tabelle",         ZEITRAUM_MONAT, 0, 2, 0,    1, 10},
    {"Tabelle2",                   ZEITRAUM_MONAT, 1, 2, 0,    1, 12},
    {"Tabelle_vor_Zeitraum",       9,     1, -1, 0,   1, 12},
    {"Zeitraum4",                  4,     1, 0, 0,    1, 13},
    {"ZeitraumNegativ",            -1,    1, 0, 0,    1, 13},
    {"Zeitraum_vor_Kirche",        5,     1, 0, 0,   -1, 13},
    {"KirchenflagNegativ",         ZEITRAUM_MONAT, 1, 0, 0,   -1, 14},
    {"Kirche_vor_Kindern",         ZEITRAUM_MONAT, 5, 0, 1,   -1, 14},
    {"KlasseII_ohneKind",          ZEITRAUM_MONAT, 2, 0, 0,    1, 17},
    {"KlasseII_KindNegativ",       ZEITRAUM_MONAT, 2, 0, -0.5, 1, 16},
    {"KlasseI_ueber9_5",           ZEITRAUM_MONAT, 1, 0, 10,   1, 16},
    {"KlasseIV_KeinHalbes",        ZEITRAUM_MONAT, 4, 0, 0.3,  1, 16},
    {"KlasseIII_Negativ",          ZEITRAUM_MONAT, 3, 0, -1,   1, 16},
    {"KlasseV_mitKind",            ZEITRAUM_MONAT, 5, 0, 0.5,  1, 16},
    {"KlasseVI_mitKind",           ZEITRAUM_MONAT, 6, 0, 1,    1, 16},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Codes, Lohnsteuer1995Fehler, testing::ValuesIn(FEHLER),
                         [](const auto& info) { return std::string(info.param.name); });

// The accepted side of the limits: 9.5 allowances pass where 10 is refused, class II needs at
// least 0.5, and a church flag above 1 is allowed while a negative one is not.
TEST(Lohnsteuer1995, GrenzenDerKinderfreibetraegeSindErlaubt) {
    LohnsteuerErgebnis e;
    EXPECT_EQ(0, Lohnsteuer1995(3000, ZEITRAUM_MONAT, 1, 0, 9.5, 0, 1, 1, e));
    EXPECT_EQ(0, Lohnsteuer1995(3000, ZEITRAUM_MONAT, 2, 0, 0.5, 0, 1, 1, e));
    EXPECT_EQ(0, Lohnsteuer1995(3000, ZEITRAUM_MONAT, 1, 0, 0, 0, 2, 1, e));
}

// For 1995 both ways must agree bit for bit, hence EXPECT_EQ on doubles. The odd inputs put a
// different value into nearly every argument, so that swapped arguments would be noticed.
TEST(LohnsteuerJahr, Nur1995WirdBerechnet) {
    LohnsteuerErgebnis direkt, ueberJahr;
    ASSERT_EQ(0, Lohnsteuer1995(2345.67, ZEITRAUM_WOCHE, 3, 0, 1.5, 1234.5, 1, 1, direkt));
    ASSERT_EQ(0, LohnsteuerJahr(1995, 2345.67, ZEITRAUM_WOCHE, 3, 0, 1.5, 1234.5, 1, 1, ueberJahr));
    EXPECT_EQ(direkt.dLohnsteuer, ueberJahr.dLohnsteuer);
    EXPECT_EQ(direkt.dSoli, ueberJahr.dSoli);
    EXPECT_EQ(direkt.dKirchenBasis, ueberJahr.dKirchenBasis);

    for (int32_t jahr : {1994, 1996, 0}) {
        LohnsteuerErgebnis e{9, 9, 9, 9, 9, 1};
        EXPECT_EQ(80, LohnsteuerJahr(jahr, 3000, ZEITRAUM_MONAT, 1, 0, 0, 0, 1, 1, e)) << jahr;
        EXPECT_EQ(9, e.dLohnsteuer);
    }
    // The year is refused before the inputs are looked at.
    LohnsteuerErgebnis e;
    EXPECT_EQ(80, LohnsteuerJahr(1996, 3000, ZEITRAUM_MONAT, 0, 0, 0, 0, 1, 1, e));
}

struct Freibetragfall {
    double jahresbetrag;
    int8_t zeitraum;
    int32_t abMonat;
    // Pfennig per period with two decimals kept, the unit in which Lohnsteuer1995 takes its
    // allowance.
    double pfennig;
};

// The divisor is what is left of the year from abMonat on, in months of 30 days: 13 - abMonat
// months, or 30 times that in days, or those days div 7 in whole weeks. From month 6 seven months
// remain, so 1000 DM gives 14285.71. A yearly period takes the full amount whatever the month.
// With amount 0 from month 13 the result must be 0, not the NaN of 0 / 0.
TEST(FreibetragJeZeitraum, VerteiltAufDieRestlichenZeitraeume) {
    // clang-format off
    const Freibetragfall faelle[] = {
        {1200, ZEITRAUM_JAHR,  7,  120000},
        {1200, ZEITRAUM_MONAT, 1,  10000},
        {1200, ZEITRAUM_MONAT, 7,  20000},
        {1000, ZEITRAUM_MONAT, 1,  8333.33},  // 8333.333.. rounds down
        {1000, ZEITRAUM_MONAT, 6,  14285.71},
        {2000, ZEITRAUM_MONAT, 6,  28571.43},  // 28571.428.. rounds up
        {1200, ZEITRAUM_WOCHE, 1,  2352.94},  // 360 div 7 = 51 weeks
        {1200, ZEITRAUM_WOCHE, 12, 30000},    // 30 div 7 = 4 weeks
        {1000, ZEITRAUM_TAG,   1,  277.78},
        {1200, ZEITRAUM_TAG,   12, 4000},
        {1200, 4,     1,  0},
        {0,    ZEITRAUM_MONAT, 13, 0},        // no period left
        {0,    ZEITRAUM_TAG,   13, 0},
    };
    // clang-format on
    for (const auto& f : faelle) {
        EXPECT_DOUBLE_EQ(f.pfennig, FreibetragJeZeitraum(f.jahresbetrag, f.zeitraum, f.abMonat))
            << f.jahresbetrag << " kind " << int(f.zeitraum) << " from " << f.abMonat;
    }
}

// Multiplying has to come before dividing: 35999 Pfennig a year is 35999 * 7 / 360 = 699 a week,
// while cutting to 99 a day first would give 693. A code that names no period, such as 0 or 5,
// gives 0.
TEST(AufZeitraumAbrunden, RundetAufGanzePfennigAb) {
    struct {
        int32_t jahresPf;
        int code;
        int32_t zeitraumPf;
    } const faelle[] = {
        {529800, ZC_JAHR, 529800},
        {529800, ZC_MONAT, 44150},
        {39735, ZC_MONAT, 3311},
        {200, ZC_MONAT, 16},
        {36000, ZC_WOCHE, 700},
        {35999, ZC_WOCHE, 699},
        {36000, ZC_TAG, 100},
        {35999, ZC_TAG, 99},
        {36000, 0, 0},
        {36000, 5, 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.zeitraumPf, AufZeitraumAbrunden(f.jahresPf, f.code))
            << f.jahresPf << " code " << f.code;
    }
}

} // namespace
