// The calculation record: all inputs and results of one pay-period calculation, each block and
// the record itself described once by a field list (engine/feldliste.h) in the order of the
// exchange form. The record is naturally aligned, so that the engine and the views can bind
// references to its fields; the calculation file keeps its own packed form (qz_lib/dor_pers.h)
// and converts at the file.
#pragma once

#include "engine/feldliste.h"

#include <cstddef>
#include <cstdint>

// The one-off payment in the field order the calculation file keeps it.
#define SLDA_EZ_GESPEICHERT_FELDER(F)                                                              \
    F(int16_t, bVorhanden)                                                                         \
    F(double, dBetrag)                                                                             \
    F(double, dJahresbrutto)                                                                       \
    F(int32_t, lArt)                                                                               \
    F(int16_t, bMaerzklausel)                                                                      \
    F(int32_t, lTageKV)                                                                            \
    F(int32_t, lTageRV)                                                                            \
    F(int32_t, lTageAV)                                                                            \
    F(double, dEntgeltKV)                                                                          \
    F(double, dEntgeltRV)                                                                          \
    F(double, dEntgeltAV)                                                                          \
    F(int16_t, nPflichtKV)                                                                         \
    F(int16_t, nPflichtRV)                                                                         \
    F(int16_t, nPflichtAV)                                                                         \
    F(double, dKVSatzVorjahr)                                                                      \
    F(double, dSatzKV)                                                                             \
    F(double, dSatzRV)                                                                             \
    F(double, dSatzAV)                                                                             \
    F(double, dBetragSV)                                                                           \
    F(double, dBetragSt)                                                                           \
    F(double, dLStLaufend)                                                                         \
    F(double, dLStEinmal)                                                                          \
    F(double, dKiStLaufend)                                                                        \
    F(double, dKiStEinmal)                                                                         \
    F(double, dGrenzeRV)                                                                           \
    F(double, dBasisKV)                                                                            \
    F(double, dBasisRV)                                                                            \
    F(double, dBasisAV)                                                                            \
    F(double, dBeitragKV)                                                                          \
    F(double, dBeitragRV)                                                                          \
    F(double, dBeitragAV)
// The one-off payment reduced to 31 of its 41 fields. Each name here also exists in EinmalZahlung
// with the same type, which lets the transfer between the two work from this one list. A field
// renamed in one list has to be renamed in the other, and a field missing here is lost on the way
// through the stored form.
struct EZGespeichert {
    // The entries of this list have two arguments, a type and a name, without the tag that the
    // other lists carry, so the declaring macro has to accept both forms. Members are declared in
    // list order; moving an entry moves the member.
    SLDA_EZ_GESPEICHERT_FELDER(SLDA_FELD_DEKLARIEREN)
};

// One-off payment: inputs from the assistant and results.
#define SLDA_EZ_FELDER(F)                                                                          \
    F(char[50], szArt, EINGABE)                                                                    \
    F(int16_t, bVorhanden, EINGABE)                                                                \
    F(double, dBetrag, EINGABE)                                                                    \
    F(double, dJahresbrutto, EINGABE)                                                              \
    F(int32_t, lArt, EINGABE)                                                                      \
    F(int16_t, bMaerzklausel, EINGABE)                                                             \
    F(int32_t, lTageKV, EINGABE)                                                                   \
    F(int32_t, lTageRV, EINGABE)                                                                   \
    F(int32_t, lTageAV, EINGABE)                                                                   \
    F(int32_t, lTagePV, EINGABE)                                                                   \
    F(double, dEntgeltKV, EINGABE)                                                                 \
    F(double, dEntgeltRV, EINGABE)                                                                 \
    F(double, dEntgeltAV, EINGABE)                                                                 \
    F(double, dEntgeltPV, EINGABE)                                                                 \
    F(int16_t, nPflichtKV, EINGABE)                                                                \
    F(int16_t, nPflichtRV, EINGABE)                                                                \
    F(int16_t, nPflichtAV, EINGABE)                                                                \
    F(int16_t, nPflichtPV, EINGABE)                                                                \
    F(double, dKVSatzVorjahr, EINGABE)                                                             \
    F(double, dSatzKV, EINGABE)                                                                    \
    F(double, dSatzRV, EINGABE)                                                                    \
    F(double, dSatzAV, EINGABE)                                                                    \
    F(double, dSatzPV, EINGABE)                                                                    \
    F(double, dBetragSV, ERGEBNIS)                                                                 \
    F(double, dBetragSt, ERGEBNIS)                                                                 \
    F(double, dLStLaufend, ERGEBNIS)                                                               \
    F(double, dLStEinmal, ERGEBNIS)                                                                \
    F(double, dKiStLaufend, ERGEBNIS)                                                              \
    F(double, dKiStEinmal, ERGEBNIS)                                                               \
    F(double, dGrenzeKV, EINGABE)                                                                  \
    F(double, dGrenzeRV, EINGABE)                                                                  \
    F(double, dBasisKV, ERGEBNIS)                                                                  \
    F(double, dBasisRV, ERGEBNIS)                                                                  \
    F(double, dBasisAV, ERGEBNIS)                                                                  \
    F(double, dBasisPV, ERGEBNIS)                                                                  \
    F(double, dBeitragKV, ERGEBNIS)                                                                \
    F(double, dBeitragRV, ERGEBNIS)                                                                \
    F(double, dBeitragAV, ERGEBNIS)                                                                \
    F(double, dBeitragPV, ERGEBNIS)                                                                \
    F(double, dSoliLaufend, ERGEBNIS)                                                              \
    F(double, dSoliEinmal, ERGEBNIS)
// Holds entered values and results side by side; the tag of each entry tells which is which.
// Results for tax come in pairs, such as dLStLaufend for the regular pay and dLStEinmal for the
// one-off. The pay statement puts the first into its regular column and the second into the
// one-off column, so 300 and 120 appear as 420 in the total. bVorhanden alone selects the one-off
// path of the driver.
struct EinmalZahlung {
    // The list writes array types with the bounds before the name, as in char[50], which C++ does
    // not allow in a plain declaration, so the macro has to wrap the type. A type with a comma
    // outside parentheses would be split into two macro arguments and needs an alias before it can
    // enter a list.
    SLDA_EZ_FELDER(SLDA_FELD_DEKLARIEREN)
};
// The record's own visit needs this one, because m_EZ is tagged ERGEBNIS as a whole and a visitor
// such as wert = 0 fits a number, not a struct. Clearing thus reaches dBeitragKV or dSoliEinmal
// but leaves dBetrag, the day counts and the two ceilings, which are inputs. A new result wrongly
// tagged EINGABE would carry its old value into the next run.
SLDA_ERGEBNISSE_BESUCHEN(EinmalZahlung, SLDA_EZ_FELDER)

// The stored one-off block takes these fields of the one-off payment and gives them back; the
// name, the care fields, the health ceiling and the surcharges are not among them.
SLDA_FELDER_UEBERTRAGEN(EinmalZahlung, EZGespeichert, SLDA_EZ_GESPEICHERT_FELDER)

#define SLDA_DIENSTWAGEN_FELDER(F)                                                                 \
    F(int16_t, bVorhanden, EINGABE)                                                                \
    F(double, dListenpreis, EINGABE)                                                               \
    F(double, dZubehoer, EINGABE)                                                                  \
    F(int16_t, nEntfernung, EINGABE)                                                               \
    F(int16_t, nReserve, EINGABE)                                                                  \
    F(int16_t, bPauschal, EINGABE)                                                                 \
    F(double, dKiStSatz, EINGABE)
struct DienstwagenDaten {
    // All seven fields are inputs. The amounts that the sums use stand in the record as
    // m_dDienstwagen, m_dDienstwagenPauschal and m_dSachbezugAbzug, so clearing the results before
    // a run leaves the entered data whole. The driver counts these amounts only while bVorhanden
    // is set.
    SLDA_DIENSTWAGEN_FELDER(SLDA_FELD_DEKLARIEREN)
};

// Direct insurance. nArt: 1 salary conversion, 2 additional benefit, 3 from the one-off payment.
#define SLDA_DIREKTVERSICHERUNG_FELDER(F)                                                          \
    F(int16_t, bVorhanden, EINGABE)                                                                \
    F(double, dBetrag, EINGABE)                                                                    \
    F(int16_t, nArt, EINGABE)                                                                      \
    F(int16_t, bArbeitgeber, EINGABE)                                                              \
    F(double, dKiStSatz, EINGABE)
// Type 3 takes effect in the driver only while the record also holds a one-off payment. Then
// dBetrag is taken out of m_dEinmalbezug before the payments are summed, and m_dDirektversicherung
// is added as an item of its own. Without a one-off payment nothing is taken out.
struct DirektversicherungDaten {
    // dBetrag is the entered premium. The sum of payments and the net-side deductions read the
    // record's results m_dDirektversicherung and m_dDVAbzug instead, so after a change to dBetrag
    // the calculation has to run again before those two can follow it.
    SLDA_DIREKTVERSICHERUNG_FELDER(SLDA_FELD_DEKLARIEREN)
};

// Travel allowance. nArt: 0 taxable, 1 flat-taxed, 2 tax-free.
#define SLDA_FAHRGELD_FELDER(F)                                                                    \
    F(int16_t, bVorhanden, EINGABE)                                                                \
    F(double, dBetrag, EINGABE)                                                                    \
    F(int16_t, nArt, EINGABE)                                                                      \
    F(double, dKiStSatz, EINGABE)
// Of the three types, the driver's statement totals treat only the tax-free one apart: the amount
// in m_dFahrgeld is taken out of the statement's gross and added on the net side. With 60 paid
// tax-free, m_dGesamtbrutto is 60 lower and m_dNettoBeAbzuege 60 higher. bVorhanden must be set as
// well; the type alone does nothing there.
struct FahrgeldDaten {
    // Two-byte fields alternate with doubles here, so natural alignment adds gaps: the four fields
    // need 20 bytes packed but 32 where a double is aligned to 8. The block therefore cannot be
    // copied byte for byte to or from a packed form.
    SLDA_FAHRGELD_FELDER(SLDA_FELD_DEKLARIEREN)
};

// Benefits in kind, tax-free payments and tax-free deductions: three amounts with texts.
// A text uses the first 50 bytes of its slot; the stored form keeps other data in the rest.
constexpr int LISTEN_ANZAHL = 3;
// The distance in bytes from one text to the next, not the room a text may fill. The three slots
// take 300 bytes together. Another value would move the second and third text away from where a
// form with 100-byte slots has them.
constexpr int LISTEN_SLOT = 100;
// Stays two below the 50 bytes a text may use: 48 characters and the terminating zero take 49. A
// higher limit still has to keep the zero within those 50 bytes, because the bytes behind them do
// not belong to the text.
constexpr int LISTEN_TEXT_MAX = 48;
#define SLDA_LISTEN_FELDER(F)                                                                      \
    F(int16_t, bVorhanden, EINGABE)                                                                \
    F(double[LISTEN_ANZAHL], dBetrag, EINGABE)                                                     \
    F(char[LISTEN_ANZAHL][LISTEN_SLOT], szText, EINGABE)
// One layout serves three members of the record, and the driver gives each its own sign. Amounts
// in m_StfrBezuege leave the statement's gross and are added on the net side; those in m_GWV and
// m_StfrAbzuege are subtracted on the net side. With 50, 30 and 20 in that order,
// m_dNettoBeAbzuege changes by 50 - 30 - 20 = 0.
struct ListenBlock {
    // An amount and its text belong together by index. The flag covers the whole block: while it
    // is set the driver sums all three amounts, so an entry not in use has to hold 0. With the
    // flag at 0 the totals skip amounts that still stand in the block.
    SLDA_LISTEN_FELDER(SLDA_FELD_DEKLARIEREN)
};

// These are the entered figures. The driver's totals work with two results of the record instead:
// m_dVWLZuschuss raises the payments and m_dVWLGesamt lowers the net-side sum. With 20 and 50 in
// them, m_dSummeBezuege gains 20 and m_dNettoBeAbzuege loses 50.
#define SLDA_VWL_FELDER(F)                                                                         \
    F(int16_t, bVorhanden, EINGABE)                                                                \
    F(double, dZuschuss, EINGABE)                                                                  \
    F(double, dSparbetrag, EINGABE)
// The driver uses bVorhanden in two ways, as a factor in the sum of payments and as a condition
// for the net-side deduction. Only 0 and 1 mean the same in both places; a 2 would count the
// subsidy twice but deduct the total once.
struct VWLDaten {
    // The three members take 18 bytes without gaps and 24 where a double is aligned to 8, since
    // six bytes of padding follow bVorhanden. sizeof therefore does not give the block's length in
    // a packed form.
    SLDA_VWL_FELDER(SLDA_FELD_DEKLARIEREN)
};

// The number of partial gross amounts. MehrereBruttosSumme loops over the array itself and so
// follows a change made here, but the size of the block and the offsets of the fields behind the
// first array change too, and stored forms that mirror the block have to be adapted with it.
constexpr int MEHRERE_BRUTTOS_ANZAHL = 5;
// Bytes for one text including the terminating zero, so at most 49 characters fit. Unlike the
// slots of ListenBlock there is no spare room behind the text: one byte more would run into the
// text of the next entry.
constexpr int MEHRERE_BRUTTOS_TEXT = 50;
// dSumme is tagged as an input and is therefore not cleared before a run. The driver adds up the
// amounts anew instead of reading it, so a dSumme that is out of step with them does not change
// the gross used there.
#define SLDA_MEHRERE_BRUTTOS_FELDER(F)                                                             \
    F(int16_t, bVorhanden, EINGABE)                                                                \
    F(double[MEHRERE_BRUTTOS_ANZAHL], dBetrag, EINGABE)                                            \
    F(char[MEHRERE_BRUTTOS_ANZAHL][MEHRERE_BRUTTOS_TEXT], szText, EINGABE)                         \
    F(double, dSumme, EINGABE)
// While bVorhanden is set, the sum of the five amounts replaces m_dBrutto before the gross is
// split: 1000, 500, 0, 0 and 250 make 1750, whatever was entered as gross. The sum takes all five,
// so an entry not in use has to be 0. With the flag at 0, m_dBrutto counts as entered.
struct MehrereBruttosDaten {
    // The flag, 40 bytes of amounts, 250 bytes of texts and dSumme make 300 bytes packed. Where a
    // double is aligned to 8, six bytes of padding stand before dBetrag and six before dSumme,
    // which gives 312.
    SLDA_MEHRERE_BRUTTOS_FELDER(SLDA_FELD_DEKLARIEREN)
};

// Three columns of ten values, for the regular pay, the one-off payment and their total, in the
// order of AbrechnungWert. A static_assert beside that enum ties the two together, so one more
// kind of value needs three new entries there and 33 here.
constexpr int ABRECHNUNG_WERTE = 30;

// The record's scalars, then its blocks.
#define SLDA_BERECHNUNG_FELDER(F)                                                                  \
    F(int16_t, m_nBerechnungsart, EINGABE)                                                         \
    F(int32_t, m_lMonat, EINGABE)                                                                  \
    F(int32_t, m_lJahr, EINGABE)                                                                   \
    F(double, m_dBruttoTag, ERGEBNIS)                                                              \
    F(int16_t, m_nZusatztabelle, EINGABE)                                                          \
    F(int16_t, m_nBesondereTabelle, EINGABE)                                                       \
    F(uint8_t, m_cSteuerklasse, EINGABE)                                                           \
    F(uint8_t, m_cZeitraum, EINGABE)                                                               \
    F(int32_t, m_lTage, EINGABE)                                                                   \
    F(double, m_dAuszahlung, EINGABE)                                                              \
    F(int16_t, m_nBundesland, EINGABE)                                                             \
    F(int16_t, m_nKirche, EINGABE)                                                                 \
    F(double, m_dStufeBis, ERGEBNIS)                                                               \
    F(int16_t, m_nKammer, ERGEBNIS)                                                                \
    F(double, m_dNetto, ERGEBNIS)                                                                  \
    F(int16_t, m_nFahrten, EINGABE)                                                                \
    F(double, m_dGesamtbrutto, ERGEBNIS)                                                           \
    F(double, m_dNettoBeAbzuege, ERGEBNIS)                                                         \
    /* Social insurance */                                                                         \
    F(double, m_dBruttoGesamt, ERGEBNIS)                                                           \
    F(int16_t, m_nPV, EINGABE)                                                                     \
    F(int16_t, m_nAV, EINGABE)                                                                     \
    F(int16_t, m_nRV, EINGABE)                                                                     \
    F(int16_t, m_nKV, EINGABE)                                                                     \
    F(double, m_dKVSatz, EINGABE)                                                                  \
    F(double, m_dKVAG, ERGEBNIS)                                                                   \
    F(double, m_dAVAG, ERGEBNIS)                                                                   \
    F(double, m_dRVAG, ERGEBNIS)                                                                   \
    F(double, m_dKVAN, ERGEBNIS)                                                                   \
    F(double, m_dAVAN, ERGEBNIS)                                                                   \
    F(double, m_dRVAN, ERGEBNIS)                                                                   \
    F(double, m_dPVAN, ERGEBNIS)                                                                   \
    F(double, m_dPVAG, ERGEBNIS)                                                                   \
    F(double, m_dSVAG, ERGEBNIS)                                                                   \
    F(double, m_dSVAN, ERGEBNIS)                                                                   \
    F(double, m_dKVBasis, ERGEBNIS)                                                                \
    F(double, m_dRVBasis, ERGEBNIS)                                                                \
    F(double, m_dAVBasis, ERGEBNIS)                                                                \
    F(double, m_dPVBasis, ERGEBNIS)                                                                \
    F(int32_t, m_lKrankenkasse, EINGABE)                                                           \
    /* Payments */                                                                                 \
    F(double, m_dBrutto, EINGABE)                                                                  \
    F(double, m_dDienstwagen, ERGEBNIS)                                                            \
    F(double, m_dSonstigeBezuege, ERGEBNIS)                                                        \
    F(double, m_dVWLZuschuss, ERGEBNIS)                                                            \
    F(double, m_dEinmalbezug, ERGEBNIS)                                                            \
    F(double, m_dDirektversicherung, ERGEBNIS)                                                     \
    F(double, m_dFahrgeld, ERGEBNIS)                                                               \
    F(double, m_dKVZuschuss, EINGABE)                                                              \
    F(double, m_dPVZuschuss, EINGABE)                                                              \
    F(double, m_dSteuerfrei, ERGEBNIS)                                                             \
    F(double, m_dDienstwagenPauschal, ERGEBNIS)                                                    \
    F(double, m_dSummeBezuege, ERGEBNIS)                                                           \
    /* Deductions */                                                                               \
    F(double, m_dLohnsteuer, ERGEBNIS)                                                             \
    F(uint8_t, m_cGemildert, ERGEBNIS)                                                             \
    F(double, m_dKirchensteuer, ERGEBNIS)                                                          \
    F(double, m_dSachbezugAbzug, ERGEBNIS)                                                         \
    F(double, m_dVWLGesamt, ERGEBNIS)                                                              \
    F(double, m_dSonstigeAbzuege, ERGEBNIS)                                                        \
    F(double, m_dSoli, ERGEBNIS)                                                                   \
    F(double, m_dSummeAbzuege, ERGEBNIS)                                                           \
    F(double, m_dKVAbzug, EINGABE)                                                                 \
    F(double, m_dPVAbzug, EINGABE)                                                                 \
    F(double, m_dSteuerUndSV, ERGEBNIS)                                                            \
    F(double, m_dKammerbeitrag, ERGEBNIS)                                                          \
    F(double, m_dDVAbzug, ERGEBNIS)                                                                \
    /* Employer block */                                                                           \
    F(double, m_dAGBrutto, ERGEBNIS)                                                               \
    F(double, m_dAGSonstige, ERGEBNIS)                                                             \
    F(double, m_dUmlageU1, ERGEBNIS)                                                               \
    F(double, m_dUmlageU2, ERGEBNIS)                                                               \
    F(double, m_dAGKV, ERGEBNIS)                                                                   \
    F(double, m_dAGRV, ERGEBNIS)                                                                   \
    F(double, m_dAGAV, ERGEBNIS)                                                                   \
    F(double, m_dAGPV, ERGEBNIS)                                                                   \
    F(double, m_dPauschLSt, ERGEBNIS)                                                              \
    F(double, m_dPauschKiSt, ERGEBNIS)                                                             \
    F(double, m_dAGGesamt, ERGEBNIS)                                                               \
    F(double, m_dAGSV, ERGEBNIS)                                                                   \
    F(double, m_dPauschSoli, ERGEBNIS)                                                             \
    /* Allowances */                                                                               \
    F(double, m_dJahresfreibetrag, EINGABE)                                                        \
    F(double, m_dKinderfreibetraege, EINGABE)                                                      \
    F(int32_t, m_lFreibetragAb, EINGABE)                                                           \
    /* Levies and the statutory health rate */                                                     \
    F(int16_t, m_nU1, EINGABE)                                                                     \
    F(int16_t, m_nU2, EINGABE)                                                                     \
    F(double, m_dKVSatzGesetzlich, EINGABE)                                                        \
    /* Blocks */                                                                                   \
    F(EinmalZahlung, m_EZ, ERGEBNIS)                                                               \
    F(VWLDaten, m_VWL, EINGABE)                                                                    \
    F(ListenBlock, m_GWV, EINGABE)                                                                 \
    F(ListenBlock, m_StfrBezuege, EINGABE)                                                         \
    F(ListenBlock, m_StfrAbzuege, EINGABE)                                                         \
    F(DienstwagenDaten, m_Dienstwagen, EINGABE)                                                    \
    F(DirektversicherungDaten, m_DV, EINGABE)                                                      \
    F(FahrgeldDaten, m_Fahrgeld, EINGABE)                                                          \
    F(MehrereBruttosDaten, m_MehrereBruttos, EINGABE)                                              \
    F(double[ABRECHNUNG_WERTE], m_Abrechnung, AUSGABE)                                             \
    F(EZGespeichert, m_EZGespeichert, INTERN)
// Serves as input, working state and output of a run: the engine's functions take it by reference
// and hand values on through its fields. m_dBrutto changes its meaning on the way; entered as 3000
// with m_lTage 30, a gross-to-net run holds 100 in it during the main calculation and 3000 again
// at the end. Two runs must not work on one record at the same time. m_dAuszahlung is tagged as an
// input although gross-to-net writes it, because net-to-gross starts from it and clearing would
// lose the target.
struct Berechnung {
    SLDA_BERECHNUNG_FELDER(SLDA_FELD_DEKLARIEREN)
};
// Drives both the clearing at the start of a run and the finiteness check at its end, so a new
// scalar result joins both by its tag alone. A visitor must cope with several types, since
// m_nKammer is an int16_t and m_cGemildert a uint8_t among the doubles; the generic lambdas of the
// driver do. m_Abrechnung has a tag of its own, and a run that reaches the statement totals
// rewrites all 30 of its values.
SLDA_ERGEBNISSE_BESUCHEN(Berechnung, SLDA_BERECHNUNG_FELDER)
