// A second program instance for the document tests: opens the calculation of employee
// <number> in a window, as the program does, and then follows commands on its standard input,
// one a line, answering each on its standard output:
//   "brutto <amount>"  enters a gross pay (the calculation is then modified)   -> "ok"
//   "speichern"        saves the calculation                                   -> its result
// It prints "offen" once the window is open ("fehler" when it could not open) and ends when
// its input closes.
#include "documents/qemlodoc.h"
#include "platform/framework/doctemplate.h"
#include "platform/framework/frame.h"
#include "shell/datenbank.h"
#include "shell/dialogs/messagebox.h"
#include "shell/qemlohn.h"
#include "tests/support/meldung_recorder.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

void Antworten(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

void Befehle(CQemlohnDoc& doc) {
    std::string befehl;
    while (std::cin >> befehl) {
        if (befehl == "brutto") {
            double betrag = 0;
            std::cin >> betrag;
            doc.GetBerechnung().m_dBrutto = betrag;
            doc.SetModifiedFlag();
            Antworten("ok");
        } else if (befehl == "speichern") {
            Antworten(std::to_string(doc.SaveCalculation()));
        } else {
            Antworten("?");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    QApplication qt(argc, argv);
    MeldungRecorder meldungen;
    CQemlohnApp app;
    if (EinstellungenLesen(app) != START_OK) {
        Antworten("fehler");
        return 1;
    }
    DateipfadeSetzen(app);
    if (DatenbankStarten(app) != START_OK) {
        Antworten("fehler");
        return 1;
    }
    app.AddDocTemplate(CQemlohnDoc::CreateDocTemplate());
    CMDIFrameWnd frame;
    frame.LoadFrame(IDR_MAINFRAME);
    app.m_pMainWnd = &frame;
    auto* doc = dynamic_cast<CQemlohnDoc*>(app.OpenDocumentFile(argv[1]));
    if (doc == nullptr) {
        Antworten("fehler");
        return 1;
    }
    Antworten("offen");
    Befehle(*doc);
    doc->SetModifiedFlag(false);
    app.CloseAllDocuments();
    app.m_pMainWnd = nullptr;
    DatenbankBeenden(app);
    return 0;
}
