// Choice lists of the calculation inputs: the fillers of the drop-down lists (tax class,
// table kind, month, child allowances, yes/no, care and health insurance) and the moves of a
// list's selection to and from the calculation record's fields.
#pragma once

#include <cstdint>

class CDataExchange;
class QComboBox;

// Returned by a filler when the list ran out of room (its message has been shown).
constexpr std::int16_t STATUS_LISTE_VOLL = 2000;

// Each filler empties the list, adds its entries in order with their item values and returns
// 0; when an entry or its value cannot be added it shows the list's stop message and returns
// STATUS_LISTE_VOLL. A null list raises the internal-error box "pCombo NE NULL".
std::int16_t FillTaxClassList(QComboBox* pCombo);        // "I" 1 ... "VI" 6
std::int16_t FillTableKindList(QComboBox* pCombo);       // 17, 33, 18, 34 (see TableKindValue)
std::int16_t FillMonthList(QComboBox* pCombo);           // "Januar" 1 ... "Dezember" 12
std::int16_t FillChildAllowanceList(QComboBox* pCombo);  // "0.0" 0 ... "9.5" 95
std::int16_t FillYesNoList(QComboBox* pCombo);           // "nein" 0, "ja" 1
std::int16_t FillCareInsuranceList(QComboBox* pCombo);   // "freiw./privat" 2, "nein" 0, "ja" 1
std::int16_t FillHealthInsuranceList(QComboBox* pCombo); // "freiw./privat" 0, "nein" 1,
                                                         // "gesetzlich" 1

// The item value of the selected entry; false when nothing is selected.
bool ListSelectedValue(const QComboBox* pCombo, std::int32_t& value);
// Selects the first entry whose item value equals value; false, the selection unchanged,
// when there is none.
bool ListSelectValue(QComboBox* pCombo, std::int32_t value);

// Table kind as item value: 16 general or 32 special table, plus 1 with or 2 without the
// additional table.
std::int32_t TableKindValue(std::int16_t nZusatztabelle, std::int16_t nBesondereTabelle);
// The two switches from such a value; false for a value that is none.
bool TableKindSwitches(std::int32_t value, std::int16_t& nZusatztabelle,
                       std::int16_t& nBesondereTabelle);

// Positions of the health-insurance list.
constexpr int KV_WAHL_FREIWILLIG = 0;
constexpr int KV_WAHL_NEIN = 1;
constexpr int KV_WAHL_GESETZLICH = 2;
// The entry shown for an insured switch and rate: 0 for switch 0, else 2 when the rate is not
// 0, else 1.
int HealthInsuranceChoice(std::int16_t nKV, double dKVSatz);

// --- Exchange with the record (save: list to field; load: field to list) ---
// Save stores the selected entry's item value; load selects the first entry with the field's
// value and leaves the selection as it is when there is none.
void DDX_ListValue16(CDataExchange* pDX, int id, std::int16_t& value);
void DDX_ListValue8(CDataExchange* pDX, int id, std::uint8_t& value);
void DDX_ListValue32(CDataExchange* pDX, int id, std::int32_t& value);
// Item value in tenths of the field (the child-allowance list).
void DDX_ListTenths(CDataExchange* pDX, int id, double& value);
void DDX_TableKind(CDataExchange* pDX, int id, std::int16_t& nZusatztabelle,
                   std::int16_t& nBesondereTabelle);
// Load selects HealthInsuranceChoice; save sets the insured switch and the choice (the rate
// is the caller's).
void DDX_HealthInsurance(CDataExchange* pDX, int id, std::int16_t& nKV, double& dKVSatz,
                         std::int16_t& nChoice);
// Load only: shows the control when flag is non-zero (DDX_HideIf: when it is zero), else
// hides it.
void DDX_ShowIf(CDataExchange* pDX, int id, int flag);
void DDX_HideIf(CDataExchange* pDX, int id, int flag);
