// The program information box "Info" (dialog 1011): program icon, name, program and print
// versions; Alt+"." shows the library version.
#pragma once

#include "shell/dialogs/dialog3d.h"

enum : int {
    IDD_INFO = 1011,
    IDC_INFO_VERSION = 101,
    IDC_INFO_DRUCKVERSION = 106,
};

class CInfoDlg : public CDialog3d {
    Q_OBJECT
public:
    explicit CInfoDlg(QWidget* parent = nullptr);

    // The notice of Alt+".": "Qemvaro Library Version " and the library version.
    static QString BibliotheksText();

protected:
    bool OnInitDialog() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
