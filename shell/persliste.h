// The employee list "Personalauswahl" (dialog 512): every employee with a stored calculation,
// by surname and first name, to open or delete one of them.
#pragma once

#include "shell/dialogs/dialog3d.h"

#include <QString>

#include <cstdint>

class QListWidget;

enum : int {
    IDD_PERSLISTE = 512,
    IDC_PERS_AKTION = 490,
    IDC_PERS_LISTE = 491,
};

class CPersListeDlg : public CDialog3d {
    Q_OBJECT
public:
    explicit CPersListeDlg(QWidget* parent = nullptr);

    // The action button's caption ("&Öffnen", "&Löschen"); empty keeps the template's.
    void SetAktionsText(const QString& text) { m_sAktion = text; }
    // 1 with the chosen employee, 2 when cancelled, 0 when there was nothing to choose (after a
    // message).
    int DoModal() override;

    int32_t PersNr() const { return m_lPersNr; }
    QListWidget* Liste() const { return m_pListe; }

    // Fills the list from the employee and calculation files; the number of entries. Equal
    // names get the employee number added, so that each entry says whom it opens.
    int Fuellen();
    // The action button or a double-click: ends with the selected entry's employee.
    void Waehlen();

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void GleicheNamenNummerieren();

    QListWidget* m_pListe;
    QString m_sAktion;
    int m_nAnzahl = 0;
    int32_t m_lPersNr = 0;
};
