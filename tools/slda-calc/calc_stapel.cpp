#include "tools/slda-calc/calc_stapel.h"

#include <algorithm>
#include <atomic>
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
    // Whole lines, the first laenge bytes of eingabe; only the last chunk may end without a
    // line end. The buffer keeps its size from chunk to chunk, so the input is read straight
    // into it and no byte is filled twice.
    std::string eingabe;
    std::size_t laenge = 0;
    int ersteZeile = 1; // set by whoever computes the chunk, once the chunks before are counted
    std::string ausgabe;
    bool alleBerechnet = true;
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

int Zeilenenden(const Stueck& stueck) {
    return Zeilenenden(std::string_view(stueck.eingabe.data(), stueck.laenge));
}

void StueckRechnen(Stueck& stueck, const RechnerOptionen& optionen) {
    stueck.ausgabe.clear();
    stueck.alleBerechnet = true;
    std::string_view rest(stueck.eingabe.data(), stueck.laenge);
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

// Cuts the input into chunks at line ends, carrying the start of a line over to the next chunk.
class StueckLeser {
public:
    StueckLeser(std::istream& ein, std::size_t stueckBytes)
        : m_ein(ein), m_stueckBytes(std::max<std::size_t>(stueckBytes, 1)) {}

    // The next chunk into stueck; false at the end of the input or after a read error.
    bool Lesen(Stueck& stueck) {
        stueck.laenge = 0;
        Anhaengen(stueck, m_uebertrag.size());
        std::memcpy(stueck.eingabe.data(), m_uebertrag.data(), m_uebertrag.size());
        stueck.laenge = m_uebertrag.size();
        m_uebertrag.clear();
        std::size_t gesucht = 0; // bytes already searched for a line end
        for (;;) {
            const std::string_view text(stueck.eingabe.data(), stueck.laenge);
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

private:
    // Room for n more bytes after the chunk's text.
    static void Anhaengen(Stueck& stueck, std::size_t n) {
        if (stueck.eingabe.size() < stueck.laenge + n)
            stueck.eingabe.resize(stueck.laenge + n);
    }

    // Reads the next bytes onto the chunk; false when there are none. After a read error
    // only the lines read whole are kept: the rest of the input is lost and the caller sees
    // the bad stream.
    bool Nachlesen(Stueck& stueck) {
        if (!m_ein)
            return false;
        const std::size_t dazu = std::max(m_stueckBytes, std::size_t{64} << 10);
        Anhaengen(stueck, dazu);
        m_ein.read(stueck.eingabe.data() + stueck.laenge, static_cast<std::streamsize>(dazu));
        const auto gelesen = static_cast<std::size_t>(m_ein.gcount());
        stueck.laenge += gelesen;
        if (m_ein.bad()) {
            const std::size_t letztes =
                std::string_view(stueck.eingabe.data(), stueck.laenge).rfind('\n');
            stueck.laenge = letztes == std::string_view::npos ? 0 : letztes + 1;
            return false;
        }
        return gelesen > 0;
    }

    std::istream& m_ein;
    std::size_t m_stueckBytes;
    std::string m_uebertrag;
};

bool Schreiben(std::ostream& aus, const Stueck& stueck) {
    aus.write(stueck.ausgabe.data(), static_cast<std::streamsize>(stueck.ausgabe.size()));
    return static_cast<bool>(aus);
}

bool Nacheinander(StueckLeser& leser, std::ostream& aus, const RechnerOptionen& optionen) {
    bool alleBerechnet = true;
    Stueck stueck;
    int naechsteZeile = 1;
    // Once the output fails the results are lost: stop reading.
    while (aus && leser.Lesen(stueck)) {
        stueck.ersteZeile = naechsteZeile;
        naechsteZeile += Zeilenenden(stueck);
        StueckRechnen(stueck, optionen);
        alleBerechnet = stueck.alleBerechnet && alleBerechnet;
        Schreiben(aus, stueck);
    }
    return alleBerechnet;
}

// Chunks in input order: workers take the next one not yet taken, the writer waits for the
// oldest to be done. The workers count the lines of their chunks too, each after the one that
// took the chunk before, which keeps that pass over every byte off the reading thread.
class Werkstatt {
public:
    struct Auftrag {
        Stueck stueck;
        bool fertig = false;
    };

    Werkstatt(const RechnerOptionen& optionen, int jobs) : m_optionen(optionen) {
        for (int i = 0; i < jobs; ++i)
            m_arbeiter.emplace_back([this] { Arbeiten(); });
    }
    ~Werkstatt() {
        {
            const std::lock_guard sperre(m_mutex);
            m_schluss = true;
        }
        m_neu.notify_all();
        for (std::thread& arbeiter : m_arbeiter)
            arbeiter.join();
    }
    Werkstatt(const Werkstatt&) = delete;
    Werkstatt& operator=(const Werkstatt&) = delete;

    std::size_t InArbeit() const {
        const std::lock_guard sperre(m_mutex);
        return m_reihe.size();
    }

    void Einreihen(std::unique_ptr<Auftrag> auftrag) {
        {
            const std::lock_guard sperre(m_mutex);
            m_reihe.push_back(std::move(auftrag));
        }
        m_neu.notify_one();
    }

    // The oldest chunk once it is computed; null when none is in flight.
    std::unique_ptr<Auftrag> Aeltestes() {
        std::unique_lock sperre(m_mutex);
        if (m_reihe.empty())
            return nullptr;
        m_fertig.wait(sperre, [this] { return m_reihe.front()->fertig; });
        std::unique_ptr<Auftrag> auftrag = std::move(m_reihe.front());
        m_reihe.pop_front();
        --m_vergeben;
        return auftrag;
    }

private:
    void Arbeiten() {
        std::unique_lock sperre(m_mutex);
        for (;;) {
            m_neu.wait(sperre, [this] { return m_schluss || m_vergeben < m_reihe.size(); });
            if (m_schluss)
                return;
            Auftrag& auftrag = *m_reihe[m_vergeben++];
            const std::uint64_t folge = m_genommen++;
            sperre.unlock();
            Nummerieren(auftrag.stueck, folge);
            StueckRechnen(auftrag.stueck, m_optionen);
            sperre.lock();
            auftrag.fertig = true;
            // The writer waits for the oldest chunk only: waking it for any other is wasted.
            if (&auftrag == m_reihe.front().get())
                m_fertig.notify_one();
        }
    }

    // Numbers the chunk's lines once the chunk taken before it is numbered.
    void Nummerieren(Stueck& stueck, std::uint64_t folge) {
        const int zeilen = Zeilenenden(stueck);
        for (std::uint64_t gezaehlt = m_gezaehlt.load(std::memory_order_acquire); gezaehlt != folge;
             gezaehlt = m_gezaehlt.load(std::memory_order_acquire))
            m_gezaehlt.wait(gezaehlt, std::memory_order_acquire);
        stueck.ersteZeile = m_naechsteZeile;
        m_naechsteZeile += zeilen;
        m_gezaehlt.store(folge + 1, std::memory_order_release);
        m_gezaehlt.notify_all();
    }

    const RechnerOptionen& m_optionen;
    std::atomic<std::uint64_t> m_gezaehlt{0}; // chunks numbered so far
    int m_naechsteZeile = 1;                  // written only by the worker whose turn it is
    mutable std::mutex m_mutex;
    std::condition_variable m_neu;
    std::condition_variable m_fertig;
    std::deque<std::unique_ptr<Auftrag>> m_reihe;
    std::size_t m_vergeben = 0;   // chunks at the front of m_reihe that a worker took
    std::uint64_t m_genommen = 0; // chunks taken since the start
    bool m_schluss = false;
    std::vector<std::thread> m_arbeiter;
};

bool Nebeneinander(StueckLeser& leser, std::ostream& aus, const RechnerOptionen& optionen,
                   int jobs) {
    // Half as many chunks again as workers keep every worker busy while the writer waits for
    // the oldest; more in flight only cost fresh memory, whose page faults show at many jobs.
    const std::size_t hoechstens =
        static_cast<std::size_t>(jobs) + static_cast<std::size_t>(jobs) / 2;
    Werkstatt werkstatt(optionen, jobs);
    std::vector<std::unique_ptr<Werkstatt::Auftrag>> frei; // chunks whose buffers are reused
    bool eingabeZuEnde = false;
    bool alleBerechnet = true;
    for (;;) {
        while (!eingabeZuEnde && aus && werkstatt.InArbeit() < hoechstens) {
            std::unique_ptr<Werkstatt::Auftrag> auftrag;
            if (frei.empty()) {
                auftrag = std::make_unique<Werkstatt::Auftrag>();
            } else {
                auftrag = std::move(frei.back());
                frei.pop_back();
            }
            auftrag->fertig = false;
            eingabeZuEnde = !leser.Lesen(auftrag->stueck);
            if (!eingabeZuEnde)
                werkstatt.Einreihen(std::move(auftrag));
        }
        std::unique_ptr<Werkstatt::Auftrag> auftrag = werkstatt.Aeltestes();
        if (!auftrag)
            return alleBerechnet;
        // Once the output fails the results are lost: the rest is not written.
        if (aus) {
            alleBerechnet = auftrag->stueck.alleBerechnet && alleBerechnet;
            Schreiben(aus, auftrag->stueck);
        }
        frei.push_back(std::move(auftrag));
    }
}

} // namespace

bool StapelBearbeiten(std::istream& ein, std::ostream& aus, const RechnerOptionen& optionen,
                      const StapelAufteilung& aufteilung) {
    StueckLeser leser(ein, aufteilung.stueckBytes);
    if (aufteilung.jobs <= 1)
        return Nacheinander(leser, aus, optionen);
    return Nebeneinander(leser, aus, optionen, aufteilung.jobs);
}
