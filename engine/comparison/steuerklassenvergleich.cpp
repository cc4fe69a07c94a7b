#include "engine/comparison/steuerklassenvergleich.h"

#include "engine/lohnsteuer.h"

namespace {

// Period wage tax plus surcharge of one spouse in one class; class V computes without
// child allowances.
int16_t SteuerMitSoli(const SteuerklassenEingabe& eingabe, const Ehegatte& ehegatte,
                      int8_t steuerklasse, double& betrag) {
    const double kinder = steuerklasse == 5 ? 0 : eingabe.dKinderfreibetraege;
    const double freibetragPf = FreibetragJeZeitraum(ehegatte.dFreibetrag, eingabe.cZeitraum, 1);
    LohnsteuerErgebnis lst;
    const int16_t code = LohnsteuerJahr(eingabe.lJahr, ehegatte.dEinkommen, eingabe.cZeitraum,
                                        steuerklasse, ehegatte.nBesondereTabelle, kinder,
                                        freibetragPf, 0, ehegatte.nZusatztabelle, lst);
    if (code == 0) {
        betrag = lst.dLohnsteuer + lst.dSoli;
    }
    return code;
}

void KombinationBeschreiben(Kombination kombination, SteuerklassenErgebnis& ergebnis) {
    ergebnis.eKombination = kombination;
    if (kombination == Kombination::III_V) {
        ergebnis.nKombinationText = 61265;
        ergebnis.szKombination = "III/V";
    } else {
        ergebnis.nKombinationText = 61266;
        ergebnis.szKombination = "V/III";
    }
}

void UrteilBeschreiben(int16_t urteil, SteuerklassenErgebnis& ergebnis) {
    ergebnis.nUrteil = urteil;
    switch (urteil) {
    case URTEIL_III_V:
        ergebnis.nUrteilText = 61267;
        ergebnis.szUrteil = "Steuerklasse III/V ist günstiger. Vorteil :";
        break;
    case URTEIL_V_III:
        ergebnis.nUrteilText = 61268;
        ergebnis.szUrteil = "Steuerklasse V/III ist günstiger. Vorteil :";
        break;
    case URTEIL_IV_IV:
        ergebnis.nUrteilText = 61269;
        ergebnis.szUrteil = "Steuerklasse IV/IV ist günstiger. Vorteil :";
        break;
    default:
        ergebnis.nUrteilText = 61270;
        ergebnis.szUrteil = "Es konnte kein Vorteil ermittelt werden";
        break;
    }
}

} // namespace

int16_t SteuerklassenVergleich(const SteuerklassenEingabe& eingabe,
                               SteuerklassenErgebnis& ergebnis) {
    // The higher earner takes class III; ties go to the husband.
    const Kombination kombination =
        eingabe.frau.dEinkommen > eingabe.mann.dEinkommen ? Kombination::V_III : Kombination::III_V;
    const int8_t klasseMann = kombination == Kombination::III_V ? 3 : 5;
    const int8_t klasseFrau = kombination == Kombination::III_V ? 5 : 3;

    SteuerklassenErgebnis neu;
    int16_t code = SteuerMitSoli(eingabe, eingabe.mann, klasseMann, neu.dMannUngleich);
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
        neu.dVorteil = neu.dSummeIV - neu.dSummeUngleich;
        UrteilBeschreiben(kombination == Kombination::III_V ? URTEIL_III_V : URTEIL_V_III, neu);
    }
    ergebnis = neu;
    return 0;
}
