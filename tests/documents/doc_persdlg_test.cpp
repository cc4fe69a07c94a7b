/*
 * Runs the personal data dialog modally against a real employee file and checks what it stores,
 * reports and returns. Each test hands over steps that are carried out while the dialog is shown;
 * they type, click and read the recorded message boxes, and DoModal returns once the dialog is
 * closed. Afterwards the test looks at the result, the records and the memo files. A new employee
 * is entered with number 0, and its memo lies under that number until the employee is saved.
 */
#include "documents/persdlg.h"
#include "shell/dialogs/memo.h"
#include "tests/documents/doc_fenster.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace {

class PersDlgTest : public DocFensterTest {
protected:
    // Runs the dialog with the steps done while it is shown; its result.
    int Ausfuehren(CPersDlg& dialog, std::function<void(CPersDlg*)> schritte) {
        // Registered first, because DoModal blocks until the dialog is closed. The steps therefore
        // have to close it, either by a click that ends it or by EndDialog.
        BeimDialog<CPersDlg>(std::move(schritte));
        return dialog.DoModal();
    }

    // Opens the memo editor from the dialog, writes "Notiz" and saves it; the status text
    // shown meanwhile.
    std::string MemoSchreiben(CPersDlg* dialog) {
        std::string status;
        // The editor is modal too, so its steps must be waiting before the click below opens it.
        // The click comes back only after Leave, which is why status is filled when it is returned
        // and may be captured by reference.
        BeimDialog<CMemoDlg>([&](CMemoDlg* memo) {
            status = m_meldungen.StatusText();
            memo->Edit()->insertPlainText("Notiz");
            memo->Save();
            memo->Leave();
        });
        Klicken(dialog, CPersDlg::IDC_PERS_MEMO);
        return status;
    }

    static bool FokusAuf(QWidget* dialog, int id) {
        // Compares with the focus of the whole application, not just of this dialog.
        return QApplication::focusWidget() == FindDlgItem(dialog, id);
    }
};

TEST_F(PersDlgTest, EveryFieldIsLimitedToItsRecordAndTakesOnlyCodePage1252) {
    CPersDlg dialog(0, nullptr, 0, 0);
    struct Grenze {
        int id;
        int laenge;
    };
    // The limits count characters, which equals bytes in the record because code page 1252 stores
    // each character in one byte.
    const Grenze grenzen[] = {{CPersDlg::IDC_PERS_NAME, 29},
                              {CPersDlg::IDC_PERS_VORNAME, 29},
                              {CPersDlg::IDC_PERS_STRASSE, 34},
                              {CPersDlg::IDC_PERS_PLZ, 9},
                              {CPersDlg::IDC_PERS_ORT, 34}};
    const int ergebnis = Ausfuehren(dialog, [&](CPersDlg* d) {
        for (const Grenze& g : grenzen) {
            ASSERT_NE(Edit(d, g.id), nullptr);
            EXPECT_EQ(Edit(d, g.id)->maxLength(), g.laenge) << g.id;
        }
        // The euro sign and ö exist in code page 1252, the Omega does not: of seven characters
        // typed, six remain.
        Eintippen(d, CPersDlg::IDC_PERS_ORT, QString::fromUtf8("Köln €Ω"));
        EXPECT_EQ(Edit(d, CPersDlg::IDC_PERS_ORT)->text(), QString::fromUtf8("Köln €"));
        EXPECT_EQ(d->windowTitle(), "Personaldaten : <Neu>");
        const QString bild = QDir::tempPath() + "/slda_persdlg.png";
        // The picture is only for looking at; its result is not checked, so a failed write does
        // not fail the test.
        d->grab().save(bild);
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ergebnis, IDCANCEL);
}

TEST_F(PersDlgTest, MissingNamesAreReportedAndTheFocusGoesToTheirField) {
    CPersDlg dialog(0, nullptr, 0, 0);
    const int ergebnis = Ausfuehren(dialog, [&](CPersDlg* d) {
        Klicken(d, CPersDlg::IDC_PERS_SPEICHERN);
        // Both names are empty, yet only the surname is reported: the checks stop at the first
        // missing field.
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_EQ(m_meldungen.boxes[0].text, "\n\nEs wurde kein Nachname eingegeben");
        EXPECT_TRUE(FokusAuf(d, CPersDlg::IDC_PERS_NAME));
        Eintippen(d, CPersDlg::IDC_PERS_NAME, "Berg");
        Klicken(d, CPersDlg::IDC_PERS_SPEICHERN);
        // The recorder keeps earlier boxes, so 2 means exactly one new message for this click.
        ASSERT_EQ(m_meldungen.boxes.size(), 2u);
        EXPECT_EQ(m_meldungen.boxes[1].text, "\n\nEs wurde kein Vorname eingegeben");
        EXPECT_TRUE(FokusAuf(d, CPersDlg::IDC_PERS_VORNAME));
        EXPECT_TRUE(d->isVisible());
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ergebnis, IDCANCEL);
    // End of file when asking for the last employee means the file is still empty: neither refused
    // click wrote a record.
    PersSatz letzter{};
    EXPECT_EQ(QzPers().GetLastEmployee(0, letzter), B_END_OF_FILE);
}

TEST_F(PersDlgTest, RefusedPersonnelNumberKeepsTheDialogOpenOnTheSurname) {
    // The next employee would get personnel number "2", which employee 1 already has.
    PersSatz erster{};
    PutCp1252Field("Adler", erster.szName, sizeof erster.szName);
    PutCp1252Field("2", erster.szPersonalNr, sizeof erster.szPersonalNr);
    ASSERT_EQ(QzPers().InsertEmployee(erster), B_OK);

    CPersDlg dialog(0, nullptr, 1, 1);
    // The question comes up inside the click on save, so the answer has to be set beforehand.
    m_meldungen.SetNextAnswer(IDNO);
    const int ergebnis = Ausfuehren(dialog, [&](CPersDlg* d) {
        Eintippen(d, CPersDlg::IDC_PERS_NAME, "Berg");
        Eintippen(d, CPersDlg::IDC_PERS_VORNAME, "Anna");
        Klicken(d, CPersDlg::IDC_PERS_SPEICHERN);
        ASSERT_EQ(m_meldungen.boxes.size(), 1u);
        EXPECT_EQ(m_meldungen.boxes[0].text,
                  "\nDie Personalnummer ist schon vorhanden !\nSoll der Datensatz dennoch "
                  "gespeichert werden?");
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(FokusAuf(d, CPersDlg::IDC_PERS_NAME));
        // The same entries are saved again with the other answer. No EndDialog follows, so DoModal
        // returns only because the accepted save closes the dialog, with IDOK.
        m_meldungen.SetNextAnswer(IDYES);
        Klicken(d, CPersDlg::IDC_PERS_SPEICHERN);
    });
    EXPECT_EQ(ergebnis, IDOK);
    EXPECT_EQ(dialog.PersNr(), 2);
    EXPECT_EQ(dialog.U1(), 1);
    // Needs no initial value, since Gespeichert clears the record before it sets the key.
    DorPersSatz datei;
    EXPECT_EQ(Gespeichert(2, datei), B_OK) << "the calculation is stored with the employee";
}

TEST_F(PersDlgTest, TheMemoOfANewEmployeeGoesWithItOrAwayWithTheDialog) {
    const std::string verzeichnis = m_app.m_sQZDatenDir;
    // Both passes share one installation. The first must remove the temporary memo, or the second
    // would start with a leftover.
    for (const bool speichern : {true, false}) {
        CPersDlg dialog(0, nullptr, 0, 0);
        std::string status;
        const int ergebnis = Ausfuehren(dialog, [&](CPersDlg* d) {
            status = MemoSchreiben(d);
            // The memo is on disk under number 0 before the employee has a number of its own.
            EXPECT_TRUE(QFile::exists(QString::fromStdString(MemoPath(0, verzeichnis))));
            if (speichern) {
                Eintippen(d, CPersDlg::IDC_PERS_NAME, "Berg");
                Eintippen(d, CPersDlg::IDC_PERS_VORNAME, "Anna");
                Klicken(d, CPersDlg::IDC_PERS_SPEICHERN);
            } else {
                Klicken(d, IDCANCEL);
            }
        });
        EXPECT_EQ(status, "Memo des aktiven Mitarbeiters ansehen und verändern");
        EXPECT_EQ(ergebnis, speichern ? IDOK : IDCANCEL);
        // Holds for both ways out: saving moves the text to the new number, cancelling discards
        // it.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(MemoPath(0, verzeichnis))));
        if (speichern) {
            QString text;
            ASSERT_EQ(LoadMemoFile(MemoPath(dialog.PersNr(), verzeichnis), text),
                      MemoLesen::GELESEN);
            EXPECT_EQ(text, "Notiz");
        }
    }
}

TEST_F(PersDlgTest, ANewEmployeeNeverInheritsAMemoLeftUnderItsNumber) {
    const std::string verzeichnis = m_app.m_sQZDatenDir;
    // Takes file names because MemoPath builds none for memos set aside. The name is appended
    // directly, so the directory has to end with a separator.
    const auto lesen = [&](const std::string& name) {
        QString text;
        LoadMemoFile(verzeichnis + name, text);
        return text;
    };
    // Left behind: the memo of a deleted employee 1 and a temporary memo of an abandoned run.
    ASSERT_EQ(SaveMemoFile(MemoPath(1, verzeichnis), "alt"), MemoSchreiben::GESCHRIEBEN);
    // Lies exactly where the new dialog will put its own temporary memo, while the one above
    // occupies the final name. One save thus meets both collisions.
    ASSERT_EQ(SaveMemoFile(MemoPath(0, verzeichnis), "fremd"), MemoSchreiben::GESCHRIEBEN);
    CPersDlg mitMemo(0, nullptr, 0, 0);
    EXPECT_EQ(Ausfuehren(mitMemo,
                         [&](CPersDlg* d) {
                             MemoSchreiben(d);
                             Eintippen(d, CPersDlg::IDC_PERS_NAME, "Berg");
                             Eintippen(d, CPersDlg::IDC_PERS_VORNAME, "Anna");
                             Klicken(d, CPersDlg::IDC_PERS_SPEICHERN);
                         }),
              IDOK);
    // The file names below are fixed to this number, so going on with another would prove nothing.
    ASSERT_EQ(mitMemo.PersNr(), 1);
    // The text after << is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(m_meldungen.boxes.empty()) << m_meldungen.boxes.front().text;
    EXPECT_EQ(lesen("00000001.MMO"), "Notiz");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(MemoPath(0, verzeichnis))));
    // Set aside, not lost.
    EXPECT_EQ(lesen("00000001.MMO.alt1"), "alt");
    EXPECT_EQ(lesen("00000000.MMO.alt1"), "fremd");

    // Without a memo of its own the new employee finds none either.
    ASSERT_EQ(SaveMemoFile(MemoPath(2, verzeichnis), "alt"), MemoSchreiben::GESCHRIEBEN);
    // Employee 1 exists now, so this one gets number 2, where the old memo has just been placed.
    CPersDlg ohneMemo(0, nullptr, 0, 0);
    EXPECT_EQ(Ausfuehren(ohneMemo,
                         [&](CPersDlg* d) {
                             Eintippen(d, CPersDlg::IDC_PERS_NAME, "Kunz");
                             Eintippen(d, CPersDlg::IDC_PERS_VORNAME, "Eva");
                             Klicken(d, CPersDlg::IDC_PERS_SPEICHERN);
                         }),
              IDOK);
    ASSERT_EQ(ohneMemo.PersNr(), 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(MemoPath(2, verzeichnis))));
    EXPECT_EQ(lesen("00000002.MMO.alt1"), "alt");
}

struct AbbrechenFall {
    const char* name;
    int antwort;
    // Whether the dialog is still visible after the click on cancel and the answer.
    bool offen;
    int ergebnis;
    bool gespeichert;
};

class PersDlgAbbrechenTest : public PersDlgTest,
                             public ::testing::WithParamInterface<AbbrechenFall> {};

TEST_P(PersDlgAbbrechenTest, CancelWithChangesAsksWhetherToSave) {
    // Only name, first name and personnel number are filled, so the street starts empty and can
    // show later whether the change was saved.
    const int32_t nr = MitBerechnung(MitarbeiterAnlegen("Adler", "Paul"));
    CPersDlg dialog(nr, nullptr, 0, 0);
    bool offen = false;
    const int ergebnis = Ausfuehren(dialog, [&](CPersDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Personaldaten : Paul Adler");
        EXPECT_EQ(Edit(d, CPersDlg::IDC_PERS_NAME)->text(), "Adler");
        Eintippen(d, CPersDlg::IDC_PERS_STRASSE, "Ringstraße 4");
        m_meldungen.SetNextAnswer(GetParam().antwort);
        Klicken(d, IDCANCEL);
        offen = d->isVisible();
        // Only the answer "cancel" leads here. The IDCANCEL expected for that case therefore comes
        // from this call, not from the dialog.
        if (offen) {
            d->EndDialog(IDCANCEL);
        }
    });
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text, "\n\nMöchten Sie die vorgenommenen Änderungen speichern?");
    // The third button, cancel, is the default, so a hasty Enter neither saves nor discards the
    // changes.
    EXPECT_EQ(m_meldungen.boxes[0].style,
              unsigned{MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3});
    EXPECT_EQ(offen, GetParam().offen);
    EXPECT_EQ(ergebnis, GetParam().ergebnis);
    PersSatz satz{};
    // The number is the search key; the record is read back from the file, independently of what
    // the dialog holds.
    satz.lPersNr = nr;
    ASSERT_EQ(QzPers().GetEmployee(0, satz), B_OK);
    // Compares two truth values, so the cases "Nein" and "Abbrechen" also fail if the street was
    // stored after all.
    EXPECT_EQ(GetCp1252Field(satz.szStrasse, sizeof satz.szStrasse) == "Ringstraße 4",
              GetParam().gespeichert);
}

// Only "Ja" writes the record and gives IDOK; "Nein" closes without saving, "Abbrechen" returns to
// the entries.
INSTANTIATE_TEST_SUITE_P(Antworten, PersDlgAbbrechenTest,
                         ::testing::Values(AbbrechenFall{"Ja", IDYES, false, IDOK, true},
                                           AbbrechenFall{"Nein", IDNO, false, IDCANCEL, false},
                                           AbbrechenFall{"Abbrechen", IDCANCEL, true, IDCANCEL,
                                                         false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersDlgTest, CancelWithoutChangesAsksNothing) {
    const int32_t nr = MitBerechnung(MitarbeiterAnlegen("Adler", "Paul"));
    CPersDlg dialog(nr, nullptr, 0, 0);
    // The click alone has to end the dialog; a question here would show up in the recorded boxes.
    EXPECT_EQ(Ausfuehren(dialog, [](CPersDlg* d) { Klicken(d, IDCANCEL); }), IDCANCEL);
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(PersDlgTest, UnknownEmployeeIsReportedWithoutTheDialog) {
    // The employee file is fresh and empty, so 99 cannot be found. DoModal is called without steps
    // because it has to return by itself after the message.
    CPersDlg dialog(99, nullptr, 0, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text,
              "\n\nDer Mitarbeiter ist nicht in der Datenbank vorhanden.");
}

} // namespace
