#include "tools/slda-calc/calc_record.h"

namespace {

constexpr FeldInfo kEZFelder[] = {
    SLDA_TEXT(EinmalZahlung, szArt, sizeof(EinmalZahlung::szArt)),
    SLDA_FELD(EinmalZahlung, bVorhanden),
    SLDA_FELD(EinmalZahlung, dBetrag),
    SLDA_FELD(EinmalZahlung, dJahresbrutto),
    SLDA_FELD(EinmalZahlung, lArt),
    SLDA_FELD(EinmalZahlung, bMaerzklausel),
    SLDA_FELD(EinmalZahlung, lTageKV),
    SLDA_FELD(EinmalZahlung, lTageRV),
    SLDA_FELD(EinmalZahlung, lTageAV),
    SLDA_FELD(EinmalZahlung, lTagePV),
    SLDA_FELD(EinmalZahlung, dEntgeltKV),
    SLDA_FELD(EinmalZahlung, dEntgeltRV),
    SLDA_FELD(EinmalZahlung, dEntgeltAV),
    SLDA_FELD(EinmalZahlung, dEntgeltPV),
    SLDA_FELD(EinmalZahlung, nPflichtKV),
    SLDA_FELD(EinmalZahlung, nPflichtRV),
    SLDA_FELD(EinmalZahlung, nPflichtAV),
    SLDA_FELD(EinmalZahlung, nPflichtPV),
    SLDA_FELD(EinmalZahlung, dKVSatzVorjahr),
    SLDA_FELD(EinmalZahlung, dSatzKV),
    SLDA_FELD(EinmalZahlung, dSatzRV),
    SLDA_FELD(EinmalZahlung, dSatzAV),
    SLDA_FELD(EinmalZahlung, dSatzPV),
    SLDA_FELD(EinmalZahlung, dBetragSV),
    SLDA_FELD(EinmalZahlung, dBetragSt),
    SLDA_FELD(EinmalZahlung, dLStLaufend),
    SLDA_FELD(EinmalZahlung, dLStEinmal),
    SLDA_FELD(EinmalZahlung, dKiStLaufend),
    SLDA_FELD(EinmalZahlung, dKiStEinmal),
    SLDA_FELD(EinmalZahlung, dGrenzeKV),
    SLDA_FELD(EinmalZahlung, dGrenzeRV),
    SLDA_FELD(EinmalZahlung, dBasisKV),
    SLDA_FELD(EinmalZahlung, dBasisRV),
    SLDA_FELD(EinmalZahlung, dBasisAV),
    SLDA_FELD(EinmalZahlung, dBasisPV),
    SLDA_FELD(EinmalZahlung, dBeitragKV),
    SLDA_FELD(EinmalZahlung, dBeitragRV),
    SLDA_FELD(EinmalZahlung, dBeitragAV),
    SLDA_FELD(EinmalZahlung, dBeitragPV),
    SLDA_FELD(EinmalZahlung, dSoliLaufend),
    SLDA_FELD(EinmalZahlung, dSoliEinmal),
};

constexpr FeldInfo kVWLFelder[] = {
    SLDA_FELD(VWLDaten, bVorhanden),
    SLDA_FELD(VWLDaten, dZuschuss),
    SLDA_FELD(VWLDaten, dSparbetrag),
};

constexpr FeldInfo kListenFelder[] = {
    SLDA_FELD(ListenBlock, bVorhanden),
    SLDA_REIHE(ListenBlock, dBetrag),
    SLDA_TEXTREIHE(ListenBlock, szText, LISTEN_TEXT_MAX + 1),
};

constexpr FeldInfo kDienstwagenFelder[] = {
    SLDA_FELD(DienstwagenDaten, bVorhanden), SLDA_FELD(DienstwagenDaten, dListenpreis),
    SLDA_FELD(DienstwagenDaten, dZubehoer),  SLDA_FELD(DienstwagenDaten, nEntfernung),
    SLDA_FELD(DienstwagenDaten, nReserve),   SLDA_FELD(DienstwagenDaten, bPauschal),
    SLDA_FELD(DienstwagenDaten, dKiStSatz),
};

constexpr FeldInfo kDVFelder[] = {
    SLDA_FELD(DirektversicherungDaten, bVorhanden),
    SLDA_FELD(DirektversicherungDaten, dBetrag),
    SLDA_FELD(DirektversicherungDaten, nArt),
    SLDA_FELD(DirektversicherungDaten, bArbeitgeber),
    SLDA_FELD(DirektversicherungDaten, dKiStSatz),
};

constexpr FeldInfo kFahrgeldFelder[] = {
    SLDA_FELD(FahrgeldDaten, bVorhanden),
    SLDA_FELD(FahrgeldDaten, dBetrag),
    SLDA_FELD(FahrgeldDaten, nArt),
    SLDA_FELD(FahrgeldDaten, dKiStSatz),
};

constexpr FeldInfo kMehrereBruttosFelder[] = {
    SLDA_FELD(MehrereBruttosDaten, bVorhanden),
    SLDA_REIHE(MehrereBruttosDaten, dBetrag),
    SLDA_TEXTREIHE(MehrereBruttosDaten, szText, MEHRERE_BRUTTOS_TEXT),
    SLDA_FELD(MehrereBruttosDaten, dSumme),
};

const FeldVerzeichnis kEZ{kEZFelder};
const FeldVerzeichnis kVWL{kVWLFelder};
const FeldVerzeichnis kListe{kListenFelder};
const FeldVerzeichnis kDienstwagen{kDienstwagenFelder};
const FeldVerzeichnis kDV{kDVFelder};
const FeldVerzeichnis kFahrgeld{kFahrgeldFelder};
const FeldVerzeichnis kMehrereBruttos{kMehrereBruttosFelder};

constexpr FeldInfo NurAusgabe(FeldInfo feld) {
    feld.nurAusgabe = true;
    return feld;
}

constexpr FeldInfo kRecordFelder[] = {
    SLDA_FELD(Berechnung, m_nBerechnungsart),
    SLDA_FELD(Berechnung, m_lMonat),
    SLDA_FELD(Berechnung, m_lJahr),
    SLDA_FELD(Berechnung, m_dBruttoTag),
    SLDA_FELD(Berechnung, m_nZusatztabelle),
    SLDA_FELD(Berechnung, m_nBesondereTabelle),
    SLDA_FELD(Berechnung, m_cSteuerklasse),
    SLDA_FELD(Berechnung, m_cZeitraum),
    SLDA_FELD(Berechnung, m_lTage),
    SLDA_FELD(Berechnung, m_dAuszahlung),
    SLDA_FELD(Berechnung, m_nBundesland),
    SLDA_FELD(Berechnung, m_nKirche),
    SLDA_FELD(Berechnung, m_dStufeBis),
    SLDA_FELD(Berechnung, m_nKammer),
    SLDA_FELD(Berechnung, m_dNetto),
    SLDA_FELD(Berechnung, m_nFahrten),
    SLDA_FELD(Berechnung, m_dGesamtbrutto),
    SLDA_FELD(Berechnung, m_dNettoBeAbzuege),
    SLDA_FELD(Berechnung, m_dBruttoGesamt),
    SLDA_FELD(Berechnung, m_nPV),
    SLDA_FELD(Berechnung, m_nAV),
    SLDA_FELD(Berechnung, m_nRV),
    SLDA_FELD(Berechnung, m_nKV),
    SLDA_FELD(Berechnung, m_dKVSatz),
    SLDA_FELD(Berechnung, m_dKVAG),
    SLDA_FELD(Berechnung, m_dAVAG),
    SLDA_FELD(Berechnung, m_dRVAG),
    SLDA_FELD(Berechnung, m_dKVAN),
    SLDA_FELD(Berechnung, m_dAVAN),
    SLDA_FELD(Berechnung, m_dRVAN),
    SLDA_FELD(Berechnung, m_dPVAN),
    SLDA_FELD(Berechnung, m_dPVAG),
    SLDA_FELD(Berechnung, m_dSVAG),
    SLDA_FELD(Berechnung, m_dSVAN),
    SLDA_FELD(Berechnung, m_dKVBasis),
    SLDA_FELD(Berechnung, m_dRVBasis),
    SLDA_FELD(Berechnung, m_dAVBasis),
    SLDA_FELD(Berechnung, m_dPVBasis),
    SLDA_FELD(Berechnung, m_lKrankenkasse),
    SLDA_FELD(Berechnung, m_dBrutto),
    SLDA_FELD(Berechnung, m_dDienstwagen),
    SLDA_FELD(Berechnung, m_dSonstigeBezuege),
    SLDA_FELD(Berechnung, m_dVWLZuschuss),
    SLDA_FELD(Berechnung, m_dEinmalbezug),
    SLDA_FELD(Berechnung, m_dDirektversicherung),
    SLDA_FELD(Berechnung, m_dFahrgeld),
    SLDA_FELD(Berechnung, m_dKVZuschuss),
    SLDA_FELD(Berechnung, m_dPVZuschuss),
    SLDA_FELD(Berechnung, m_dSteuerfrei),
    SLDA_FELD(Berechnung, m_dDienstwagenPauschal),
    SLDA_FELD(Berechnung, m_dSummeBezuege),
    SLDA_FELD(Berechnung, m_dLohnsteuer),
    SLDA_FELD(Berechnung, m_cGemildert),
    SLDA_FELD(Berechnung, m_dKirchensteuer),
    SLDA_FELD(Berechnung, m_dSachbezugAbzug),
    SLDA_FELD(Berechnung, m_dVWLGesamt),
    SLDA_FELD(Berechnung, m_dSonstigeAbzuege),
    SLDA_FELD(Berechnung, m_dSoli),
    SLDA_FELD(Berechnung, m_dSummeAbzuege),
    SLDA_FELD(Berechnung, m_dKVAbzug),
    SLDA_FELD(Berechnung, m_dPVAbzug),
    SLDA_FELD(Berechnung, m_dSteuerUndSV),
    SLDA_FELD(Berechnung, m_dKammerbeitrag),
    SLDA_FELD(Berechnung, m_dDVAbzug),
    SLDA_FELD(Berechnung, m_dAGBrutto),
    SLDA_FELD(Berechnung, m_dAGSonstige),
    SLDA_FELD(Berechnung, m_dUmlageU1),
    SLDA_FELD(Berechnung, m_dUmlageU2),
    SLDA_FELD(Berechnung, m_dAGKV),
    SLDA_FELD(Berechnung, m_dAGRV),
    SLDA_FELD(Berechnung, m_dAGAV),
    SLDA_FELD(Berechnung, m_dAGPV),
    SLDA_FELD(Berechnung, m_dPauschLSt),
    SLDA_FELD(Berechnung, m_dPauschKiSt),
    SLDA_FELD(Berechnung, m_dAGGesamt),
    SLDA_FELD(Berechnung, m_dAGSV),
    SLDA_FELD(Berechnung, m_dPauschSoli),
    SLDA_FELD(Berechnung, m_dJahresfreibetrag),
    SLDA_FELD(Berechnung, m_dKinderfreibetraege),
    SLDA_FELD(Berechnung, m_lFreibetragAb),
    SLDA_FELD(Berechnung, m_nU1),
    SLDA_FELD(Berechnung, m_nU2),
    SLDA_FELD(Berechnung, m_dKVSatzGesetzlich),
    SLDA_BLOCK(Berechnung, m_EZ, kEZ),
    SLDA_BLOCK(Berechnung, m_VWL, kVWL),
    SLDA_BLOCK(Berechnung, m_GWV, kListe),
    SLDA_BLOCK(Berechnung, m_StfrBezuege, kListe),
    SLDA_BLOCK(Berechnung, m_StfrAbzuege, kListe),
    SLDA_BLOCK(Berechnung, m_Dienstwagen, kDienstwagen),
    SLDA_BLOCK(Berechnung, m_DV, kDV),
    SLDA_BLOCK(Berechnung, m_Fahrgeld, kFahrgeld),
    SLDA_BLOCK(Berechnung, m_MehrereBruttos, kMehrereBruttos),
    NurAusgabe(SLDA_REIHE(Berechnung, m_Abrechnung)),
};

} // namespace

const FeldVerzeichnis kRecordVerzeichnis{kRecordFelder};

void RecordAlsJson(const Berechnung& b, std::string& out) {
    ObjektSchreiben(kRecordVerzeichnis, &b, out);
}
