/*
 * Computes wage tax by scaling the pay of the period to a year, taxing the year and bringing the
 * tax back down to the period. One Lauf carries the state, and the steps depend on their order:
 * the pay step comes first, Freibetraege then sets the splitting divisor used by the later steps,
 * and the additional table changes the annual tax before the period tax, church-tax base and
 * surcharge are derived from it. Amounts are integers in whole DM or Pfennig, so a division
 * between them drops the remainder.
 */
#include "engine/lohnsteuer.h"

#include "engine/runden.h"
#include "engine/schluessel.h"
#include "engine/zeitraum.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole DM and Pfennig of the working set. Wider than 32 bits, so that the large annual wages
// of weekly and daily pay keep their value; every truncation stays as it is.
using Betrag = int64_t;

constexpr double MAX_LOHN_PF = LST_MAX_BETRAG * 100;

// Indexed by period code; 0 is unused.
constexpr Betrag STUFENBREITE_PF[] = {0, 5399, 449, 104, 14};
// Indexed by tax class; the additional table only lowers annual taxes below these.
constexpr Betrag ZUSATZTABELLE_GRENZE[] = {0, 1892, 1892, 3784, 1892};

constexpr Betrag KLASSE5_KAPPUNG = 60048;

// The working set of one run, initialised at every call.
struct Lauf {
    int zeitraumCode = 0;
    int8_t steuerklasse = 0;
    double kinder = 0;
    Betrag teiler = 1; // splitting divisor: 2 in class III
    Betrag stufeVonJahr = 0, stufeBisJahr = 0;
    Betrag stufeVonPf = 0, stufeBisPf = 0;
    Betrag jahreslohnsteuer = 0;
    Betrag lohnsteuerPf = 0;
    uint8_t gemildert = 0;
};

bool KlasseIbisIV(int8_t steuerklasse) {
    return steuerklasse >= STEUERKLASSE_I && steuerklasse <= STEUERKLASSE_IV;
}

int16_t EingabenPruefen(int zeitraumCode, int8_t steuerklasse, int8_t besondereTabelle,
                        double kinder, int8_t kirchenBasis) {
    if (steuerklasse < STEUERKLASSE_I || steuerklasse > STEUERKLASSE_VI) {
        return LST_STEUERKLASSE_UNGUELTIG;
    }
    if (besondereTabelle != 0 && besondereTabelle != 1) {
        return LST_TABELLE_UNGUELTIG;
    }
    if (zeitraumCode < ZC_JAHR || zeitraumCode > ZC_TAG) {
        return LST_ZEITRAUM_UNGUELTIG;
    }
    if (kirchenBasis < 0) {
        return LST_KIRCHENBASIS_UNGUELTIG;
    }
    // Asked before the general allowance check, which would let 0 pass, so that class II without a
    // child gets its own code.
    if (steuerklasse == STEUERKLASSE_II && kinder == 0) {
        return LST_KLASSE2_OHNE_KIND;
    }
    if (KlasseIbisIV(steuerklasse)) {
        // Only halves pass: 2 × 1.5 = 3 is whole, 2 × 1.25 = 2.5 is not. NaN compares unequal and
        // is rejected too.
        const bool keinHalbesVielfaches = 2 * kinder != std::trunc(2 * kinder);
        if (kinder < 0 || kinder > 9.5 || keinHalbesVielfaches) {
            return LST_KINDERFREIBETRAG_UNGUELTIG;
        }
    } else if (kinder != 0) {
        return LST_KINDERFREIBETRAG_UNGUELTIG;
    }
    return 0;
}

Betrag Abschneiden(double wert) {
    return static_cast<Betrag>(std::trunc(wert));
}
Betrag Abrunden(double wert) {
    return static_cast<Betrag>(std::floor(wert));
}

// Annual wage in DM from the reduced wage of the period in Pfennig.
double Jahresarbeitslohn(Betrag geminderterLohnPf, int zeitraumCode) {
    const Betrag z = geminderterLohnPf;
    switch (zeitraumCode) {
    case ZC_JAHR:
        return z / 100;
    case ZC_MONAT:
        // The year is cut to the Pfennig: a month of 500000 Pfennig gives 100 × 500000.67 × 0.12 =
        // 6000008.04, so 60000.08 DM.
        return std::floor(100 * (z + 0.67) * 0.12) * 0.01;
    case ZC_WOCHE:
        return std::floor(100 * (z + 0.89) * 0.5142857142857143) * 0.01;
    default:
        return std::floor(100 * (z + 0.56) * 3.6) * 0.01;
    }
}

// The annual pay step of 54 DM into which the annual wage falls, and its share of the period.
void Tabellenstufe(double jahresarbeitslohn, Lauf& lauf) {
    // Steps begin at 2 DM and are 54 DM wide. For 50000 DM, 49998 / 54 = 925, so the step runs
    // from 49952 to 50005 DM. Wages below 2 DM, negative ones included, fall into the first step.
    const Betrag d = Abschneiden(jahresarbeitslohn - 2);
    const Betrag basis = d < 0 ? 0 : (d / 54) * 54;
    lauf.stufeVonJahr = basis + 2;
    lauf.stufeBisJahr = basis + 55;
    lauf.stufeVonPf = AufZeitraumAbrunden(lauf.stufeVonJahr * 100, lauf.zeitraumCode);
    // A fixed width on top of the period's lower limit, not a conversion of stufeBisJahr. It only
    // feeds the result; the tax uses the annual limits.
    lauf.stufeBisPf = lauf.stufeVonPf + STUFENBREITE_PF[lauf.zeitraumCode];
}

Betrag Kinderbetrag(Betrag jeKind, double kinder) {
    return Abschneiden(jeKind * kinder);
}

// Sum of the lump sums and allowances of the tax class, in DM; sets the splitting divisor.
Betrag Freibetraege(Lauf& lauf) {
    lauf.teiler = 1;
    switch (lauf.steuerklasse) {
    case STEUERKLASSE_I:
        return 2000 + 108 + Kinderbetrag(4104, lauf.kinder);
    case STEUERKLASSE_II:
        return 2000 + 108 + Kinderbetrag(4104, lauf.kinder) + 5616;
    case STEUERKLASSE_III:
        lauf.teiler = 2;
        return 2000 + 216 + Kinderbetrag(4104, lauf.kinder);
    case STEUERKLASSE_IV:
        return 2000 + 108 + Kinderbetrag(2052, lauf.kinder);
    case STEUERKLASSE_V:
        return 2000;
    default:
        // Cancels the 2 DM offset of the pay steps, so in class VI the taxable income is exactly
        // the step's multiple of 54, from 0 upward.
        return 2;
    }
}

// Lump sum for provident expenses, from the upper limit of the annual pay step, in whole
// multiples of 54 DM.
Betrag Vorsorgepauschale(const Lauf& lauf, int8_t besondereTabelle) {
    if (!KlasseIbisIV(lauf.steuerklasse)) {
        return 0;
    }
    const Betrag c = lauf.teiler;
    // Upper limit here, lower limit in the taxable income: both belong to the step, so all wages
    // within one step give the same tax.
    const Betrag u = lauf.stufeBisJahr;
    const double q = 0.18 * u;
    double pauschale;
    if (besondereTabelle == 1) {
        pauschale = std::min<double>(2000 * c, q);
    } else {
        const double vorweg = std::max(0.0, 6000 * c - 0.16 * u);
        if (vorweg >= q) {
            pauschale = q;
        } else {
            const double rest = q - vorweg;
            if (rest > 2610 * c) {
                const double haelfteUeberschuss = std::ceil((rest - 2610 * c) * 50) * 0.01;
                pauschale = vorweg + 2610 * c + std::min<double>(1305 * c, haelfteUeberschuss);
            } else {
                pauschale = vorweg + rest;
            }
        }
    }
    return (Abschneiden(pauschale) / 54) * 54;
}

// Taxable income in DM, halved in class III, on the lower limit of its 54 DM step.
Betrag ZuVersteuerndesEinkommen(const Lauf& lauf, Betrag freibetraege, Betrag pauschale) {
    const Betrag e = lauf.stufeVonJahr - freibetraege - pauschale;
    if (e < 0) {
        return 0;
    }
    return ((e / lauf.teiler) / 54) * 54;
}

// The 1995 income tax tariff on one income, in whole DM.
Betrag Tarif(double x) {
    double steuer;
    if (x < 5617) {
        steuer = 0;
    } else if (x < 8154) {
        steuer = 0.19 * x - 1067;
    } else if (x < 120042) {
        // Progressive zone in nested form, with each product cut to three decimals before it is
        // used further; moving a cut can change the tax. For x = 43956: y = 3.5856, a = 544.796,
        // steuer = 8766.060 + 472 = 9238.06, so 9238 DM.
        const double y = (x - 8100) * 0.0001;
        const double a = std::floor(151940 * y) * 0.001;
        steuer = std::floor((a + 1900) * 1000 * y) * 0.001 + 472;
    } else {
        steuer = 0.53 * x - 22842;
    }
    return Abrunden(steuer);
}

Betrag JahressteuerKlasseVundVI(Betrag einkommen) {
    const Betrag a = std::min(einkommen, KLASSE5_KAPPUNG);
    // Twice the tariff difference between 125 % and 75 % of the income, but at least 19 % of it:
    // for 5454 DM, 2 × (228 - 0) = 456 is below 1036, so 1036 is due. Beyond the cap, 53 % of the
    // excess is added.
    const Betrag t1 = Tarif(1.25 * a);
    const Betrag t2 = Tarif(0.75 * a);
    Betrag steuer = std::max(2 * (t1 - t2), Abrunden(0.19 * a));
    if (einkommen > KLASSE5_KAPPUNG) {
        steuer = Abrunden((einkommen - KLASSE5_KAPPUNG) * 0.53 + steuer);
    }
    return steuer;
}

Betrag Jahreslohnsteuer(const Lauf& lauf, Betrag einkommen) {
    if (KlasseIbisIV(lauf.steuerklasse)) {
        return Tarif(einkommen) * lauf.teiler;
    }
    return JahressteuerKlasseVundVI(einkommen);
}

// Lowers small annual taxes of classes I to IV by the additional table.
void Zusatztabelle(Lauf& lauf) {
    const Betrag a = lauf.jahreslohnsteuer;
    // The class is tested first because the table has no entries for classes V and VI.
    if (!KlasseIbisIV(lauf.steuerklasse) || a >= ZUSATZTABELLE_GRENZE[lauf.steuerklasse]) {
        return;
    }
    const Betrag c = lauf.teiler;
    const Betrag gemindert = std::max<Betrag>(0, Abschneiden(2.5 * (a / c - 1135)) * c);
    if (gemindert < a) {
        lauf.jahreslohnsteuer = gemindert;
        lauf.gemildert = 1;
    }
}

Betrag KirchensteuerBasisPf(const Lauf& lauf) {
    // 300 DM of annual tax per child, half of that in class IV, scaled to the period before it is
    // taken off; a deduction above the tax leaves 0.
    Betrag kinderPf = Abschneiden(30000 * lauf.kinder);
    if (lauf.steuerklasse == STEUERKLASSE_IV) {
        kinderPf = kinderPf / 2;
    }
    kinderPf = AufZeitraumAbrunden(kinderPf, lauf.zeitraumCode);
    return std::max<Betrag>(0, lauf.lohnsteuerPf - kinderPf);
}

Betrag SolidaritaetszuschlagPf(const Lauf& lauf) {
    const Betrag a = lauf.jahreslohnsteuer;
    const Betrag nullzone = 1332 * lauf.teiler;
    if (a <= nullzone) {
        return 0;
    }
    const double zuschlag = std::min(0.075 * a, 0.2 * (a - nullzone));
    // The tiny addend keeps an amount held just below its whole Pfennig in binary from losing that
    // Pfennig in the cut.
    const Betrag jahresbetragPf = Abschneiden((zuschlag + 0.000001) * 100);
    return AufZeitraumAbrunden(jahresbetragPf, lauf.zeitraumCode);
}

} // namespace

int16_t Lohnsteuer1995(double brutto, int8_t zeitraum, int8_t steuerklasse, int8_t besondereTabelle,
                       double kinderfreibetraege, double freibetragPf, int8_t kirchenBasis,
                       int8_t zusatztabelle, LohnsteuerErgebnis& ergebnis) {
    Lauf lauf;
    lauf.zeitraumCode = ZeitraumCode(zeitraum);
    lauf.steuerklasse = steuerklasse;
    lauf.kinder = kinderfreibetraege;
    const int16_t code = EingabenPruefen(lauf.zeitraumCode, steuerklasse, besondereTabelle,
                                         kinderfreibetraege, kirchenBasis);
    if (code != 0) {
        return code;
    }

    const double lohnPf = std::trunc(brutto * 100);
    const double geminderterPf = std::trunc(lohnPf - freibetragPf);
    // Negated so that NaN, which fails the comparison, is rejected too. Must precede the cast,
    // since converting an out-of-range double to an integer is undefined.
    if (!(std::fabs(lohnPf) <= MAX_LOHN_PF && std::fabs(geminderterPf) <= MAX_LOHN_PF)) {
        return LST_ZAHLENBEREICH;
    }
    const auto geminderterLohnPf = static_cast<Betrag>(geminderterPf);
    Tabellenstufe(Jahresarbeitslohn(geminderterLohnPf, lauf.zeitraumCode), lauf);
    const Betrag freibetraege = Freibetraege(lauf);
    const Betrag pauschale = Vorsorgepauschale(lauf, besondereTabelle);
    const Betrag einkommen = ZuVersteuerndesEinkommen(lauf, freibetraege, pauschale);
    lauf.jahreslohnsteuer = Jahreslohnsteuer(lauf, einkommen);
    if (zusatztabelle != 0) {
        Zusatztabelle(lauf);
    }
    lauf.lohnsteuerPf = AufZeitraumAbrunden(lauf.jahreslohnsteuer * 100, lauf.zeitraumCode);
    const Betrag kirchenBasisPf = kirchenBasis == 1 ? KirchensteuerBasisPf(lauf) : 0;
    const Betrag soliPf = SolidaritaetszuschlagPf(lauf);

    ergebnis.dLohnsteuer = lauf.lohnsteuerPf * 0.01;
    ergebnis.dKirchenBasis = kirchenBasisPf * 0.01;
    ergebnis.dSoli = soliPf * 0.01;
    ergebnis.dStufeBis = lauf.stufeBisPf * 0.01;
    ergebnis.dStufeVon = (lauf.stufeVonPf - 1) * 0.01;
    ergebnis.cGemildert = lauf.gemildert;
    return 0;
}

int16_t LohnsteuerJahr(int32_t jahr, double brutto, int8_t zeitraum, int8_t steuerklasse,
                       int8_t besondereTabelle, double kinderfreibetraege, double freibetragPf,
                       int8_t kirchenBasis, int8_t zusatztabelle, LohnsteuerErgebnis& ergebnis) {
    if (jahr == 1995) {
        return Lohnsteuer1995(brutto, zeitraum, steuerklasse, besondereTabelle, kinderfreibetraege,
                              freibetragPf, kirchenBasis, zusatztabelle, ergebnis);
    }
    return LST_JAHR_UNGUELTIG;
}

double FreibetragJeZeitraum(double jahresfreibetrag, int8_t zeitraum, int32_t abMonat) {
    // An unknown kind, or a valid-from month after December, leaves no period to spread the
    // allowance over.
    const int32_t verbleibendePerioden = VerbleibendePerioden(zeitraum, abMonat);
    if (verbleibendePerioden == 0) {
        return 0;
    }
    // The yearly kind takes the whole allowance, without a division by the remaining periods.
    const double jeZeitraum =
        zeitraum == ZEITRAUM_JAHR ? jahresfreibetrag : jahresfreibetrag / verbleibendePerioden;
    return RundePf(100 * jeZeitraum);
}

// Scales in double, then floors: 923800 Pfennig a year become 76983 a month.
int64_t AufZeitraumAbrunden(int64_t jahresbetragPf, int zeitraumCode) {
    switch (zeitraumCode) {
    case ZC_JAHR:
        return jahresbetragPf;
    case ZC_MONAT:
        return Abrunden(jahresbetragPf * EIN_ZWOELFTEL);
    case ZC_WOCHE:
        return Abrunden(jahresbetragPf * SIEBEN_DREIHUNDERTSECHZIGSTEL);
    case ZC_TAG:
        return Abrunden(jahresbetragPf * EIN_DREIHUNDERTSECHZIGSTEL);
    default:
        return 0;
    }
}
