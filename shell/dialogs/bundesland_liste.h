// The federal-state list of the state file in a plain combo box: FillStateCombo writes into it
// through this adapter.
#pragma once

#include "qz_lib/qz_bula.h"

class QComboBox;

class CStateComboBox final : public IStateCombo {
public:
    explicit CStateComboBox(QComboBox* combo) : m_pCombo(combo) {}
    void ResetContent() override;
    int AddString(const std::string& text) override;
    void SetItemData(int index, int32_t data) override;
    void SetCurSel(int index) override;

private:
    QComboBox* m_pCombo;
};
