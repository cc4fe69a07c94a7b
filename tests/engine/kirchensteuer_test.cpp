/*
 * Checks church tax and the flat-rate surcharge against table rows of inputs and expected DM
 * amounts. The tax is tested first as base times rate with no minimum, then with a daily minimum
 * whose use hangs on a rule letter and the row's class and taxes, then per pay period. The tax
 * comes back through a reference beside a return code, so it is preset to -1, which no row
 * expects.
 */
#include "engine/kirchensteuer.h"
#include "engine/schluessel.h"

#include <gtest/gtest.h>

namespace {

TEST(KirchensteuerBerechnen, SchneidetAufPfennigeAb) {
    struct {
        double basis, satz, steuer;
    } const faelle[] = {
        {441.50, 0.09, 39.73}, // 39.735
        {10.99, 0.09, 0.98},   // 0.9891, not rounded up
        {73.50, 0.08, 5.88},
        {0, 0.09, 0},
    };
    for (const auto& f : faelle) {
        double steuer = -1;
        EXPECT_EQ(0, KirchensteuerBerechnen(f.basis, f.satz, 0, 'A', ZEITRAUM_MONAT, 1, 1, steuer));
        EXPECT_DOUBLE_EQ(f.steuer, steuer) << f.basis << " at " << f.satz;
    }
}

// Minimum 0.10 DM a day; a monthly base of 10 DM at 9 % gives 0.90 DM, below the 3.00 DM.
struct Mindestfall {
    const char* name;
    int16_t regel;
    int8_t klasse;
    double basis;
    double lohnsteuer;
    double steuer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; otherwise a failing row prints as raw bytes.
void PrintTo(const Mindestfall& fall, std::ostream* os) {
    *os << fall.name;
}

class Mindestregel : public testing::TestWithParam<Mindestfall> {};

// In the rows, A raises the tax once wage tax is above 0, B does so except in class V, and C goes
// by the computed tax, so base 0 with wage tax 10 stays 0. D applies even without wage tax, but
// not in class VI. Other letters leave the 0.90.
TEST_P(Mindestregel, ErsetztDieSteuerNurWennSieGreift) {
    const Mindestfall& f = GetParam();
    double steuer = -1;
    ASSERT_EQ(0, KirchensteuerBerechnen(f.basis, 0.09, 0.10, f.regel, ZEITRAUM_MONAT, f.klasse,
                                        f.lohnsteuer, steuer));
    EXPECT_DOUBLE_EQ(f.steuer, steuer);
}

// clang-format off
const Mindestfall MINDESTFAELLE[] = {
    {"A_mitLohnsteuer",          'A', 1, 10, 10, 3.00},
    {"A_ohneLohnsteuer",         'A', 1, 0,  0,  0},
    {"A_auchKlasseV",            'A', 5, 10, 10, 3.00},
    {"B_KlasseIV",               'B', 4, 10, 10, 3.00},
    // 9 % of 0.50 is 0.04; wage tax 0.50 is above 0 (not a whole DM) in class I: minimum 3.00
    {"B_LohnsteuerUnter1DM",     'B', 1, 0.50, 0.50, 3.00},
    {"B_KlasseV",                'B', 5, 10, 10, 0.90},
    {"B_ohneLohnsteuer",         'B', 1, 0,  0,  0},
    {"C_SteuerUeberNull",        'C', 6, 10, 10, 3.00},
    {"C_SteuerNull",             'C', 1, 0,  10, 0},
    {"D_ohneLohnsteuer",         'D', 1, 0,  0,  3.00},
    {"D_KlasseVI",               'D', 6, 10, 10, 0.90},
    {"AndereRegel",              'E', 1, 10, 10, 0.90},
    {"Leerzeichen",              ' ', 1, 10, 10, 0.90},
    {"SteuerUeberMinimum",       'D', 1, 100, 100, 9.00},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Regeln, Mindestregel, testing::ValuesIn(MINDESTFAELLE),
                         [](const auto& info) { return std::string(info.param.name); });

// Base 0 under rule D leaves only the minimum: 0.10 DM times 360, 30, 7 or 1 days, and 0 for an
// unknown period, still with return code 0.
TEST(KirchensteuerBerechnen, MindestbetragJeZeitraum) {
    struct {
        int8_t zeitraum;
        double minimum;
    } const faelle[] = {{ZEITRAUM_JAHR, 36.00},
                        {ZEITRAUM_MONAT, 3.00},
                        {ZEITRAUM_WOCHE, 0.70},
                        {ZEITRAUM_TAG, 0.10},
                        {4, 0}};
    for (const auto& f : faelle) {
        double steuer = -1;
        ASSERT_EQ(0, KirchensteuerBerechnen(0, 0.09, 0.10, 'D', f.zeitraum, 1, 0, steuer));
        EXPECT_DOUBLE_EQ(f.minimum, steuer) << int(f.zeitraum);
    }
}

// Cut toward zero, not down: a floor would turn -2.49975 into -2.50.
TEST(PauschalSoli, SiebenEinhalbProzentAbgeschnitten) {
    EXPECT_DOUBLE_EQ(7.50, PauschalSoli(100));
    EXPECT_DOUBLE_EQ(2.49, PauschalSoli(33.33)); // 2.49975
    EXPECT_DOUBLE_EQ(0, PauschalSoli(0.13));     // 0.00975
    EXPECT_DOUBLE_EQ(-2.49, PauschalSoli(-33.33));
}

} // namespace
