/*
 * Works out which pair of tax classes costs a married couple less. SteuerklassenVergleich picks
 * the unequal pair by income, has SteuerMitSoli compute each spouse once in the unequal class and
 * once in class IV, and compares the two sums. The describing helpers then fill in label and
 * verdict. Everything is collected in a local result that reaches the caller only after the four
 * tax runs have succeeded.
 */
#include "engine/comparison/steuerklassenvergleich.h"

#include "engine/lohnsteuer.h"
#include "engine/schluessel.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

namespace {

// Period wage tax plus surcharge of one spouse in one class; class V computes without
// child allowances.
int16_t SteuerMitSoli(const SteuerklassenEingabe& eingabe, const Ehegatte& ehegatte,
                      int8_t steuerklasse, double& betrag) {
    const double kinder = steuerklasse == STEUERKLASSE_V ? 0 : eingabe.dKinderfreibetraege;
    // The annual allowance is converted to the pay period. The last argument is the month the
    // allowance starts, so here it counts from January.
    const double freibetragPf = FreibetragJeZeitraum(ehegatte.dFreibetrag, eingabe.cZeitraum, 1);
    LohnsteuerErgebnis lst;
    const int16_t code = LohnsteuerJahr(eingabe.lJahr, ehegatte.dEinkommen, eingabe.cZeitraum,
                                        steuerklasse, ehegatte.nBesondereTabelle, kinder,
                                        freibetragPf, 0, ehegatte.nZusatztabelle, lst);
    // On a code betrag keeps its old value, so the caller must look at the code before using it.
    if (code == 0) {
        betrag = lst.dLohnsteuer + lst.dSoli;
    }
    return code;
}

void KombinationBeschreiben(Kombination kombination, SteuerklassenErgebnis& ergebnis) {
    ergebnis.eKombination = kombination;
    if (kombination == Kombination::III_V) {
        ergebnis.nKombinationText = IDS_KOMBINATION_III_V;
        ergebnis.szKombination = "III/V";
    } else {
        ergebnis.nKombinationText = IDS_KOMBINATION_V_III;
        ergebnis.szKombination = "V/III";
    }
}

unsigned UrteilText(int16_t urteil) {
    switch (urteil) {
    case URTEIL_III_V:
        return IDS_URTEIL_III_V;
    case URTEIL_V_III:
        return IDS_URTEIL_V_III;
    case URTEIL_IV_IV:
        return IDS_URTEIL_IV_IV;
    default:
        return IDS_URTEIL_KEIN_VORTEIL;
    }
}

void UrteilBeschreiben(int16_t urteil, SteuerklassenErgebnis& ergebnis) {
    ergebnis.nUrteil = urteil;
    ergebnis.nUrteilText = UrteilText(urteil);
    ergebnis.szUrteil = LoadStr(ergebnis.nUrteilText).c_str();
}

} // namespace

int16_t SteuerklassenVergleich(const SteuerklassenEingabe& eingabe,
                               SteuerklassenErgebnis& ergebnis) {
    // The higher earner takes class III; ties go to the husband.
    const Kombination kombination =
        eingabe.frau.dEinkommen > eingabe.mann.dEinkommen ? Kombination::V_III : Kombination::III_V;
    // With 5000 for the husband and 3000 for the wife this gives classes 3 and 5; with the incomes
    // swapped, 5 and 3.
    const int8_t klasseMann = kombination == Kombination::III_V ? 3 : 5;
    const int8_t klasseFrau = kombination == Kombination::III_V ? 5 : 3;

    SteuerklassenErgebnis neu;
    int16_t code = SteuerMitSoli(eingabe, eingabe.mann, klasseMann, neu.dMannUngleich);
    // Each further run starts only while the code is still 0, so the first failure is the one
    // returned.
    if (code == 0) {
        code = SteuerMitSoli(eingabe, eingabe.mann, 4, neu.dMannIV);
    }
    if (code == 0) {
        code = SteuerMitSoli(eingabe, eingabe.frau, klasseFrau, neu.dFrauUngleich);
    }
    if (code == 0) {
        code = SteuerMitSoli(eingabe, eingabe.frau, 4, neu.dFrauIV);
    }
    if (code != 0) {
        return code;
    }

    neu.dSummeUngleich = neu.dMannUngleich + neu.dFrauUngleich;
    neu.dSummeIV = neu.dMannIV + neu.dFrauIV;
    KombinationBeschreiben(kombination, neu);
    if (neu.dSummeUngleich == neu.dSummeIV) {
        neu.dVorteil = 0;
        UrteilBeschreiben(URTEIL_KEIN_VORTEIL, neu);
    } else if (neu.dSummeIV < neu.dSummeUngleich) {
        neu.dVorteil = neu.dSummeUngleich - neu.dSummeIV;
        UrteilBeschreiben(URTEIL_IV_IV, neu);
    } else {
        // Sums of 900 in the unequal classes and 1000 in IV/IV give an advantage of 100. Both
        // branches subtract the smaller sum from the larger, so the advantage is never negative.
        neu.dVorteil = neu.dSummeIV - neu.dSummeUngleich;
        UrteilBeschreiben(kombination == Kombination::III_V ? URTEIL_III_V : URTEIL_V_III, neu);
    }
    ergebnis = neu;
    return 0;
}
