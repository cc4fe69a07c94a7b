// The result panel beside the inputs of a calculation: a copy of the record values it shows,
// and its two forms, the numbers (this file) and the chart (grafik.h).
#pragma once

#include "engine/berechnung.h"

#include <QWidget>

#include <cstdint>
#include <map>
#include <vector>

class QLabel;
class QPushButton;

// Dark red of the payout and the error line.
inline constexpr int FEHLER_ROT = 192;

// Common part of both forms: the copy, the error line and the redisplay.
class CErgebnisAnzeige : public QWidget {
    Q_OBJECT
public:
    // Takes a copy of the record and the last result code.
    void Uebernehmen(const Berechnung& b, std::int16_t nCode);
    virtual void Anzeigen() = 0;

    const Berechnung& Kopie() const { return m_kopie; }
    std::int16_t Code() const { return m_nCode; }
    QLabel* Fehlerzeile() const { return m_pFehlerzeile; }

protected:
    explicit CErgebnisAnzeige(QWidget* parent);
    // Enter and Escape do nothing inside the panel.
    void keyPressEvent(QKeyEvent* event) override;
    // A label drawn in dark red.
    static void MarkRed(QLabel* pLabel);

private:
    Berechnung m_kopie{};
    std::int16_t m_nCode = 0;
    QLabel* m_pFehlerzeile;
};

// The numbers (dialog 132): payments, deductions, payout and the employer's total cost.
class CErgebnisDlg final : public CErgebnisAnzeige {
    Q_OBJECT
public:
    // Number controls of the rows.
    enum : int {
        IDC_BRUTTO = 101,
        IDC_DIENSTWAGEN = 102,
        IDC_SONSTIGE_BEZUEGE = 103,
        IDC_VWL = 104,
        IDC_EINMALBEZUG = 105,
        IDC_DIREKTVERSICHERUNG = 106,
        IDC_STEUERFREI = 107,
        IDC_SUMME_BEZUEGE = 108,
        IDC_LOHNSTEUER = 109,
        IDC_KIRCHENSTEUER = 110,
        IDC_KV = 111,
        IDC_PV = 112,
        IDC_RV = 113,
        IDC_AV = 114,
        IDC_SONSTIGE_ABZUEGE = 115,
        IDC_SUMME_ABZUEGE = 116,
        IDC_AUSZAHLUNG = 117,
        IDC_FEHLER = 119,
        IDC_SOLI = 120,
        IDC_AG_GESAMT = 177,
        IDC_GEMILDERT = 178,
    };

    explicit CErgebnisDlg(QWidget* parent);

    void Anzeigen() override;

    // The number control of a row, null for another number.
    QLabel* Zahl(int id) const;
    QPushButton* GemildertButton() const { return m_pGemildert; }

private:
    struct Zeile {
        unsigned textId;
        int id;
        double Berechnung::*feld;
    };
    void AddRow(int row, const Zeile& zeile);
    void ShowGemildert();

    std::map<int, QLabel*> m_zahlen;
    std::map<int, double Berechnung::*> m_felder;
    // Payout and employer-cost rows, hidden while the error line takes their place.
    std::vector<QWidget*> m_endzeilen;
    QPushButton* m_pGemildert = nullptr;
};
