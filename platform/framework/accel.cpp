/*
 * Keeps all accelerator tables in one map shared by the whole process, filled by
 * SetAcceleratorTable and searched entry by entry in FindAccelerator.
 */
#include "platform/framework/accel.h"

#include <algorithm>
#include <map>

namespace {

// Built on first use, so tables can be registered even while other static objects are being
// initialised.
std::map<unsigned, std::vector<CAccelerator>>& Tables() {
    static std::map<unsigned, std::vector<CAccelerator>> tables;
    return tables;
}

} // namespace

void SetAcceleratorTable(unsigned resourceId, std::vector<CAccelerator> table) {
    Tables()[resourceId] = std::move(table);
}

// The pointer stays valid when other numbers are added, but replacing this table changes the
// vector behind it.
const std::vector<CAccelerator>* GetAcceleratorTable(unsigned resourceId) {
    const auto found = Tables().find(resourceId);
    return found == Tables().end() ? nullptr : &found->second;
}

unsigned FindAccelerator(unsigned resourceId, QKeyCombination key) {
    const std::vector<CAccelerator>* table = GetAcceleratorTable(resourceId);
    if (table == nullptr)
        return 0;
    const auto found = std::find_if(table->begin(), table->end(),
                                    [key](const CAccelerator& entry) { return entry.key == key; });
    // The first entry wins when a key occurs twice. An entry with id 0 looks the same as no match.
    return found == table->end() ? 0 : found->id;
}
