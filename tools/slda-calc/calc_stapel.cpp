#include "tools/slda-calc/calc_stapel.h"

#include <algorithm>
#include <condition_variable>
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
    int ersteZeile = 1;
    std::string ausgabe;
    bool alleBerechnet = true;
};

bool IstLeer(std::string_view zeile) {
    return zeile.find_first_not_of(" \t\r\n") == std::string_view::npos;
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

int Zeilenenden(std::string_view text) {
    int anzahl = 0;
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        ++anzahl;
    return anzahl;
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
        stueck.ersteZeile = m_naechsteZeile;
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
        m_naechsteZeile += Zeilenenden(std::string_view(stueck.eingabe.data(), stueck.laenge));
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
    int m_naechsteZeile = 1;
};

bool Schreiben(std::ostream& aus, const Stueck& stueck) {
    aus.write(stueck.ausgabe.data(), static_cast<std::streamsize>(stueck.ausgabe.size()));
    return static_cast<bool>(aus);
}

bool Nacheinander(StueckLeser& leser, std::ostream& aus, const RechnerOptionen& optionen) {
    bool alleBerechnet = true;
    Stueck stueck;
    // Once the output fails the results are lost: stop reading.
    while (aus && leser.Lesen(stueck)) {
        StueckRechnen(stueck, optionen);
        alleBerechnet = stueck.alleBerechnet && alleBerechnet;
        Schreiben(aus, stueck);
    }
    return alleBerechnet;
}

// Chunks in input order: workers take the next one not yet taken, the writer waits for the
// oldest to be done.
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
            sperre.unlock();
            StueckRechnen(auftrag.stueck, m_optionen);
            sperre.lock();
            auftrag.fertig = true;
            // The writer waits for the oldest chunk only: waking it for any other is wasted.
            if (&auftrag == m_reihe.front().get())
                m_fertig.notify_one();
        }
    }

    const RechnerOptionen& m_optionen;
    mutable std::mutex m_mutex;
    std::condition_variable m_neu;
    std::condition_variable m_fertig;
    std::deque<std::unique_ptr<Auftrag>> m_reihe;
    std::size_t m_vergeben = 0; // chunks at the front of m_reihe that a worker took
    bool m_schluss = false;
    std::vector<std::thread> m_arbeiter;
};

bool Nebeneinander(StueckLeser& leser, std::ostream& aus, const RechnerOptionen& optionen,
                   int jobs) {
    // Two chunks a worker keep every worker busy while the writer waits for the oldest.
    const std::size_t hoechstens = 2 * static_cast<std::size_t>(jobs);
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
