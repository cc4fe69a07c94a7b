// The help window: index and context topics of a help file, one reused window with its three
// buttons, missing files and topics, help during a modal dialog, and the shipped help files.
#include "platform/help/hilfe.h"
#include "resources/befehle.h"
#include "tests/support/temp_dir.h"
#include "tests/support/temp_installation.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Opens help topics by file name and context number and checks which page the help window shows.
// The first group writes a few pages and a map into a temporary directory for each test; the
// second runs over the help files of an installation that its tests share. The help window is
// global and reached through HelpWindow and HelpBrowser, so one fixture closes it after each test
// and the other after its last. Most tests call HelpShowIndex or HelpShowContext and then compare
// result code, source and title.
void Schreiben(const QDir& verzeichnis, const QString& name, const QByteArray& inhalt) {
    QFile datei(verzeichnis.filePath(name));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// Title and body go into the page unchanged, so they may contain markup but must already be valid
// HTML. The charset entry is needed for titles such as "Übersicht", whose bytes are UTF-8.
QByteArray Seite(const char* titel, const char* rumpf) {
    return QByteArray("<html><head><meta charset=\"utf-8\"><title>") + titel +
           "</title></head><body>" + rumpf + "</body></html>";
}

class Hilfe : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a missing
        // directory.
        ASSERT_TRUE(m_temp.Ok());
        const QDir d(QString::fromStdString(m_temp.Path()));
        Schreiben(d, "SLDA_index.html",
                  Seite("Testhilfe", "<p><a href=\"SLDA_thema.html\">Thema</a> "
                                     "<a href=\"LEXIKON_lohnsteuer.html\">Lohnsteuer</a></p>"));
        Schreiben(
            d, "SLDA_thema.html",
            Seite("Ein Thema – Übersicht", "<p>oben</p><a name=\"abschnitt\"></a><p>Mitte</p>"));
        // The map holds one line of each kind: a comment, a hexadecimal number with anchor and
        // trailing comment, a decimal number with blanks and other letter case, a topic whose page
        // is not written, and a line without an equals sign.
        Schreiben(d, "SLDA_map.txt",
                  "; Befehle\n"
                  "0x18005=SLDA_thema.html#abschnitt   ; Neu\n"
                  "  131265 = slda_THEMA.html  \n"
                  "99=SLDA_fehlt.html\n"
                  "kein Eintrag\n");
        // This second help file deliberately gets an index and a topic but no map, for the look-up
        // of contexts without one.
        Schreiben(d, "LEXIKON_index.html", Seite("Lexikon", "<p>Begriffe</p>"));
        Schreiben(d, "LEXIKON_lohnsteuer.html", Seite("Lohnsteuer", "<p>Steuer</p>"));
    }
    // The window outlives a test unless it is closed, and MissingHelpFileIsReportedWithoutAWindow
    // expects to find none. Closing here also comes before m_temp is destroyed.
    void TearDown() override { HelpClose(); }

    std::string Datei(const char* name) const { return m_temp.File(name); }
    // Gives the bare file name; an anchor is not part of it and has to be checked through
    // fragment(). The window must be open.
    static QString Gezeigt() { return QFileInfo(HelpBrowser()->source().toLocalFile()).fileName(); }
    // Finds a button by its object name, not its label, and gives nullptr when there is none. The
    // window must be open.
    static QPushButton* Knopf(const char* name) {
        return HelpWindow()->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    TempDir m_temp{"slda-hilfe"};
};

TEST_F(Hilfe, IndexOpensTheWindowWithThePagesTitle) {
    // No file SLDA.HLP is ever written: the name only leads to the pages that begin with its stem,
    // here SLDA_index.html.
    EXPECT_EQ(HelpShowIndex(Datei("SLDA.HLP")), HILFE_OK);
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_TRUE(HelpWindow()->isVisible());
    EXPECT_EQ(Gezeigt(), QStringLiteral("SLDA_index.html"));
    EXPECT_EQ(HelpWindow()->windowTitle(), QStringLiteral("Testhilfe"));
    // The first page has nothing before or after it in the history, so both buttons start
    // disabled.
    EXPECT_FALSE(Knopf("HilfeZurueck")->isEnabled());
    EXPECT_FALSE(Knopf("HilfeVor")->isEnabled());
}

TEST_F(Hilfe, ContextNumberLeadsToItsTopicInTheSameWindow) {
    ASSERT_EQ(HelpShowIndex(Datei("slda.hlp")), HILFE_OK);
    QWidget* fenster = HelpWindow();
    EXPECT_EQ(HelpShowContext(Datei("SLDA.HLP"), HILFE_BEFEHL + ID_DATEI_NEU), HILFE_OK);
    // The same pointer as before shows that the window is reused rather than replaced.
    EXPECT_EQ(HelpWindow(), fenster);
    EXPECT_EQ(Gezeigt(), QStringLiteral("SLDA_thema.html"));
    EXPECT_EQ(HelpBrowser()->source().fragment(), QStringLiteral("abschnitt"));
    EXPECT_EQ(fenster->windowTitle(), QString::fromUtf8("Ein Thema – Übersicht"));
    // Decimal numbers, blanks and the case of the topic's name do not matter.
    EXPECT_EQ(HelpShowContext(Datei("SLDA.HLP"), HILFE_RESSOURCE + 193), HILFE_OK);
    EXPECT_EQ(Gezeigt(), QStringLiteral("SLDA_thema.html"));
}

TEST_F(Hilfe, MissingTopicShowsTheIndex) {
    const struct {
        std::uint32_t kontext;
        std::int16_t ergebnis;
    } faelle[] = {{12345, HILFE_KONTEXT_FEHLT}, {99, HILFE_THEMA_FEHLT}, {0, HILFE_KONTEXT_FEHLT}};
    // 12345 and 0 are not in the map, while 99 is there but names a page that does not exist. The
    // result codes tell the two apart; the index is shown either way.
    for (const auto& fall : faelle) {
        EXPECT_EQ(HelpShowContext(Datei("SLDA.HLP"), fall.kontext), fall.ergebnis) << fall.kontext;
        EXPECT_EQ(Gezeigt(), QStringLiteral("SLDA_index.html")) << fall.kontext;
        EXPECT_FALSE(HelpErrorText(fall.ergebnis, Datei("SLDA.HLP")).empty());
    }
    // A help file without a map has no contexts either.
    EXPECT_EQ(HelpShowContext(Datei("LEXIKON.HLP"), 10022), HILFE_KONTEXT_FEHLT);
    EXPECT_EQ(Gezeigt(), QStringLiteral("LEXIKON_index.html"));
}

TEST_F(Hilfe, MissingHelpFileIsReportedWithoutAWindow) {
    const std::string fehlt = Datei("FEHLT.HLP");
    EXPECT_EQ(HelpShowIndex(fehlt), HILFE_DATEI_FEHLT);
    EXPECT_EQ(HelpShowContext(fehlt, HILFE_BEFEHL + ID_DATEI_NEU), HILFE_DATEI_FEHLT);
    // Neither of the two failed calls may leave an empty window behind.
    EXPECT_EQ(HelpWindow(), nullptr);
    const std::string text = HelpErrorText(HILFE_DATEI_FEHLT, fehlt);
    EXPECT_NE(text.find(fehlt), std::string::npos) << text;
    EXPECT_NE(text.find("nicht vorhanden"), std::string::npos) << text;
    EXPECT_TRUE(HelpErrorText(HILFE_OK, fehlt).empty());
}

TEST_F(Hilfe, BackForwardAndContents) {
    ASSERT_EQ(HelpShowIndex(Datei("SLDA.HLP")), HILFE_OK);
    // Setting the source directly acts like following a link: the page enters the history and the
    // back button becomes enabled.
    HelpBrowser()->setSource(QUrl::fromLocalFile(QString::fromStdString(Datei("SLDA_thema.html"))));
    ASSERT_TRUE(Knopf("HilfeZurueck")->isEnabled());
    Knopf("HilfeZurueck")->click();
    EXPECT_EQ(Gezeigt(), QStringLiteral("SLDA_index.html"));
    ASSERT_TRUE(Knopf("HilfeVor")->isEnabled());
    Knopf("HilfeVor")->click();
    EXPECT_EQ(Gezeigt(), QStringLiteral("SLDA_thema.html"));
    // A link into the other help file: "Inhalt" goes to that file's index.
    HelpBrowser()->setSource(
        QUrl::fromLocalFile(QString::fromStdString(Datei("LEXIKON_lohnsteuer.html"))));
    // The contents button goes by the page now shown, not by the file the window was opened with:
    // from LEXIKON_lohnsteuer.html it leads to LEXIKON_index.html.
    Knopf("HilfeInhalt")->click();
    EXPECT_EQ(Gezeigt(), QStringLiteral("LEXIKON_index.html"));
    EXPECT_EQ(Knopf("HilfeInhalt")->text(), QStringLiteral("&Inhalt"));
    EXPECT_EQ(Knopf("HilfeZurueck")->text(), QString::fromUtf8("&Zurück"));
}

TEST_F(Hilfe, ClosingRemovesTheWindow) {
    ASSERT_EQ(HelpShowIndex(Datei("SLDA.HLP")), HILFE_OK);
    HelpClose();
    EXPECT_EQ(HelpWindow(), nullptr);
    EXPECT_EQ(HelpBrowser(), nullptr);
    EXPECT_EQ(HelpShowIndex(Datei("SLDA.HLP")), HILFE_OK);
    EXPECT_NE(HelpWindow(), nullptr);
}

// A modal dialog blocks all other windows; the help asked for from inside it must stay usable,
// and it must survive the dialog.
TEST_F(Hilfe, HelpFromAModalDialogStaysUsable) {
    ASSERT_EQ(HelpShowIndex(Datei("SLDA.HLP")), HILFE_OK);
    QDialog dialog;
    // Starts as true so that the test fails if the timer's function never runs.
    bool blockiert = true;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(HelpShowContext(Datei("SLDA.HLP"), HILFE_RESSOURCE + 193), HILFE_OK);
        // Qt lets a modal dialog block other windows but not its own children. The help counts as
        // blocked only if the dialog is still the active modal widget and the help window is not
        // its child.
        blockiert =
            QApplication::activeModalWidget() == &dialog && HelpWindow()->parentWidget() != &dialog;
        dialog.accept();
    });
    dialog.exec();
    EXPECT_FALSE(blockiert);
    QApplication::processEvents();
    ASSERT_NE(HelpWindow(), nullptr);
    // A child is destroyed together with its parent, so the window must have no parent again once
    // the dialog has ended.
    EXPECT_EQ(HelpWindow()->parentWidget(), nullptr);
    EXPECT_TRUE(HelpWindow()->isVisible());
    EXPECT_EQ(Gezeigt(), QStringLiteral("SLDA_thema.html"));
}

// The help files as an installation ships them: every context number of a map leads to its
// topic, and every link of every page leads to an existing page and anchor.
class GelieferteHilfe : public ::testing::Test {
protected:
    // The installation is made once and shared, as the tests of this group only read from it.
    static void SetUpTestSuite() { s_installation = new TempInstallation; }
    static void TearDownTestSuite() {
        // The window shows pages of the installation, so it is closed before their directory goes.
        HelpClose();
        delete s_installation;
        s_installation = nullptr;
    }
    static QDir Prog() { return QDir(QString::fromStdString(s_installation->Prog())); }
    // An unreadable file gives the same empty string as an empty one; callers that need the
    // content have to check for it.
    static QString Lesen(const QString& pfad) {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
    }
    // Searches the page's text for the attribute exactly as written with double quotes; both the
    // old name form and id count as an anchor.
    static bool HatAnker(const QString& seite, const QString& anker) {
        const QString inhalt = Lesen(Prog().filePath(seite));
        return inhalt.contains(QStringLiteral("name=\"%1\"").arg(anker)) ||
               inhalt.contains(QStringLiteral("id=\"%1\"").arg(anker));
    }
    static TempInstallation* s_installation;
};

TempInstallation* GelieferteHilfe::s_installation = nullptr;

TEST_F(GelieferteHilfe, EveryContextLeadsToItsTopic) {
    ASSERT_TRUE(s_installation->Ok()) << s_installation->Fehler();
    int kontexte = 0;
    for (const char* hilfe : {"SLDA", "LEXIKON"}) {
        const QString karte = Lesen(Prog().filePath(QStringLiteral("%1_map.txt").arg(hilfe)));
        ASSERT_FALSE(karte.isEmpty()) << hilfe;
        const std::string datei = s_installation->Prog() + hilfe + ".HLP";
        ASSERT_EQ(HelpShowIndex(datei), HILFE_OK) << hilfe;
        for (const QString& zeile : karte.split(QLatin1Char('\n'))) {
            const QString eintrag = zeile.trimmed();
            if (eintrag.isEmpty() || eintrag.startsWith(QLatin1Char(';')))
                continue;
            bool zahl = false;
            // Base 0 lets toUInt read hexadecimal and decimal numbers alike: "0x18005" gives
            // 98309. A line that does not start with a number stops the test here.
            const uint kontext = eintrag.section(QLatin1Char('='), 0, 0).trimmed().toUInt(&zahl, 0);
            ASSERT_TRUE(zahl) << eintrag.toStdString();
            EXPECT_EQ(HelpShowContext(datei, kontext), HILFE_OK) << eintrag.toStdString();
            // Takes what lies between the first equals sign and a semicolon:
            // "0x18005=SLDA_thema.html#abschnitt ; Neu" gives "SLDA_thema.html#abschnitt".
            const QString ziel =
                eintrag.section(QLatin1Char('='), 1).section(QLatin1Char(';'), 0, 0).trimmed();
            // The result code is not relied on for the anchor; it is looked up in the page itself.
            if (ziel.contains(QLatin1Char('#'))) {
                EXPECT_TRUE(HatAnker(ziel.section(QLatin1Char('#'), 0, 0),
                                     ziel.section(QLatin1Char('#'), 1)))
                    << eintrag.toStdString();
            }
            ++kontexte;
        }
    }
    // Without this a map of nothing but comments would pass.
    EXPECT_GT(kontexte, 0);
    EXPECT_EQ(HelpShowContext(s_installation->Prog() + "LEXIKON.HLP", 10022), HILFE_OK);
}

TEST_F(GelieferteHilfe, EveryLinkLeadsToAPage) {
    ASSERT_TRUE(s_installation->Ok()) << s_installation->Fehler();
    const QStringList seiten = Prog().entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(seiten.isEmpty());
    const QRegularExpression verweis(QStringLiteral("href=\"([^\"]*)\""));
    for (const QString& seite : seiten) {
        const QString inhalt = Lesen(Prog().filePath(seite));
        EXPECT_TRUE(inhalt.contains(QStringLiteral("<meta charset=\"utf-8\">")))
            << seite.toStdString();
        EXPECT_TRUE(inhalt.contains(QStringLiteral("<title>"))) << seite.toStdString();
        for (auto treffer = verweis.globalMatch(inhalt); treffer.hasNext();) {
            const QString ziel = treffer.next().captured(1);
            const QString datei = ziel.section(QLatin1Char('#'), 0, 0);
            const QString anker = ziel.section(QLatin1Char('#'), 1);
            // A link such as "#abschnitt" has no file part and points into the page it stands on.
            const QString zielSeite = datei.isEmpty() ? seite : datei;
            EXPECT_TRUE(Prog().exists(zielSeite))
                << seite.toStdString() << " -> " << ziel.toStdString();
            if (!anker.isEmpty()) {
                EXPECT_TRUE(HatAnker(zielSeite, anker))
                    << seite.toStdString() << " -> " << ziel.toStdString();
            }
        }
    }
}

} // namespace
