// File and clipboard output: every page rendered as text. A file is written beside its target
// and renamed into place, or appended and cut back after a failure, so that a failed job never
// leaves a partial file it made.
#include "printing/druckjobintern.h"

#include "platform/files/replace_file.h"
#include "platform/profile/profile.h"
#include "printing/textziel.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Write flushes once the buffer holds this many bytes: 65535 stay in memory, 65536 go out.
constexpr std::size_t PUFFER = 64 * 1024;
constexpr std::size_t VORSCHLAG_ZEICHEN = 8;

// Buffered writes to a file descriptor; the first failure sticks.
class CDateiAusgabe : public IDruckAusgabe {
public:
    explicit CDateiAusgabe(int fd) : m_fd(fd) {}
    // A true result may only mean that the bytes are buffered. Whoever finishes the output has to
    // call Leeren once more, since the last part usually stays below PUFFER and the destructor
    // does not write it.
    bool Write(std::string_view bytes) override {
        if (m_nFehler)
            return false;
        m_sPuffer.append(bytes);
        return m_sPuffer.size() < PUFFER || Leeren();
    }
    bool Leeren() {
        if (m_nFehler)
            return false;
        // WriteAll can fail without setting errno, so it is cleared first; a failure that leaves
        // it at 0 is then reported as a full disk instead of with a stale code.
        errno = 0;
        if (!WriteAll(m_fd, m_sPuffer.data(), m_sPuffer.size())) {
            m_nFehler = DateifehlerAusErrno(errno ? errno : ENOSPC);
            return false;
        }
        m_sPuffer.clear();
        return true;
    }
    int16_t Fehler() const override { return m_nFehler; }

private:
    int m_fd;
    std::string m_sPuffer;
    int16_t m_nFehler = DATEIFEHLER_KEIN;
};

// False for any failing stat, so a dangling link or an unreadable directory also counts as absent.
bool Vorhanden(const std::string& pfad) {
    struct stat info {};
    return ::stat(pfad.c_str(), &info) == 0;
}

} // namespace

// Pages are numbered from 1 and rendering stops at the first one that fails. The last bytes may
// still sit in the buffer of ausgabe when this returns 0; flushing or handing them over is left to
// the caller.
int16_t CDruckJob::TextAusgabe(IDruckAusgabe& ausgabe) {
    CTextDruckZiel ziel(ausgabe);
    for (int32_t seite = 1; seite <= static_cast<int32_t>(m_aSeiten.size()); ++seite) {
        if (const int16_t rc = SeiteRendern(seite, ziel)) {
            if (ausgabe.Fehler())
                m_sFehlerZusatz = "\n" + DateifehlerText(ausgabe.Fehler());
            return rc;
        }
    }
    return m_nFehler;
}

int16_t CDruckJob::DateiSchreiben(const std::string& pfad, bool anhaengen) {
    if (m_nFehler)
        return m_nFehler;
    m_nModus = DRUCK_MODUS_DATEI;
    const std::string titel = FormatPlaceholders(LoadStr(IDS_DRUCK_AUSGABEDATEI), pfad);
    auto nichtErzeugt = [&](int error) {
        DateiFehler(IDS_DRUCK_AUSGABE_ERZEUGEN, "\n" + DateifehlerText(DateifehlerAusErrno(error)));
        m_sFehlerTitel = titel;
    };
    if (!ProfileWritable(pfad)) {
        nichtErzeugt(EACCES);
    } else if (anhaengen) {
        // Without O_CREAT a target that has vanished since the question is an error, not a new
        // file.
        const int fd = ::open(pfad.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) {
            nichtErzeugt(errno);
        } else {
            struct stat info {};
            // The length is taken before the first write, as the point to cut back to. If fstat
            // fails, info stays zeroed, S_ISREG below is false and nothing is truncated.
            const off_t laenge = ::fstat(fd, &info) == 0 ? info.st_size : 0;
            CDateiAusgabe ausgabe(fd);
            if (TextAusgabe(ausgabe) == 0 && !ausgabe.Leeren())
                DateiFehler(IDS_DRUCK_PLATTE_VOLL, "\n" + DateifehlerText(ausgabe.Fehler()));
            if (m_nFehler && S_ISREG(info.st_mode)) [[maybe_unused]]
                const int ignoriert = ::ftruncate(fd, laenge);
            // Some file systems report a failed write only at close. An error already recorded is
            // kept, as it is the earlier cause.
            if (::close(fd) != 0 && !m_nFehler)
                DateiFehler(IDS_DRUCK_PLATTE_VOLL,
                            "\n" + DateifehlerText(DateifehlerAusErrno(errno)));
        }
    } else {
        // Tells the two kinds of failure apart: before rendering has finished the file could not
        // be created, afterwards it could not be completed.
        bool geschrieben = false;
        const bool ok = ReplaceFile(pfad, pfad + ".XXXXXX", ModeForReplacement(pfad), [&](int fd) {
            CDateiAusgabe ausgabe(fd);
            if (TextAusgabe(ausgabe) != 0)
                return false;
            geschrieben = true;
            if (!ausgabe.Leeren()) {
                DateiFehler(IDS_DRUCK_PLATTE_VOLL, "\n" + DateifehlerText(ausgabe.Fehler()));
                return false;
            }
            return true;
        });
        // Saved at once, because the calls below may overwrite errno.
        const int error = errno;
        // With m_nFehler set, the callback has already recorded the more precise error.
        if (!ok && !m_nFehler) {
            if (geschrieben)
                DateiFehler(IDS_DRUCK_PLATTE_VOLL,
                            "\n" + DateifehlerText(DateifehlerAusErrno(error)));
            else
                nichtErzeugt(error);
        }
    }
    FehlerZeigen(false);
    return m_nFehler;
}

// Asks until a name is settled: a free name is written as a new file, a taken one needs the user's
// answer. DATEI_ZURUECK returns to the file dialog; any other answer except overwrite and append
// ends quietly, as cancelling the dialog does.
int16_t CDruckJob::DateiAusgabe(IDateiAuswahl& auswahl) {
    m_Daten.Parameter().m_sFilter = DateiFilter();
    std::string pfad;
    bool anhaengen = false;
    while (true) {
        if (!auswahl.Speichern(DateiVorschlag(), DateiFilter(), pfad))
            return DRUCK_STILL_BEENDET;
        if (!Vorhanden(pfad))
            break;
        const int antwort = auswahl.Vorhanden(pfad);
        if (antwort == DATEI_ZURUECK)
            continue;
        if (antwort != DATEI_UEBERSCHREIBEN && antwort != DATEI_ANFUEGEN)
            return DRUCK_STILL_BEENDET;
        anhaengen = antwort == DATEI_ANFUEGEN;
        break;
    }
    return DateiSchreiben(pfad, anhaengen);
}

int16_t CDruckJob::ZwischenablageAusgabe(CClipboardBuffer::Abnehmer abnehmer) {
    if (m_nFehler)
        return m_nFehler;
    m_nModus = DRUCK_MODUS_ZWISCHENABLAGE;
    CClipboardBuffer puffer(std::move(abnehmer));
    // The text is handed over only after every page has rendered, so a failed job passes on
    // nothing.
    if (TextAusgabe(puffer) == 0 && !puffer.Uebergeben())
        DateiFehler(IDS_DRUCK_ZWISCHENABLAGE_UNVOLLSTAENDIG, {});
    FehlerZeigen(false);
    return m_nFehler;
}

// Only ASCII letters, digits and underscores survive, up to eight of them: "Liste 2 Namen" becomes
// "Liste2Na". A title without any such character leaves just the dot and the extension.
std::string CDruckJob::DateiVorschlag() const {
    std::string name;
    for (const char c : m_Daten.Parameter().m_sTitel) {
        const bool erlaubt =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (erlaubt && name.size() < VORSCHLAG_ZEICHEN)
            name += c;
    }
    return name + "." + m_Daten.Parameter().m_sEndung;
}

std::string CDruckJob::DateiFilter() const {
    return FormatPlaceholders(LoadStr(IDS_DRUCK_DATEI_FILTER), m_Daten.Parameter().m_sEndung);
}
