// The further-payments dialogs of the input view: capital-forming payments (120), company car
// (121), direct insurance (190), travel allowance (126) and the list blocks benefits in kind
// (125), tax-free payments (122) and tax-free deductions (123). Each edits a private copy of one
// block of the calculation record; the caller takes the copy over only when the dialog ends
// with IDOK, by "&Speichern" or by "&Löschen".
#pragma once

#include "engine/berechnung.h"
#include "shell/dialogs/dialog3d.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class QGridLayout;
class QPushButton;

// Runs the dialog of a further-payments command (ID_VWL ... ID_STEUERFREIE_ABZUEGE, without the
// one-off payment) on its block of b: IDOK when the dialog's block replaced the record's,
// IDCANCEL when the record was left alone (also for a command without a block dialog).
int BezugDialogAusfuehren(unsigned commandId, Berechnung& b, QWidget* parent);

// What the block dialogs share: "&Speichern" enabled while the block counts as filled (one of its
// filling amounts shows a value above 0), "&Löschen" only for a set block, every edit marking the
// dialog changed and re-applying the show/hide rule, and the save question on "Abbrechen".
class CBezugDlg : public CDialog3d {
    Q_OBJECT
public:
    // "&Speichern" of the single-block dialogs; the list dialogs use IDC_LISTE_SPEICHERN.
    static constexpr int IDC_SPEICHERN = 94;
    static constexpr int IDC_LISTE_SPEICHERN = 70;
    static constexpr int IDC_LOESCHEN = 96;

    int SpeichernId() const { return m_nSpeichernId; }
    bool IsChanged() const { return m_bGeaendert; }

protected:
    CBezugDlg(unsigned templateId, const QString& caption, int speichernId, QWidget* parent);

    // The switch of the block copy, and clearing the copy for "&Löschen".
    virtual std::int16_t& Schalter() = 0;
    virtual void Leeren() = 0;
    // Shows or hides controls by what the fields show now.
    virtual void SichtbarkeitAnwenden() {}

    // The grid the dialog's fields go into; the buttons stand beside it.
    QGridLayout* Raster() const { return m_pRaster; }
    // Adds the button column; called last, so that the fields come first in the tab order.
    void BuildButtons();
    // The amounts of which one above 0 makes the block filled.
    void SetFuellFelder(std::initializer_list<int> ids) { m_anFuellFelder = ids; }
    // Every user edit of control marks the dialog changed and re-applies the rules.
    void Beobachten(QWidget* control);

    // The number a kit field shows, whatever its range; 0 while it shows none.
    double ShownValue(int id) const;
    void ShowControls(std::initializer_list<int> ids, bool show);

    bool OnInitDialog() override;
    // Enter without a default button: as "&Speichern" while that is enabled.
    void OnOK() override;
    void OnCancel() override;
    // "&Speichern" and "&Ja" to the save question: the fields are taken over and checked; a
    // filled block is set. A field that fails keeps the dialog open.
    void KeepChanges() override;

private:
    bool Gefuellt() const;
    void OnEdit();
    void OnLoeschen();

    int m_nSpeichernId;
    QGridLayout* m_pRaster;
    QPushButton* m_pSpeichern = nullptr;
    std::vector<int> m_anFuellFelder;
    bool m_bGeaendert = false;
};

// A block dialog holding its copy of a block of type Block.
template <class Block> class CBlockDlg : public CBezugDlg {
public:
    const Block& Daten() const { return m_daten; }

protected:
    CBlockDlg(const Block& daten, unsigned templateId, const QString& caption, int speichernId,
              QWidget* parent)
        : CBezugDlg(templateId, caption, speichernId, parent), m_daten(daten) {}

    std::int16_t& Schalter() override { return m_daten.bVorhanden; }
    void Leeren() override { m_daten = Block{}; }

    Block m_daten;
};

class CVWLDlg : public CBlockDlg<VWLDaten> {
public:
    static constexpr unsigned IDD = 120;
    enum : int { IDC_ZUSCHUSS = 197, IDC_SPARBETRAG = 198 };

    explicit CVWLDlg(const VWLDaten& daten, QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void BuildControls();
};

// The flat-tax check box and the church-tax row are shown only while the distance is above 0.
class CDienstwagenDlg : public CBlockDlg<DienstwagenDaten> {
public:
    static constexpr unsigned IDD = 121;
    enum : int {
        IDC_LISTENPREIS = 101,
        IDC_ZUBEHOER = 102,
        IDC_ENTFERNUNG = 103,
        IDC_PAUSCHAL = 104,
        IDC_KIRCHENSTEUER = 105,
        IDC_KIRCHENSTEUER_LABEL = 106,
    };

    explicit CDienstwagenDlg(const DienstwagenDaten& daten, QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void SichtbarkeitAnwenden() override;

private:
    void BuildControls();
};

// Who bears the flat tax; the kind of the direct insurance stays as stored.
class CDirektversicherungDlg : public CBlockDlg<DirektversicherungDaten> {
public:
    static constexpr unsigned IDD = 190;
    enum : int {
        IDC_BETRAG = 102,
        IDC_ARBEITNEHMER = 103,
        IDC_ARBEITGEBER = 104,
        IDC_STEUER_LABEL = 106,
        IDC_KIRCHENSTEUER_LABEL = 107,
        IDC_PROZENT = 108,
        IDC_KIRCHENSTEUER = 109,
    };

    explicit CDirektversicherungDlg(const DirektversicherungDaten& daten,
                                    QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A cleared direct insurance is a salary conversion again.
    void Leeren() override;

private:
    void BuildControls();
};

// The church-tax row is shown only for the flat-taxed kind.
class CFahrgeldDlg : public CBlockDlg<FahrgeldDaten> {
public:
    static constexpr unsigned IDD = 126;
    enum : int {
        IDC_BETRAG = 101,
        IDC_ARBEITNEHMER = 102,
        IDC_ARBEITGEBER = 103,
        IDC_STEUERFREI = 104,
        IDC_KIRCHENSTEUER_LABEL = 105,
        IDC_KIRCHENSTEUER = 106,
    };

    explicit CFahrgeldDlg(const FahrgeldDaten& daten, QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void SichtbarkeitAnwenden() override;

private:
    void BuildControls();
};

// One of the three list dialogs: its template, its command (whose menu text is the caption),
// the description column's title and the descriptions it offers.
struct ListenArt {
    unsigned templateId;
    unsigned commandId;
    unsigned artTextId;
    unsigned ersterVorschlag;
    int vorschlaege;
};
extern const ListenArt LISTE_STFR_BEZUEGE; // 122
extern const ListenArt LISTE_STFR_ABZUEGE; // 123
extern const ListenArt LISTE_GWV;          // 125

// Three rows of an amount and a description; the combo boxes offer the sorted descriptions, and
// at most LISTEN_TEXT_MAX characters of a description are taken over.
class CListenDlg : public CBlockDlg<ListenBlock> {
public:
    enum : int { IDC_BETRAG = 101, IDC_ART = 104 }; // the three rows: +0, +1, +2

    CListenDlg(const ListenBlock& daten, const ListenArt& art, QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void BuildControls(const ListenArt& art);
};
