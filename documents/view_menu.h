// The menu "WEITERE_BEZ_MG" of the input view's further-payments button.
#pragma once

class QMenu;
class QString;
class QWidget;

// Commands of the further payments (505, benefits in kind, is reached only by number).
enum : unsigned {
    ID_EINMALZAHLUNG = 501,
    ID_VWL = 502,
    ID_DIENSTWAGEN = 503,
    ID_DIREKTVERSICHERUNG = 504,
    ID_GELDWERTE_VORTEILE = 505,
    ID_FAHRGELD = 506,
    ID_STEUERFREIE_BEZUEGE = 507,
    ID_STEUERFREIE_ABZUEGE = 508,
};

inline constexpr const char* WEITERE_BEZ_MENU = "WEITERE_BEZ_MG";

// The menu titled "ohne Angaben" with 501, 502, 503, 504, 506, 507, 508, each action checkable
// and carrying its number.
QMenu* CreateWeitereBezuegeMenu(QWidget* parent);
// The entry's text as the menu shows it, without its mnemonic ("Dienstwagen").
QString WeitereBezuegeText(unsigned id);

// Makes the kit's menu factory know the menu, unless it knows it already.
void RegisterViewMenus();
