/*
 * Prepares a calculation record, checks it and starts the calculation. Neuberechnen runs the steps
 * in a fixed order: EingabenKorrigieren changes the record, EingabenPruefen only reads it and
 * yields a code, and AbrechnungBerechnen runs only on code 0. BerechnungVorbelegen stands apart
 * and gives a record its starting values.
 */
#include "engine/eingabe.h"

#include <cstring>

#include "engine/abrechnung.h"
#include "engine/schluessel.h"
#include "engine/zeitraum.h"

namespace {

void EinmalzahlungVorbelegen(int32_t& lArt, int32_t& lTageKV, int32_t& lTageRV, int32_t& lTageAV) {
    lArt = 1;
    lTageKV = TAGE_JE_MONAT;
    lTageRV = TAGE_JE_MONAT * lArt;
    lTageAV = TAGE_JE_MONAT * lArt;
}

bool IstNettoBrutto(const Berechnung& b) {
    return b.m_nBerechnungsart == NETTO_BRUTTO;
}

bool FreibetragMonatUngueltig(const Berechnung& b) {
    if (b.m_dJahresfreibetrag <= 0 || b.m_cZeitraum == ZEITRAUM_JAHR)
        return false;
    // An allowance from May fails in a March calculation, because it would start after the month
    // being computed; one from March passes.
    return b.m_lFreibetragAb < 1 || b.m_lFreibetragAb > 12 || b.m_lFreibetragAb > b.m_lMonat;
}

// Only daily and weekly pay have a limit here, on the payout or the gross depending on the
// direction of the calculation. A value exactly on the limit passes.
bool ZahlenbereichUeberschritten(const Berechnung& b) {
    const bool netto = IstNettoBrutto(b);
    if (b.m_cZeitraum == ZEITRAUM_TAG)
        return netto ? b.m_dAuszahlung > 47500 : b.m_dBrutto > 11000;
    if (b.m_cZeitraum == ZEITRAUM_WOCHE)
        return netto ? b.m_dAuszahlung > 200000 : b.m_dBrutto > 700000;
    return false;
}

int16_t KammerImNettoModus(const Berechnung& b, const ParameterQuelle& quelle) {
    BundeslandParameter land;
    // A failed read is reported by the calculation itself.
    if (quelle.Bundesland(b.m_nBundesland, 1, b.m_lMonat, b.m_lJahr, land) != 0)
        return 0;
    if (land.nKammer == 1)
        return CODE_KAMMER1_NETTO;
    if (land.nKammer == 2)
        return CODE_KAMMER2_NETTO;
    return 0;
}

} // namespace

void BerechnungVorbelegen(Berechnung& b) {
    // Clears every field not set below. This works only as long as Berechnung stays a plain struct
    // that may be overwritten bytewise.
    std::memset(&b, 0, sizeof b);
    b.m_nBerechnungsart = BRUTTO_NETTO;
    b.m_nZusatztabelle = 1;
    b.m_nBesondereTabelle = 0;
    b.m_cSteuerklasse = STEUERKLASSE_I;
    b.m_cZeitraum = ZEITRAUM_MONAT;
    b.m_lTage = 1;
    b.m_nKirche = KIRCHE_JA;
    b.m_lMonat = 1;
    b.m_lJahr = 1995;
    b.m_nFahrten = 180;
    b.m_nBundesland = 1;
    b.m_lFreibetragAb = 1;
    b.m_dBrutto = 5000.00;
    b.m_nPV = PV_GESETZLICH;
    b.m_nKV = KV_GESETZLICH;
    b.m_nAV = b.m_nRV = 1;
    b.m_dKVSatz = 12.00;

    EZGespeichert& gespeichert = b.m_EZGespeichert;
    EinmalzahlungVorbelegen(gespeichert.lArt, gespeichert.lTageKV, gespeichert.lTageRV,
                            gespeichert.lTageAV);
    EinmalZahlung& ez = b.m_EZ;
    EinmalzahlungVorbelegen(ez.lArt, ez.lTageKV, ez.lTageRV, ez.lTageAV);

    b.m_Dienstwagen.dKiStSatz = 7.00;
    b.m_DV.dKiStSatz = 7.00;
    b.m_Fahrgeld.dKiStSatz = 7.00;
    b.m_DV.nArt = 1;
}

bool EingabenKorrigieren(Berechnung& b) {
    // EinmalzahlungBerechnen multiplies the regular surcharge by this count, so a 5 left over from
    // daily pay would give a monthly calculation five times the amount.
    if (b.m_cZeitraum != ZEITRAUM_TAG || b.m_lTage == 0)
        b.m_lTage = 1;
    if (b.m_EZ.bVorhanden && b.m_EZ.dBetrag == 0.0) {
        b.m_EZ.bVorhanden = 0;
        return true;
    }
    return false;
}

int16_t EingabenPruefen(const Berechnung& b, const ParameterQuelle& quelle) {
    int16_t code = 0;
    if (FreibetragMonatUngueltig(b))
        code = CODE_FREIBETRAG_MONAT;
    if (b.m_cSteuerklasse == STEUERKLASSE_VI && b.m_DV.bVorhanden)
        code = CODE_DV_KLASSE6;
    // Later checks win: class VI with m_DV present in the year 1994 ends with 80, not 18.
    if (b.m_lJahr != 1995)
        code = CODE_ZEITRAUM;
    if (b.m_lMonat < 1 || b.m_lMonat > 12)
        code = CODE_ZEITRAUM;
    if (b.m_nBesondereTabelle == 1 && (b.m_nRV || b.m_nAV))
        code = CODE_BESONDERE_TABELLE;
    if (ZahlenbereichUeberschritten(b))
        code = CODE_ZAHLENBEREICH;
    if (b.m_DV.bVorhanden && b.m_DV.nArt == DV_AUS_EINMALZAHLUNG && !b.m_EZ.bVorhanden)
        code = CODE_EINMALZAHLUNG_FEHLT;
    // Runs only when nothing else failed, so it cannot replace an earlier code and the month used
    // to read the parameters is known to be 1 to 12.
    if (code == 0 && IstNettoBrutto(b))
        code = KammerImNettoModus(b, quelle);
    return code;
}

int16_t Neuberechnen(Berechnung& b, const ParameterQuelle& quelle, bool* einmalzahlungEntfernt) {
    const bool entfernt = EingabenKorrigieren(b);
    // Reported before the checks, so the caller learns of the dropped payment even when a code is
    // returned. The correction has to come first: a payment dropped there counts as missing in the
    // check for code 110.
    if (einmalzahlungEntfernt)
        *einmalzahlungEntfernt = entfernt;
    const int16_t code = EingabenPruefen(b, quelle);
    if (code != 0)
        return code;
    return AbrechnungBerechnen(b, quelle);
}
