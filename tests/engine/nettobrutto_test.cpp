#include "engine/nettobrutto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/abrechnung.h"
#include "engine/eingabe.h"
#include "engine/schluessel.h"
#include "tests/support/feste_parameter.h"

namespace {

Berechnung NettoBrutto(double auszahlung) {
    Berechnung b;
    BerechnungVorbelegen(b);
    b.m_nBundesland = 7;
    b.m_nBerechnungsart = NETTO_BRUTTO;
    b.m_nZusatztabelle = 0;
    b.m_dAuszahlung = auszahlung;
    return b;
}

// The same record calculated gross-to-net on the gross the search found.
Berechnung Rueckrechnung(const Berechnung& netto, const ParameterQuelle& quelle) {
    Berechnung b = netto;
    b.m_nBerechnungsart = BRUTTO_NETTO;
    EXPECT_EQ(0, AbrechnungBerechnen(b, quelle));
    return b;
}

double Pf(double betrag) {
    return std::round(betrag * 100);
}

TEST(NettoBrutto, AuszahlungNullErgibtBruttoNull) {
    const FesteParameter quelle(West1995());
    Berechnung b = NettoBrutto(0);
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_EQ(0, b.m_dBrutto);
    EXPECT_EQ(0, b.m_dLohnsteuer + b.m_dSoli + b.m_dKirchensteuer + b.m_dSVAN + b.m_dSVAG);
    EXPECT_EQ(0, b.m_dAuszahlung);
}

TEST(NettoBrutto, FindetEinBruttoMitDerGewuenschtenAuszahlung) {
    const FesteParameter quelle(West1995());
    // 3000 DM gross pay out 1914.16; a gross in the pay step below gives the same payout.
    Berechnung b = NettoBrutto(1914.16);
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_GT(b.m_dBrutto, 2990);
    EXPECT_LE(b.m_dBrutto, 3000);
    EXPECT_DOUBLE_EQ(b.m_dBrutto, b.m_dBruttoGesamt);
    EXPECT_DOUBLE_EQ(b.m_dBrutto, b.m_dBruttoTag);
    EXPECT_DOUBLE_EQ(1914.16, b.m_dAuszahlung);
    EXPECT_NEAR(b.m_dBrutto - b.m_dSummeAbzuege, 1914.16, 0.005);
    const Berechnung zurueck = Rueckrechnung(b, quelle);
    EXPECT_EQ(Pf(1914.16), Pf(zurueck.m_dAuszahlung + zurueck.m_dPVAN - b.m_dPVAN));
}

// The largest payout the input view takes needs an annual wage beyond 32-bit Pfennig.
TEST(NettoBrutto, HoechsteAuszahlungDerMaskeWirdErreicht) {
    const FesteParameter quelle(West1995());
    Berechnung b = NettoBrutto(1000000);
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_GT(b.m_dBrutto, 2000000);
    EXPECT_NEAR(b.m_dBrutto - b.m_dSummeAbzuege, 1000000, 0.005);
}

TEST(NettoBrutto, UeberDerGeringverdienergrenzeKommenDieBeitraegeHinzu) {
    const FesteParameter quelle(West1995());
    Berechnung b = NettoBrutto(560); // class VI: the tax alone lifts the gross above 580
    b.m_cSteuerklasse = 6;
    b.m_nPV = PV_KEINE;
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_GT(b.m_dBrutto, 580);
    EXPECT_GT(b.m_dSVAN, 0);
    EXPECT_NEAR(b.m_dBrutto - b.m_dSummeAbzuege, 560, 0.005);
    EXPECT_EQ(Pf(560), Pf(Rueckrechnung(b, quelle).m_dAuszahlung));
}

TEST(NettoBrutto, PrivatVersicherterMitZuschussUndPraemie) {
    const FesteParameter quelle(West1995());
    Berechnung b = NettoBrutto(2500);
    b.m_nKV = KV_PRIVAT;
    b.m_nPV = PV_PRIVAT;
    b.m_dKVZuschuss = 100;
    b.m_dKVAbzug = 300;
    ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
    EXPECT_EQ(0, b.m_dKVAN + b.m_dPVAN);
    EXPECT_NEAR(b.m_dBrutto - b.m_dLohnsteuer - b.m_dSoli - b.m_dKirchensteuer - b.m_dSVAN + 100 -
                    300,
                2500, 0.005);
    EXPECT_EQ(Pf(2500), Pf(Rueckrechnung(b, quelle).m_dAuszahlung));
}

// At or below the low-earner limit the employer bears the whole care contribution, whatever
// his share above the limit.
TEST(NettoBrutto, GeringverdienerPflegeTraegtDerArbeitgeberGanz) {
    for (double anteil : {0.0, 50.0, 100.0}) {
        SCOPED_TRACE(anteil);
        BundeslandParameter land = West1995();
        land.dPVAGAnteil = anteil;
        const FesteParameter quelle(land);
        Berechnung b = NettoBrutto(400);
        ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
        EXPECT_DOUBLE_EQ(400, b.m_dBrutto);
        EXPECT_EQ(0, b.m_dPVAN);
        EXPECT_DOUBLE_EQ(4.00, b.m_dPVAG); // 1 % of 400
        EXPECT_DOUBLE_EQ(48.00, b.m_dKVAG);
    }
}

TEST(NettoBrutto, HoherKrankenkassensatzKonvergiertNoch) {
    const FesteParameter quelle(West1995());
    for (double auszahlung : {1500.0, 2500.0, 4000.0}) {
        SCOPED_TRACE(auszahlung);
        Berechnung b = NettoBrutto(auszahlung);
        b.m_dKVSatz = 99;
        b.m_nPV = PV_KEINE;
        ASSERT_EQ(0, AbrechnungBerechnen(b, quelle));
        EXPECT_EQ(Pf(auszahlung), Pf(Rueckrechnung(b, quelle).m_dAuszahlung));
    }
}

NettoBruttoEingabe Suche(double auszahlung) {
    NettoBruttoEingabe e;
    e.dAuszahlung = auszahlung;
    e.dGrenzeKV = 70200;
    e.dGrenzeRV = 93600;
    e.dGeringverdiener = 580;
    e.dKiStSatz = 0.09;
    e.dSatzKV = 0.12;
    e.dSatzRV = 0.186;
    e.dSatzAV = 0.065;
    e.dSatzPV = 0.005;
    return e;
}

// A subsidy above the premium makes the first trial pay out too much: the search lowers the
// gross once by the excess and stops, so the gross need not reproduce the payout.
TEST(NettoBrutto, ZuHoheErsteAuszahlungSenktDasBruttoEinmal) {
    NettoBruttoEingabe e = Suche(1000);
    e.dSatzKV = 0;
    e.dZuschuesse = 300;
    NettoBruttoErgebnis r;
    ASSERT_EQ(0, NettoBruttoSuche(e, r));
    EXPECT_EQ(1, r.nDurchlaeufe);
    const double abzuege = r.dLohnsteuer + r.dSoli + r.dKirchensteuer + r.dRVAN + r.dAVAN + r.dPVAN;
    EXPECT_NEAR(1000 + abzuege - 300, r.dBrutto, 1e-9);
}

TEST(NettoBrutto, AusserhalbDesZahlenbereichsEndetDieSucheMitCode100) {
    struct Fall {
        const char* name;
        NettoBruttoEingabe e;
        bool durchlaeufe;
    };
    NettoBruttoEingabe kirche90 = Suche(20000); // marginal deduction rate above 100 %
    kirche90.dKiStSatz = 0.9;
    NettoBruttoEingabe nullTage = Suche(100);
    nullTage.lTage = 0;
    const Fall faelle[] = {
        {"Kirchensteuer90Prozent", kirche90, true},
        {"Unendlich", Suche(std::numeric_limits<double>::infinity()), false},
        {"KeineZahl", Suche(std::numeric_limits<double>::quiet_NaN()), false},
        {"NullTage", nullTage, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NettoBruttoErgebnis r;
        EXPECT_EQ(NB_ZAHLENBEREICH, NettoBruttoSuche(f.e, r));
        EXPECT_EQ(f.durchlaeufe, r.nDurchlaeufe > 0);
        EXPECT_LT(r.nDurchlaeufe, NB_MAX_DURCHLAEUFE);
        EXPECT_TRUE(std::isfinite(r.dBrutto));
    }
}

// Half of a 200 % rate takes every further Pfennig of gross, and no tax is due on a year's
// gross of a few hundred DM: the shortfall stays at one Pfennig for ever.
TEST(NettoBrutto, SucheOhneFortschrittEndetNachDerHoechstzahlDerDurchlaeufe) {
    NettoBruttoEingabe e = Suche(0.01);
    e.cZeitraum = 0;
    e.dSatzKV = 2;
    e.dGrenzeKV = 1e9;
    e.dSatzRV = e.dSatzAV = e.dSatzPV = 0;
    e.dGeringverdiener = 0;
    NettoBruttoErgebnis r;
    EXPECT_EQ(NB_ZAHLENBEREICH, NettoBruttoSuche(e, r));
    EXPECT_EQ(NB_MAX_DURCHLAEUFE, r.nDurchlaeufe);
    EXPECT_NEAR(0.01 * (NB_MAX_DURCHLAEUFE + 1), r.dBrutto, 1e-6);
}

TEST(NettoBrutto, CodeDerLohnsteuerBeendetDieSucheSofort) {
    NettoBruttoEingabe e = Suche(2000);
    e.lJahr = 1996;
    NettoBruttoErgebnis r;
    EXPECT_EQ(80, NettoBruttoSuche(e, r));
    EXPECT_EQ(0, r.nDurchlaeufe);
    EXPECT_EQ(0, r.dBrutto);
}

struct Fall {
    Berechnung b;
    BundeslandParameter land;
};

// A random net-to-gross calculation: classes, children, allowances, church, tables, rates,
// ceilings, private insurance with subsidy and premium, all period kinds and days. Subsidies
// never exceed premiums, so the first trial gross never pays out too much.
Fall Zufallsfall(std::mt19937& zufall) {
    auto wahl = [&](int n) { return static_cast<int>(zufall() % n); };
    auto betrag = [&](double bis) {
        return std::round(std::uniform_real_distribution<double>(0, bis)(zufall) * 100) / 100;
    };
    Fall f;
    f.land = West1995();
    f.land.dBBG = wahl(2) ? 93600 : 76800;
    f.land.dGeringverdiener = wahl(2) ? 580 : 470;
    f.land.dKirchensteuer = wahl(2) ? 8 : 9;
    f.land.dPVAGAnteil = wahl(3) == 0 ? 0 : 50;
    if (wahl(4) == 0) {
        f.land.dKiStMinTag = 0.02;
        f.land.cKiStMinRegel = static_cast<char>('A' + wahl(4));
    }
    Berechnung& b = f.b;
    b = NettoBrutto(0);
    b.m_cSteuerklasse = static_cast<uint8_t>(1 + wahl(6));
    if (b.m_cSteuerklasse <= 4)
        b.m_dKinderfreibetraege = 0.5 * wahl(7);
    if (b.m_cSteuerklasse == 2 && b.m_dKinderfreibetraege == 0)
        b.m_dKinderfreibetraege = 1;
    if (wahl(4) == 0) {
        b.m_dJahresfreibetrag = betrag(12000);
        b.m_lFreibetragAb = 1 + wahl(12);
        b.m_lMonat = b.m_lFreibetragAb + wahl(13 - b.m_lFreibetragAb);
    }
    b.m_nKirche = static_cast<int16_t>(wahl(2));
    b.m_nBesondereTabelle = static_cast<int16_t>(wahl(5) == 0);
    b.m_nRV = b.m_nAV = static_cast<int16_t>(!b.m_nBesondereTabelle);
    b.m_nZusatztabelle = static_cast<int16_t>(wahl(2));
    b.m_dKVSatz = 10 + 0.1 * wahl(60);
    b.m_nKV = static_cast<int16_t>(wahl(4) != 0);
    b.m_nPV = static_cast<int16_t>(wahl(3));
    if (!b.m_nKV) {
        b.m_dKVAbzug = betrag(800);
        b.m_dKVZuschuss = betrag(b.m_dKVAbzug);
    }
    if (b.m_nPV == PV_PRIVAT) {
        b.m_dPVAbzug = betrag(80);
        b.m_dPVZuschuss = betrag(b.m_dPVAbzug);
    }
    double hoechstens = 12000;
    switch (wahl(8)) {
    case 0:
        b.m_cZeitraum = ZEITRAUM_TAG;
        b.m_lTage = 1 + wahl(30);
        hoechstens = 400 * b.m_lTage;
        break;
    case 1:
        b.m_cZeitraum = ZEITRAUM_WOCHE;
        hoechstens = 3000;
        break;
    case 2:
        b.m_cZeitraum = ZEITRAUM_JAHR;
        hoechstens = 150000;
        break;
    default:
        break;
    }
    b.m_dAuszahlung = wahl(4) == 0 ? betrag(800) : betrag(hoechstens);
    return f;
}

// Fed back gross-to-net, the gross found pays out the wanted amount to the Pfennig. The one
// difference the two directions have by construction is the employee's care contribution:
// the search takes it at the employee's rate in one rounding, the gross-to-net split takes
// twice the rounded half less the employer's share. Taxes and the other contributions agree.
TEST(NettoBrutto, RueckrechnungErgibtDieGewuenschteAuszahlung) {
    std::mt19937 zufall(1995);
    for (int i = 0; i < 20000; ++i) {
        const Fall f = Zufallsfall(zufall);
        const FesteParameter quelle(f.land);
        Berechnung netto = f.b;
        ASSERT_EQ(0, AbrechnungBerechnen(netto, quelle)) << "Fall " << i;
        const Berechnung brutto = Rueckrechnung(netto, quelle);
        const double pflegeDifferenz = Pf(brutto.m_dPVAN) - Pf(netto.m_dPVAN);
        ASSERT_EQ(Pf(netto.m_dAuszahlung), Pf(brutto.m_dAuszahlung) + pflegeDifferenz)
            << "Fall " << i << ": Auszahlung " << netto.m_dAuszahlung << ", Brutto "
            << netto.m_dBrutto;
        ASSERT_EQ(Pf(netto.m_dLohnsteuer), Pf(brutto.m_dLohnsteuer)) << "Fall " << i;
        ASSERT_EQ(Pf(netto.m_dKVAN + netto.m_dRVAN + netto.m_dAVAN),
                  Pf(brutto.m_dKVAN + brutto.m_dRVAN + brutto.m_dAVAN))
            << "Fall " << i;
        if (netto.m_nPV != PV_GESETZLICH) {
            ASSERT_EQ(0, pflegeDifferenz) << "Fall " << i;
        }
        ASSERT_LE(std::fabs(pflegeDifferenz), 1) << "Fall " << i;
    }
}

} // namespace
