/*
 * Forwards the calls of FillStateCombo to a Qt combo box that it neither creates nor deletes.
 */
#include "shell/dialogs/bundesland_liste.h"

#include <QComboBox>

void CStateComboBox::ResetContent() {
    m_pCombo->clear();
}

// Appends the item, so its index is the new count minus one.
int CStateComboBox::AddString(const std::string& text) {
    m_pCombo->addItem(QString::fromStdString(text));
    return m_pCombo->count() - 1;
}

void CStateComboBox::SetItemData(int index, int32_t data) {
    m_pCombo->setItemData(index, data);
}

void CStateComboBox::SetCurSel(int index) {
    m_pCombo->setCurrentIndex(index);
}
