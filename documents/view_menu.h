// The menu "WEITERE_BEZ_MG" of the input view's further-payments button.
#pragma once

#include "resources/befehle.h"

class QMenu;
class QString;
class QWidget;

inline constexpr const char* WEITERE_BEZ_MENU = "WEITERE_BEZ_MG";

// The menu titled "ohne Angaben" with 501, 502, 503, 504, 506, 507, 508, each action checkable
// and carrying its number.
QMenu* CreateWeitereBezuegeMenu(QWidget* parent);
// The entry's text as the menu shows it, without its mnemonic ("Dienstwagen").
QString WeitereBezuegeText(unsigned id);

// Makes the kit's menu factory know the menu, unless it knows it already.
void RegisterViewMenus();
