#include "qz_lib/dor_pers.h"

#include "platform/recman/btrcall.h"

#include <cstring>
#include <type_traits>

namespace {

// A text of at most width - 1 bytes into a fixed field; the rest of the field is cleared, and
// an unterminated source is cut so that the field always ends in a zero.
void CopyText(char* ziel, const char* quelle, std::size_t width) {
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

// The record's single values the stored form keeps, under their stored names:
// F(stored, record, when). The period, the state and the gross pay are taken back only from the
// stored form of an employee (NUMMER); the others always (IMMER).
#define DOR_PERS_WERTE(F)                                                                          \
    F(lMonat, m_lMonat, NUMMER)                                                                    \
    F(lJahr, m_lJahr, NUMMER)                                                                      \
    F(nZusatztabelle, m_nZusatztabelle, IMMER)                                                     \
    F(nBesondereTabelle, m_nBesondereTabelle, IMMER)                                               \
    F(cSteuerklasse, m_cSteuerklasse, IMMER)                                                       \
    F(cZeitraum, m_cZeitraum, IMMER)                                                               \
    F(lTage, m_lTage, IMMER)                                                                       \
    F(nBundesland, m_nBundesland, NUMMER)                                                          \
    F(dPVZuschuss, m_dPVZuschuss, IMMER)                                                           \
    F(dPVAbzug, m_dPVAbzug, IMMER)                                                                 \
    F(nAV, m_nAV, IMMER)                                                                           \
    F(nRV, m_nRV, IMMER)                                                                           \
    F(nKV, m_nKV, IMMER)                                                                           \
    F(dKVSatz, m_dKVSatz, IMMER)                                                                   \
    F(dKVZuschuss, m_dKVZuschuss, IMMER)                                                           \
    F(dKVAbzug, m_dKVAbzug, IMMER)                                                                 \
    F(dBrutto, m_dBrutto, NUMMER)                                                                  \
    F(nKirche, m_nKirche, IMMER)                                                                   \
    F(lKrankenkasse, m_lKrankenkasse, IMMER)                                                       \
    F(nPV, m_nPV, IMMER)                                                                           \
    F(bMehrereBruttos, m_MehrereBruttos.bVorhanden, IMMER)                                         \
    F(Freibetraege.dJahresfreibetrag, m_dJahresfreibetrag, IMMER)                                  \
    F(Freibetraege.dKinderfreibetraege, m_dKinderfreibetraege, IMMER)                              \
    F(Freibetraege.lFreibetragAb, m_lFreibetragAb, IMMER)                                          \
    F(nU1, m_nU1, IMMER)                                                                           \
    F(nU2, m_nU2, IMMER)

#define DOR_PERS_WERT_SCHREIBEN(gespeichert, feld, wann)                                           \
    static_assert(std::is_same_v<decltype(satz.gespeichert), decltype(rec.feld)>);                 \
    satz.gespeichert = rec.feld;
#define DOR_PERS_WERT_LESEN(gespeichert, feld, wann)                                               \
    if (DOR_PERS_##wann)                                                                           \
        rec.feld = satz.gespeichert;
#define DOR_PERS_IMMER true
#define DOR_PERS_NUMMER (satz.lPersNr != 0)

void WerteSchreiben(const Berechnung& rec, DorPersSatz& satz) {
    DOR_PERS_WERTE(DOR_PERS_WERT_SCHREIBEN)
}

void WerteLesen(const DorPersSatz& satz, Berechnung& rec) {
    DOR_PERS_WERTE(DOR_PERS_WERT_LESEN)
}

// The record's blocks that the stored form keeps whole, each with its place there: visit(block,
// gespeichert) for each pair, in either direction.
template <class Rec, class Satz, class Visit> void BlockPaare(Rec& rec, Satz& satz, Visit visit) {
    visit(rec.m_Dienstwagen, satz.Dienstwagen);
    visit(rec.m_DV, satz.DV);
    visit(rec.m_Fahrgeld, satz.Fahrgeld);
    visit(rec.m_GWV, satz.GWV);
    visit(rec.m_VWL, satz.VWL);
    visit(rec.m_StfrAbzuege, satz.StfrAbzuege);
    visit(rec.m_StfrBezuege, satz.StfrBezuege);
}

void BloeckeSchreiben(const Berechnung& rec, DorPersSatz& satz) {
    BlockPaare(rec, satz,
               [](const auto& block, auto& gespeichert) { FelderUebertragen(block, gespeichert); });
}

void BloeckeLesen(const DorPersSatz& satz, Berechnung& rec) {
    BlockPaare(rec, satz,
               [](auto& block, const auto& gespeichert) { FelderUebertragen(gespeichert, block); });
}

// Must run after the list blocks were copied: it overwrites the second halves of their slots.
void MehrereBruttosSchreiben(const MehrereBruttosDaten& mb, DorPersSatz& satz) {
    for (int i = 0; i < MEHRERE_BRUTTOS_ANZAHL; ++i) {
        CopyText(BytesAt(satz, MEHRERE_BRUTTOS_TEXT_OFFSET[i]), mb.szText[i], MEHRERE_BRUTTOS_TEXT);
    }
    std::memcpy(BytesAt(satz, MEHRERE_BRUTTOS_BETRAG_OFFSET), mb.dBetrag, sizeof mb.dBetrag);
}

void MehrereBruttosLesen(const DorPersSatz& satz, MehrereBruttosDaten& mb) {
    for (int i = 0; i < MEHRERE_BRUTTOS_ANZAHL; ++i) {
        CopyText(mb.szText[i], BytesAt(satz, MEHRERE_BRUTTOS_TEXT_OFFSET[i]), MEHRERE_BRUTTOS_TEXT);
    }
    std::memcpy(mb.dBetrag, BytesAt(satz, MEHRERE_BRUTTOS_BETRAG_OFFSET), sizeof mb.dBetrag);
    mb.dSumme = 0;
    for (double betrag : mb.dBetrag) {
        mb.dSumme += betrag;
    }
}

void EZArbeitsdatenSchreiben(const EinmalZahlung& ez, DorPersSatz& satz) {
    CopyText(satz.szEZArt, ez.szArt, sizeof satz.szEZArt);
    satz.lEZTagePV = ez.lTagePV;
    satz.dEZEntgeltPV = ez.dEntgeltPV;
    satz.nEZPflichtPV = ez.nPflichtPV;
}

void EZArbeitsdatenLesen(const DorPersSatz& satz, EinmalZahlung& ez) {
    CopyText(ez.szArt, satz.szEZArt, sizeof ez.szArt);
    ez.lTagePV = satz.lEZTagePV;
    ez.dEntgeltPV = satz.dEZEntgeltPV;
    ez.nPflichtPV = satz.nEZPflichtPV;
}

} // namespace

void DorPersSatzAusBerechnung(Berechnung& rec, int32_t persNr, bool speichernEZ,
                              DorPersSatz& satz) {
    std::memset(&satz, 0, sizeof satz);
    satz.lPersNr = persNr;
    WerteSchreiben(rec, satz);
    BloeckeSchreiben(rec, satz);
    MehrereBruttosSchreiben(rec.m_MehrereBruttos, satz);
    EZArbeitsdatenSchreiben(rec.m_EZ, satz);
    if (speichernEZ) {
        FelderUebertragen(rec.m_EZ, rec.m_EZGespeichert);
        FelderUebertragen(rec.m_EZGespeichert, satz.EZBlock);
    }
}

void DorPersSatzNachBerechnung(const DorPersSatz& satz, Berechnung& rec) {
    WerteLesen(satz, rec);
    BloeckeLesen(satz, rec);
    FelderUebertragen(satz.EZBlock, rec.m_EZGespeichert);
    // The care rate, basis and contribution and the surcharges are left for the next calculation.
    FelderUebertragen(rec.m_EZGespeichert, rec.m_EZ);
    rec.m_EZ.dGrenzeKV = 0.75 * rec.m_EZGespeichert.dGrenzeRV;
    EZArbeitsdatenLesen(satz, rec.m_EZ);
    MehrereBruttosLesen(satz, rec.m_MehrereBruttos);
    rec.m_dKVSatzGesetzlich = rec.m_dKVSatz;
}

void DorPersFremdeBytesUebernehmen(const DorPersSatz& gespeichert, DorPersSatz& neu) {
    std::memcpy(BytesAt(neu, DOR_PERS_FREMDE_BYTES_AB),
                BytesAt(gespeichert, DOR_PERS_FREMDE_BYTES_AB),
                DOR_PERS_FREMDE_BYTES_BIS - DOR_PERS_FREMDE_BYTES_AB);
}

namespace {

DbFileLayout DorPersLayout() {
    DbFileLayout layout;
    layout.recordLength = DOR_PERS_SATZLAENGE;
    layout.keys = {{{1, 4, KF_BINARY, 0}}};
    return layout;
}

constexpr int16_t NUR_SCHLUESSEL = 0;

} // namespace

CDorPersDatei::CDorPersDatei()
    : CDbFile(DB_MODUL_ABRECHNUNG, DOR_PERS_DATEINAME, DorPersLayout(), DorPersGetPathName, false) {
}

int16_t CDorPersDatei::Create(const std::string& directory) {
    return CDbFile::Create(directory);
}

int16_t CDorPersDatei::Open(const std::string& directory) {
    return CDbFile::Open(directory);
}

int16_t CDorPersDatei::Close() {
    return CDbFile::Close();
}

int16_t CDorPersDatei::InsertCalculation(DorPersSatz& satz) {
    return KeyedOnDemand(B_INSERT, &satz, NUR_SCHLUESSEL);
}

int16_t CDorPersDatei::UpdateCalculation(DorPersSatz& satz) {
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
    return KeyedOnDemand(B_GET_GREATER, &satz, keyNumber, {B_END_OF_FILE});
}

CDorPersDatei& DorPers() {
    static CDorPersDatei datei;
    return datei;
}

std::string DorPersGetPathName() {
    return DorPers().GetPathName();
}
