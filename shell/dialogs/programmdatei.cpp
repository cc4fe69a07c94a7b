/*
 * Compares the program's own executable with reference values from the INI file and reports the
 * outcome as a PROGRAMMDATEI_ code. The "Virus" level picks the depth: 0 skips the check, 1
 * compares the file length only, and other values go on to a byte sum if the length matches. One
 * CPruefung object spans the whole run, holding the open file, the wait cursor and the status
 * text. A mismatch shows a warning with the expected and the found value, whereas a file that
 * cannot be opened or read only yields its code.
 */
#include "shell/dialogs/programmdatei.h"

#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"
#include "qz_lib/inientry.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/messagebox.h"
#include "shell/dialogs/progress.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <sys/stat.h>

namespace {

constexpr unsigned WARNUNG_STIL = MB_OK | MB_ICONEXCLAMATION | MB_ALIGN_LEFT;
constexpr std::size_t LESEBLOCK = 300;
constexpr int PROGRESS_SCHRITTE = 20;
constexpr const char* PROGRAMMNAME = "slda";

std::string Referenz(const char* key) {
    return GetPrivateProfileString("Optionen", key, "", 100, SLDA_INI_FILE);
}

// Shows the expected value as the INI text itself, not as the parsed number. The two-argument
// arg() fills both places in one pass, so a "%2" inside that text is not replaced.
void Warnung(unsigned textId, const std::string& erwartet, std::int32_t ermittelt) {
    const QString text =
        LoadQString(textId).arg(QString::fromStdString(erwartet), QString::number(ermittelt));
    Meldungen().MessageBox(text.toStdString(), LoadStr(IDS_WARNUNG_VIRENKONTROLLE), WARNUNG_STIL);
}

// The open program file with the wait cursor and the check's status text for as long as the
// check runs; the wait cursor may end earlier, before a warning.
class CPruefung {
public:
    // The status text must be saved before it is overwritten. If fopen fails, the caller sees a
    // null Datei() and the destructor still restores cursor and status text.
    explicit CPruefung(const std::string& pfad) {
        BeginWaitCursor();
        SaveStatusText(m_status);
        SetStatusTextId(IDS_VIRENKONTROLLE);
        m_pDatei = std::fopen(pfad.c_str(), "rb");
    }
    ~CPruefung() {
        if (m_pDatei)
            std::fclose(m_pDatei);
        EndWait();
        RestoreStatusText(m_status);
    }
    CPruefung(const CPruefung&) = delete;
    CPruefung& operator=(const CPruefung&) = delete;

    std::FILE* Datei() const { return m_pDatei; }
    // Runs before a warning and again from the destructor; the flag keeps EndWaitCursor to one
    // call per BeginWaitCursor.
    void EndWait() {
        if (m_bWarten)
            EndWaitCursor();
        m_bWarten = false;
    }

private:
    CSavedStatusText m_status;
    std::FILE* m_pDatei = nullptr;
    bool m_bWarten = true;
};

// The length of a regular file, or -1 for anything else (a directory opens, but is no
// program file).
std::int32_t Dateilaenge(std::FILE* datei) {
    struct stat info {};
    if (::fstat(::fileno(datei), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    // Larger files are capped at INT32_MAX instead of wrapping to a negative length, which would
    // read as "no program file".
    return static_cast<std::int32_t>(std::min<off_t>(info.st_size, INT32_MAX));
}

std::int16_t PruefsummeVergleichen(CPruefung& pruefung, std::int32_t laenge, QWidget* owner) {
    std::int32_t summe = 0;
    CProgressDlg fortschritt(owner);
    fortschritt.Start(LoadQString(IDS_PRUEFUNG_LAEUFT), LoadQString(IDS_VIRENCHECK), 0, 0,
                      PROGRESS_SCHRITTE, 1);
    // A cancel press is only recorded: the check always runs to its end.
    const std::int16_t gelesen =
        SumProgramBytes(pruefung.Datei(), laenge, summe, [&] { fortschritt.Step(); });
    fortschritt.Close();
    if (gelesen != 0)
        return PROGRAMMDATEI_LESEFEHLER;
    const std::string erwartet = Referenz("VPruef");
    if (ReferenceNumber(erwartet) == summe)
        return PROGRAMMDATEI_OK;
    pruefung.EndWait();
    Warnung(IDS_PRUEFSUMME_GEAENDERT, erwartet, summe);
    return PROGRAMMDATEI_PRUEFSUMME;
}

} // namespace

// Skips leading blanks, takes one sign and stops at the first non-digit: "12a" gives 12, and text
// without digits gives 0.
std::int32_t ReferenceNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const bool negativ = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // Like the standard conversion, a number too large for 32 bits saturates.
    long long zahl = 0;
    // Capping at 2147483648 after each digit keeps long texts from overflowing, yet leaves room
    // for INT32_MIN, whose magnitude is one above INT32_MAX.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        zahl = std::min<long long>(zahl * 10 + (text[i] - '0'), 1LL + INT32_MAX);
    zahl = negativ ? -zahl : std::min<long long>(zahl, INT32_MAX);
    return static_cast<std::int32_t>(zahl);
}

std::int16_t SumProgramBytes(std::FILE* file, std::int32_t length, std::int32_t& sum,
                             const std::function<void()>& step) {
    std::uint32_t summe = 0;
    std::int32_t rest = length;
    std::int32_t seitSchritt = 0;
    // With 60000 bytes this is 3000; ten blocks of 300 only equal it, so step() runs on every 11th
    // block, 18 times in all.
    const std::int32_t schrittweite = length / PROGRESS_SCHRITTE;
    unsigned char puffer[LESEBLOCK];
    while (rest > 0) {
        const std::size_t gelesen = std::fread(puffer, 1, LESEBLOCK, file);
        if (std::ferror(file))
            return PROGRAMMDATEI_LESEFEHLER;
        // A file that ends early is no error; the sum then covers the bytes read so far.
        if (gelesen == 0)
            break;
        // Bytes count as signed, so 0x01 and 0xFF add up to 0. Adding in unsigned arithmetic lets
        // the sum wrap, where signed overflow would be undefined.
        for (std::size_t i = 0; i < gelesen; ++i)
            summe += static_cast<std::uint32_t>(
                static_cast<std::int32_t>(static_cast<std::int8_t>(puffer[i])));
        rest -= static_cast<std::int32_t>(gelesen);
        seitSchritt += static_cast<std::int32_t>(gelesen);
        if (seitSchritt > schrittweite) {
            step();
            seitSchritt = 0;
        }
    }
    sum = static_cast<std::int32_t>(summe);
    return 0;
}

std::int16_t CheckProgramFile(const std::string& progDir, QWidget* owner) {
    const std::int16_t stufe =
        static_cast<std::int16_t>(GetPrivateProfileInt("Optionen", "Virus", 0, SLDA_INI_FILE));
    if (stufe == 0)
        return PROGRAMMDATEI_OK;
    CPruefung pruefung(progDir + PROGRAMMNAME);
    if (!pruefung.Datei())
        return PROGRAMMDATEI_NICHT_OFFEN;
    const std::int32_t laenge = Dateilaenge(pruefung.Datei());
    if (laenge < 0)
        return PROGRAMMDATEI_NICHT_OFFEN;
    const std::string erwartet = Referenz("VGroesse");
    if (ReferenceNumber(erwartet) != laenge) {
        pruefung.EndWait();
        Warnung(IDS_GROESSE_GEAENDERT, erwartet, laenge);
        return PROGRAMMDATEI_GROESSE;
    }
    if (stufe == 1)
        return PROGRAMMDATEI_OK;
    return PruefsummeVergleichen(pruefung, laenge, owner);
}
