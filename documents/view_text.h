// String-table texts as the widgets of the views take them.
#pragma once

#include "resources/stringtable.h"

#include <QString>

inline QString ViewText(unsigned id) {
    return QString::fromStdString(LoadStr(id));
}
