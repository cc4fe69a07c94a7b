/*
 * Supplies the values for the variables of a printed form, addressed by group letter and field
 * number. The typed getters clear the caller's value and send the request through a switch on the
 * letter to one function per group; what is unknown there goes to the base class. PrepareData must
 * come before the fields are read: it opens the files and reads the records for a calculation
 * print, or computes the tax class comparison. The pay figures come from the source named in the
 * parameters. FinishData or the destructor closes the files.
 */
#include "printing/lohndruckdaten.h"

#include "engine/abrechnung.h"
#include "engine/schluessel.h"
#include "platform/codec/cp1252.h"
#include "platform/meldung/meldung.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/krank.h"
#include "qz_lib/qz_bula.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <cctype>
#include <charconv>

namespace {

// An answer of a field that exists, but not for the kind asked.
constexpr int16_t FALSCHE_ART = -1;

// Zero and negative amounts both count as not entered.
bool Positiv(double wert) {
    return wert > 0.0;
}

// A list text uses the first half of its slot.
std::string ListenText(const ListenBlock& liste, int i) {
    return GetCp1252Field(liste.szText[i], LISTEN_SLOT / 2);
}

// The amount alone is not enough: a list that is switched off may still hold amounts.
bool ListenBetragGesetzt(const ListenBlock& liste, int i) {
    return liste.bVorhanden && Positiv(liste.dBetrag[i]);
}

// The flag chooses the question: true asks for tax-free travel money, false for travel money taxed
// to the employee or the employer. Without travel money both answers are no.
bool FahrgeldArt(const Berechnung& b, bool steuerfrei) {
    const bool frei = b.m_Fahrgeld.nArt == FAHRGELD_STEUERFREI;
    const bool versteuert =
        b.m_Fahrgeld.nArt == FAHRGELD_ARBEITNEHMER || b.m_Fahrgeld.nArt == FAHRGELD_ARBEITGEBER;
    return b.m_Fahrgeld.bVorhanden && (steuerfrei ? frei : versteuert);
}

bool DVArt(const Berechnung& b, int16_t art) {
    return b.m_DV.bVorhanden && b.m_DV.nArt == art;
}

// The premium with a point as decimal separator, whatever the locale says.
std::string PunktZahl(double wert) {
    char puffer[64];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns;
    // 1234.5 becomes "1234.50".
    const auto ergebnis =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 2);
    return std::string(puffer, ergebnis.ptr);
}

std::string DVText(const DirektversicherungDaten& dv) {
    // No insurance and an unknown kind both give an empty text, so the field prints blank instead
    // of failing.
    if (!dv.bVorhanden) {
        return {};
    }
    switch (dv.nArt) {
    case DV_SV_PFLICHTIG:
        return LoadStr(IDS_LOHNDRUCK_DV_BARLOHN);
    case DV_SV_FREI:
        return LoadStr(IDS_LOHNDRUCK_DV_ZUSATZ);
    case DV_AUS_EINMALZAHLUNG:
        return LoadStr(IDS_LOHNDRUCK_DV_EINMALZAHLUNG) + " ( " + PunktZahl(dv.dBetrag) + " )";
    default:
        return {};
    }
}

// Uses the adjective forms of the period. A yearly period has none here and gives FALSCHE_ART,
// whereas ZeitraumText accepts it.
int16_t Periodenart(const CDruckAnfrage& a, uint8_t zeitraum) {
    switch (zeitraum) {
    case ZEITRAUM_MONAT:
        return a.Text(LoadStr(IDS_LOHNDRUCK_MONATLICHER));
    case ZEITRAUM_WOCHE:
        return a.Text(LoadStr(IDS_LOHNDRUCK_WOECHENTLICHER));
    case ZEITRAUM_TAG:
        return a.Text(LoadStr(IDS_LOHNDRUCK_TAEGLICHER));
    default:
        return FALSCHE_ART;
    }
}

// "Jahr", "Monat", "Woche" or "Tag" by the period kind; 0 for a kind that does not exist.
unsigned ZeitraumName(int zeitraum) {
    switch (zeitraum) {
    case ZEITRAUM_JAHR:
        return IDS_LOHNDRUCK_JAHR;
    case ZEITRAUM_MONAT:
        return IDS_LOHNDRUCK_MONAT;
    case ZEITRAUM_WOCHE:
        return IDS_LOHNDRUCK_WOCHE;
    case ZEITRAUM_TAG:
        return IDS_LOHNDRUCK_TAG;
    default:
        return 0;
    }
}

int16_t ZeitraumText(const CDruckAnfrage& a, int zeitraum) {
    const unsigned text = ZeitraumName(zeitraum);
    return text ? a.Text(LoadStr(text)) : FALSCHE_ART;
}

// Days paid are printed with their number: "1 Tag", "5 Tage".
int16_t Abrechnungszeitraum(const CDruckAnfrage& a, uint8_t zeitraum, int32_t tage) {
    if (zeitraum != ZEITRAUM_TAG) {
        return ZeitraumText(a, zeitraum);
    }
    return a.Text(std::to_string(tage) + " " +
                  LoadStr(tage == 1 ? IDS_LOHNDRUCK_TAG : IDS_LOHNDRUCK_TAGE));
}

int16_t Kasse(const CDruckAnfrage& a, int32_t nummer, bool kurz) {
    std::string name;
    // A failed lookup makes the field unanswerable; no empty name is passed off as a result.
    if (Krank().InsurerName(nummer, kurz, name) != B_OK) {
        return FALSCHE_ART;
    }
    return a.Text(name);
}

// Deductions 1 to 17, the amounts that fields 30 to 40 print with the sign changed.
bool Abzug(const Berechnung& b, int32_t feld, double& wert) {
    switch (feld) {
    case 1:
        wert = b.m_dLohnsteuer;
        return true;
    case 2:
        wert = b.m_dKirchensteuer;
        return true;
    case 3:
        wert = b.m_dKVAN;
        return true;
    case 4:
        wert = b.m_dRVAN;
        return true;
    case 5:
        wert = b.m_dPVAN;
        return true;
    case 6:
        wert = b.m_dAVAN;
        return true;
    case 7:
        wert = b.m_dSachbezugAbzug;
        return true;
    case 8:
        wert = b.m_dVWLGesamt;
        return true;
    case 9:
        wert = b.m_dKVAbzug;
        return true;
    case 10:
        wert = b.m_dDVAbzug;
        return true;
    case 11:
        wert = b.m_dKammerbeitrag;
        return true;
    case 12:
    case 13:
    case 14:
        // Fields 12 to 14 are the three slots of this list: field 13 reads slot 1. The amount is
        // passed on without asking whether the list is switched on.
        wert = b.m_StfrAbzuege.dBetrag[feld - 12];
        return true;
    case 15:
    case 16:
    case 17:
        wert = b.m_GWV.dBetrag[feld - 15];
        return true;
    default:
        return false;
    }
}

// The rows of the statement totals in field order, as positions in the regular column.
constexpr AbrechnungWert STATEMENT_ZEILEN[] = {
    ABR_LFD_STEUERBRUTTO, ABR_LFD_SVBRUTTO, ABR_LFD_LOHNSTEUER, ABR_LFD_KIRCHENSTEUER, ABR_LFD_KV,
    ABR_LFD_RV,           ABR_LFD_AV,       ABR_LFD_SUMME,      ABR_LFD_SOLI,          ABR_LFD_PV,
};
// Distance between the regular and the one-time value of the same row. GruppeS relies on the rows
// keeping this distance in m_Abrechnung, with the third column twice as far away, so the order of
// the AbrechnungWert values matters here.
constexpr int STATEMENT_SPALTE = ABR_EZ_STEUERBRUTTO - ABR_LFD_STEUERBRUTTO;

// Picks one of four texts from two independent switches: special or general table, with or without
// the additional table.
unsigned TabelleText(const Ehegatte& e) {
    if (e.nBesondereTabelle) {
        return e.nZusatztabelle ? IDS_BESONDERE_MIT : IDS_BESONDERE_OHNE;
    }
    return e.nZusatztabelle ? IDS_ALLGEMEINE_MIT : IDS_ALLGEMEINE_OHNE;
}

// Searches by the number alone, without a date; an unknown number gives FALSCHE_ART.
int16_t LandName(const CDruckAnfrage& a, int16_t nummer) {
    BulaSatz satz{};
    satz.nNummer = nummer;
    if (QzBula().GetStateParameters(BULA_KEY_NUMMER, satz) != B_OK) {
        return FALSCHE_ART;
    }
    return a.Text(GetCp1252Field(satz.szName, sizeof satz.szName));
}

void Hinweis(unsigned textId) {
    Meldungen().MessageBox(LoadStr(textId), "", MB_OK | MB_ICONEXCLAMATION);
}

// Group H loads both texts by their ids even when no comparison has run yet, so the ids need
// usable values from the start.
SteuerklassenErgebnis LeererVergleich() {
    SteuerklassenErgebnis e;
    e.nKombinationText = IDS_KOMBINATION_III_V;
    e.nUrteilText = IDS_URTEIL_KEIN_VORTEIL;
    return e;
}

// Answers the entries of the calculation. Numbers left out, such as 19 or 42 to 49, fall through
// to the end and return DRUCK_WERT_UNBEKANNT, which lets the base class try them.
int16_t GruppeD(const Berechnung& b, const CDruckAnfrage& a, int32_t feld) {
    switch (feld) {
    case 1:
        return a.Text(GetMonthName(b.m_lMonat));
    case 2:
        return a.Ganzzahl(b.m_lJahr);
    case 3:
        return a.Ganzzahl(b.m_lTage);
    case 4:
        return Periodenart(a, b.m_cZeitraum);
    case 5:
        return a.Zahl(b.m_dBrutto);
    case 6:
        return a.Ganzzahl(b.m_cSteuerklasse);
    case 7:
        return a.Schalter(b.m_nKV);
    case 8:
        return a.Schalter(b.m_nRV);
    case 9:
        return a.Schalter(b.m_nAV);
    case 10:
        // Unlike the three switches before it, this one is true for a single value: other kinds of
        // m_nPV print as no.
        return a.Schalter(b.m_nPV == PV_GESETZLICH);
    case 11:
        // Without m_nKV the rate prints as 0, even if one is stored.
        return a.Zahl(b.m_nKV ? b.m_dKVSatz : 0.0);
    case 12:
        return a.Zahl(b.m_dKVZuschuss);
    case 13:
        return a.Zahl(b.m_dKVAbzug);
    case 14:
        return a.Schalter(b.m_nKirche);
    case 15:
        return a.Zahl(b.m_dJahresfreibetrag);
    case 16:
        return a.Ganzzahl(b.m_lFreibetragAb);
    case 17:
        return a.Zahl(b.m_dKinderfreibetraege);
    case 18:
        // Needs both the switch and an amount above zero, so a chamber contribution that came out
        // as zero prints as no.
        return a.Schalter(b.m_nKammer != 0 && Positiv(b.m_dKammerbeitrag));
    case 20:
        return a.Schalter(b.m_Dienstwagen.bVorhanden);
    case 21:
        return a.Schalter(b.m_DV.bVorhanden);
    case 22:
        return a.Schalter(b.m_Fahrgeld.bVorhanden);
    case 23:
    case 24:
    case 25:
        // Consecutive fields stand for the three slots of a list: field 24 asks for slot 1. The
        // two lists below are numbered the same way.
        return a.Schalter(ListenBetragGesetzt(b.m_GWV, feld - 23));
    case 26:
        return a.Schalter(b.m_VWL.bVorhanden);
    case 27:
    case 28:
    case 29:
        return a.Schalter(ListenBetragGesetzt(b.m_StfrAbzuege, feld - 27));
    case 30:
    case 31:
    case 32:
        return a.Schalter(ListenBetragGesetzt(b.m_StfrBezuege, feld - 30));
    case 33:
    case 34:
    case 35:
        return a.Text(ListenText(b.m_GWV, feld - 33));
    case 36:
    case 37:
    case 38:
        return a.Text(ListenText(b.m_StfrAbzuege, feld - 36));
    case 39:
    case 40:
    case 41:
        return a.Text(ListenText(b.m_StfrBezuege, feld - 39));
    case 50:
        return a.Schalter(FahrgeldArt(b, true));
    case 51:
        return a.Schalter(FahrgeldArt(b, false));
    case 52:
        // The flat-rate amount by itself does not count; the company car must be present too.
        return a.Schalter(b.m_Dienstwagen.bVorhanden && Positiv(b.m_dDienstwagenPauschal));
    case 53:
        return a.Schalter(DVArt(b, DV_SV_FREI));
    case 54:
        return a.Schalter(DVArt(b, DV_SV_PFLICHTIG));
    case 55:
        return a.Schalter(DVArt(b, DV_AUS_EINMALZAHLUNG));
    case 56:
        return a.Text(DVText(b.m_DV));
    case 57:
        return Kasse(a, b.m_lKrankenkasse, false);
    case 58:
        return a.Ganzzahl(b.m_lMonat);
    case 59:
        return Kasse(a, b.m_lKrankenkasse, true);
    case 60:
        return Abrechnungszeitraum(a, b.m_cZeitraum, b.m_lTage);
    case 61:
        return a.Schalter(b.m_MehrereBruttos.bVorhanden);
    default:
        break;
    }
    // Three blocks of five fields cover the same five slots: for slot 2, field 64 gives the
    // amount, 69 the text and 74 the switch. The switch also asks whether the block is present,
    // while amount and text do not.
    const MehrereBruttosDaten& mb = b.m_MehrereBruttos;
    if (feld >= 62 && feld <= 66) {
        return a.Zahl(mb.dBetrag[feld - 62]);
    }
    if (feld >= 67 && feld <= 71) {
        return a.Text(GetCp1252Field(mb.szText[feld - 67], MEHRERE_BRUTTOS_TEXT));
    }
    if (feld >= 72 && feld <= 76) {
        return a.Schalter(mb.bVorhanden && Positiv(mb.dBetrag[feld - 72]));
    }
    return DRUCK_WERT_UNBEKANNT;
}

// Answers the fields of the one-time payment. The cases stand by subject, not by number: the PV
// fields 30 to 35 follow their KV, RV and AV counterparts.
int16_t GruppeE(const Berechnung& b, const CDruckAnfrage& a, int32_t feld) {
    const EinmalZahlung& ez = b.m_EZ;
    switch (feld) {
    case 1:
        return a.Schalter(ez.bVorhanden);
    case 2:
        return a.Zahl(ez.dBetrag);
    case 3:
        return a.Zahl(ez.dJahresbrutto);
    case 4:
        return a.Ganzzahl(ez.lArt);
    case 5:
        return a.Schalter(ez.bMaerzklausel);
    case 6:
        return a.Ganzzahl(ez.lTageKV);
    case 7:
        return a.Ganzzahl(ez.lTageRV);
    case 8:
        return a.Ganzzahl(ez.lTageAV);
    case 30:
        return a.Ganzzahl(ez.lTagePV);
    case 9:
        return a.Zahl(ez.dEntgeltKV);
    case 10:
        return a.Zahl(ez.dEntgeltRV);
    case 11:
        return a.Zahl(ez.dEntgeltAV);
    case 31:
        return a.Zahl(ez.dEntgeltPV);
    case 12:
        return a.Schalter(ez.nPflichtKV);
    case 13:
        return a.Schalter(ez.nPflichtRV);
    case 14:
        return a.Schalter(ez.nPflichtAV);
    case 32:
        return a.Schalter(ez.nPflichtPV);
    // With bMaerzklausel set, a dKVSatzVorjahr of 13.5 is passed on as 0.135; otherwise dSatzKV
    // goes out unchanged.
    case 15:
        // The previous year's rate is entered in per cent; the form gets a fraction like the
        // other rates of the block.
        return a.Zahl(ez.bMaerzklausel ? ez.dKVSatzVorjahr / 100 : ez.dSatzKV);
    case 16:
        return a.Zahl(ez.dSatzRV);
    case 17:
        return a.Zahl(ez.dSatzAV);
    case 33:
        return a.Zahl(ez.dSatzPV);
    case 18:
        return a.Zahl(ez.dBetragSV);
    case 19:
        return a.Zahl(ez.dBetragSt);
    case 20:
        return a.Zahl(ez.dLStLaufend);
    case 21:
        return a.Zahl(ez.dLStEinmal);
    case 22:
        return a.Zahl(ez.dGrenzeKV);
    case 23:
        return a.Zahl(ez.dBasisKV);
    case 24:
        return a.Zahl(ez.dBasisRV);
    case 25:
        return a.Zahl(ez.dBasisAV);
    case 34:
        return a.Zahl(ez.dBasisPV);
    case 26:
        return a.Zahl(ez.dBeitragKV);
    case 27:
        return a.Zahl(ez.dBeitragRV);
    case 28:
        return a.Zahl(ez.dBeitragAV);
    case 35:
        return a.Zahl(ez.dBeitragPV);
    case 29:
        return a.Text(GetCp1252Field(ez.szArt, sizeof ez.szArt));
    default:
        return DRUCK_WERT_UNBEKANNT;
    }
}

int16_t GruppeA(const Berechnung& b, const CDruckAnfrage& a, int32_t feld) {
    double wert = 0;
    // Fields 1 to 17 match here directly. The numbers 18 to 29 match nothing in this function and
    // go on to the base class.
    if (Abzug(b, feld, wert)) {
        return a.Zahl(wert);
    }
    // 30 to 40: the deductions 7 to 17 with the sign changed, as they leave the payout.
    if (feld >= 30 && feld <= 40 && Abzug(b, feld - 23, wert)) {
        // Field 30 maps to deduction 7 and field 40 to 17; field 35 gives deduction 12, the first
        // slot of m_StfrAbzuege, with its sign changed.
        return a.Zahl(-wert);
    }
    if (feld == 41) {
        // Stands apart because this amount has no number among the deductions 1 to 17.
        return a.Zahl(-b.m_dPVAbzug);
    }
    return DRUCK_WERT_UNBEKANNT;
}

int16_t GruppeB(const Berechnung& b, const CDruckAnfrage& a, int32_t feld) {
    switch (feld) {
    case 1:
        return a.Zahl(b.m_dSachbezugAbzug);
    case 2:
        return a.Zahl(b.m_dVWLZuschuss);
    case 3:
        return a.Zahl(b.m_dKVZuschuss);
    case 4:
        return a.Zahl(b.m_dDirektversicherung);
    case 5:
    case 6:
    case 7:
        // Fields 5 to 7 are slots 0 to 2. The stored amount goes out whether or not the list is
        // switched on; the matching switches are in GruppeD.
        return a.Zahl(b.m_StfrBezuege.dBetrag[feld - 5]);
    case 8:
    case 9:
    case 10:
        return a.Zahl(b.m_GWV.dBetrag[feld - 8]);
    case 11:
        return a.Zahl(b.m_dFahrgeld);
    case 12:
        return a.Zahl(b.m_dDienstwagenPauschal);
    case 13:
        return a.Zahl(b.m_dPVZuschuss);
    default:
        return DRUCK_WERT_UNBEKANNT;
    }
}

int16_t GruppeR(const Berechnung& b, const CDruckAnfrage& a, int32_t feld) {
    switch (feld) {
    case 1:
    case 8:
        // Fields 1 and 8 are two numbers for one value, as are 3 and 9 below, so a form may use
        // either.
        return a.Zahl(b.m_dSummeAbzuege);
    case 2:
        return a.Zahl(b.m_dSteuerUndSV);
    case 3:
    case 9:
        return a.Zahl(b.m_dNetto);
    case 4:
        // What remains of the deductions after taxes and social insurance: with 900 in all and 850
        // of those, the field gives 50.
        return a.Zahl(b.m_dSummeAbzuege - b.m_dSteuerUndSV);
    case 5:
        return a.Zahl(b.m_dAuszahlung);
    case 6:
        return a.Zahl(b.m_dBruttoTag);
    case 7:
        return a.Zahl(b.m_dBruttoGesamt);
    case 10:
        return a.Zahl(b.m_dSummeBezuege);
    case 11:
        return a.Zahl(b.m_dNettoBeAbzuege);
    case 12:
        return a.Zahl(b.m_dGesamtbrutto);
    case 13:
        return a.Zahl(b.m_dKVBasis);
    case 14:
        return a.Zahl(b.m_dRVBasis);
    case 15:
        return a.Zahl(b.m_dAVBasis);
    case 22:
        return a.Zahl(b.m_dPVBasis);
    case 16:
        return a.Zahl(b.m_EZ.dBasisKV);
    case 17:
        return a.Zahl(b.m_EZ.dBasisRV);
    case 18:
        return a.Zahl(b.m_EZ.dBasisAV);
    case 23:
        return a.Zahl(b.m_EZ.dBasisPV);
    case 19:
        return a.Schalter(b.m_cGemildert);
    case 20:
        return a.Zahl(b.m_GWV.dBetrag[0] + b.m_GWV.dBetrag[1] + b.m_GWV.dBetrag[2]);
    // With a subsidy of 100, a list that is on and holds 10, 20 and 0, and tax-free travel money
    // of 30, the sum is 160. Taxed travel money is left out.
    case 21: {
        // Tax-free payments beside the pay; the engine counts the list only while it is on.
        double summe = b.m_dKVZuschuss;
        if (b.m_StfrBezuege.bVorhanden) {
            for (double betrag : b.m_StfrBezuege.dBetrag) {
                summe += betrag;
            }
        }
        if (FahrgeldArt(b, true)) {
            summe += b.m_dFahrgeld;
        }
        return a.Zahl(summe);
    }
    default:
        return DRUCK_WERT_UNBEKANNT;
    }
}

int16_t GruppeG(const Berechnung& b, const CDruckAnfrage& a, int32_t feld) {
    switch (feld) {
    case 1:
        return a.Zahl(b.m_dKVAG);
    case 2:
        return a.Zahl(b.m_dRVAG);
    case 3:
        return a.Zahl(b.m_dAVAG);
    case 4:
        return a.Zahl(b.m_dPauschLSt);
    case 5:
        return a.Zahl(b.m_dPauschKiSt);
    case 6:
        return a.Zahl(b.m_dAGGesamt);
    case 7:
        return a.Zahl(b.m_dUmlageU1);
    case 8:
        return a.Zahl(b.m_dUmlageU2);
    case 9:
    case 12:
        // Fields 9 and 12 give the same value.
        return a.Zahl(b.m_dPVAG);
    case 10:
        return a.Zahl(b.m_dAGBrutto);
    case 11:
        return a.Zahl(b.m_dAGSonstige);
    case 13:
        return a.Zahl(b.m_dPauschSoli);
    default:
        return DRUCK_WERT_UNBEKANNT;
    }
}

int16_t GruppeS(const Berechnung& b, const CDruckAnfrage& a, int32_t feld) {
    // Ten rows of three columns make 1 to 30 the valid range. The test also protects the table
    // access below from a zero or negative number.
    if (feld < 1 || feld > 3 * static_cast<int32_t>(std::size(STATEMENT_ZEILEN))) {
        return DRUCK_WERT_UNBEKANNT;
    }
    // Fields run along the row first: field 5 gives row 1 and column 1, so it reads
    // ABR_LFD_SVBRUTTO moved on by one STATEMENT_SPALTE.
    const int zeile = (feld - 1) / 3;
    const int spalte = (feld - 1) % 3;
    return a.Zahl(b.m_Abrechnung[STATEMENT_ZEILEN[zeile] + spalte * STATEMENT_SPALTE]);
}

} // namespace

CLohnDruckDaten::CLohnDruckDaten(ILohnDruckAnwendung& anwendung)
    : m_anwendung(anwendung), m_Vergleich(LeererVergleich()) {}

// Closes files that are still open when no FinishData has followed PrepareData.
CLohnDruckDaten::~CLohnDruckDaten() {
    Freigeben();
}

// Returns 1 when the data is ready and 0 when the print cannot start. Whatever an earlier run left
// open is released first, so the method may be called again without FinishData in between.
int16_t CLohnDruckDaten::PrepareData(int16_t) {
    Freigeben();
    const uint16_t maske = m_Parameter.m_nDatenMaske;
    // The calculation is tested as a bit, so it may be combined with others, while the tax class
    // choice below needs the mask to be exactly that value. A failure releases the files and
    // records obtained so far.
    if ((maske & DRUCK_MASKE_BERECHNUNG) && !BerechnungVorbereiten()) {
        Freigeben();
        return 0;
    }
    if (maske == DRUCK_MASKE_STEUERKLASSENWAHL && !VergleichVorbereiten()) {
        return 0;
    }
    return 1;
}

void CLohnDruckDaten::FinishData(int16_t) {
    Freigeben();
}

// Reads the company first, then the employee and the stored calculation. The first status other
// than B_OK ends the preparation, and PrepareData then cleans up.
bool CLohnDruckDaten::BerechnungVorbereiten() {
    m_Pers = {};
    m_pGespeichert = std::make_unique<DorPersSatz>();
    m_pFirma = std::make_unique<FirmaSatz>();
    // The member notes that the file was opened here; Freigeben closes a file only if its mark is
    // set.
    if (QzFirma().EnsureOpen(m_nFirmaGeoeffnet) != B_OK) {
        return false;
    }
    m_pFirma->lFirmaNr = m_anwendung.DruckFirmaNr();
    m_pFirma->nSatzart = FIRMA_SATZ_ADRESSE;
    int16_t status = QzFirma().GetCompany(*m_pFirma);
    if (status != B_OK) {
        // The file module reports everything but a missing record.
        if (status == B_KEY_NOT_FOUND) {
            Hinweis(IDS_LOHNDRUCK_FIRMA_FEHLT);
        }
        return false;
    }
    if (DorPers().EnsureOpen(m_nBerechnungGeoeffnet) != B_OK) {
        return false;
    }
    // Without a source or a personnel number there is no stored record to read. That is no
    // failure: the print goes ahead with m_pGespeichert allocated but not filled from the file.
    const int32_t persNr = m_Parameter.m_pQuelle ? m_Parameter.m_pQuelle->DruckPersNr() : 0;
    if (persNr == 0) {
        return true;
    }
    m_Pers.lPersNr = persNr;
    status = QzPers().GetEmployee(0, m_Pers);
    // The stored calculation is looked up only once the employee was found, so at most one of the
    // two notices appears.
    if (status == B_OK) {
        m_pGespeichert->lPersNr = persNr;
        status = DorPers().GetCalculation(0, *m_pGespeichert);
        if (status == B_KEY_NOT_FOUND) {
            Hinweis(IDS_LOHNDRUCK_BERECHNUNG_FEHLT);
        }
    } else if (status == B_KEY_NOT_FOUND) {
        Hinweis(IDS_LOHNDRUCK_MITARBEITER_FEHLT);
    }
    return status == B_OK;
}

bool CLohnDruckDaten::VergleichVorbereiten() {
    const SteuerklassenEingabe& eingabe = m_anwendung.DruckSteuerklassenwahl();
    BulaSatz land{};
    land.nNummer = m_anwendung.DruckSteuerklassenwahlLand();
    // The state's record is searched as valid on 1 January of the entered year. Only the status is
    // used here: without a valid record the comparison does not run and the print is refused.
    land.GueltigAb.Set(1, 1, static_cast<int16_t>(eingabe.lJahr));
    if (QzBula().GetValidStateParameters(BULA_KEY_DATUM_NUMMER, land) != B_OK) {
        return false;
    }
    // A refused year leaves the previous results, as the dialog shows them.
    SteuerklassenVergleich(eingabe, m_Vergleich);
    return true;
}

// May be called repeatedly, as the marks are cleared and resetting an empty pointer does nothing.
// m_Vergleich is kept, so group H can still show the last comparison afterwards.
void CLohnDruckDaten::Freigeben() {
    if (m_nBerechnungGeoeffnet) {
        DorPers().Close();
        m_nBerechnungGeoeffnet = 0;
    }
    if (m_nFirmaGeoeffnet) {
        QzFirma().Close();
        m_nFirmaGeoeffnet = 0;
    }
    m_pGespeichert.reset();
    m_pFirma.reset();
}

template <typename T, typename Basis>
int16_t CLohnDruckDaten::Anfragen(T& wert, char gruppe, int32_t feld, Basis basis) {
    // Clearing first means that a field which returns without writing leaves an empty value, not
    // the one from the previous call.
    wert = T{};
    const int16_t code = Gruppe(gruppe, CDruckAnfrage(&wert), feld);
    // Only an unknown field goes on to the base class. Other codes, FALSCHE_ART among them, are
    // final.
    return code == DRUCK_WERT_UNBEKANNT ? basis() : code;
}

int16_t CLohnDruckDaten::GetString(std::string& wert, char gruppe, int32_t feld) {
    // The qualified name calls the base version directly; a plain GetString would end up in this
    // method again and recurse without end. The same goes for the getters below.
    return Anfragen(wert, gruppe, feld, [&] { return CDruckDaten::GetString(wert, gruppe, feld); });
}

int16_t CLohnDruckDaten::GetLong(int32_t& wert, char gruppe, int32_t feld) {
    return Anfragen(wert, gruppe, feld, [&] { return CDruckDaten::GetLong(wert, gruppe, feld); });
}

int16_t CLohnDruckDaten::GetDouble(double& wert, char gruppe, int32_t feld) {
    return Anfragen(wert, gruppe, feld, [&] { return CDruckDaten::GetDouble(wert, gruppe, feld); });
}

int16_t CLohnDruckDaten::GetBool(int16_t& wert, char gruppe, int32_t feld) {
    return Anfragen(wert, gruppe, feld, [&] { return CDruckDaten::GetBool(wert, gruppe, feld); });
}

int16_t CLohnDruckDaten::GetDate(CDate& wert, char gruppe, int32_t feld) {
    return Anfragen(wert, gruppe, feld, [&] { return CDruckDaten::GetDate(wert, gruppe, feld); });
}

int16_t CLohnDruckDaten::GetTime(DruckZeit& wert, char gruppe, int32_t feld) {
    return Anfragen(wert, gruppe, feld, [&] { return CDruckDaten::GetTime(wert, gruppe, feld); });
}

int16_t CLohnDruckDaten::Gruppe(char gruppe, const CDruckAnfrage& a, int32_t feld) {
    // The cast keeps characters above 127 from reaching toupper as negative values, for which its
    // behaviour is undefined.
    switch (std::toupper(static_cast<unsigned char>(gruppe))) {
    case 'A':
    case 'B':
    case 'D':
    case 'E':
    case 'G':
    case 'R':
    case 'S':
        // Passes the letter on as it came, so Berechnungsgruppe folds its case again.
        return Berechnungsgruppe(gruppe, a, feld);
    case 'F':
        return GruppeF(a, feld);
    case 'H':
        return GruppeH(a, feld);
    case 'K':
        // No print prepares an insurer list, so there is never a current insurer.
        return FALSCHE_ART;
    case 'P':
        return GruppeP(a, feld);
    case 'C':
    case 'L':
    case 'O':
    case 'T':
    case 'U':
        // Groups of other programs' forms: known, but without data here.
        return DRUCK_WERT_OK;
    default:
        return DRUCK_WERT_UNBEKANNT;
    }
}

int16_t CLohnDruckDaten::Berechnungsgruppe(char gruppe, const CDruckAnfrage& a,
                                           int32_t feld) const {
    // Only a calculation print names a source; without one the data's window counts as closed.
    if (!m_Parameter.m_pQuelle) {
        return DRUCK_WERT_FENSTER_ZU;
    }
    // The reference is fetched anew for each field, and nothing of the calculation is copied here.
    const Berechnung& b = m_Parameter.m_pQuelle->DruckBerechnung();
    switch (std::toupper(static_cast<unsigned char>(gruppe))) {
    case 'A':
        return GruppeA(b, a, feld);
    case 'B':
        return GruppeB(b, a, feld);
    case 'D':
        return GruppeD(b, a, feld);
    case 'E':
        return GruppeE(b, a, feld);
    case 'G':
        return GruppeG(b, a, feld);
    case 'R':
        return GruppeR(b, a, feld);
    default:
        // Gruppe sends just seven letters here and six have their own case, so this is S.
        return GruppeS(b, a, feld);
    }
}

// Returns 0 when a further record is ready and 1 when there is none, which is how SchleifeBeenden
// decides on another pass. Only group P can advance, and only after PrepareData has allocated the
// record.
int16_t CLohnDruckDaten::NextRecord(char gruppe) {
    if (std::toupper(static_cast<unsigned char>(gruppe)) != 'P' || !m_pGespeichert) {
        return 1;
    }
    // A calculation whose employee cannot be read is skipped and the next one is tried. Each turn
    // reads one record further, so the loop ends at the latest when the file does.
    for (;;) {
        // A failing read other than the end has shown its box; the walk ends there too.
        if (DorPers().GetNextCalculation(0, *m_pGespeichert) != B_OK) {
            return 1;
        }
        // Cleared for each attempt, so nothing of the previous employee remains in the record
        // before the lookup.
        m_Pers = {};
        m_Pers.lPersNr = m_pGespeichert->lPersNr;
        if (QzPers().GetEmployee(0, m_Pers) == B_OK) {
            return 0;
        }
    }
}

int16_t CLohnDruckDaten::GruppeF(const CDruckAnfrage& a, int32_t feld) const {
    // Tested before the company record, so that an unknown number still reaches the base class
    // when no company was read. It also leaves field 4 as the one case for default.
    if (feld < 1 || feld > 4) {
        return DRUCK_WERT_UNBEKANNT;
    }
    // Only a calculation print reads the company; other prints see empty texts.
    if (!m_pFirma) {
        return a.Text({});
    }
    const FirmaAdresse& f = m_pFirma->adresse;
    switch (feld) {
    case 1:
        return a.Text(GetCp1252Field(f.szName, sizeof f.szName));
    case 2:
        return a.Text(GetCp1252Field(f.szStrasse, sizeof f.szStrasse));
    case 3:
        return a.Text(GetCp1252Field(f.szPlz, sizeof f.szPlz));
    default:
        return a.Text(GetCp1252Field(f.szOrt, sizeof f.szOrt));
    }
}

int16_t CLohnDruckDaten::GruppeP(const CDruckAnfrage& a, int32_t feld) const {
    // Without a stored record this field is an empty text, not an error.
    if (feld == 25) {
        return a.Text(m_pGespeichert ? GetCp1252Field(m_pGespeichert->szFremdText,
                                                      sizeof m_pGespeichert->szFremdText)
                                     : std::string());
    }
    if (feld < 60 || feld > 62) {
        return DRUCK_WERT_UNBEKANNT;
    }
    // Fields 60 to 62 are yes or no questions. Asked for in another type they count as answered,
    // and the value stays as Anfragen cleared it.
    if (!a.IstSchalter()) {
        return DRUCK_WERT_OK;
    }
    // Expected code by field: 60 stands for 0, 61 for 1 and 62 for 3.
    static constexpr int16_t KENNUNG[] = {0, 1, 3};
    // The personnel number shows that a record was really read. Without that test, a record left
    // unfilled by BerechnungVorbereiten could match the 0 of field 60.
    return a.Schalter(m_pGespeichert && m_pGespeichert->lPersNr != 0 &&
                      m_pGespeichert->nFremdKennung == KENNUNG[feld - 60]);
}

int16_t CLohnDruckDaten::GruppeH(const CDruckAnfrage& a, int32_t feld) const {
    // The entries are taken from the application at the moment of the request, while the results
    // date from the last comparison. They belong together as long as the entries have not changed
    // since PrepareData.
    const SteuerklassenEingabe& e = m_anwendung.DruckSteuerklassenwahl();
    const SteuerklassenErgebnis& r = m_Vergleich;
    switch (feld) {
    case 1:
        return a.Ganzzahl(e.lJahr);
    case 2:
        return ZeitraumText(a, e.cZeitraum);
    case 3:
        return a.Zahl(e.dKinderfreibetraege);
    case 4:
        return a.Zahl(e.mann.dEinkommen);
    case 5:
        return a.Zahl(e.frau.dEinkommen);
    case 6:
        return a.Text(LoadStr(TabelleText(e.mann)));
    case 7:
        return a.Text(LoadStr(TabelleText(e.frau)));
    case 8:
        return a.Zahl(e.mann.dFreibetrag);
    case 9:
        return a.Zahl(e.frau.dFreibetrag);
    case 10:
        return a.Zahl(r.dMannUngleich);
    case 11:
        return a.Zahl(r.dFrauUngleich);
    case 12:
        return a.Zahl(r.dSummeUngleich);
    case 13:
        return a.Text(LoadStr(r.nKombinationText));
    case 14:
        return a.Zahl(r.dMannIV);
    case 15:
        return a.Zahl(r.dFrauIV);
    case 16:
        return a.Zahl(r.dSummeIV);
    case 17:
        return a.Zahl(r.dVorteil);
    case 18:
        return a.Text(LoadStr(r.nUrteilText));
    case 19:
        // Looked up at each request from the current number, since the record read in
        // VergleichVorbereiten is not kept.
        return LandName(a, m_anwendung.DruckSteuerklassenwahlLand());
    default:
        return DRUCK_WERT_UNBEKANNT;
    }
}
