// Accelerator tables by resource number: key -> command number.
#pragma once

#include <QKeyCombination>

#include <vector>

struct CAccelerator {
    QKeyCombination key;
    unsigned id;
};

// Registers (or replaces) the table of that resource number.
void SetAcceleratorTable(unsigned resourceId, std::vector<CAccelerator> table);
// Null when no table has that number.
const std::vector<CAccelerator>* GetAcceleratorTable(unsigned resourceId);
// The command of key in that table; 0 when the key (or the table) is not there.
unsigned FindAccelerator(unsigned resourceId, QKeyCombination key);
