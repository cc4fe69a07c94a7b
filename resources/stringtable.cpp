/*
 * Joins the text lists of the subsystems into one array, from which a copy sorted by number is
 * made on first use. Lookup and uniqueness check both work on that copy, which then stays
 * unchanged.
 */
#include "resources/stringtable.h"

#include "resources/befehle.h"
#include "resources/texte.h"

#include <algorithm>
#include <vector>

namespace {

struct Eintrag {
    unsigned id;
    std::string text;
};

// Each subsystem keeps its texts in a file of its own.
const Eintrag kTexte[] = {
#include "resources/strings_app.inc"
#include "resources/strings_assistant.inc"
#include "resources/strings_bezuege.inc"
#include "resources/strings_db.inc"
#include "resources/strings_documents.inc"
#include "resources/strings_druckfenster.inc"
#include "resources/strings_engine.inc"
#include "resources/strings_framework.inc"
#include "resources/strings_installation.inc"
#include "resources/strings_lohndruck.inc"
#include "resources/strings_msgbox.inc"
#include "resources/strings_printing.inc"
#include "resources/strings_shell.inc"
#include "resources/strings_steuerklassenwahl.inc"
#include "resources/strings_view.inc"
};

const std::vector<Eintrag>& SortedTable() {
    static const std::vector<Eintrag> table = [] {
        std::vector<Eintrag> v(std::begin(kTexte), std::end(kTexte));
        // Stable, so of two texts with one number the one included first stays in front, and
        // LoadStr returns that one.
        std::stable_sort(v.begin(), v.end(),
                         [](const Eintrag& a, const Eintrag& b) { return a.id < b.id; });
        return v;
    }();
    return table;
}

} // namespace

const std::string& LoadStr(unsigned id) {
    static const std::string empty;
    const auto& table = SortedTable();
    // Finds the first entry not below id, which may be a larger number: in 5, 7, 9 a search for 6
    // stops at 7, hence the equality test.
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const Eintrag& e, unsigned key) { return e.id < key; });
    return (it != table.end() && it->id == id) ? it->text : empty;
}

bool StringTableNumbersUnique() {
    const auto& table = SortedTable();
    // Comparing neighbours is enough because sorting has put equal numbers side by side.
    return std::adjacent_find(table.begin(), table.end(), [](const Eintrag& a, const Eintrag& b) {
               return a.id == b.id;
           }) == table.end();
}
