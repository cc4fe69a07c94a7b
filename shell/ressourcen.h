// The main frame's resources: menus 5 and 6, accelerator tables 5 and 6, the toolbar's
// buttons and the status bar's panes.
#pragma once

#include <QList>

#include <vector>

class QMenu;
class QWidget;

struct CMenuPunkt {
    const char* szText; // null: separator
    unsigned nId;
};

struct CMenuPopup {
    const char* szTitel;
    std::vector<CMenuPunkt> punkte;
};

// Menu 5 (no calculation open) and menu 6 (a calculation window is active), popups in menu-bar
// order. Menu 6 has the window popup as its third.
const std::vector<CMenuPopup>& Menue5();
const std::vector<CMenuPopup>& Menue6();
constexpr int MENUE6_FENSTER = 2;

// The popups of a menu as children of parent, their items command actions.
QList<QMenu*> MenueErstellen(const std::vector<CMenuPopup>& menue, QWidget* parent);

// Accelerator tables 5 and 6 registered with the framework.
void TastenkuerzelAnmelden();

// Toolbar buttons in order (0 a separator) and the status-bar panes.
const std::vector<unsigned>& ToolbarKommandos();
const std::vector<unsigned>& StatusbarIndikatoren();
