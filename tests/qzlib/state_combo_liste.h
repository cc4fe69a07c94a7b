// A state list for tests: what FillStateCombo puts into a combo box, with room for a fixed
// number of items.
#pragma once

#include "qz_lib/qz_bula.h"

#include <string>
#include <vector>

class ComboListe final : public IStateCombo {
public:
    explicit ComboListe(std::size_t room = 1000) : m_room(room) {}
    void ResetContent() override {
        items.clear();
        selection = -1;
    }
    int AddString(const std::string& text) override {
        if (items.size() >= m_room) {
            return -2;
        }
        items.push_back({text, 0});
        return static_cast<int>(items.size()) - 1;
    }
    void SetItemData(int index, int32_t data) override { items.at(index).data = data; }
    void SetCurSel(int index) override { selection = index; }

    struct Item {
        std::string text;
        int32_t data;
    };
    std::vector<Item> items;
    int selection = -1;

private:
    std::size_t m_room;
};
