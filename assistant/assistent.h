// Page-by-page assistants: a modal sheet with "< &Zurück" and "&Weiter >" that leads the user
// through a list of pages, each a child dialog placed where the sheet's template keeps room
// for it. Pages can be added, removed and skipped while the sheet runs, so that later steps
// follow earlier answers; the last page's forward button reads "&Speichern" and finishes.
#pragma once

#include "shell/dialogs/dialog3d.h"

#include <QFont>
#include <QMap>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class CAssistentSheet;
class QPushButton;

class CAssistentPage : public CDialog3d {
    Q_OBJECT
public:
    // Controls from this number on are explanatory texts and get the lighter font.
    static constexpr int ERSTER_ERKLAERTEXT = 600;

    // captionId 0: the caption the page's template gives itself (its window title).
    explicit CAssistentPage(unsigned templateId, unsigned captionId = 0);
    ~CAssistentPage() override;

    CAssistentSheet* Sheet() const { return m_pSheet; }
    QString Caption() const;
    bool IsSkipped() const { return m_bSkip; }
    bool IsCreated() const { return m_bCreated; }

    // Creates the child window in the sheet (hidden) unless it exists; false on failure.
    virtual bool CreatePage();
    // Before the page is left: the controls' values into the members; false keeps the user
    // on the page.
    virtual bool OnKillActive();
    // The forward button on the last page.
    virtual void OnFinish();
    // After the page has been shown and the focus placed.
    virtual void OnPageShown() {}

    // The page's own cancel handling, when the sheet is cancelled.
    void CancelPage() { OnCancel(); }

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CAssistentSheet;
    void Attach(CAssistentSheet* sheet) { m_pSheet = sheet; }
    // The window goes; a later CreatePage initialises the page afresh.
    void ReleasePage();

    unsigned m_nCaptionId;
    CAssistentSheet* m_pSheet = nullptr;
    bool m_bSkip = false;
    bool m_bCreated = false;
    std::optional<QFont> m_lightFont;
};

class CAssistentSheet : public CDialog3d {
    Q_OBJECT
public:
    // Fixed controls of every sheet template.
    enum : int {
        IDC_ZURUECK = 990,
        IDC_WEITER = 991,
        IDC_SEITENPLATZ = 999,
    };
    // Focus after GoToPage: the forward button, the page's first control, or unchanged; any
    // other value names a control of the page.
    static constexpr int FOKUS_WEITER = -1;
    static constexpr int FOKUS_ERSTES = 0;
    static constexpr int FOKUS_BLEIBT = -2;
    // Frame around the current page.
    static constexpr int RAHMEN_DUENN = 0;
    static constexpr int RAHMEN_DICK = 1;

    // captionId 0: the template's caption; pageNumbers: the title counts the pages.
    CAssistentSheet(unsigned templateId, QWidget* parent, unsigned captionId = 0,
                    bool pageNumbers = true);
    ~CAssistentSheet() override;

    void AddPage(CAssistentPage* page);
    void RemovePage(CAssistentPage* page);
    void SkipPage(CAssistentPage* page);
    void IncludePage(CAssistentPage* page);
    bool HasPage(const CAssistentPage* page) const;

    // Leaves the current page (it may refuse) and shows page index; false when it stays.
    bool GoToPage(int index, int focusId);

    // IDOK when a page ended the sheet as confirmed, IDCANCEL when cancelled or the
    // application quit.
    int DoModal() override;

    int CurrentIndex() const { return m_iCurrent; }
    CAssistentPage* CurrentPage() const;
    int IndexOf(const CAssistentPage* page) const;
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // The rectangle the pages take, in the sheet's coordinates.
    QRect PageRect() const { return m_pageRect; }

    void SetFrameStyle(int style);
    // "&Speichern" on the last page, "&Weiter >" otherwise.
    virtual void SetFinishText(bool last);

protected:
    bool OnInitDialog() override;
    // Enter's confirm command: the focus moves on, the sheet stays.
    void OnOK() override;
    void OnCancel() override;
    // Help on the current page.
    void OnHelp() override;
    virtual void OnWeiter();
    virtual void OnZurueck();

    // Template building for derived sheets: a button of the bottom row (in the row's order,
    // before back and forward) and the room of the pages, in dialog units.
    QPushButton* AddButton(int id, unsigned textId);
    void SetPageArea(int widthDu, int heightDu);

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int NextPage(int from) const;
    int PreviousPage(int from) const;
    void UpdateTitle();
    void UpdateNavigation();
    void PlaceFocus(CAssistentPage* page, int focusId);
    void CollectMnemonics();
    void LayOut();
    void ChainTabOrder(CAssistentPage* page);
    // The bottom row: the template's buttons, back, forward.
    std::vector<QPushButton*> Row() const;
    QPushButton* Button(int id) const;

    QString m_sCaption;
    bool m_bPageNumbers;
    int m_nFrameStyle = RAHMEN_DUENN;
    std::vector<CAssistentPage*> m_pages;
    int m_iCurrent = 0;
    CAssistentPage* m_pShown = nullptr;
    std::vector<QPushButton*> m_row;
    QWidget* m_pPlatz;
    QRect m_pageRect;
    QMap<QChar, int> m_mnemonics;
};
