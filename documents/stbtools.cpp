/*
 * Fills the drop-down lists of the calculation inputs and moves their selection to and from record
 * fields. The fillers build pairs of text and value and hand them to FillList, which stops at the
 * first entry refused. The exchange functions get their list from ExchangeList and then go by
 * m_bSaveAndValidate: loading looks an entry up by its item value, saving reads that value back. A
 * list must therefore be filled before it is loaded. Health insurance goes by position instead,
 * since two of its entries share a value.
 */
#include "documents/stbtools.h"
#include "engine/schluessel.h"

#include "platform/framework/dataexchange.h"
#include "platform/meldung/meldung.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

#include <QComboBox>

#include <cstdio>
#include <vector>

namespace {

constexpr int TABELLE_ALLGEMEIN = 16;
constexpr int TABELLE_BESONDERS = 32;
constexpr int MIT_ZUSATZTABELLE = 1;
constexpr int OHNE_ZUSATZTABELLE = 2;

constexpr int KINDERFREIBETRAEGE = 20;

struct Eintrag {
    QString text;
    std::int32_t wert;
};

// False when the list did not take the entry or its value (a full list refuses new entries).
bool AddEntry(QComboBox* pCombo, const Eintrag& eintrag) {
    // addItem appends, so the count before the call is the index at which the new entry must turn
    // up.
    const int vorher = pCombo->count();
    pCombo->addItem(eintrag.text, eintrag.wert);
    return pCombo->count() == vorher + 1 && pCombo->itemData(vorher).toInt() == eintrag.wert;
}

std::int16_t FillList(QComboBox* pCombo, const std::vector<Eintrag>& eintraege,
                      unsigned meldungId) {
    if (!pCombo) {
        CHECK_ASSERT(false, "pCombo NE NULL");
        return STATUS_LISTE_VOLL;
    }
    pCombo->clear();
    for (const Eintrag& eintrag : eintraege) {
        if (!AddEntry(pCombo, eintrag)) {
            Meldungen().MessageBox(LoadStr(meldungId), "", MB_OK | MB_ICONSTOP);
            // Entries added before the refused one stay in the list.
            return STATUS_LISTE_VOLL;
        }
    }
    return 0;
}

// The list of that number for an exchange that is still running; null (reported when it is
// missing) otherwise.
QComboBox* ExchangeList(CDataExchange* pDX, int id, int line) {
    // Once an exchange has failed, the remaining ones leave their fields and controls alone.
    if (pDX->Failed())
        return nullptr;
    QWidget* pCtrl = pDX->PrepareCtrl(id);
    if (!DDXControlPresent(pCtrl, "stbtools", line))
        return nullptr;
    auto* pCombo = qobject_cast<QComboBox*>(pCtrl);
    if (!pCombo)
        CheckAssert(false, "pCombo NE NULL", "stbtools", line);
    return pCombo;
}

// Values pass through 32 bits and are cut to T on saving, so a list's item values must fit the
// field: 95 fits a std::uint8_t, 300 would arrive as 44. With nothing selected the field keeps its
// value.
template <typename T> void ExchangeValue(CDataExchange* pDX, int id, T& value, int line) {
    QComboBox* pCombo = ExchangeList(pDX, id, line);
    if (!pCombo)
        return;
    std::int32_t wert = 0;
    if (!pDX->m_bSaveAndValidate)
        ListSelectValue(pCombo, static_cast<std::int32_t>(value));
    else if (ListSelectedValue(pCombo, wert))
        value = static_cast<T>(wert);
}

void ShowControl(CDataExchange* pDX, int id, bool show, int line) {
    if (pDX->m_bSaveAndValidate || pDX->Failed())
        return;
    QWidget* pCtrl = pDX->PrepareCtrl(id);
    if (DDXControlPresent(pCtrl, "stbtools", line))
        pCtrl->setVisible(show);
}

} // namespace

std::int16_t FillTaxClassList(QComboBox* pCombo) {
    std::vector<Eintrag> eintraege;
    // The string ids must follow IDS_KLASSE_I in class order: class 3 takes the text at
    // IDS_KLASSE_I + 2.
    for (int klasse = STEUERKLASSE_I; klasse <= STEUERKLASSE_VI; ++klasse)
        eintraege.push_back({LoadQString(IDS_KLASSE_I + klasse - STEUERKLASSE_I), klasse});
    return FillList(pCombo, eintraege, IDS_KEIN_PLATZ_STEUERKLASSEN);
}

std::int16_t FillTableKindList(QComboBox* pCombo) {
    return FillList(pCombo,
                    {{LoadQString(IDS_ALLGEMEINE_MIT), TableKindValue(1, 0)},
                     {LoadQString(IDS_BESONDERE_MIT), TableKindValue(1, 1)},
                     {LoadQString(IDS_ALLGEMEINE_OHNE), TableKindValue(0, 0)},
                     {LoadQString(IDS_BESONDERE_OHNE), TableKindValue(0, 1)}},
                    IDS_KEIN_PLATZ_TABELLEN);
}

std::int16_t FillMonthList(QComboBox* pCombo) {
    std::vector<Eintrag> eintraege;
    for (int monat = 1; monat <= 12; ++monat)
        eintraege.push_back({QString::fromStdString(GetMonthName(monat)), monat});
    return FillList(pCombo, eintraege, IDS_KEIN_PLATZ_MONATE);
}

std::int16_t FillChildAllowanceList(QComboBox* pCombo) {
    std::vector<Eintrag> eintraege;
    // Two entries per whole number: i = 3 gives the text "1.5" and the value 15, the last, i = 19,
    // gives "9.5" and 95.
    for (int i = 0; i < KINDERFREIBETRAEGE; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%d.%d", i / 2, (i % 2) * 5);
        eintraege.push_back({QString::fromLatin1(text), i * 5});
    }
    return FillList(pCombo, eintraege, IDS_KEIN_PLATZ_KINDERFREIBETRAEGE);
}

std::int16_t FillYesNoList(QComboBox* pCombo) {
    return FillList(pCombo, {{LoadQString(IDS_AUSWAHL_NEIN), 0}, {LoadQString(IDS_AUSWAHL_JA), 1}},
                    IDS_KEIN_PLATZ_STEUERKLASSEN);
}

std::int16_t FillCareInsuranceList(QComboBox* pCombo) {
    return FillList(pCombo,
                    {{LoadQString(IDS_FREIWILLIG), PV_PRIVAT},
                     {LoadQString(IDS_AUSWAHL_NEIN), PV_KEINE},
                     {LoadQString(IDS_AUSWAHL_JA), PV_GESETZLICH}},
                    IDS_KEIN_PLATZ_STEUERKLASSEN);
}

std::int16_t FillHealthInsuranceList(QComboBox* pCombo) {
    // The last two entries share the value 1, so a lookup by value would stop at the second;
    // DDX_HealthInsurance uses the position.
    return FillList(pCombo,
                    {{LoadQString(IDS_FREIWILLIG), 0},
                     {LoadQString(IDS_AUSWAHL_NEIN), 1},
                     {LoadQString(IDS_GESETZLICH), 1}},
                    IDS_KEIN_PLATZ_STEUERKLASSEN);
}

bool ListSelectedValue(const QComboBox* pCombo, std::int32_t& value) {
    if (!pCombo || pCombo->currentIndex() < 0)
        return false;
    value = pCombo->currentData().toInt();
    return true;
}

bool ListSelectValue(QComboBox* pCombo, std::int32_t value) {
    // A null list is treated like a value that is not found.
    const int index = pCombo ? pCombo->findData(value) : -1;
    if (index < 0)
        return false;
    pCombo->setCurrentIndex(index);
    return true;
}

std::int32_t TableKindValue(std::int16_t nZusatztabelle, std::int16_t nBesondereTabelle) {
    return (nBesondereTabelle ? TABELLE_BESONDERS : TABELLE_ALLGEMEIN) +
           (nZusatztabelle ? MIT_ZUSATZTABELLE : OHNE_ZUSATZTABELLE);
}

bool TableKindSwitches(std::int32_t value, std::int16_t& nZusatztabelle,
                       std::int16_t& nBesondereTabelle) {
    // The lower two bits hold the additional-table part, the rest the table: 33 splits into 32 and
    // 1. 19 leaves 3, which is neither 1 nor 2, and is refused before either switch is written.
    const std::int32_t tabelle = value & ~3;
    const std::int32_t zusatz = value & 3;
    if ((tabelle != TABELLE_ALLGEMEIN && tabelle != TABELLE_BESONDERS) ||
        (zusatz != MIT_ZUSATZTABELLE && zusatz != OHNE_ZUSATZTABELLE))
        return false;
    nZusatztabelle = zusatz == MIT_ZUSATZTABELLE ? 1 : 0;
    nBesondereTabelle = tabelle == TABELLE_BESONDERS ? 1 : 0;
    return true;
}

// The result is a list position, not an item value, and must match the order in
// FillHealthInsuranceList. With KV_PRIVAT the rate is not looked at.
int HealthInsuranceChoice(std::int16_t nKV, double dKVSatz) {
    if (nKV == KV_PRIVAT)
        return KV_WAHL_FREIWILLIG;
    return dKVSatz != 0.0 ? KV_WAHL_GESETZLICH : KV_WAHL_NEIN;
}

void DDX_ListValue16(CDataExchange* pDX, int id, std::int16_t& value) {
    ExchangeValue(pDX, id, value, __LINE__);
}

void DDX_ListValue8(CDataExchange* pDX, int id, std::uint8_t& value) {
    ExchangeValue(pDX, id, value, __LINE__);
}

void DDX_ListValue32(CDataExchange* pDX, int id, std::int32_t& value) {
    ExchangeValue(pDX, id, value, __LINE__);
}

void DDX_ListTenths(CDataExchange* pDX, int id, double& value) {
    QComboBox* pCombo = ExchangeList(pDX, id, __LINE__);
    if (!pCombo)
        return;
    std::int32_t zehntel = 0;
    // The cast drops anything finer than a tenth: 1.5 looks for 15, while 1.25 looks for 12, which
    // the child-allowance list lacks, so the selection stays.
    if (!pDX->m_bSaveAndValidate)
        ListSelectValue(pCombo, static_cast<std::int32_t>(value * 10.0));
    else if (ListSelectedValue(pCombo, zehntel))
        value = zehntel * 0.1;
}

// One list stands for two fields. On saving, a value that TableKindSwitches refuses leaves both as
// they were.
void DDX_TableKind(CDataExchange* pDX, int id, std::int16_t& nZusatztabelle,
                   std::int16_t& nBesondereTabelle) {
    QComboBox* pCombo = ExchangeList(pDX, id, __LINE__);
    if (!pCombo)
        return;
    std::int32_t wert = 0;
    if (!pDX->m_bSaveAndValidate)
        ListSelectValue(pCombo, TableKindValue(nZusatztabelle, nBesondereTabelle));
    else if (ListSelectedValue(pCombo, wert))
        TableKindSwitches(wert, nZusatztabelle, nBesondereTabelle);
}

void DDX_HealthInsurance(CDataExchange* pDX, int id, std::int16_t& nKV, double& dKVSatz,
                         std::int16_t& nChoice) {
    QComboBox* pCombo = ExchangeList(pDX, id, __LINE__);
    if (!pCombo)
        return;
    if (!pDX->m_bSaveAndValidate) {
        pCombo->setCurrentIndex(HealthInsuranceChoice(nKV, dKVSatz));
        return;
    }
    const int index = pCombo->currentIndex();
    // Without a selection the index is -1 and both fields stay as they are.
    if (index < KV_WAHL_FREIWILLIG || index > KV_WAHL_GESETZLICH)
        return;
    // Positions 1 and 2 both store KV_GESETZLICH; only nChoice tells them apart until the caller
    // has set the rate, from which the next load decides.
    nKV = index == KV_WAHL_FREIWILLIG ? KV_PRIVAT : KV_GESETZLICH;
    nChoice = static_cast<std::int16_t>(index);
}

void DDX_ShowIf(CDataExchange* pDX, int id, int flag) {
    ShowControl(pDX, id, flag != 0, __LINE__);
}

void DDX_HideIf(CDataExchange* pDX, int id, int flag) {
    ShowControl(pDX, id, flag == 0, __LINE__);
}
