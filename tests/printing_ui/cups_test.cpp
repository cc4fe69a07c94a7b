// Printing through the system's print service: a cupsd of the test's own, with a queue whose
// backend sends the job to a socket the test listens on, so the PDF that reached the "printer"
// can be read back.
#include "platform/profile/profile.h"
#include "printing/ui/ausgabe.h"
#include "printing/ui/druckview.h"
#include "printing/ui/geraet.h"
#include "printing/ui/painterziel.h"
#include "tests/printing_ui/programm.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace {

constexpr const char* QUEUE = "slda-test";
constexpr int WARTEN_MS = 30000;

std::string Lesen(const std::string& pfad) {
    std::ifstream datei(pfad);
    return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

// A cupsd with its configuration, spool and logs in a temporary directory, reached through a
// local socket only.
class CupsServer {
public:
    bool Starten(std::string& fehler) {
        const std::string cupsd = "/usr/sbin/cupsd";
        if (!std::filesystem::exists(cupsd)) {
            fehler = "cupsd is not installed (scripts/install-deps installs cups)";
            return false;
        }
        m_sRoot = m_dir.Path();
        for (const char* sub : {"spool", "cache", "state", "log", "ppd", "tmp"}) {
            std::filesystem::create_directories(m_sRoot + "/" + sub);
        }
        // cupsd hands the spool to its own unprivileged user.
        std::filesystem::permissions(m_sRoot, std::filesystem::perms::all);
        for (const char* sub : {"spool", "cache", "state", "tmp"}) {
            std::filesystem::permissions(m_sRoot + "/" + sub, std::filesystem::perms::all);
        }
        m_sSocket = m_sRoot + "/cups.sock";
        std::ofstream(m_sRoot + "/cupsd.conf") << "Listen " << m_sSocket << "\n"
                                               << "LogLevel info\nWebInterface No\nBrowsing No\n"
                                                  "<Location />\n  Order allow,deny\n  Allow all\n"
                                                  "</Location>\n<Policy default>\n  <Limit All>\n"
                                                  "    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(m_sRoot + "/cups-files.conf")
            << "ServerRoot " << m_sRoot << "\nRequestRoot " << m_sRoot << "/spool\nCacheDir "
            << m_sRoot << "/cache\nStateDir " << m_sRoot << "/state\nTempDir " << m_sRoot
            << "/tmp\nAccessLog " << m_sRoot << "/log/access_log\nErrorLog " << m_sRoot
            << "/log/error_log\nPageLog " << m_sRoot << "/log/page_log\nPrintcap " << m_sRoot
            << "/printcap\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
        m_prozess.setProcessChannelMode(QProcess::MergedChannels);
        m_prozess.start(QString::fromStdString(cupsd),
                        {"-f", "-c", QString::fromStdString(m_sRoot + "/cupsd.conf"), "-s",
                         QString::fromStdString(m_sRoot + "/cups-files.conf")});
        if (!m_prozess.waitForStarted(WARTEN_MS)) {
            fehler = "cupsd cannot be started: " + m_prozess.errorString().toStdString();
            return false;
        }
        QElapsedTimer uhr;
        uhr.start();
        while (!std::filesystem::exists(m_sSocket) && uhr.elapsed() < WARTEN_MS &&
               m_prozess.state() == QProcess::Running) {
            m_prozess.waitForReadyRead(50);
        }
        if (!std::filesystem::exists(m_sSocket)) {
            fehler = "cupsd cannot run as this user: " + m_prozess.readAll().toStdString() +
                     Lesen(m_sRoot + "/log/error_log");
            return false;
        }
        return true;
    }

    ~CupsServer() {
        if (m_prozess.state() != QProcess::NotRunning) {
            m_prozess.terminate();
            if (!m_prozess.waitForFinished(10000)) {
                m_prozess.kill();
                m_prozess.waitForFinished(5000);
            }
        }
    }

    const std::string& Socket() const { return m_sSocket; }
    std::string Spool() const { return m_sRoot + "/spool"; }
    std::string Fehlerprotokoll() const { return Lesen(m_sRoot + "/log/error_log"); }

private:
    TempDir m_dir{"slda-cups"};
    std::string m_sRoot;
    std::string m_sSocket;
    QProcess m_prozess;
};

// The "printer": takes what the socket backend sends, one connection per job.
class Empfaenger {
public:
    bool Lauschen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 Port() const { return m_server.serverPort(); }

    // The bytes of the next job, empty when none arrived in time.
    QByteArray NaechsterAuftrag(int ms = WARTEN_MS) {
        QElapsedTimer uhr;
        uhr.start();
        while (!m_server.hasPendingConnections() && uhr.elapsed() < ms) {
            m_server.waitForNewConnection(50);
        }
        std::unique_ptr<QTcpSocket> verbindung(m_server.nextPendingConnection());
        if (!verbindung) {
            return {};
        }
        QByteArray daten;
        while (verbindung->state() == QAbstractSocket::ConnectedState && uhr.elapsed() < ms) {
            if (verbindung->waitForReadyRead(100)) {
                daten += verbindung->readAll();
            }
        }
        return daten + verbindung->readAll();
    }

private:
    QTcpServer m_server;
};

bool SeiteMitText(QPainter& painter, int seite) {
    CPainterDruckZiel ziel(painter);
    if (!ziel.SelectFont({"DejaVu Sans", 80, 700, false})) {
        return false;
    }
    ziel.DrawText(200, 200, "Lohnabrechnung Seite " + std::to_string(seite),
                  DruckAusrichtung::Links);
    ziel.DrawText(4000, 500, "Auszahlung 2.345,67 DM", DruckAusrichtung::Rechts);
    ziel.DrawLine(200, 700, 4000, 700, DruckLinienStil::Breite3);
    return true;
}

class CupsDruck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = new CupsServer;
        if (!s_server->Starten(s_fehler)) {
            return;
        }
        // Spool documents of the program go to a directory only this run writes to.
        s_tmp = new TempDir("slda-cups-tmp");
        setenv("TMPDIR", s_tmp->Path().c_str(), 1);
        // Qt's print support asks this server from now on.
        setenv("CUPS_SERVER", s_server->Socket().c_str(), 1);
        s_empfaenger = new Empfaenger;
        if (!s_empfaenger->Lauschen()) {
            s_fehler = "no local port for the printer";
            return;
        }
        int code = 0;
        const QString ausgabe = Ausfuehren(
            QStringLiteral("lpadmin"),
            {"-p", QUEUE, "-E", "-v",
             QStringLiteral("socket://127.0.0.1:%1").arg(s_empfaenger->Port()), "-m", "raw"},
            &code);
        if (code != 0) {
            s_fehler = "lpadmin failed: " + ausgabe.toStdString();
        }
    }
    static void TearDownTestSuite() {
        delete s_empfaenger;
        s_empfaenger = nullptr;
        delete s_server;
        s_server = nullptr;
        unsetenv("CUPS_SERVER");
        unsetenv("TMPDIR");
        delete s_tmp;
        s_tmp = nullptr;
    }
    void SetUp() override {
        if (s_fehler.rfind("cupsd is not installed", 0) == 0 ||
            s_fehler.rfind("cupsd cannot run as this user", 0) == 0) {
            GTEST_SKIP() << s_fehler;
        }
        ASSERT_TRUE(s_fehler.empty()) << s_fehler;
    }

    static QString Auftraege(const char* welche) {
        return Ausfuehren(QStringLiteral("lpstat"), {"-W", welche, "-o", QUEUE});
    }

    static inline CupsServer* s_server = nullptr;
    static inline Empfaenger* s_empfaenger = nullptr;
    static inline TempDir* s_tmp = nullptr;
    static inline std::string s_fehler;
    MeldungRecorder m_meldungen;
};

TEST_F(CupsDruck, AJobReachesThePrinterThroughThePrintServiceAndReadsBack) {
    ASSERT_TRUE(DruckerAuswahl().contains(QString::fromLatin1(QUEUE)))
        << DruckerAuswahl().join(", ").toStdString();
    const auto drucker = DruckerErzeugen(QString::fromLatin1(QUEUE));
    ASSERT_EQ(drucker->outputFormat(), QPrinter::NativeFormat);
    const DruckGeraetMasse masse = MasseVon(*drucker);
    EXPECT_NEAR(masse.m_lSeitenBreite * 25.4 / masse.m_lDpiX, 210, 1);

    const auto ergebnis =
        SeitenDrucken(QString::fromLatin1(QUEUE), true, {}, QStringLiteral("Lohnabrechnung"), 2, 1,
                      SeiteMitText, nullptr);
    ASSERT_EQ(ergebnis, DruckErgebnis::Gedruckt);
    const QByteArray pdf = s_empfaenger->NaechsterAuftrag();
    ASSERT_TRUE(pdf.startsWith("%PDF")) << s_server->Fehlerprotokoll();
    TempDir dir;
    const QString datei = QString::fromStdString(dir.File("gedruckt.pdf"));
    QFile ausgabe(datei);
    ASSERT_TRUE(ausgabe.open(QIODevice::WriteOnly));
    ausgabe.write(pdf);
    ausgabe.close();
    const QString text = Ausfuehren(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Lohnabrechnung Seite 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lohnabrechnung Seite 2")));
    EXPECT_EQ(text.count(QStringLiteral("Auszahlung 2.345,67 DM")), 2);
    EXPECT_TRUE(Auftraege("completed").contains(QString::fromLatin1(QUEUE)));
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

// A form through the print view straight to the queue: interpreted by the engine, drawn on the
// printer's page, spooled by cupsd and read back from what the printer received.
TEST_F(CupsDruck, AFormPrintedThroughThePrintViewReachesThePrinter) {
    TempDir prog;
    std::ofstream(prog.File("ABRECH.FOR"))
        << "@STANDARDSCHRIFT \"DejaVu Sans\" \"Standard\" \"11\"\n@RAND O200 U200 L250 R200\n"
        << "@TABS R160\nLohnabrechnung M\xe4rz 1995\n@LINIE BHU0,160\nAuszahlung\t2.345,67 DM\n";
    CDruckDaten daten;
    Druckparameter& p = daten.Parameter();
    p.m_sFormVerz = prog.Path() + "/";
    p.m_sArbeitsVerz = p.m_sFormVerz;
    p.m_sEndung = DRUCKER_AUSGABE_ENDUNG;
    p.Einrichten("Abrechnung", "ABRECH.FOR", "Lohnabrechnung");
    CDruckView view(nullptr);
    view.Geraet().SetDrucker(QString::fromLatin1(QUEUE));
    view.RunForm(daten, DRUCKEN_AUF_DRUCKER);
    for (const GezeigteMeldung& m : m_meldungen.boxes) {
        ADD_FAILURE() << m.text;
    }
    const QByteArray pdf = s_empfaenger->NaechsterAuftrag();
    ASSERT_TRUE(pdf.startsWith("%PDF")) << s_server->Fehlerprotokoll();
    const QString datei = QString::fromStdString(prog.File("gedruckt.pdf"));
    QFile ausgabe(datei);
    ASSERT_TRUE(ausgabe.open(QIODevice::WriteOnly));
    ausgabe.write(pdf);
    ausgabe.close();
    const QString text = Ausfuehren(QStringLiteral("pdftotext"), {"-layout", datei, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Lohnabrechnung März 1995"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Auszahlung +2.345,67 DM"))));
    EXPECT_TRUE(view.Kern().IstLeerlauf());
}

// With "Druckerausgabe" at 2, three pages in two copies are two spool jobs: both copies of
// pages 1 and 2, then both copies of page 3.
TEST_F(CupsDruck, EachSpoolJobCarriesAllCopiesOfItsPages) {
    TempDir config;
    setenv("SLDA_WINDIR", config.Path().c_str(), 1);
    ASSERT_TRUE(WritePrivateProfileString("Drucker", "Druckerausgabe", "2", "SLDA.INI"));
    const auto ergebnis =
        SeitenDrucken(QString::fromLatin1(QUEUE), true, {}, QStringLiteral("Lohnabrechnung"), 3, 2,
                      SeiteMitText, nullptr);
    unsetenv("SLDA_WINDIR");
    ASSERT_EQ(ergebnis, DruckErgebnis::Gedruckt);
    TempDir dir;
    QStringList seitenJeAuftrag;
    for (int auftrag = 0; auftrag < 2; ++auftrag) {
        const QByteArray pdf = s_empfaenger->NaechsterAuftrag();
        ASSERT_TRUE(pdf.startsWith("%PDF")) << auftrag;
        const QString datei = QString::fromStdString(dir.File("auftrag.pdf"));
        QFile ausgabe(datei);
        ASSERT_TRUE(ausgabe.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ausgabe.write(pdf);
        ausgabe.close();
        QStringList seiten;
        // pdftotext ends each page with a form feed.
        const QString text = Ausfuehren(QStringLiteral("pdftotext"), {datei, "-"});
        for (const QString& zeile :
             QString(text).replace(QLatin1Char('\f'), QLatin1Char('\n')).split(QLatin1Char('\n'))) {
            if (zeile.startsWith(QStringLiteral("Lohnabrechnung Seite "))) {
                seiten << zeile.mid(21);
            }
        }
        seitenJeAuftrag << seiten.join(QLatin1Char(' '));
    }
    EXPECT_EQ(seitenJeAuftrag, (QStringList{"1 2 1 2", "3 3"}));
    EXPECT_TRUE(s_empfaenger->NaechsterAuftrag(1000).isEmpty());
}

TEST_F(CupsDruck, ACancelledJobLeavesNoSpoolFileAndReachesNoPrinter) {
    const QString vorher = Auftraege("all");
    const std::string tmp = s_tmp->Path();
    ASSERT_EQ(QDir::tempPath().toStdString(), tmp);
    // Job documents in the spool are "d<job>-<document>"; control files come and go with the
    // scheduler's own bookkeeping.
    const auto dateienIn = [](const std::string& verzeichnis, const char* anfang = "") {
        std::set<std::string> namen;
        for (const auto& eintrag : std::filesystem::directory_iterator(verzeichnis)) {
            const std::string name = eintrag.path().filename().string();
            if (eintrag.is_regular_file() && name.rfind(anfang, 0) == 0) {
                namen.insert(name);
            }
        }
        return namen;
    };
    const auto tmpVorher = dateienIn(tmp);
    const auto spoolVorher = dateienIn(s_server->Spool(), "d");

    CDruckStatusDlg status(QStringLiteral("Lohnabrechnung"), QString::fromLatin1(QUEUE),
                           QString::fromLatin1(QUEUE));
    ASSERT_TRUE(status.Create());
    const auto ergebnis = SeitenDrucken(
        QString::fromLatin1(QUEUE), true, {}, QStringLiteral("Lohnabrechnung"), 4, 1,
        [&](QPainter& painter, int seite) {
            if (seite == 2) {
                status.findChild<QPushButton*>()->click();
            }
            return SeiteMitText(painter, seite);
        },
        &status);
    EXPECT_EQ(ergebnis, DruckErgebnis::Abgebrochen);
    EXPECT_TRUE(s_empfaenger->NaechsterAuftrag(2000).isEmpty());
    EXPECT_EQ(Auftraege("all"), vorher);
    EXPECT_EQ(dateienIn(tmp), tmpVorher);
    EXPECT_EQ(dateienIn(s_server->Spool(), "d"), spoolVorher);
}

} // namespace
