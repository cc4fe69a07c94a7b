// The eight pages of the one-off payment assistant: kind, amount, annual gross, days and pay
// so far per social-insurance branch, the March clause question and the previous year's days
// and pay. Each page works on the sheet's copy of the one-off block.
#pragma once

#include "assistant/assistent.h"
#include "engine/berechnung.h"

#include <cstdint>

class CSheet;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
enum class BildName : int;

// What the pages share: the sheet's block and the building of a page with its picture on the
// left and its texts and fields on the right.
class CEZ_Seite : public CAssistentPage {
    Q_OBJECT
public:
    CEZ_Seite(CSheet& sheet, unsigned templateId, unsigned captionId);

protected:
    EinmalZahlung& EZ() const;

    // The column of texts and fields, beside the picture when the page has one.
    QBoxLayout* Spalte(const BildName* bild, int bildId);
    // An explanatory text (light font) with its control number.
    QLabel* Erklaerung(QBoxLayout* spalte, unsigned textId, int id);
    QLabel* Erklaerung(QBoxLayout* spalte, const QString& text, int id);
    // A grid of labelled fields.
    QGridLayout* Felder(QBoxLayout* spalte);
    void Feld(QGridLayout* felder, unsigned labelId, QWidget* feld);
    QWidget* Betragsfeld(int id);
    QWidget* Tagefeld(int id);
    // The forward button with the focus and as the default button.
    void WeiterFokussieren();

    CSheet& m_sheet;
};

class CEZ_Page1_Dlg : public CEZ_Seite {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 961;
    enum : int {
        IDC_URLAUBSGELD = 101,
        IDC_WEIHNACHTSGELD = 102,
        IDC_TANTIEMEN = 103,
        IDC_SONSTIGE = 104,
        IDC_BESCHREIBUNG = 105,
        IDC_BILD = 201,
    };
    explicit CEZ_Page1_Dlg(CSheet& sheet);

    bool OnKillActive() override;
    void OnPageShown() override;

protected:
    bool OnInitDialog() override;

private:
    void OnArt(int id);
    QRadioButton* Knopf(int id) const;
    QLineEdit* Beschreibung() const;
};

class CEZ_Page2_Dlg : public CEZ_Seite {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 962;
    enum : int { IDC_BETRAG = 106, IDC_BILD = 202, IDC_MONAT = 602 };
    explicit CEZ_Page2_Dlg(CSheet& sheet);

    bool OnKillActive() override;
    void OnPageShown() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CEZ_Page3_Dlg : public CEZ_Seite {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 963;
    enum : int { IDC_JAHRESBRUTTO = 108 };
    explicit CEZ_Page3_Dlg(CSheet& sheet);

    void OnPageShown() override { WeiterFokussieren(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CEZ_Page4_Dlg : public CEZ_Seite {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 964;
    enum : int {
        IDC_TAGE_KV = 113,
        IDC_TAGE_PV = 114,
        IDC_TAGE_RV = 115,
        IDC_TAGE_AV = 116,
        IDC_BILD = 203,
    };
    explicit CEZ_Page4_Dlg(CSheet& sheet);

    void OnPageShown() override { WeiterFokussieren(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CEZ_Page5_Dlg : public CEZ_Seite {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 965;
    enum : int {
        IDC_ENTGELT_KV = 109,
        IDC_ENTGELT_PV = 110,
        IDC_ENTGELT_RV = 111,
        IDC_ENTGELT_AV = 112,
        IDC_BILD = 204,
    };
    explicit CEZ_Page5_Dlg(CSheet& sheet);

    // The pays and the liabilities they give.
    bool OnKillActive() override;
    // The March clause test: the sheet ends, or the March clause page follows.
    void OnFinish() override;
    void OnPageShown() override { WeiterFokussieren(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CEZ_Page6_Dlg : public CEZ_Seite {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 966;
    enum : int { IDC_JA = 117, IDC_NEIN = 118 };
    explicit CEZ_Page6_Dlg(CSheet& sheet);

    void OnFinish() override;
    void OnPageShown() override;

protected:
    bool OnInitDialog() override;

private:
    QRadioButton* Knopf(int id) const;
};

class CEZ_Page7_Dlg : public CEZ_Seite {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 967;
    enum : int { IDC_TAGE_KV = 119, IDC_TAGE_RV = 120, IDC_TAGE_AV = 121, IDC_BILD = 205 };
    explicit CEZ_Page7_Dlg(CSheet& sheet);

    // The previous year's days as last taken over from the page.
    std::int32_t TageKV() const { return m_lTageKV; }
    std::int32_t TageRV() const { return m_lTageRV; }
    std::int32_t TageAV() const { return m_lTageAV; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::int32_t m_lTageKV = 0;
    std::int32_t m_lTageRV = 0;
    std::int32_t m_lTageAV = 0;
};

class CEZ_Page8_Dlg : public CEZ_Seite {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 968;
    enum : int {
        IDC_ENTGELT_KV = 122,
        IDC_ENTGELT_RV = 123,
        IDC_ENTGELT_AV = 124,
        IDC_SATZ_KV = 125,
        IDC_BILD = 206,
    };
    explicit CEZ_Page8_Dlg(CSheet& sheet);

    // The previous year's figures of pages 7 and 8 into the block; the sheet ends.
    void OnFinish() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    double m_dEntgeltKV = 0;
    double m_dEntgeltRV = 0;
    double m_dEntgeltAV = 0;
    double m_dSatzKV = 0;
};
