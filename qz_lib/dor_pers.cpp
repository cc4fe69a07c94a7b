/*
 * Converts a calculation between the working record and its packed stored form, and saves, loads
 * and deletes that form by employee number. The field list DOR_PERS_FELDER is expanded twice, once
 * with writing macros and once with reading ones, so both directions follow the same list. The
 * one-off payment block and the several gross pays are moved by hand around these expansions. A
 * newly built form has zeros in the bytes of other programs, so they must be taken over from the
 * stored record before an update.
 */
#include "qz_lib/dor_pers.h"

#include "platform/recman/btrcall.h"

#include <cstring>
#include <type_traits>

namespace {

// A text of at most width - 1 bytes into a fixed field; the rest of the field is cleared, and
// an unterminated source is cut so that the field always ends in a zero.
void CopyText(char* ziel, const char* quelle, std::size_t width) {
    // With a width of 50, a longer text is cut to 49 bytes, and "abc" is followed by 47 zeros.
    std::size_t laenge = strnlen(quelle, width - 1);
    std::memcpy(ziel, quelle, laenge);
    std::memset(ziel + laenge, 0, width - laenge);
}

char* BytesAt(DorPersSatz& satz, std::size_t offset) {
    return reinterpret_cast<char*>(&satz) + offset;
}

const char* BytesAt(const DorPersSatz& satz, std::size_t offset) {
    return reinterpret_cast<const char*>(&satz) + offset;
}

// The copy word is pasted onto the macro name, so each word used in the field list needs a macro
// in the writing and in the reading set. The expansions expect variables named rec and satz.
#define DOR_PERS_SCHREIBEN(typ, gespeichert, feld, kopie)                                          \
    DOR_PERS_SCHREIBEN_##kopie(gespeichert, feld)
#define DOR_PERS_SCHREIBEN_IMMER(gespeichert, feld)                                                \
    static_assert(std::is_same_v<decltype(satz.gespeichert), decltype(rec.feld)>);                 \
    satz.gespeichert = rec.feld;
// Saving is unconditional; the employee number matters only on loading.
#define DOR_PERS_SCHREIBEN_NUMMER DOR_PERS_SCHREIBEN_IMMER
#define DOR_PERS_SCHREIBEN_BLOCK(gespeichert, feld) FelderUebertragen(rec.feld, satz.gespeichert);
#define DOR_PERS_SCHREIBEN_TEXT(gespeichert, feld)                                                 \
    CopyText(satz.gespeichert, rec.feld, sizeof satz.gespeichert);
#define DOR_PERS_SCHREIBEN_EIGEN(gespeichert, feld)

#define DOR_PERS_LESEN(typ, gespeichert, feld, kopie) DOR_PERS_LESEN_##kopie(gespeichert, feld)
#define DOR_PERS_LESEN_IMMER(gespeichert, feld) rec.feld = satz.gespeichert;
#define DOR_PERS_LESEN_NUMMER(gespeichert, feld)                                                   \
    if (satz.lPersNr != 0)                                                                         \
        rec.feld = satz.gespeichert;
#define DOR_PERS_LESEN_BLOCK(gespeichert, feld) FelderUebertragen(satz.gespeichert, rec.feld);
#define DOR_PERS_LESEN_TEXT(gespeichert, feld)                                                     \
    CopyText(rec.feld, satz.gespeichert, sizeof rec.feld);
#define DOR_PERS_LESEN_EIGEN(gespeichert, feld)

void FelderSchreiben(const Berechnung& rec, DorPersSatz& satz) {
    DOR_PERS_FELDER(DOR_PERS_SCHREIBEN)
}

void FelderLesen(const DorPersSatz& satz, Berechnung& rec) {
    DOR_PERS_FELDER(DOR_PERS_LESEN)
}

// Must run after the list blocks were copied: it overwrites the second halves of their slots.
void MehrereBruttosSchreiben(const MehrereBruttosDaten& mb, DorPersSatz& satz) {
    for (int i = 0; i < MEHRERE_BRUTTOS_ANZAHL; ++i) {
        // The first text goes to 194 (GWV) + 26 (its texts) + 50 (half a slot) = 270.
        CopyText(BytesAt(satz, MEHRERE_BRUTTOS_TEXT_OFFSET[i]), mb.szText[i], MEHRERE_BRUTTOS_TEXT);
    }
    // Copied as bytes because 1140 is no multiple of 8, so a double there is not aligned.
    std::memcpy(BytesAt(satz, MEHRERE_BRUTTOS_BETRAG_OFFSET), mb.dBetrag, sizeof mb.dBetrag);
}

void MehrereBruttosLesen(const DorPersSatz& satz, MehrereBruttosDaten& mb) {
    for (int i = 0; i < MEHRERE_BRUTTOS_ANZAHL; ++i) {
        CopyText(mb.szText[i], BytesAt(satz, MEHRERE_BRUTTOS_TEXT_OFFSET[i]), MEHRERE_BRUTTOS_TEXT);
    }
    std::memcpy(mb.dBetrag, BytesAt(satz, MEHRERE_BRUTTOS_BETRAG_OFFSET), sizeof mb.dBetrag);
    // The sum is not in the file and is rebuilt from the amounts.
    mb.dSumme = 0;
    for (double betrag : mb.dBetrag) {
        mb.dSumme += betrag;
    }
}

} // namespace

void DorPersSatzAusBerechnung(Berechnung& rec, int32_t persNr, bool speichernEZ,
                              DorPersSatz& satz) {
    // The free bytes and the areas skipped below rely on this clearing.
    std::memset(&satz, 0, sizeof satz);
    satz.lPersNr = persNr;
    FelderSchreiben(rec, satz);
    MehrereBruttosSchreiben(rec.m_MehrereBruttos, satz);
    // Covers only EZBlock. The payment's szArt and its three PV fields are in the field list and
    // are stored from m_EZ either way.
    if (speichernEZ) {
        FelderUebertragen(rec.m_EZ, rec.m_EZGespeichert);
        FelderUebertragen(rec.m_EZGespeichert, satz.EZBlock);
    }
}

void DorPersSatzNachBerechnung(const DorPersSatz& satz, Berechnung& rec) {
    FelderLesen(satz, rec);
    FelderUebertragen(satz.EZBlock, rec.m_EZGespeichert);
    // The care rate, basis and contribution and the surcharges are left for the next calculation.
    FelderUebertragen(rec.m_EZGespeichert, rec.m_EZ);
    // Not stored, so derived from the pension limit: 4000 gives 3000.
    rec.m_EZ.dGrenzeKV = 0.75 * rec.m_EZGespeichert.dGrenzeRV;
    MehrereBruttosLesen(satz, rec.m_MehrereBruttos);
    // Needs the rate that FelderLesen has just loaded.
    rec.m_dKVSatzGesetzlich = rec.m_dKVSatz;
}

// Moves 1272 - 1210 = 62 bytes. Call it after DorPersSatzAusBerechnung, whose clearing would wipe
// them again.
void DorPersFremdeBytesUebernehmen(const DorPersSatz& gespeichert, DorPersSatz& neu) {
    std::memcpy(BytesAt(neu, DOR_PERS_FREMDE_BYTES_AB),
                BytesAt(gespeichert, DOR_PERS_FREMDE_BYTES_AB),
                DOR_PERS_FREMDE_BYTES_BIS - DOR_PERS_FREMDE_BYTES_AB);
}

namespace {

DbFileLayout DorPersLayout() {
    DbFileLayout layout;
    layout.recordLength = DOR_PERS_SATZLAENGE;
    // The key is the four bytes of lPersNr at the start of the record.
    layout.keys = {{{1, 4, KF_BINARY, 0}}};
    return layout;
}

constexpr int16_t NUR_SCHLUESSEL = 0;

} // namespace

// Only the describer's address is kept here. Calling it now would re-enter DorPers() while its
// object is still being built.
CDorPersDatei::CDorPersDatei()
    : CDbFile(DB_MODUL_ABRECHNUNG, DOR_PERS_DATEINAME, DorPersLayout(), DorPersGetPathName, false) {
}

int16_t CDorPersDatei::Create(const std::string& directory) {
    // The default source location is taken here, so an error box names this module and not its
    // caller.
    return CDbFile::Create(directory);
}

int16_t CDorPersDatei::Open(const std::string& directory) {
    return CDbFile::Open(directory);
}

int16_t CDorPersDatei::Close() {
    return CDbFile::Close();
}

int16_t CDorPersDatei::InsertCalculation(DorPersSatz& satz) {
    // No status is quiet, so an employee number that is already stored raises the error box.
    return KeyedOnDemand(B_INSERT, &satz, NUR_SCHLUESSEL);
}

int16_t CDorPersDatei::UpdateCalculation(DorPersSatz& satz) {
    // Keeps the file open from the read to the update; the calls inside do not open it themselves.
    CDbOnDemand datei(*this);
    if (datei.Status() != B_OK) {
        return datei.Status();
    }
    ReadStored(NUR_SCHLUESSEL, &satz);
    return Keyed(B_UPDATE, &satz, NUR_SCHLUESSEL);
}

int16_t CDorPersDatei::DeleteCalculation(int32_t persNr) {
    CDbOnDemand datei(*this);
    if (datei.Status() != B_OK) {
        return datei.Status();
    }
    DorPersSatz satz{};
    satz.lPersNr = persNr;
    // May overwrite satz, since the delete needs only the position.
    Keyed(B_GET_EQUAL, &satz, NUR_SCHLUESSEL);
    return Keyed(B_DELETE, &satz, NUR_SCHLUESSEL);
}

int16_t CDorPersDatei::GetCalculation(int16_t keyNumber, DorPersSatz& satz) {
    if (keyNumber != NUR_SCHLUESSEL) {
        return B_INVALID_KEY_NUMBER;
    }
    return KeyedOnDemand(B_GET_EQUAL, &satz, keyNumber, {B_KEY_NOT_FOUND});
}

int16_t CDorPersDatei::GetNextCalculation(int16_t keyNumber, DorPersSatz& satz) {
    if (keyNumber != NUR_SCHLUESSEL) {
        return B_INVALID_KEY_NUMBER;
    }
    // Searches from the number in satz and needs no earlier position, so the file may be closed
    // between calls. With employees 3 and 7 stored, 3 leads to 7, and 7 to B_END_OF_FILE.
    return KeyedOnDemand(B_GET_GREATER, &satz, keyNumber, {B_END_OF_FILE});
}

CDorPersDatei& DorPers() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static CDorPersDatei datei;
    return datei;
}

std::string DorPersGetPathName() {
    // Asked anew each time, so a later SetPath shows in the registry.
    return DorPers().GetPathName();
}
