// The memo editor: a small resizable dialog with a menu, a row of picture buttons, a
// multi-line edit and a status line, on the memo file of one employee (memodatei.h).
#pragma once

#include "platform/framework/dialog.h"
#include "shell/dialogs/memodatei.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>

class QMenuBar;
class QPlainTextEdit;
class TbImprint;
class TbSuperBtn;
class TStatusBar;

// Commands of the editor's menu and buttons.
constexpr unsigned ID_MEMO_SPEICHERN = 100;
constexpr unsigned ID_MEMO_BEENDEN = 2;
constexpr unsigned ID_MEMO_RUECKGAENGIG = 103;
constexpr unsigned ID_MEMO_AUSSCHNEIDEN = 104;
constexpr unsigned ID_MEMO_KOPIEREN = 105;
constexpr unsigned ID_MEMO_EINFUEGEN = 106;
constexpr unsigned ID_MEMO_LOESCHEN = 107;
// Controls of template 10008.
constexpr int IDC_MEMO_LEISTE = 101;
constexpr int IDC_MEMO_EDIT = 102;

// Results of EditMemo.
constexpr std::int16_t MEMO_GESPEICHERT = 1;
constexpr std::int16_t MEMO_NICHT_GESPEICHERT = 2;

class CMemoDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10008;
    static constexpr int KNOPF_ANZAHL = 7;

    CMemoDlg(const QString& title, const std::string& path, QWidget* parent = nullptr);

    bool Changed() const { return m_bChanged; }
    bool Saved() const { return m_bSaved; }
    QPlainTextEdit* Edit() const { return m_pEdit; }
    TStatusBar* StatusLine() const { return m_pStatus; }
    QMenuBar* MenuBar() const { return m_pMenu; }
    TbSuperBtn* Button(int index) const { return m_apKnopf[index]; }
    // The status text of a command (the idle text for any other number).
    QString CommandStatusText(unsigned command) const;

    // Save (100) and leave (2): leaving asks about unsaved changes and ends with
    // MEMO_GESPEICHERT once the memo was saved, otherwise MEMO_NICHT_GESPEICHERT.
    void Save();
    void Leave();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu();
    void BuildControls();
    void LoadMemo();
    void EditCommand(unsigned command);
    void ShowStatus(const QString& text);
    void RememberSelection();
    void LayOut();
    QRect TemplateRect(int x, int y, int width, int height) const;

    QString m_sTitel;
    std::string m_sPfad;
    QMenuBar* m_pMenu = nullptr;
    TbImprint* m_pLeiste = nullptr;
    QPlainTextEdit* m_pEdit = nullptr;
    TStatusBar* m_pStatus = nullptr;
    std::array<TbSuperBtn*, KNOPF_ANZAHL> m_apKnopf{};
    int m_iSelAnfang = 0;
    int m_iSelEnde = 0;
    bool m_bChanged = false;
    bool m_bSaved = false;
    bool m_bLaidOut = false;
};

// Shows the editor modally on the memo of that employee (0: the temporary memo) in memoDir;
// MEMO_GESPEICHERT when it was saved at least once while open, else MEMO_NICHT_GESPEICHERT.
std::int16_t EditMemo(std::int32_t number, const QString& title, const std::string& memoDir,
                      QWidget* parent = nullptr);
