// Inputs and stored parameters that cannot be meant are refused with a code before the engine
// computes, and a calculation with code 0 never holds an infinite or NaN result.
#include "engine/zahlenbereich.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/abrechnung.h"
#include "engine/comparison/steuerklassenvergleich.h"
#include "engine/eingabe.h"
#include "engine/schluessel.h"
#include "tests/support/feste_parameter.h"

namespace {

// The trailing underscore keeps the name apart from the NAN macro of <cmath>.
constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Starts from the engine's own default values, so a case differs from a computable record by just
// the field it changes.
Berechnung Frisch() {
    Berechnung b;
    BerechnungVorbelegen(b);
    b.m_nBundesland = 7;
    return b;
}

// What one case changes: the record, the state's parameters of 1995 and of 1994, the company.
struct Ziele {
    // Each member starts out valid, which ties the expected code to the one value that a case
    // writes.
    Berechnung b = Frisch();
    BundeslandParameter land = West1995();
    BundeslandParameter vorjahr = West1995();
    FirmenParameter firma{1.8, 0.2, 0};
};
using Feld = double& (*)(Ziele&);
// The lambda captures nothing and so converts to the plain function pointer Feld. A table row can
// thereby name a field before the Ziele object exists. The expression must be a double that can be
// assigned to, as Rechnen writes through the reference.
#define FELD(ausdruck) [](Ziele& z) -> double& { return z.ausdruck; }

// Gross-to-net with further payments, net-to-gross, or a one-off payment in February under
// the March clause (the previous year's parameters apply).
enum class Art { BruttoNetto, NettoBrutto, Maerz };

// wert is written over the field before the run. The code tells the source of the bad value: 100
// for the record, 101 for state parameters, 102 for the company, 0 for a completed calculation.
struct Fall {
    const char* name;
    Art art;
    Feld feld;
    double wert;
    int16_t code;
};

// Builds fresh targets for each case, so no value carries over to the next. The order matters: the
// mode is prepared first, then the field is overwritten, then the parameter source is filled from
// the changed structs.
int16_t Rechnen(const Fall& f) {
    Ziele z;
    Berechnung& b = z.b;
    // These blocks are switched on so that their amounts take part in the calculation and a bad
    // one cannot pass as unused.
    b.m_GWV.bVorhanden = b.m_StfrBezuege.bVorhanden = b.m_StfrAbzuege.bVorhanden = 1;
    b.m_Dienstwagen.bVorhanden = b.m_Fahrgeld.bVorhanden = b.m_VWL.bVorhanden = 1;
    if (f.art == Art::NettoBrutto) {
        b.m_nBerechnungsart = NETTO_BRUTTO;
        b.m_dAuszahlung = 3000;
    } else if (f.art == Art::Maerz) {
        b.m_lMonat = 2;
        b.m_EZ.bVorhanden = 1;
        b.m_EZ.dBetrag = 2000;
        b.m_EZ.bMaerzklausel = 1;
        // A valid previous-year rate, so that the rows changing the 1994 parameters fail on those
        // and not on this field.
        b.m_EZ.dKVSatzVorjahr = 12;
    }
    // Has to follow the mode setup, which would otherwise put 3000 or 12 back over the value under
    // test.
    f.feld(z) = f.wert;
    FesteParameter quelle;
    // The second Land call registers the previous year's parameters from 1 January 1994, which the
    // March clause needs for a payment in February 1995.
    quelle.Land(z.land).Land(z.vorjahr, 1, 1, 1994).Firma(std::as_const(z.firma));
    return Neuberechnen(b, quelle);
}

// Percentages are accepted from 0 to 100 inclusive: 100 passes, 100.01 and -0.01 do not. Amounts
// have a bound far below the range of double: 1e12 passes, but 1e308 is refused although it is
// finite, since a mere × 12 for the year would already overflow to infinity.
TEST(Zahlenbereich, UngueltigeEingabenUndParameterErgebenIhrenCode) {
    // The short names keep the table in columns. Most rows use B; N is needed for the payout
    // amount, M for the previous year's parameters.
    constexpr Art B = Art::BruttoNetto, N = Art::NettoBrutto, M = Art::Maerz;
    // clang-format off
    const Fall faelle[] = {
        {"BruttoNaN",              B, FELD(b.m_dBrutto),                   NAN_,   100},
        {"BruttoUnendlich",        B, FELD(b.m_dBrutto),                   INF,    100},
        {"BruttoMinusUnendlich",   B, FELD(b.m_dBrutto),                   -INF,   100},
        {"Brutto1e308",            B, FELD(b.m_dBrutto),                   1e308,  100},
        {"BruttoMinus1e308",       B, FELD(b.m_dBrutto),                   -1e308, 100},
        {"Brutto1e12",             B, FELD(b.m_dBrutto),                   1e12,   0},
        {"KVSatzNegativ",          B, FELD(b.m_dKVSatz),                   -0.01,  100},
        {"KVSatz100_01",           B, FELD(b.m_dKVSatz),                   100.01, 100},
        {"KVSatz100",              B, FELD(b.m_dKVSatz),                   100,    0},
        {"KVSatz1e308",            B, FELD(b.m_dKVSatz),                   1e308,  100},
        {"FreibetragUnendlich",    B, FELD(b.m_dJahresfreibetrag),         INF,    100},
        {"KinderNaN",              B, FELD(b.m_dKinderfreibetraege),       NAN_,   100},
        {"StfrBezuege1e308",       B, FELD(b.m_StfrBezuege.dBetrag[1]),    1e308,  100},
        {"GWVNaN",                 B, FELD(b.m_GWV.dBetrag[2]),            NAN_,   100},
        {"MehrereBruttosInf",      B, FELD(b.m_MehrereBruttos.dBetrag[4]), INF,    100},
        {"DienstwagenKiStNegativ", B, FELD(b.m_Dienstwagen.dKiStSatz),     -7,     100},
        {"FahrgeldKiSt100_01",     B, FELD(b.m_Fahrgeld.dKiStSatz),        100.01, 100},
        {"KVZuschussNaN",          B, FELD(b.m_dKVZuschuss),               NAN_,   100},
        {"EinmalzahlungInf",       B, FELD(b.m_EZ.dJahresbrutto),          INF,    100},
        {"AuszahlungNaN",          N, FELD(b.m_dAuszahlung),               NAN_,   100},
        {"Auszahlung1e308",        N, FELD(b.m_dAuszahlung),               1e308,  100},
        {"KirchensteuerNaN",       B, FELD(land.dKirchensteuer),           NAN_,   101},
        {"Kirchensteuer1e308",     B, FELD(land.dKirchensteuer),           1e308,  101},
        {"RVSatzNegativ",          B, FELD(land.dRVSatz),                  -1,     101},
        {"AVSatz100_01",           B, FELD(land.dAVSatz),                  100.01, 101},
        {"PVSatzUnendlich",        B, FELD(land.dPVSatz),                  INF,    101},
        {"PVAGAnteil1e308",        B, FELD(land.dPVAGAnteil),              1e308,  101},
        {"PVAGAnteilNettoNaN",     N, FELD(land.dPVAGAnteil),              NAN_,   101},
        {"PauschLStNegativ",       B, FELD(land.dPauschLSt),               -15,    101},
        {"BBGMinus1e308",          B, FELD(land.dBBG),                     -1e308, 101},
        {"BBGNegativ",             B, FELD(land.dBBG),                     -1,     101},
        {"BBG1e308",               B, FELD(land.dBBG),                     1e308,  101},
        {"GeringverdienerNegativ", B, FELD(land.dGeringverdiener),         -580,   101},
        {"KiStMinTagNegativ",      B, FELD(land.dKiStMinTag),              -0.01,  101},
        {"KiStMinTag1e308",        B, FELD(land.dKiStMinTag),              1e308,  101},
        {"KmSatzNaN",              B, FELD(land.dKmSatz),                  NAN_,   101},
        {"U1Satz1e308",            B, FELD(firma.dU1Satz),                 1e308,  102},
        {"U2SatzNegativ",          B, FELD(firma.dU2Satz),                 -0.2,   102},
        {"U1SatzNaN",              B, FELD(firma.dU1Satz),                 NAN_,   102},
        {"U2Satz100",              B, FELD(firma.dU2Satz),                 100,    0},
        {"MaerzVorjahrRVSatzNaN",  M, FELD(vorjahr.dRVSatz),               NAN_,   101},
        {"MaerzVorjahrBBGNegativ", M, FELD(vorjahr.dBBG),                  -1,     101},
        {"MaerzKVSatzVorjahr101",  M, FELD(b.m_EZ.dKVSatzVorjahr),         101,    100},
        {"MaerzGueltig",           M, FELD(b.m_EZ.dKVSatzVorjahr),         13.2,   0},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.code, Rechnen(f));
    }
}

// The driver refuses such inputs itself, for callers that skip the view's checks, and keeps
// the previous results as a failed check does.
TEST(Zahlenbereich, AbrechnungPrueftDieEingabenSelbst) {
    // One constant source serves all rounds, because here the bad value sits in the record and not
    // in the parameters.
    const FesteParameter quelle(West1995());
    for (double wert : {NAN_, INF, 1e308, -1e308}) {
        SCOPED_TRACE(wert);
        Berechnung b = Frisch();
        // A successful run comes first, so that the record holds a real result that the refused
        // run could damage.
        ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
        const double auszahlung = b.m_dAuszahlung;
        // The amount is entered in a block that is switched on, so the second run would use it if
        // it were not refused.
        b.m_StfrAbzuege.bVorhanden = 1;
        b.m_StfrAbzuege.dBetrag[0] = wert;
        EXPECT_EQ(100, AbrechnungBerechnen(b, quelle));
        // Compared exactly, without a tolerance: the payout must be the stored number itself, not
        // a similar one computed again.
        EXPECT_EQ(auszahlung, b.m_dAuszahlung);
    }
}

// Five input fields are each tried with five values, NaN, both infinities and ±1e308, which makes
// 25 runs.
TEST(Zahlenbereich, EhegattenvergleichRechnetNurEndlicheBetraege) {
    using Setzen = void (*)(SteuerklassenEingabe&, double);
    // Each setter overwrites one field, so both spouses' pay and allowances and the shared child
    // allowances are covered separately.
    const Setzen felder[] = {
        [](SteuerklassenEingabe& e, double w) { e.mann.dEinkommen = w; },
        [](SteuerklassenEingabe& e, double w) { e.frau.dEinkommen = w; },
        [](SteuerklassenEingabe& e, double w) { e.mann.dFreibetrag = w; },
        [](SteuerklassenEingabe& e, double w) { e.frau.dFreibetrag = w; },
        [](SteuerklassenEingabe& e, double w) { e.dKinderfreibetraege = w; },
    };
    for (const Setzen setzen : felder)
        for (double wert : {NAN_, INF, -INF, 1e308, -1e308}) {
            SCOPED_TRACE(wert);
            // A new input with valid pay for both spouses in each round leaves the value under
            // test as the reason for a refusal.
            SteuerklassenEingabe e;
            e.mann.dEinkommen = 4000;
            e.frau.dEinkommen = 2000;
            setzen(e, wert);
            SteuerklassenErgebnis r;
            // Any code other than 0 counts; which one is returned is left open here.
            EXPECT_NE(0, SteuerklassenVergleich(e, r));
        }
}

} // namespace
