/*
 * Checks the functions that fill the selection lists and those that carry a selection between a
 * list and the fields of a record. Listen() puts each fill function it names together with its
 * expected entries and message, and two tests run this table, once with enough room and once with
 * a list limited to one entry. The ListExchange tests place four filled lists in a window and
 * transfer values through a CDataExchange. Its flag gives the direction: false loads the list from
 * the variable, true saves the selection into the variable.
 */
#include "documents/stbtools.h"
#include "platform/framework/dataexchange.h"
#include "platform/framework/wnd.h"
#include "tests/support/meldung_recorder.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Eintraege = std::vector<std::pair<QString, int>>;

// Reads a list back as pairs of text and item value in display order, so one comparison covers
// texts, values, order and number of entries.
Eintraege Inhalt(const QComboBox& combo) {
    Eintraege inhalt;
    for (int i = 0; i < combo.count(); ++i)
        inhalt.emplace_back(combo.itemText(i), combo.itemData(i).toInt());
    return inhalt;
}

// fill returns 0 when all entries went in. meldung is the complete text of the box expected when
// they did not.
struct Liste {
    const char* name;
    std::function<std::int16_t(QComboBox*)> fill;
    Eintraege erwartet;
    const char* meldung;
};

Eintraege Kinderfreibetraege() {
    Eintraege e;
    const char* texte[] = {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5",
                           "5.0", "5.5", "6.0", "6.5", "7.0", "7.5", "8.0", "8.5", "9.0", "9.5"};
    // The item value is ten times the allowance, which keeps the halves whole: index 1 is "0.5"
    // with 5, index 19 is "9.5" with 95.
    for (int i = 0; i < 20; ++i)
        e.emplace_back(QString::fromLatin1(texte[i]), i * 5);
    return e;
}

const char* const KEIN_PLATZ_KLASSEN =
    "\nEs steht nicht genug Speicher zur Auflistung der Steuerklassen zur Verfügung !";

// The order of the entries is part of the expectation. In the health insurance list "nein" and
// "gesetzlich" share the value 1, so only the position tells them apart.
std::vector<Liste> Listen() {
    return {
        {"Steuerklassen",
         FillTaxClassList,
         {{"I", 1}, {"II", 2}, {"III", 3}, {"IV", 4}, {"V", 5}, {"VI", 6}},
         KEIN_PLATZ_KLASSEN},
        {"Tabellenarten",
         FillTableKindList,
         {{"allgemeine mit Zusatztabelle", 17},
          {"besondere mit Zusatztabelle", 33},
          {"allgemeine ohne Zusatztabelle", 18},
          {"besondere ohne Zusatztabelle", 34}},
         "\nEs steht nicht genug Speicher zur Auflistung der Tabellenarten zur Verfügung !"},
        {"Monate",
         FillMonthList,
         {{"Januar", 1},
          {"Februar", 2},
          {"März", 3},
          {"April", 4},
          {"Mai", 5},
          {"Juni", 6},
          {"Juli", 7},
          {"August", 8},
          {"September", 9},
          {"Oktober", 10},
          {"November", 11},
          {"Dezember", 12}},
         "\nEs steht nicht genug Speicher zur Auflistung der Monate zur Verfügung !"},
        {"Kinderfreibetraege", FillChildAllowanceList, Kinderfreibetraege(),
         "\nEs steht nicht genug Speicher zur Auflistung der Kinderfreibeträge zur Verfügung !"},
        {"JaNein", FillYesNoList, {{"nein", 0}, {"ja", 1}}, KEIN_PLATZ_KLASSEN},
        {"Pflege",
         FillCareInsuranceList,
         {{"freiw./privat", 2}, {"nein", 0}, {"ja", 1}},
         KEIN_PLATZ_KLASSEN},
        {"Kranken",
         FillHealthInsuranceList,
         {{"freiw./privat", 0}, {"nein", 1}, {"gesetzlich", 1}},
         KEIN_PLATZ_KLASSEN},
    };
}

TEST(ViewLists, EveryListHoldsItsEntriesInOrderAfterEmptyingTheOldOnes) {
    for (const Liste& liste : Listen()) {
        MeldungRecorder meldungen;
        QComboBox combo;
        // A fill function that merely appended would leave this entry in front, and the comparison
        // would fail.
        combo.addItem(QStringLiteral("alt"), 99);
        EXPECT_EQ(liste.fill(&combo), 0) << liste.name;
        EXPECT_EQ(Inhalt(combo), liste.erwartet) << liste.name;
        EXPECT_TRUE(meldungen.boxes.empty()) << liste.name;
    }
}

TEST(ViewLists, AFullListStopsWithItsStopMessageAndStatus2000) {
    for (const Liste& liste : Listen()) {
        MeldungRecorder meldungen;
        QComboBox combo;
        // QComboBox takes no entries beyond its maximum, so the second one of each list already
        // fails. The fill function must stop there: one entry, one box, not a box for every entry
        // left.
        combo.setMaxCount(1);
        EXPECT_EQ(liste.fill(&combo), STATUS_LISTE_VOLL) << liste.name;
        EXPECT_EQ(combo.count(), 1) << liste.name;
        ASSERT_EQ(meldungen.boxes.size(), 1u) << liste.name;
        EXPECT_EQ(meldungen.boxes[0].text, liste.meldung) << liste.name;
        EXPECT_EQ(meldungen.boxes[0].style, unsigned(MB_OK | MB_ICONSTOP)) << liste.name;
    }
}

TEST(ViewLists, ANullListRaisesTheInternalErrorBox) {
    MeldungRecorder meldungen;
    // A missing list gives the same status as a full one, but is reported as a failed assertion
    // instead of a message to the user.
    EXPECT_EQ(FillMonthList(nullptr), STATUS_LISTE_VOLL);
    ASSERT_EQ(meldungen.assertions.size(), 1u);
    EXPECT_EQ(meldungen.assertions[0].expression, "pCombo NE NULL");
}

TEST(ViewLists, SelectingByItemValueKeepsTheSelectionWithoutAMatch) {
    QComboBox combo;
    FillCareInsuranceList(&combo);
    EXPECT_TRUE(ListSelectValue(&combo, 0));
    EXPECT_EQ(combo.currentText(), "nein");
    // No entry carries 7. The call reports that and leaves "nein" selected.
    EXPECT_FALSE(ListSelectValue(&combo, 7));
    EXPECT_EQ(combo.currentText(), "nein");
    // Starts with a value that no entry has, so the 0 must come from the call.
    std::int32_t wert = -1;
    ASSERT_TRUE(ListSelectedValue(&combo, wert));
    EXPECT_EQ(wert, 0);
}

TEST(ViewLists, TableKindValuesCarryBothSwitches) {
    struct Fall {
        std::int16_t zusatz, besondere;
        std::int32_t wert;
    };
    // The value is a sum: 1 with or 2 without the additional table, plus 16 for the general or 32
    // for the special table. Special without additional table is 32 + 2 = 34.
    for (const Fall& f : {Fall{1, 0, 17}, Fall{1, 1, 33}, Fall{0, 0, 18}, Fall{0, 1, 34}}) {
        EXPECT_EQ(TableKindValue(f.zusatz, f.besondere), f.wert);
        std::int16_t zusatz = -1, besondere = -1;
        ASSERT_TRUE(TableKindSwitches(f.wert, zusatz, besondere));
        EXPECT_EQ(zusatz, f.zusatz);
        EXPECT_EQ(besondere, f.besondere);
    }
    // 5 is a value neither switch can have, so a write during a refusal would be noticed.
    std::int16_t zusatz = 5, besondere = 5;
    // Each of these lacks a part or has one twice: 0 has none, 16 only the table, 19 is 16 + 1 +
    // 2, 48 is 16 + 32 and 35 is 32 + 1 + 2.
    for (std::int32_t falsch : {0, 16, 19, 48, 35})
        EXPECT_FALSE(TableKindSwitches(falsch, zusatz, besondere)) << falsch;
    EXPECT_EQ(zusatz, 5);
}

TEST(ViewLists, HealthInsuranceEntryFollowsSwitchAndRate) {
    // With the switch at 0 the rate does not matter. With 1 a rate of 0 means "nein" and 13.4
    // means statutory insurance.
    EXPECT_EQ(HealthInsuranceChoice(0, 13.4), KV_WAHL_FREIWILLIG);
    EXPECT_EQ(HealthInsuranceChoice(1, 0.0), KV_WAHL_NEIN);
    EXPECT_EQ(HealthInsuranceChoice(1, 13.4), KV_WAHL_GESETZLICH);
}

// A window with one list of each kind the exchange functions serve.
class ListExchange : public ::testing::Test {
protected:
    enum : int { KINDER = 10, TABELLE = 11, KV = 12, KLASSE = 13 };
    void SetUp() override {
        for (const auto& [id, fill] :
             {std::pair{KINDER, &FillChildAllowanceList}, std::pair{TABELLE, &FillTableKindList},
              std::pair{KV, &FillHealthInsuranceList}, std::pair{KLASSE, &FillTaxClassList}}) {
            // The window owns the lists and deletes them with itself.
            auto* pCombo = new QComboBox(&m_window);
            // The exchange functions and List() find a list by this number.
            SetDlgCtrlID(pCombo, id);
            fill(pCombo);
        }
    }
    // The cast is unchecked, so only the four ids of the enum may be passed.
    QComboBox* List(int id) { return static_cast<QComboBox*>(FindDlgItem(&m_window, id)); }

    MeldungRecorder m_meldungen;
    QWidget m_window;
};

TEST_F(ListExchange, TableKindLoadsAndSavesBothSwitches) {
    std::int16_t zusatz = 0, besondere = 1;
    CDataExchange laden(&m_window, false);
    DDX_TableKind(&laden, TABELLE, zusatz, besondere);
    EXPECT_EQ(List(TABELLE)->currentText(), "besondere ohne Zusatztabelle");
    // Index 1 is "besondere mit Zusatztabelle" with the value 33, so saving must set both switches
    // to 1.
    List(TABELLE)->setCurrentIndex(1);
    CDataExchange speichern(&m_window, true);
    DDX_TableKind(&speichern, TABELLE, zusatz, besondere);
    EXPECT_EQ(zusatz, 1);
    EXPECT_EQ(besondere, 1);
}

TEST_F(ListExchange, ChildAllowancesAreTenthsOfTheItemValue) {
    double freibetraege = 1.5;
    CDataExchange laden(&m_window, false);
    DDX_ListTenths(&laden, KINDER, freibetraege);
    EXPECT_EQ(List(KINDER)->currentText(), "1.5");
    EXPECT_EQ(List(KINDER)->currentData().toInt(), 15);
    // The last entry has the value 95, which is saved as 9.5.
    List(KINDER)->setCurrentIndex(19);
    CDataExchange speichern(&m_window, true);
    DDX_ListTenths(&speichern, KINDER, freibetraege);
    EXPECT_DOUBLE_EQ(freibetraege, 9.5);
}

TEST_F(ListExchange, HealthInsuranceByPositionNotByValue) {
    std::int16_t versichert = 1, wahl = -1;
    double satz = 0.0;
    CDataExchange laden(&m_window, false);
    // The switch is 1 in this record, and the rate of 0 makes it "nein".
    DDX_HealthInsurance(&laden, KV, versichert, satz, wahl);
    EXPECT_EQ(List(KV)->currentText(), "nein");
    // The KV_WAHL constants serve as list positions here. Saving by item value could not tell this
    // entry from "nein", so wahl receives the position.
    List(KV)->setCurrentIndex(KV_WAHL_GESETZLICH);
    CDataExchange speichern(&m_window, true);
    DDX_HealthInsurance(&speichern, KV, versichert, satz, wahl);
    EXPECT_EQ(versichert, 1);
    EXPECT_EQ(wahl, KV_WAHL_GESETZLICH);
    List(KV)->setCurrentIndex(KV_WAHL_FREIWILLIG);
    CDataExchange nochmals(&m_window, true);
    DDX_HealthInsurance(&nochmals, KV, versichert, satz, wahl);
    // Only the voluntary or private entry sets the switch to 0.
    EXPECT_EQ(versichert, 0);
    EXPECT_EQ(wahl, KV_WAHL_FREIWILLIG);
}

TEST_F(ListExchange, AValueWithoutEntryLeavesTheSelectionAndAMissingListIsReported) {
    List(KLASSE)->setCurrentIndex(2);
    // The classes end at 6, so no entry fits and "III" from the line above stays selected.
    std::uint8_t klasse = 9;
    CDataExchange laden(&m_window, false);
    DDX_ListValue8(&laden, KLASSE, klasse);
    EXPECT_EQ(List(KLASSE)->currentText(), "III");
    CDataExchange speichern(&m_window, true);
    DDX_ListValue8(&speichern, KLASSE, klasse);
    // Saving writes what the list shows. The 9 that could not be displayed is replaced by 3.
    EXPECT_EQ(klasse, 3);
    EXPECT_TRUE(m_meldungen.assertions.empty());
    std::int16_t wert = 0;
    // No list has the number 99; the failed search is reported as an assertion.
    DDX_ListValue16(&speichern, 99, wert);
    ASSERT_EQ(m_meldungen.assertions.size(), 1u);
    EXPECT_EQ(m_meldungen.assertions[0].expression, "hWndCtrl NE NULL");
}

TEST_F(ListExchange, ShowIfAndHideIfOnlyLoad) {
    // isVisible() is true only within a shown window, so without this call the checks for true
    // would fail.
    m_window.show();
    CDataExchange laden(&m_window, false);
    DDX_HideIf(&laden, KV, 1);
    EXPECT_FALSE(List(KV)->isVisible());
    DDX_ShowIf(&laden, KV, 1);
    EXPECT_TRUE(List(KV)->isVisible());
    CDataExchange speichern(&m_window, true);
    // The same condition that hid the list on loading must have no effect on saving.
    DDX_HideIf(&speichern, KV, 1);
    EXPECT_TRUE(List(KV)->isVisible());
}

} // namespace
