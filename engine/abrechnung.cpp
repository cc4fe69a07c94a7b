/*
 * Runs one wage calculation on a Berechnung record, gross-to-net or net-to-gross, and writes the
 * pay statement back into the same record. AbrechnungBerechnen checks the inputs, clears the
 * results, reads and checks the parameters and splits the gross by m_lTage. Hauptrechnung then
 * takes one of three paths: one-off payment, plain gross-to-net or the net-to-gross search.
 * Abschliessen brings the figures back to the whole period and builds the sums. The steps pass
 * their values on through fields of the record, so their order matters, and a non-zero code from
 * the chosen path ends the run before Abschliessen.
 */
#include "engine/abrechnung.h"

#include <algorithm>
#include <cmath>

#include "engine/eingabe.h"
#include "engine/einmalzahlung.h"
#include "engine/kirchensteuer.h"
#include "engine/lohnsteuer.h"
#include "engine/nettobrutto.h"
#include "engine/schluessel.h"
#include "engine/sozialversicherung.h"
#include "engine/weitere_bezuege.h"
#include "engine/zahlenbereich.h"

namespace {

// Gross-to-net is the default direction: a value other than NETTO_BRUTTO takes it.
bool IstBruttoNetto(const Berechnung& b) {
    return b.m_nBerechnungsart != NETTO_BRUTTO;
}

bool HatEinmalzahlung(const Berechnung& b) {
    return b.m_EZ.bVorhanden != 0;
}

// Also needs the one-off payment itself: a premium marked this way without one leaves
// m_dEinmalbezug and the tax gross untouched.
bool DVAusEinmalzahlung(const Berechnung& b) {
    return b.m_DV.bVorhanden && b.m_DV.nArt == DV_AUS_EINMALZAHLUNG && HatEinmalzahlung(b);
}

bool FahrgeldSteuerfrei(const Berechnung& b) {
    return b.m_Fahrgeld.bVorhanden && b.m_Fahrgeld.nArt == FAHRGELD_STEUERFREI;
}

// Later steps add with += to fields such as m_dSteuerfrei and m_dSonstigeAbzuege. Without the
// zeros set here, a second run on the same record would add to the first.
void ErgebnisseLoeschen(Berechnung& b) {
    ErgebnisseBesuchen(b, [](auto& wert) { wert = 0; });
}

// The last guard: inputs and parameters in range keep every result finite.
bool ErgebnisseEndlich(Berechnung& b) {
    // These two are tagged as inputs and lie outside the visit below, yet a run overwrites them,
    // so they are tested by name.
    bool endlich = std::isfinite(b.m_dBrutto) && std::isfinite(b.m_dAuszahlung);
    ErgebnisseBesuchen(b, [&endlich](auto wert) { endlich = endlich && std::isfinite(wert); });
    return endlich;
}

// Adds the entries themselves; the stored dSumme is not consulted.
double MehrereBruttosSumme(const MehrereBruttosDaten& mb) {
    double summe = 0;
    for (double betrag : mb.dBetrag)
        summe += betrag;
    return summe;
}

// Keeps the whole gross in m_dBruttoGesamt for the contributions and one unit's share in m_dBrutto
// and m_dBruttoTag for the tax: 3000 with m_lTage 30 gives 3000, 100 and 100. The whole amount has
// to be saved before the division, and m_lTage must not be 0.
void BruttoAufteilen(Berechnung& b) {
    if (b.m_MehrereBruttos.bVorhanden)
        b.m_dBrutto = MehrereBruttosSumme(b.m_MehrereBruttos);
    b.m_dBruttoGesamt = b.m_dBrutto;
    b.m_dBrutto = b.m_dBrutto / b.m_lTage;
    b.m_dBruttoTag = b.m_dBrutto;
}

// Privately insured employees: the employer's subsidy is paid tax-free and the premium
// deducted; for statutory insurance both fields are cleared.
void PrivatversicherungEinrechnen(Berechnung& b) {
    // Gesamtbrutto and NettoBeAbzuege later use subsidy and premium without asking for the health
    // insurance type again, so they must be 0 here if they do not apply.
    if (b.m_nKV != KV_PRIVAT) {
        b.m_dKVZuschuss = 0;
        b.m_dKVAbzug = 0;
    } else {
        b.m_dSteuerfrei += b.m_dKVZuschuss;
        b.m_dSonstigeAbzuege += b.m_dKVAbzug;
    }
    if (b.m_nPV == PV_GESETZLICH || b.m_nPV == PV_KEINE) {
        b.m_dPVZuschuss = 0;
        b.m_dPVAbzug = 0;
    } else if (b.m_nPV == PV_PRIVAT) {
        b.m_dSteuerfrei += b.m_dPVZuschuss;
        b.m_dSonstigeAbzuege += b.m_dPVAbzug;
    }
}

// Turns percentages into fractions and multiplies in the liabilities, so the search sees a rate of
// 0 where nothing is owed. The care rate is cut to the employee's part: 2 percent with an employer
// share of 50 gives 0.02 * 0.5 = 0.01.
NettoBruttoEingabe NettoBruttoEingabeAus(const Berechnung& b, const BundeslandParameter& land,
                                         double dGrenzeKV, double dGrenzeRV) {
    NettoBruttoEingabe e;
    e.dAuszahlung = b.m_dAuszahlung;
    e.dZuschuesse = b.m_dKVZuschuss + b.m_dPVZuschuss;
    e.dAbzuege = b.m_dKVAbzug + b.m_dPVAbzug;
    SteuermerkmaleAus(b, e);
    e.dGrenzeKV = dGrenzeKV;
    e.dGrenzeRV = dGrenzeRV;
    e.dGeringverdiener = land.dGeringverdiener;
    e.dKiStSatz = land.dKirchensteuer / 100 * b.m_nKirche;
    e.dKiStMinTag = land.dKiStMinTag;
    e.nKiStMinRegel = land.cKiStMinRegel;
    e.dSatzKV = KVSatzVerwendet(b) / 100 * b.m_nKV;
    e.dSatzRV = land.dRVSatz / 100 * b.m_nRV;
    e.dSatzAV = land.dAVSatz / 100 * b.m_nAV;
    e.dSatzPV = b.m_nPV == PV_GESETZLICH ? land.dPVSatz / 100 * (1 - land.dPVAGAnteil / 100) : 0;
    return e;
}

void NettoBruttoUebernehmen(const NettoBruttoErgebnis& r, Berechnung& b) {
    LaufendesErgebnisUebernehmen(r, b);
    b.m_dBrutto = r.dBrutto;
    b.m_dSoli = r.dSoli;
    b.m_dStufeBis = r.dStufeBis;
}

// Searches the gross that leads to the wanted m_dAuszahlung. Only a search that ends with 0 goes
// on to set the two other gross fields and to apply the pension and unemployment liabilities.
int16_t NettoBruttoRechnen(Berechnung& b, const BundeslandParameter& land, double dGrenzeKV,
                           double dGrenzeRV) {
    NettoBruttoErgebnis r;
    const int16_t code = NettoBruttoSuche(NettoBruttoEingabeAus(b, land, dGrenzeKV, dGrenzeRV), r);
    // On a code the record keeps the last complete pass.
    if (r.nDurchlaeufe > 0)
        NettoBruttoUebernehmen(r, b);
    if (code != 0)
        return code;
    b.m_dBruttoGesamt = b.m_dBrutto;
    b.m_dBruttoTag = b.m_dBrutto;
    b.m_dRVAN *= b.m_nRV;
    b.m_dAVAN *= b.m_nAV;
    return 0;
}

// dEinmalBasisRV is handed on only after both steps returned 0; otherwise it keeps the caller's
// value.
int16_t EinmalzahlungRechnen(Berechnung& b, const BundeslandParameter& land,
                             const ParameterQuelle& quelle, double dGrenzeKV, double dGrenzeRV,
                             double& dEinmalBasisRV) {
    int16_t code = EinmalzahlungVorbereiten(b, land, quelle, dGrenzeKV, dGrenzeRV);
    if (code == 0)
        code = EinmalzahlungBerechnen(b, land, dGrenzeKV, dGrenzeRV);
    if (code != 0)
        return code;
    EinmalzahlungAbschliessen(b, dEinmalBasisRV);
    return 0;
}

// The one-off payment is asked first and decides the path in either direction, so the net-to-gross
// search runs only for a record without one.
int16_t Hauptrechnung(Berechnung& b, const BundeslandParameter& land, const ParameterQuelle& quelle,
                      double dGrenzeKV, double dGrenzeRV, double& dEinmalBasisRV) {
    if (HatEinmalzahlung(b))
        return EinmalzahlungRechnen(b, land, quelle, dGrenzeKV, dGrenzeRV, dEinmalBasisRV);
    if (IstBruttoNetto(b))
        return BruttoNettoPeriode(b, land, dGrenzeKV, dGrenzeRV);
    return NettoBruttoRechnen(b, land, dGrenzeKV, dGrenzeRV);
}

// Days and the church liability applied to the period's pay and taxes.
void AufZeitraumHochrechnen(Berechnung& b) {
    const bool bruttoNetto = IstBruttoNetto(b);
    // Undoes the division of BruttoAufteilen. A gross found by the net-to-gross search already
    // covers the whole period.
    if (bruttoNetto)
        b.m_dBruttoTag = b.m_dBruttoTag * b.m_lTage;
    // Added after the multiplication, so that the days do not multiply the one-off: 100 * 30 +
    // 1000 = 4000.
    if (HatEinmalzahlung(b))
        b.m_dBruttoTag += b.m_EZ.dBetrag;
    if (bruttoNetto) {
        b.m_dBrutto = b.m_dBrutto * b.m_lTage;
        // The taxes of BruttoNettoPeriode are for one unit; with a one-off payment they stay as
        // its own steps left them.
        if (!HatEinmalzahlung(b)) {
            b.m_dLohnsteuer = b.m_dLohnsteuer * b.m_lTage;
            b.m_dKirchensteuer = b.m_dKirchensteuer * b.m_lTage;
            b.m_dSoli = b.m_dSoli * b.m_lTage;
        }
    }
    b.m_dKirchensteuer = b.m_dKirchensteuer * b.m_nKirche;
}

// The flags serve as factors: an absent block adds nothing even if its amount is set, and a
// present one must hold exactly 1 to count once.
double SummeBezuege(const Berechnung& b) {
    return b.m_dBrutto + b.m_dSonstigeBezuege + b.m_dSteuerfrei +
           b.m_EZ.bVorhanden * b.m_dEinmalbezug + b.m_Dienstwagen.bVorhanden * b.m_dDienstwagen +
           b.m_DV.bVorhanden * b.m_dDirektversicherung + b.m_VWL.bVorhanden * b.m_dVWLZuschuss;
}

double Summe(const double* werte, int anzahl) {
    double summe = 0;
    for (int i = 0; i < anzahl; ++i)
        summe += werte[i];
    return summe;
}

// Without a one-off payment the record's amounts are the regular pay. With one, the regular
// contribution is what remains after the one-off's part, never below 0: m_dRVAN 370 less
// dBeitragRV 90 gives 280.
void LaufendeSpalte(const Berechnung& b, double* a) {
    const EinmalZahlung& ez = b.m_EZ;
    if (!HatEinmalzahlung(b)) {
        a[ABR_LFD_STEUERBRUTTO] = b.m_dBruttoTag;
        a[ABR_LFD_LOHNSTEUER] = b.m_dLohnsteuer;
        a[ABR_LFD_SOLI] = b.m_dSoli;
        a[ABR_LFD_KIRCHENSTEUER] = b.m_dKirchensteuer * b.m_nKirche;
        a[ABR_LFD_KV] = b.m_dKVAN;
        a[ABR_LFD_RV] = b.m_dRVAN;
        a[ABR_LFD_AV] = b.m_dAVAN;
        a[ABR_LFD_PV] = b.m_dPVAN;
    } else {
        double steuerbrutto = b.m_dBruttoTag;
        // A premium paid out of the one-off lowers the tax gross before the one-off's taxable part
        // comes off: 4000 - 200 - 800 = 3000.
        if (DVAusEinmalzahlung(b))
            steuerbrutto -= b.m_dDVAbzug;
        a[ABR_LFD_STEUERBRUTTO] = std::max(steuerbrutto - ez.dBetragSt, 0.0);
        a[ABR_LFD_LOHNSTEUER] = ez.dLStLaufend;
        a[ABR_LFD_SOLI] = ez.dSoliLaufend;
        a[ABR_LFD_KIRCHENSTEUER] = ez.dKiStLaufend * b.m_nKirche;
        a[ABR_LFD_KV] = KVSatzVerwendet(b) > 0 ? std::max(b.m_dKVAN - ez.dBeitragKV, 0.0) : 0;
        a[ABR_LFD_RV] = std::max(b.m_dRVAN - ez.dBeitragRV, 0.0);
        a[ABR_LFD_AV] = std::max(b.m_dAVAN - ez.dBeitragAV, 0.0);
        a[ABR_LFD_PV] = std::max(b.m_dPVAN - ez.dBeitragPV, 0.0);
    }
    a[ABR_LFD_SVBRUTTO] = b.m_dBruttoGesamt;
    // Adds the seven entries from wage tax to care insurance; the two gross entries before them
    // are not deductions.
    a[ABR_LFD_SUMME] = Summe(a + ABR_LFD_LOHNSTEUER, ABR_LFD_SUMME - ABR_LFD_LOHNSTEUER);
}

// Without a one-off payment the results in m_EZ are still cleared and dEinmalBasisRV is 0, so
// GesamtSpalte can add this column without a condition.
void EinmalSpalte(const Berechnung& b, double dEinmalBasisRV, double* a) {
    const EinmalZahlung& ez = b.m_EZ;
    a[ABR_EZ_STEUERBRUTTO] = ez.dBetragSt;
    a[ABR_EZ_SVBRUTTO] = dEinmalBasisRV;
    a[ABR_EZ_LOHNSTEUER] = ez.dLStEinmal;
    a[ABR_EZ_SOLI] = ez.dSoliEinmal;
    a[ABR_EZ_KIRCHENSTEUER] = ez.dKiStEinmal * b.m_nKirche;
    a[ABR_EZ_KV] = ez.dBeitragKV;
    a[ABR_EZ_RV] = ez.dBeitragRV;
    a[ABR_EZ_AV] = ez.dBeitragAV;
    a[ABR_EZ_PV] = ez.dBeitragPV;
    a[ABR_EZ_SUMME] = Summe(a + ABR_EZ_LOHNSTEUER, ABR_EZ_SUMME - ABR_EZ_LOHNSTEUER);
}

// Relies on the same order of values in all three columns, and on the other two being filled
// first.
void GesamtSpalte(double* a) {
    for (int i = 0; i < ABR_LFD_SUMME; ++i)
        a[ABR_GES_STEUERBRUTTO + i] = a[ABR_LFD_STEUERBRUTTO + i] + a[ABR_EZ_STEUERBRUTTO + i];
    a[ABR_GES_SUMME] = Summe(a + ABR_GES_LOHNSTEUER, ABR_GES_SUMME - ABR_GES_LOHNSTEUER);
}

void AbrechnungsSummen(Berechnung& b, double dEinmalBasisRV) {
    LaufendeSpalte(b, b.m_Abrechnung);
    EinmalSpalte(b, dEinmalBasisRV, b.m_Abrechnung);
    GesamtSpalte(b.m_Abrechnung);
}

// The gross of the pay statement: the payments without the tax-free parts paid beside it.
double Gesamtbrutto(const Berechnung& b) {
    double brutto = b.m_dSummeBezuege;
    if (b.m_StfrBezuege.bVorhanden)
        for (double betrag : b.m_StfrBezuege.dBetrag)
            brutto -= betrag;
    if (b.m_Dienstwagen.bVorhanden)
        brutto -= b.m_dDienstwagenPauschal;
    brutto -= b.m_dKVZuschuss;
    brutto -= b.m_dPVZuschuss;
    if (FahrgeldSteuerfrei(b))
        brutto -= b.m_dFahrgeld;
    return brutto;
}

// Counterpart of Gesamtbrutto: the tax-free payments, subsidies and travel money taken out there
// come back here, while benefits, premiums and other deductions go off. The result can be
// negative.
double NettoBeAbzuege(const Berechnung& b) {
    double betrag = 0;
    if (b.m_StfrBezuege.bVorhanden)
        for (double wert : b.m_StfrBezuege.dBetrag)
            betrag += wert;
    if (b.m_GWV.bVorhanden)
        for (double wert : b.m_GWV.dBetrag)
            betrag -= wert;
    if (b.m_StfrAbzuege.bVorhanden)
        for (double wert : b.m_StfrAbzuege.dBetrag)
            betrag -= wert;
    if (b.m_Dienstwagen.bVorhanden)
        betrag -= b.m_dSachbezugAbzug;
    if (b.m_DV.bVorhanden)
        betrag -= b.m_dDVAbzug;
    if (b.m_VWL.bVorhanden)
        betrag -= b.m_dVWLGesamt;
    betrag -= b.m_dKVAbzug;
    betrag -= b.m_dPVAbzug;
    betrag -= b.m_dKammerbeitrag;
    betrag += b.m_dKVZuschuss;
    betrag += b.m_dPVZuschuss;
    if (FahrgeldSteuerfrei(b))
        betrag += b.m_dFahrgeld;
    return betrag;
}

void Abschliessen(Berechnung& b, const BundeslandParameter& land, const FirmenParameter* pFirma,
                  double dGrenzeKV, double dEinmalBasisRV) {
    AufZeitraumHochrechnen(b);
    BeitraegeAufteilen(b, land, dGrenzeKV, !IstBruttoNetto(b), dEinmalBasisRV);
    // Must happen before SummeBezuege reads the field: a one-off of 1000 with a premium of 200
    // enters the sum as 800.
    if (DVAusEinmalzahlung(b))
        b.m_dEinmalbezug -= b.m_DV.dBetrag;
    b.m_dSummeBezuege = SummeBezuege(b);
    ArbeitgeberAbschluss(b, pFirma);
    b.m_dSteuerUndSV = b.m_dSVAN + b.m_dLohnsteuer + b.m_dKirchensteuer;
    // In the other direction m_dAuszahlung is the given target and stays as entered.
    if (IstBruttoNetto(b))
        b.m_dAuszahlung = b.m_dSummeBezuege - b.m_dSummeAbzuege;
    AbrechnungsSummen(b, dEinmalBasisRV);
    b.m_dGesamtbrutto = Gesamtbrutto(b);
    // Needs the total column and m_dGesamtbrutto from the steps just before.
    b.m_dNetto = b.m_dGesamtbrutto - b.m_Abrechnung[ABR_GES_SUMME];
    b.m_dNettoBeAbzuege = NettoBeAbzuege(b);
}

} // namespace

int16_t BruttoNettoPeriode(Berechnung& b, const BundeslandParameter& land, double dGrenzeKV,
                           double dGrenzeRV) {
    const auto zeitraum = static_cast<int8_t>(b.m_cZeitraum);
    const auto klasse = static_cast<int8_t>(b.m_cSteuerklasse);
    const double freibetrag =
        FreibetragJeZeitraum(b.m_dJahresfreibetrag, zeitraum, b.m_lFreibetragAb);
    LohnsteuerErgebnis steuer;
    const int16_t code = LohnsteuerJahr(
        b.m_lJahr, b.m_dBruttoTag, zeitraum, klasse, static_cast<int8_t>(b.m_nBesondereTabelle),
        b.m_dKinderfreibetraege, freibetrag, 1, static_cast<int8_t>(b.m_nZusatztabelle), steuer);
    if (code != 0)
        return code;
    b.m_dLohnsteuer = steuer.dLohnsteuer;
    b.m_dStufeBis = steuer.dStufeBis;
    b.m_cGemildert = steuer.cGemildert;
    b.m_dSoli = steuer.dSoli;
    KirchensteuerBerechnen(steuer.dKirchenBasis, land.dKirchensteuer / 100, land.dKiStMinTag,
                           land.cKiStMinRegel, zeitraum, klasse, steuer.dLohnsteuer,
                           b.m_dKirchensteuer);

    // The tax above is for one unit; the contributions take the whole period's gross, with the
    // days passed along beside the annual ceilings.
    const double entgelt = b.m_dBruttoGesamt;
    const uint8_t art = b.m_cZeitraum;
    const int32_t tage = b.m_lTage;
    SvBeitragHalb(entgelt, KVSatzVerwendet(b) / 100, art, dGrenzeKV, tage, b.m_dKVBasis, b.m_dKVAN);
    SvBeitragHalb(entgelt, land.dRVSatz / 100, art, dGrenzeRV, tage, b.m_dRVBasis, b.m_dRVAN);
    // Unemployment insurance shares the pension ceiling; care insurance below shares the health
    // ceiling.
    SvBeitragHalb(entgelt, land.dAVSatz / 100, art, dGrenzeRV, tage, b.m_dAVBasis, b.m_dAVAN);
    // German statutory care insurance began in 1995. For earlier years a run keeps the zeros set
    // by ErgebnisseLoeschen.
    if (b.m_lJahr > 1994)
        SvBeitragHalb(entgelt, PVSatzVerwendet(b, land) / 100, art, dGrenzeKV, tage, b.m_dPVBasis,
                      b.m_dPVAN);
    // Only the employee halves are multiplied; the bases stay filled even without a liability.
    b.m_dRVAN *= b.m_nRV;
    b.m_dAVAN *= b.m_nAV;
    return 0;
}

int16_t AbrechnungBerechnen(Berechnung& b, const ParameterQuelle& quelle) {
    // Refused like a failed check: the previous results stay.
    if (!EingabenImZahlenbereich(b))
        return CODE_ZAHLENBEREICH;
    ErgebnisseLoeschen(b);
    BundeslandParameter land;
    const int16_t lesen = quelle.Bundesland(b.m_nBundesland, 1, b.m_lMonat, b.m_lJahr, land);
    if (lesen != 0)
        return lesen;
    if (!LandParameterGueltig(land))
        return CODE_LANDPARAMETER_UNGUELTIG;
    FirmenParameter firma;
    // Company values that cannot be read do not stop the run, ArbeitgeberAbschluss then gets a
    // null pointer; values that were read but fail their check do stop it.
    const bool firmaGelesen = quelle.Firma(firma) == 0;
    if (firmaGelesen && !FirmenParameterGueltig(firma))
        return CODE_FIRMENPARAMETER_UNGUELTIG;

    b.m_nKammer = land.nKammer;
    const double dGrenzeRV = land.dBBG;
    const double dGrenzeKV = KVGrenze(b.m_nBundesland, b.m_lJahr, dGrenzeRV);
    BruttoAufteilen(b);
    PrivatversicherungEinrechnen(b);

    int16_t code = WeitereBezuegeEinrechnen(b, land);
    double dEinmalBasisRV = 0;
    if (code == 0)
        code = Hauptrechnung(b, land, quelle, dGrenzeKV, dGrenzeRV, dEinmalBasisRV);
    if (code != 0)
        return code;

    Abschliessen(b, land, firmaGelesen ? &firma : nullptr, dGrenzeKV, dEinmalBasisRV);
    if (ErgebnisseEndlich(b))
        return 0;
    // A refused calculation shows zeros, never an infinity or a non-number.
    ErgebnisseLoeschen(b);
    // As inputs these two are not cleared by ErgebnisseLoeschen; a finite value stays.
    for (double* betrag : {&b.m_dBrutto, &b.m_dAuszahlung})
        if (!std::isfinite(*betrag))
            *betrag = 0;
    return CODE_ZAHLENBEREICH;
}
