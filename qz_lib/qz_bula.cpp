/*
 * Keeps parameter records by number and valid-from date, lists their names in a combo box and
 * creates the file with defaults when it is absent. For that, PrepareStateFile goes to
 * CreateDefaultStateFile, which creates and opens the file, inserts the table's records, copies
 * them to a second date and closes it. The copy counts the number up from 1, so it needs numbers
 * without gaps. CopyLoop and InsertDefaultStates leave opening the file to their callers.
 */
#include "qz_lib/qz_bula.h"

#include "platform/codec/cp1252.h"
#include "platform/meldung/meldung.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

namespace {

struct DefaultLand {
    int16_t nummer;
    const char* name;
    uint16_t bit;
    int16_t ost;
};

// CopyLoop reaches all entries because the numbers run from 1 without a gap. The bits double from
// 1 to 32768 over the first sixteen, while 17, 18 and 19 reuse those of 3, 4 and 9, so a bit does
// not identify an entry.
constexpr DefaultLand kDefaultLaender[BULA_ANZAHL_DEFAULT] = {
    {1, "Baden Württemberg", 1, 0},
    {2, "Bayern", 2, 0},
    {3, "Berlin", 4, 0},
    {4, "Brandenburg", 8, 1},
    {5, "Bremen", 16, 0},
    {6, "Hamburg", 32, 0},
    {7, "Hessen", 64, 0},
    {8, "Mecklenburg Vorpommern", 128, 1},
    {9, "Niedersachsen", 256, 0},
    {10, "Nordrhein Westfalen", 512, 0},
    {11, "Rheinland Pfalz", 1024, 0},
    {12, "Saarland", 2048, 0},
    {13, "Sachsen", 4096, 1},
    {14, "Sachsen Anhalt", 8192, 1},
    {15, "Schleswig Holstein", 16384, 0},
    {16, "Thüringen", 32768, 1},
    {17, "Berlin mit Zulage", 4, 0},
    {18, "Brandenburg mit Zulage", 8, 1},
    {19, "Bremerhaven Stadt", 256, 0},
};

const CDate kDefaultDatum(1, 1, 1993);
const CDate kZweitesDatum(1, 1, 1994);

// May run only once the constructor has finished: an earlier call would re-enter the
// initialisation of the static in QzBula.
std::string Describe() {
    return QzBula().GetPathName();
}

} // namespace

CQzBula::CQzBula()
    : CDbFile(DB_MODUL_BUNDESLAND, BULA_DATEINAME, CreateLayout(), Describe, false) {}

DbFileLayout CQzBula::CreateLayout() {
    constexpr uint16_t DUP_BINARY = KF_DUPLICATES | KF_BINARY;
    constexpr uint16_t NAME = KF_DUPLICATES | KF_MODIFIABLE | KF_ALT_COLLATE | KF_EXTENDED_TYPE;
    constexpr uint16_t DATE_THEN_NAME = KF_DUPLICATES | KF_MODIFIABLE | KF_BINARY | KF_SEGMENTED;
    // Key 3 is a single binary segment in which the later bytes weigh more: the number outranks
    // the date, so a state's records lie together in date order. It is the only unique key.
    return {BULA_SATZLAENGE,
            {
                {{5, 2, DUP_BINARY, 0}},
                {{7, 60, NAME, KT_ZSTRING}},
                {{1, 4, DUP_BINARY, 0}},
                {{1, 6, KF_BINARY, 0}},
                {{1, 4, DATE_THEN_NAME, 0}, {7, 60, NAME, KT_ZSTRING}},
            }};
}

int16_t CQzBula::GetStateParameters(int16_t keyNumber, BulaSatz& satz) {
    return KeyedOnDemand(B_GET_EQUAL, &satz, keyNumber, {B_KEY_NOT_FOUND});
}

int16_t CQzBula::GetNextStateParameters(int16_t keyNumber, BulaSatz& satz) {
    return KeyedOnDemand(B_GET_GREATER, &satz, keyNumber, {B_END_OF_FILE});
}

int16_t CQzBula::GetValidStateParameters(int16_t keyNumber, BulaSatz& satz) {
    // The read overwrites satz, so the request is kept for the comparison and for restoring it.
    // With records of 1.1.1993 and 1.1.1994, number 5 and 1.7.1993 give the 1993 record, but
    // 1.1.1992 lands on number 4's record of 1994 and becomes B_KEY_NOT_FOUND.
    const BulaSatz wanted = satz;
    int16_t status = KeyedOnDemand(B_GET_LE, &satz, keyNumber);
    // Below a state's earliest date the key order reaches the next lower state: that record
    // does not hold this state's parameters.
    if (status == B_OK && keyNumber == BULA_KEY_DATUM_NUMMER && satz.nNummer != wanted.nNummer) {
        satz = wanted;
        status = B_KEY_NOT_FOUND;
        Report(B_GET_LE, status, std::source_location::current());
    }
    return status;
}

int16_t CQzBula::InsertStateParameters(BulaSatz& satz) {
    return KeyedOnDemand(B_INSERT, &satz, BULA_KEY_DATUM_NUMMER);
}

int16_t CQzBula::UpdateStateParameters(BulaSatz& satz) {
    return WriteStoredOnDemand(B_UPDATE, &satz, BULA_KEY_DATUM_NUMMER);
}

int16_t CQzBula::DeleteStateParameters(BulaSatz& satz) {
    return WriteStoredOnDemand(B_DELETE, &satz, BULA_KEY_DATUM_NUMMER);
}

int16_t CQzBula::CopyStateParameters(const CDate& newDate, BulaSatz& satz) {
    CDbOnDemand open(*this);
    if (open.Status() != B_OK) {
        return open.Status();
    }
    // Number 1 sets the source date for all. If it already has a record of newDate, that one is
    // found and the first insert fails on the unique key 3.
    satz.nNummer = 1;
    satz.GueltigAb = newDate;
    int16_t status = GetValidStateParameters(BULA_KEY_DATUM_NUMMER, satz);
    if (status != B_OK) {
        return status;
    }
    return CopyLoop(newDate, satz);
}

// satz holds state 1's record of the source date; the states follow by number.
int16_t CQzBula::CopyLoop(const CDate& newDate, BulaSatz& satz) {
    // From 1.1.1993 to 1.1.1994, number 1 is stored with the new date, then number 2 is read with
    // the old one, and so on up to 19; the read for 20 ends the loop. Copies made before a failure
    // are not taken back here.
    for (;;) {
        const CDate source = satz.GueltigAb;
        satz.GueltigAb = newDate;
        int16_t status = RawKeyed(B_INSERT, &satz, BULA_KEY_DATUM_NUMMER);
        if (status != B_OK) {
            Report(B_INSERT, status, std::source_location::current());
            return status;
        }
        ++satz.nNummer;
        satz.GueltigAb = source;
        status = RawKeyed(B_GET_EQUAL, &satz, BULA_KEY_DATUM_NUMMER);
        if (status == B_KEY_NOT_FOUND) {
            return status;
        }
        if (status != B_OK) {
            Report(B_INSERT, status, std::source_location::current());
            return status;
        }
    }
}

int16_t CQzBula::FillStateCombo(IStateCombo& combo, int16_t selectedNumber, bool allStates) {
    combo.ResetContent();
    CDbOnDemand open(*this);
    if (open.Status() != B_OK) {
        return open.Status();
    }
    // Get Greater by name continues after the last name read, so each name comes once even
    // when the state has records of several dates.
    BulaSatz satz{};
    bool selected = false;
    int16_t status;
    while ((status = Keyed(B_GET_GREATER, &satz, BULA_KEY_NAME, {B_END_OF_FILE})) == B_OK) {
        // A skipped record still moves the search on, since its name stays in satz as the next key
        // value.
        if (!allStates && satz.cNurVollstaendig != 0) {
            continue;
        }
        int index = combo.AddString(GetCp1252Field(satz.szName, sizeof satz.szName));
        if (index < 0) {
            Meldungen().MessageBox(LoadStr(IDS_KEIN_SPEICHER), "", MB_OK | MB_ICONSTOP);
            return STATUS_KEIN_PLATZ;
        }
        combo.SetItemData(index, satz.nNummer);
        if (satz.nNummer == selectedNumber) {
            combo.SetCurSel(index);
            selected = true;
        }
    }
    if (status != B_END_OF_FILE) {
        CHECK_ASSERT(false, "nStatus EQ 9");
        return status;
    }
    // An empty list comes here too, so SetCurSel must accept 0 when there are no items.
    if (!selected) {
        combo.SetCurSel(0);
    }
    return B_OK;
}

int16_t CQzBula::InsertDefaultStates() {
    for (const DefaultLand& land : kDefaultLaender) {
        BulaSatz satz{};
        satz.GueltigAb = kDefaultDatum;
        satz.nNummer = land.nummer;
        PutCp1252Field(land.name, satz.szName, sizeof satz.szName);
        satz.nLandBit = land.bit;
        satz.bOst = land.ost;
        int16_t status = Keyed(B_INSERT, &satz, BULA_KEY_DATUM_NUMMER);
        if (status != B_OK) {
            return status;
        }
    }
    return B_OK;
}

int16_t CQzBula::CreateDefaultStateFile(const std::string& directory) {
    int16_t status = Create(directory);
    if (status != B_OK) {
        return status;
    }
    status = Open("");
    if (status != B_OK) {
        return status;
    }
    status = InsertDefaultStates();
    if (status == B_OK) {
        BulaSatz satz{};
        status = CopyStateParameters(kZweitesDatum, satz);
        // This is the normal end of the copy.
        if (status == B_KEY_NOT_FOUND) {
            status = B_OK;
        }
    }
    // Closes after a failed insert or copy too; the earlier status then wins over that of Close.
    int16_t closed = Close();
    return status != B_OK ? status : closed;
}

int16_t CQzBula::PrepareStateFile() {
    const int16_t status = Open("");
    if (status == B_OK) {
        return Close();
    }
    // A file that is there but cannot be opened is the user's: its box has said why.
    return IsAbsent() ? CreateDefaultStateFile("") : status;
}

CQzBula& QzBula() {
    static CQzBula module;
    return module;
}
