/*
 * Supplies the engine's parameters by filling the key fields of a record, having the file's class
 * look it up and copying the result into the engine's own structures. The lookup status goes back
 * to the caller unchanged. On failure Bundesland leaves the output as it was, while Firma resets
 * it to defaults.
 */
#include "qz_lib/datei_parameter.h"

#include "platform/recman/btrcall.h"

BundeslandParameter ToBundeslandParameter(const BulaSatz& satz) {
    BundeslandParameter p;
    p.nNummer = satz.nNummer;
    p.bOst = satz.bOst;
    p.dPauschLSt = satz.dPauschLSt;
    p.dPauschKiSt = satz.dPauschKiSt;
    p.dKirchensteuer = satz.dKirchensteuer;
    p.dBBG = satz.dBBG;
    p.dGeringverdiener = satz.dGeringverdiener;
    p.dRVSatz = satz.dRVSatz;
    p.dAVSatz = satz.dAVSatz;
    p.dPVSatz = satz.dPVSatz;
    p.dPVAGAnteil = satz.dPVAGAnteil;
    p.dKmSatz = satz.dKmSatz;
    p.dEntfernungSatz = satz.dEntfernungSatz;
    p.nKammer = satz.cKammer;
    p.dKiStMinTag = satz.dKiStMinTag;
    // The rule is a letter in a 16-bit field; a value beyond one byte is no rule at all.
    const int16_t regel = satz.nKiStMinRegel;
    // 65 becomes 'A'; 0, negative numbers and 128 upwards become a blank.
    p.cKiStMinRegel = (regel > 0 && regel < 0x80) ? static_cast<char>(regel) : ' ';
    return p;
}

FirmenParameter ToFirmenParameter(const FirmaUmlage& umlage) {
    FirmenParameter p;
    p.dU1Satz = umlage.dU1Satz;
    p.dU2Satz = umlage.dU2Satz;
    p.nUmlageGrenze = umlage.nUmlageGrenze;
    return p;
}

int16_t CDateiParameterQuelle::Bundesland(int16_t nummer, int tag, int monat, int jahr,
                                          BundeslandParameter& out) const {
    BulaSatz satz{};
    satz.nNummer = nummer;
    // The requested day serves as the search date. The int values are narrowed without a check, so
    // they must already fit the date's fields.
    satz.GueltigAb.Set(static_cast<uint8_t>(tag), static_cast<uint8_t>(monat),
                       static_cast<int16_t>(jahr));
    // The same record carries the key in and the found data out.
    int16_t status = QzBula().GetValidStateParameters(BULA_KEY_DATUM_NUMMER, satz);
    if (status == B_OK) {
        out = ToBundeslandParameter(satz);
    }
    return status;
}

int16_t CDateiParameterQuelle::Firma(FirmenParameter& out) const {
    FirmaSatz satz{};
    satz.lFirmaNr = m_lFirmaNr;
    satz.nSatzart = FIRMA_SATZ_UMLAGE;
    int16_t status = QzFirma().GetCompany(satz);
    // Any status but B_OK clears the output, so no levy rates of a previously read company remain
    // in it.
    out = status == B_OK ? ToFirmenParameter(satz.umlage) : FirmenParameter{};
    return status;
}
