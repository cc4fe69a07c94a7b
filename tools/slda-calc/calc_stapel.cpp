#include "tools/slda-calc/calc_stapel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

struct Stueck {
    // Whole lines, the bytes [beginn, laenge) of eingabe; only the last chunk may end without a
    // line end. The buffer keeps its size from chunk to chunk, so the input is read straight
    // into it and no byte is filled twice.
    std::string eingabe;
    std::size_t beginn = 0;
    std::size_t laenge = 0;
    std::uint64_t von = 0, bis = 0; // the file's bytes whose lines the chunk computes
    bool lesefehler = false;
    int ersteZeile = 1; // set by whoever computes the chunk, once the chunks before are counted
    std::string ausgabe;
    bool alleBerechnet = true;

    std::string_view Text() const {
        return std::string_view(eingabe).substr(beginn, laenge - beginn);
    }
    // Room for n more bytes after the chunk's text.
    void Anhaengen(std::size_t n) {
        if (eingabe.size() < laenge + n)
            eingabe.resize(laenge + n);
    }
};

bool IstLeer(std::string_view zeile) {
    return zeile.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

int Zeilenenden(std::string_view text) {
    int anzahl = 0;
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        ++anzahl;
    return anzahl;
}

void StueckRechnen(Stueck& stueck, const RechnerOptionen& optionen) {
    stueck.ausgabe.clear();
    stueck.alleBerechnet = true;
    std::string_view rest = stueck.Text();
    for (int nummer = stueck.ersteZeile; !rest.empty(); ++nummer) {
        const std::size_t ende = std::min(rest.find('\n'), rest.size());
        const std::string_view zeile = rest.substr(0, ende);
        rest.remove_prefix(std::min(ende + 1, rest.size()));
        if (IstLeer(zeile))
            continue;
        stueck.alleBerechnet =
            AnfrageBearbeiten(zeile, nummer, optionen, stueck.ausgabe) && stueck.alleBerechnet;
        stueck.ausgabe += '\n';
    }
}

// Where the chunks come from. Vergeben runs on the thread that hands the chunks out, in input
// order; Fuellen on the worker that computes the chunk.
class StueckQuelle {
public:
    virtual ~StueckQuelle() = default;
    // The next chunk into stueck; false at the end of the input or after a read error.
    virtual bool Vergeben(Stueck& stueck) = 0;
    virtual void Fuellen(Stueck& stueck) const = 0;
    // Whether Fuellen reads the input, so that the chunk's text is needed only while computing.
    virtual bool FuelltBeimRechnen() const = 0;
};

// A stream is read by the thread that hands the chunks out: it cuts the input at line ends and
// carries the start of a line over to the next chunk.
class StromQuelle final : public StueckQuelle {
public:
    StromQuelle(std::istream& ein, std::size_t stueckBytes)
        : m_ein(ein), m_stueckBytes(std::max<std::size_t>(stueckBytes, 1)) {}

    bool Vergeben(Stueck& stueck) override {
        stueck.beginn = 0;
        stueck.laenge = 0;
        stueck.Anhaengen(m_uebertrag.size());
        std::memcpy(stueck.eingabe.data(), m_uebertrag.data(), m_uebertrag.size());
        stueck.laenge = m_uebertrag.size();
        m_uebertrag.clear();
        std::size_t gesucht = 0; // bytes already searched for a line end
        for (;;) {
            const std::string_view text = stueck.Text();
            if (text.size() >= m_stueckBytes) {
                if (text.find('\n', gesucht) != std::string_view::npos) {
                    const std::size_t letztes = text.rfind('\n');
                    m_uebertrag.assign(text.substr(letztes + 1));
                    stueck.laenge = letztes + 1;
                    break;
                }
                gesucht = text.size();
            }
            if (!Nachlesen(stueck))
                break;
        }
        return stueck.laenge > 0;
    }
    void Fuellen(Stueck&) const override {}
    bool FuelltBeimRechnen() const override { return false; }

private:
    // Reads the next bytes onto the chunk; false when there are none. After a read error
    // only the lines read whole are kept: the rest of the input is lost and the caller sees
    // the bad stream.
    bool Nachlesen(Stueck& stueck) {
        if (!m_ein)
            return false;
        const std::size_t dazu = std::max(m_stueckBytes, std::size_t{64} << 10);
        stueck.Anhaengen(dazu);
        m_ein.read(stueck.eingabe.data() + stueck.laenge, static_cast<std::streamsize>(dazu));
        const auto gelesen = static_cast<std::size_t>(m_ein.gcount());
        stueck.laenge += gelesen;
        if (m_ein.bad()) {
            const std::size_t letztes = stueck.Text().rfind('\n');
            stueck.laenge = letztes == std::string_view::npos ? 0 : letztes + 1;
            return false;
        }
        return gelesen > 0;
    }

    std::istream& m_ein;
    std::size_t m_stueckBytes;
    std::string m_uebertrag;
};

// A regular file is read by the workers themselves, each its own chunk, so that no single
// thread copies all of the input. A chunk is a fixed range of bytes and computes the lines that
// start in it, which it finds without knowing where its neighbours cut.
class DateiQuelle final : public StueckQuelle {
public:
    DateiQuelle(int datei, std::uint64_t anfang, std::uint64_t ende, std::size_t stueckBytes)
        : m_datei(datei), m_naechstes(anfang), m_anfang(anfang), m_ende(ende),
          m_stueckBytes(std::max<std::size_t>(stueckBytes, 1)) {}

    bool Vergeben(Stueck& stueck) override {
        if (m_naechstes >= m_ende)
            return false;
        stueck.von = m_naechstes;
        stueck.bis = std::min<std::uint64_t>(m_ende, m_naechstes + m_stueckBytes);
        m_naechstes = stueck.bis;
        return true;
    }

    bool FuelltBeimRechnen() const override { return true; }

    void Fuellen(Stueck& stueck) const override {
        // One byte before the range tells whether a line starts at its first byte.
        const std::uint64_t ab = stueck.von == m_anfang ? m_anfang : stueck.von - 1;
        stueck.beginn = 0;
        stueck.laenge = 0;
        stueck.lesefehler = !Anfuegen(stueck, ab, stueck.bis - ab);
        if (stueck.lesefehler)
            return;
        if (ab < stueck.von) {
            // The chunk's first line starts after the first line end; a line starting after
            // the range's last byte is the next chunk's, so the text may well be empty.
            const std::size_t ende = stueck.Text().find('\n');
            stueck.beginn = ende == std::string_view::npos ? stueck.laenge : ende + 1;
        }
        stueck.lesefehler = !LetzteZeileVervollstaendigen(stueck, ab);
    }

private:
    // Reads on past the range until the chunk's last line has its end, or the file has none.
    bool LetzteZeileVervollstaendigen(Stueck& stueck, std::uint64_t ab) const {
        const std::size_t schritt = std::size_t{64} << 10;
        while (!stueck.Text().empty() && stueck.Text().back() != '\n' &&
               ab + stueck.laenge < m_ende) {
            const std::size_t bisher = stueck.laenge;
            if (!Anfuegen(stueck, ab + bisher,
                          std::min<std::uint64_t>(schritt, m_ende - ab - bisher)))
                return false;
            if (stueck.laenge == bisher)
                return true; // the file is shorter than it was: its end ends the line
            const std::size_t zeilenende = stueck.Text().find('\n', bisher - stueck.beginn);
            if (zeilenende != std::string_view::npos)
                stueck.laenge = stueck.beginn + zeilenende + 1;
        }
        return true;
    }

    // Appends up to n bytes read at offset onto the chunk; fewer only at the file's end.
    bool Anfuegen(Stueck& stueck, std::uint64_t offset, std::uint64_t n) const {
        stueck.Anhaengen(static_cast<std::size_t>(n));
        while (n > 0) {
            const ssize_t gelesen = pread(m_datei, stueck.eingabe.data() + stueck.laenge,
                                          static_cast<std::size_t>(n), static_cast<off_t>(offset));
            if (gelesen < 0 && errno == EINTR)
                continue;
            if (gelesen < 0)
                return false;
            if (gelesen == 0)
                break;
            stueck.laenge += static_cast<std::size_t>(gelesen);
            offset += static_cast<std::uint64_t>(gelesen);
            n -= static_cast<std::uint64_t>(gelesen);
        }
        return true;
    }

    int m_datei;
    std::uint64_t m_naechstes;
    std::uint64_t m_anfang;
    std::uint64_t m_ende;
    std::size_t m_stueckBytes;
};

bool Schreiben(std::ostream& aus, const Stueck& stueck) {
    aus.write(stueck.ausgabe.data(), static_cast<std::streamsize>(stueck.ausgabe.size()));
    return static_cast<bool>(aus);
}

// Writes a computed chunk unless the output failed before; false when the batch must end
// there. A chunk that could not be read ends it unwritten: what follows it is lost anyway.
bool Abliefern(std::ostream& aus, const Stueck& stueck, StapelStand& stand) {
    if (stueck.lesefehler) {
        stand.lesefehler = true;
        return false;
    }
    if (!aus)
        return false;
    stand.alleBerechnet = stueck.alleBerechnet && stand.alleBerechnet;
    return Schreiben(aus, stueck);
}

StapelStand Nacheinander(StueckQuelle& quelle, std::ostream& aus, const RechnerOptionen& optionen) {
    StapelStand stand;
    Stueck stueck;
    int naechsteZeile = 1;
    // Once the output fails the results are lost: stop reading.
    while (aus && quelle.Vergeben(stueck)) {
        quelle.Fuellen(stueck);
        stueck.ersteZeile = naechsteZeile;
        naechsteZeile += Zeilenenden(stueck.Text());
        StueckRechnen(stueck, optionen);
        if (!Abliefern(aus, stueck, stand))
            break;
    }
    return stand;
}

// Chunks in input order, computed by a pool of workers: a worker takes the next chunk, fills
// it (a file source reads it there), numbers its lines after the chunk taken before it,
// computes it, and whoever finishes the oldest chunk writes it and every finished chunk behind
// it while the others go on computing. A file source hands out its chunks to the workers as
// they ask; a stream is read ahead by the calling thread, which reading keeps busy enough.
class Werkstatt {
public:
    Werkstatt(StueckQuelle& quelle, std::ostream& aus, const RechnerOptionen& optionen, int jobs)
        : m_quelle(quelle), m_aus(aus), m_optionen(optionen),
          // Half as many chunks again as workers keep every worker busy while the oldest is
          // still computed; more in flight only cost fresh memory.
          m_hoechstens(static_cast<std::size_t>(jobs) + static_cast<std::size_t>(jobs) / 2),
          m_jobs(jobs) {}
    Werkstatt(const Werkstatt&) = delete;
    Werkstatt& operator=(const Werkstatt&) = delete;

    // Runs the batch on jobs workers, the calling thread among them unless it reads ahead.
    StapelStand Bearbeiten() {
        const bool vorlesen = !m_quelle.FuelltBeimRechnen();
        std::vector<std::thread> weitere;
        for (int i = vorlesen ? 0 : 1; i < m_jobs; ++i)
            weitere.emplace_back([this] { Arbeiten(); });
        if (vorlesen)
            Vorlesen();
        else
            Arbeiten();
        for (std::thread& arbeiter : weitere)
            arbeiter.join();
        return m_stand;
    }

private:
    struct Auftrag {
        Stueck stueck;
        std::uint64_t folge = 0; // chunks taken before it
        bool fertig = false;
    };

    void Arbeiten() {
        // A worker that reads its chunks itself reads them into a buffer of its own, which
        // stays in its core's cache from chunk to chunk.
        std::string eigeneEingabe;
        const bool eigene = m_quelle.FuelltBeimRechnen();
        while (Auftrag* auftrag = eigene ? Holen() : Abholen()) {
            if (eigene)
                std::swap(auftrag->stueck.eingabe, eigeneEingabe);
            m_quelle.Fuellen(auftrag->stueck);
            Nummerieren(auftrag->stueck, auftrag->folge);
            StueckRechnen(auftrag->stueck, m_optionen);
            if (eigene)
                std::swap(auftrag->stueck.eingabe, eigeneEingabe);
            Abgeben(*auftrag);
        }
    }

    // Waits until fewer than the window are in flight; false once the batch has ended.
    bool PlatzAbwarten(std::unique_lock<std::mutex>& sperre) {
        m_platz.wait(sperre, [this] { return !m_weiter || m_reihe.size() < m_hoechstens; });
        return m_weiter;
    }

    std::unique_ptr<Auftrag> FreierAuftrag() {
        if (m_frei.empty())
            return std::make_unique<Auftrag>();
        std::unique_ptr<Auftrag> auftrag = std::move(m_frei.back());
        m_frei.pop_back();
        return auftrag;
    }

    // Queues a chunk the source gave; it is the one a worker takes next.
    Auftrag& Einreihen(std::unique_ptr<Auftrag> auftrag) {
        auftrag->fertig = false;
        auftrag->folge = m_genommen++;
        m_reihe.push_back(std::move(auftrag));
        return *m_reihe.back();
    }

    // A file source: the next chunk straight from the source, taken at once; null at the end
    // of the input or once the batch has ended.
    Auftrag* Holen() {
        std::unique_lock sperre(m_mutex);
        if (m_eingabeZuEnde || !PlatzAbwarten(sperre))
            return nullptr;
        std::unique_ptr<Auftrag> auftrag = FreierAuftrag();
        if (!m_quelle.Vergeben(auftrag->stueck)) {
            m_eingabeZuEnde = true;
            m_frei.push_back(std::move(auftrag));
            return nullptr;
        }
        ++m_offen;
        return &Einreihen(std::move(auftrag));
    }

    // A stream: the oldest chunk read ahead that no worker took yet.
    Auftrag* Abholen() {
        std::unique_lock sperre(m_mutex);
        m_neu.wait(sperre,
                   [this] { return !m_weiter || m_offen < m_reihe.size() || m_eingabeZuEnde; });
        if (!m_weiter || m_offen == m_reihe.size())
            return nullptr;
        return m_reihe[m_offen++].get();
    }

    // A stream is read chunk after chunk while the window has room.
    void Vorlesen() {
        std::unique_lock sperre(m_mutex);
        while (PlatzAbwarten(sperre)) {
            std::unique_ptr<Auftrag> auftrag = FreierAuftrag();
            sperre.unlock();
            const bool gegeben = m_quelle.Vergeben(auftrag->stueck);
            sperre.lock();
            if (!gegeben) {
                m_frei.push_back(std::move(auftrag));
                break;
            }
            Einreihen(std::move(auftrag));
            m_neu.notify_one();
        }
        m_eingabeZuEnde = true;
        m_neu.notify_all();
    }

    // Marks the chunk computed; the worker that finds the oldest chunks computed and nobody
    // writing writes them.
    void Abgeben(Auftrag& auftrag) {
        std::unique_lock sperre(m_mutex);
        auftrag.fertig = true;
        if (m_schreibt)
            return; // the writer looks at the queue again after every chunk
        m_schreibt = true;
        while (!m_reihe.empty() && m_reihe.front()->fertig) {
            std::unique_ptr<Auftrag> fertig = std::move(m_reihe.front());
            m_reihe.pop_front();
            --m_offen;
            const bool weiter = m_weiter;
            sperre.unlock();
            // Once the output or the input fails the rest is lost: nothing more is read or
            // written.
            const bool geschrieben = weiter && Abliefern(m_aus, fertig->stueck, m_stand);
            sperre.lock();
            m_weiter = geschrieben;
            m_frei.push_back(std::move(fertig));
            if (m_weiter) {
                m_platz.notify_one();
            } else {
                m_platz.notify_all();
                m_neu.notify_all();
            }
        }
        m_schreibt = false;
    }

    // Numbers the chunk's lines once the chunk taken before it is numbered.
    void Nummerieren(Stueck& stueck, std::uint64_t folge) {
        const int zeilen = Zeilenenden(stueck.Text());
        for (std::uint64_t gezaehlt = m_gezaehlt.load(std::memory_order_acquire); gezaehlt != folge;
             gezaehlt = m_gezaehlt.load(std::memory_order_acquire))
            m_gezaehlt.wait(gezaehlt, std::memory_order_acquire);
        stueck.ersteZeile = m_naechsteZeile;
        m_naechsteZeile += zeilen;
        m_gezaehlt.store(folge + 1, std::memory_order_release);
        m_gezaehlt.notify_all();
    }

    StueckQuelle& m_quelle;
    std::ostream& m_aus;
    const RechnerOptionen& m_optionen;
    const std::size_t m_hoechstens; // chunks in flight, computed or not, not yet written
    const int m_jobs;
    std::atomic<std::uint64_t> m_gezaehlt{0};     // chunks numbered so far
    int m_naechsteZeile = 1;                      // written only by the worker whose turn it is
    std::mutex m_mutex;                           // the queue and the flags
    std::condition_variable m_platz;              // a chunk was written, or the batch ended
    std::condition_variable m_neu;                // a chunk was read ahead, or the input ended
    std::deque<std::unique_ptr<Auftrag>> m_reihe; // in flight, oldest first
    std::size_t m_offen = 0; // chunks at the front of m_reihe that a worker took
    std::vector<std::unique_ptr<Auftrag>> m_frei; // written chunks whose buffers are reused
    std::uint64_t m_genommen = 0;                 // chunks taken since the start
    bool m_eingabeZuEnde = false;
    bool m_schreibt = false; // a worker is writing
    bool m_weiter = true;    // false once the output or the input failed
    StapelStand m_stand;     // written only by the worker that writes
};

StapelStand Verteilen(StueckQuelle& quelle, std::ostream& aus, const RechnerOptionen& optionen,
                      int jobs) {
    if (jobs <= 1)
        return Nacheinander(quelle, aus, optionen);
    return Werkstatt(quelle, aus, optionen, jobs).Bearbeiten();
}

} // namespace

bool StapelBearbeiten(std::istream& ein, std::ostream& aus, const RechnerOptionen& optionen,
                      const StapelAufteilung& aufteilung) {
    StromQuelle quelle(ein, aufteilung.stueckBytes);
    return Verteilen(quelle, aus, optionen, aufteilung.jobs).alleBerechnet;
}

StapelStand StapelBearbeiten(int datei, std::ostream& aus, const RechnerOptionen& optionen,
                             const StapelAufteilung& aufteilung) {
    struct stat status {};
    const off_t anfang = lseek(datei, 0, SEEK_CUR);
    if (fstat(datei, &status) != 0 || !S_ISREG(status.st_mode) || anfang < 0)
        return StapelStand{true, true};
    const auto ende = std::max<std::uint64_t>(static_cast<std::uint64_t>(status.st_size),
                                              static_cast<std::uint64_t>(anfang));
    DateiQuelle quelle(datei, static_cast<std::uint64_t>(anfang), ende, aufteilung.stueckBytes);
    const StapelStand stand = Verteilen(quelle, aus, optionen, aufteilung.jobs);
    // As a stream would have been, the input is read to its end.
    lseek(datei, static_cast<off_t>(ende), SEEK_SET);
    return stand;
}
