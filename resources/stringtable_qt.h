// String-table texts as Qt takes them; the table itself stays free of Qt for the engine.
#pragma once

#include "resources/stringtable.h"

#include <QString>

// The text with this number, or an empty string when there is none.
inline QString LoadQString(unsigned id) {
    return QString::fromStdString(LoadStr(id));
}
