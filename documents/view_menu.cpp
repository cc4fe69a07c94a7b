/*
 * Builds the checkable menu of further pay items from one table and offers it to the kit under the
 * name WEITERE_BEZ_MENU. The table sets the order and pairs command ids with texts; EntryText
 * looks them up for both the menu and WeitereBezuegeText.
 */
#include "documents/view_menu.h"

#include <QMenu>

#include "platform/framework/cmdtarget.h"
#include "platform/kit/kit.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"

namespace {

struct Eintrag {
    unsigned id;
    unsigned textId;
};
// The menu's entries in order.
constexpr Eintrag MENU_EINTRAEGE[] = {
    {ID_EINMALZAHLUNG, IDS_MENU_EINMALZAHLUNG},
    {ID_VWL, IDS_MENU_VWL},
    {ID_DIENSTWAGEN, IDS_MENU_DIENSTWAGEN},
    {ID_DIREKTVERSICHERUNG, IDS_MENU_DIREKTVERSICHERUNG},
    {ID_FAHRGELD, IDS_MENU_FAHRGELD},
    {ID_STEUERFREIE_BEZUEGE, IDS_MENU_STEUERFREIE_BEZUEGE},
    {ID_STEUERFREIE_ABZUEGE, IDS_MENU_STEUERFREIE_ABZUEGE},
};

QString EntryText(unsigned id) {
    // Stays in place for an id that is not in the table, so there is a text for unknown ids too.
    unsigned textId = IDS_GELDWERTE_VORTEILE;
    for (const Eintrag& eintrag : MENU_EINTRAEGE)
        if (eintrag.id == id)
            textId = eintrag.textId;
    return LoadQString(textId);
}

} // namespace

QMenu* CreateWeitereBezuegeMenu(QWidget* parent) {
    auto* pMenu = new QMenu(LoadQString(IDS_OHNE_ANGABEN), parent);
    for (const Eintrag& eintrag : MENU_EINTRAEGE) {
        QAction* pAction = CreateCommandAction(pMenu, eintrag.id, EntryText(eintrag.id));
        // Carries the command id, so a receiver can tell the entry from the action alone.
        pAction->setData(static_cast<int>(eintrag.id));
        pAction->setCheckable(true);
        pMenu->addAction(pAction);
    }
    return pMenu;
}

QString WeitereBezuegeText(unsigned id) {
    QString text = EntryText(id);
    // Removes every ampersand, the mnemonic mark of Qt menu texts; a doubled one would vanish as
    // well.
    return text.remove(QLatin1Char('&'));
}

void RegisterViewMenus() {
    // Asks by name first, so that a menu already on offer keeps its factory.
    QMenu* pProbe = KitCreateMenu(QString::fromLatin1(WEITERE_BEZ_MENU), nullptr);
    delete pProbe;
    if (pProbe)
        return;
    KitSetMenuFactory([](const QString& name, QWidget* parent) -> QMenu* {
        return name == QLatin1String(WEITERE_BEZ_MENU) ? CreateWeitereBezuegeMenu(parent) : nullptr;
    });
}
