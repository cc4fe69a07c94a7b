#include "tools/slda-calc/json_felder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include <stdexcept>

#include "platform/codec/cp1252.h"
#include "tools/slda-calc/json_syntax.h"

namespace {

uint32_t NamensHash(std::string_view name) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

} // namespace

FeldVerzeichnis::FeldVerzeichnis(std::span<const FeldInfo> felder)
    : m_felder(felder), m_folgt(std::make_unique<std::atomic<uint8_t>[]>(felder.size() + 1)) {
    if (felder.size() > kMaxFelder)
        throw std::length_error("a field directory holds at most kMaxFelder fields");
    std::size_t plaetze = 8;
    while (plaetze < 2 * felder.size())
        plaetze *= 2;
    m_nachName.assign(plaetze, 0);
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const FeldInfo& feld = felder[i];
        std::size_t platz = NamensHash(feld.name) & (plaetze - 1);
        while (m_nachName[platz] != 0)
            platz = (platz + 1) & (plaetze - 1);
        m_nachName[platz] = static_cast<uint8_t>(i + 1);
        m_hatPflichtfelder = m_hatPflichtfelder || feld.pflicht;
        std::string schluessel = i == 0 ? "" : ", ";
        JsonSchluessel(schluessel, feld.name);
        m_schluessel.push_back({m_schluesselText.size(), schluessel.size()});
        schluessel.resize((schluessel.size() / kSchluesselBlock + 1) * kSchluesselBlock);
        m_schluesselText += schluessel;
    }
}

const FeldInfo* FeldVerzeichnis::NachName(std::string_view name) const {
    const std::size_t maske = m_nachName.size() - 1;
    for (std::size_t platz = NamensHash(name) & maske; m_nachName[platz] != 0;
         platz = (platz + 1) & maske) {
        const FeldInfo& feld = m_felder[m_nachName[platz] - 1];
        if (feld.name == name)
            return &feld;
    }
    return nullptr;
}

void FeldVerzeichnis::Lernen(const FeldInfo* vorher, const FeldInfo* feld) const {
    std::atomic<uint8_t>& folgt = m_folgt[vorher ? Index(vorher) + 1 : 0];
    const auto index = static_cast<uint8_t>(Index(feld) + 1);
    if (folgt.load(std::memory_order_relaxed) != index)
        folgt.store(index, std::memory_order_relaxed);
}

namespace {

constexpr uint64_t kGanzePotenzen[] = {1,
                                       10,
                                       100,
                                       1000,
                                       10000,
                                       100000,
                                       1000000,
                                       10000000,
                                       100000000,
                                       1000000000,
                                       10000000000,
                                       100000000000,
                                       1000000000000,
                                       10000000000000,
                                       100000000000000,
                                       1000000000000000};
constexpr double kZehnerpotenzen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

struct Bereich {
    long long min, max;
};

template <class T> constexpr Bereich TypBereich() {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

Bereich GanzzahlBereich(const FeldInfo& feld) {
    if (feld.min <= feld.max)
        return {feld.min, feld.max};
    switch (feld.typ) {
    case FeldTyp::Int8:
        return TypBereich<int8_t>();
    case FeldTyp::UInt8:
        return TypBereich<uint8_t>();
    case FeldTyp::Int16:
        return TypBereich<int16_t>();
    default:
        return TypBereich<int32_t>();
    }
}

bool IstGanzzahlTyp(FeldTyp typ) {
    return typ == FeldTyp::Int8 || typ == FeldTyp::UInt8 || typ == FeldTyp::Int16 ||
           typ == FeldTyp::Int32;
}

template <class T> void Ablegen(char* ziel, T wert) {
    std::memcpy(ziel, &wert, sizeof wert);
}

template <class T> T Holen(const char* quelle) {
    T wert;
    std::memcpy(&wert, quelle, sizeof wert);
    return wert;
}

void GanzzahlAblegen(FeldTyp typ, long long wert, char* ziel) {
    switch (typ) {
    case FeldTyp::Int8:
        Ablegen(ziel, static_cast<int8_t>(wert));
        break;
    case FeldTyp::UInt8:
        Ablegen(ziel, static_cast<uint8_t>(wert));
        break;
    case FeldTyp::Int16:
        Ablegen(ziel, static_cast<int16_t>(wert));
        break;
    default:
        Ablegen(ziel, static_cast<int32_t>(wert));
        break;
    }
}

long long GanzzahlHolen(FeldTyp typ, const char* quelle) {
    switch (typ) {
    case FeldTyp::Int8:
        return Holen<int8_t>(quelle);
    case FeldTyp::UInt8:
        return Holen<uint8_t>(quelle);
    case FeldTyp::Int16:
        return Holen<int16_t>(quelle);
    default:
        return Holen<int32_t>(quelle);
    }
}

// One parsed scalar; the text is only valid for the duration of the call that receives it.
struct Wert {
    enum Art { Null, Bool, Ganzzahl, Vorzeichenlos, Gleitkomma, Text, Objekt, Reihe };
    explicit Wert(Art a) : art(a) {}

    Art art;
    long long ganzzahl = 0;
    unsigned long long vorzeichenlos = 0;
    double zahl = 0;
    std::string_view text;

    bool IstZahl() const { return art == Ganzzahl || art == Vorzeichenlos || art == Gleitkomma; }
    double AlsDouble() const {
        return art == Ganzzahl        ? static_cast<double>(ganzzahl)
               : art == Vorzeichenlos ? static_cast<double>(vorzeichenlos)
                                      : zahl;
    }
};

// Each reader stores a valid value and returns true, or sets grund and returns false.
bool GanzzahlLesen(const Wert& wert, const FeldInfo& feld, char* ziel, std::string& grund) {
    const Bereich bereich = GanzzahlBereich(feld);
    const bool imBereich = (wert.art == Wert::Ganzzahl && wert.ganzzahl >= bereich.min &&
                            wert.ganzzahl <= bereich.max) ||
                           (wert.art == Wert::Vorzeichenlos &&
                            wert.vorzeichenlos <= static_cast<unsigned long long>(bereich.max));
    if (!imBereich) {
        grund = "expected an integer from " + std::to_string(bereich.min) + " to " +
                std::to_string(bereich.max);
        return false;
    }
    GanzzahlAblegen(feld.typ,
                    wert.art == Wert::Ganzzahl ? wert.ganzzahl
                                               : static_cast<long long>(wert.vorzeichenlos),
                    ziel);
    return true;
}

bool TextLesen(const Wert& wert, const FeldInfo& feld, char* ziel, std::string& grund) {
    if (wert.art != Wert::Text) {
        grund = "expected a text";
        return false;
    }
    // The field ends at its first zero byte: the rest of such a text would be lost.
    if (wert.text.find('\0') != std::string::npos) {
        grund = "text contains a zero character";
        return false;
    }
    // ASCII is its own code page 1252 form: the common text needs no conversion.
    const bool ascii = std::all_of(wert.text.begin(), wert.text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && wert.text.size() < feld.breite) {
        std::memset(ziel, 0, feld.breite);
        std::memcpy(ziel, wert.text.data(), wert.text.size());
        return true;
    }
    if (PutCp1252Field(wert.text, ziel, feld.breite))
        return true;
    std::string cp1252;
    if (!Utf8ToCp1252(wert.text, cp1252))
        grund = "text cannot be written in code page 1252";
    else
        grund = "text longer than " + std::to_string(feld.breite - 1) + " characters";
    return false;
}

bool ZeichenLesen(const Wert& wert, char* ziel, std::string& grund) {
    std::string cp1252;
    if (wert.art == Wert::Text && !Utf8ToCp1252(wert.text, cp1252)) {
        grund = "text cannot be written in code page 1252";
        return false;
    }
    if (wert.art != Wert::Text || cp1252.size() != 1) {
        grund = "expected a text of one character";
        return false;
    }
    *ziel = cp1252[0];
    return true;
}

bool ElementLesen(const Wert& wert, const FeldInfo& feld, char* ziel, std::string& grund) {
    if (IstGanzzahlTyp(feld.typ))
        return GanzzahlLesen(wert, feld, ziel, grund);
    switch (feld.typ) {
    case FeldTyp::Double:
        if (!wert.IstZahl()) {
            grund = "expected a number";
            return false;
        }
        Ablegen(ziel, wert.AlsDouble());
        return true;
    case FeldTyp::Text:
        return TextLesen(wert, feld, ziel, grund);
    case FeldTyp::Zeichen:
        return ZeichenLesen(wert, ziel, grund);
    default: // an object opens the block while parsing; anything else is the wrong type
        grund = "expected an object";
        return false;
    }
}

const char* ElementArt(FeldTyp typ) {
    switch (typ) {
    case FeldTyp::Double:
        return "numbers";
    case FeldTyp::Text:
    case FeldTyp::Zeichen:
        return "texts";
    case FeldTyp::Block:
        return "objects";
    default:
        return "integers";
    }
}

std::string ArrayGrund(const FeldInfo& feld) {
    return "expected an array of " + std::to_string(feld.anzahl) + " " + ElementArt(feld.typ);
}

// An unknown name as the error text echoes it: at most kNameZeichen characters, then "…".
constexpr std::size_t kNameZeichen = 64;

std::string EchoName(std::string_view utf8) {
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool folgebyte = (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
        if (!folgebyte && zeichen++ == kNameZeichen)
            return std::string(utf8.substr(0, i)) + "…";
    }
    return std::string(utf8);
}

// Parse events straight into the structure. Each open object or array is a frame; a value is
// checked against the field its key (or its array) names. Paths for error texts are only put
// together when an error occurs.
class FeldLeser {
public:
    FeldLeser(const FeldVerzeichnis& verzeichnis, void* ziel, std::string& fehler)
        : m_wurzel(verzeichnis), m_ziel(static_cast<char*>(ziel)), m_fehler(fehler) {}

    // Whether the fields of the outermost object were given (after a successful parse).
    const FelderGegeben& WurzelGegeben() const { return m_wurzelGegeben; }

    bool Null() { return Skalar(Wert(Wert::Null)); }
    bool Bool(bool) { return Skalar(Wert(Wert::Bool)); }
    bool Ganzzahl(long long zahl) {
        Wert wert(Wert::Ganzzahl);
        wert.ganzzahl = zahl;
        return Skalar(wert);
    }
    bool Vorzeichenlos(unsigned long long zahl) {
        // The common case: a switch or a count for an integer field of the open object.
        if (m_tiefe > 0) {
            Rahmen& oben = Oben();
            const FeldInfo& feld = *oben.feld;
            if (oben.verzeichnis && feld.anzahl == 0 && IstGanzzahlTyp(feld.typ) &&
                zahl <= static_cast<unsigned long long>(GanzzahlBereich(feld).max)) {
                Gegeben(oben);
                GanzzahlAblegen(feld.typ, static_cast<long long>(zahl), oben.basis + feld.offset);
                return true;
            }
        }
        Wert wert(Wert::Vorzeichenlos);
        wert.vorzeichenlos = zahl;
        return Skalar(wert);
    }
    bool Gleitkomma(double zahl) {
        // Most values of a batch line: an amount for a number field of the open object.
        if (m_tiefe > 0) {
            Rahmen& oben = Oben();
            if (oben.verzeichnis && oben.feld->typ == FeldTyp::Double && oben.feld->anzahl == 0) {
                Gegeben(oben);
                Ablegen(oben.basis + oben.feld->offset, zahl);
                return true;
            }
        }
        Wert wert(Wert::Gleitkomma);
        wert.zahl = zahl;
        return Skalar(wert);
    }
    bool Text(std::string_view text) {
        Wert wert(Wert::Text);
        wert.text = text;
        return Skalar(wert);
    }

    bool ObjektAnfang() {
        if (m_tiefe == 0)
            return Oeffnen(ObjektRahmen(m_wurzel, m_ziel, nullptr));
        Rahmen& oben = Oben();
        if (oben.verzeichnis && oben.feld->typ == FeldTyp::Block && oben.feld->anzahl == 0) {
            Gegeben(oben);
            const FeldInfo& feld = *oben.feld;
            return Oeffnen(ObjektRahmen(*feld.block, oben.basis + feld.offset, &feld));
        }
        return Skalar(Wert(Wert::Objekt));
    }

    std::string_view Vermutung() {
        const Rahmen& oben = Oben();
        const FeldInfo* vermutet = oben.verzeichnis->Vermutung(oben.feld);
        return vermutet ? vermutet->name : std::string_view();
    }

    bool Schluessel(std::string_view name) {
        Rahmen& oben = Oben();
        oben.feld = oben.verzeichnis->Suchen(name, oben.feld);
        if (!oben.feld)
            return Fehler(EchoName(name), -1, "unknown field");
        if (oben.feld->nurAusgabe)
            return Fehler(name, -1, "output only, not accepted as input");
        return true;
    }

    bool ObjektEnde() {
        const Rahmen& oben = Oben();
        const std::span<const FeldInfo> felder = oben.verzeichnis->Felder();
        if (oben.verzeichnis->HatPflichtfelder())
            for (std::size_t i = 0; i < felder.size(); ++i)
                if (felder[i].pflicht && !oben.gegeben[i])
                    return Fehler(felder[i].name, -1, "required");
        if (m_tiefe == 1)
            m_wurzelGegeben = oben.gegeben;
        --m_tiefe;
        return true;
    }

    bool ReiheAnfang() {
        if (m_tiefe == 0)
            return Abbrechen("expected a JSON object");
        Rahmen& oben = Oben();
        if (!oben.verzeichnis || oben.feld->anzahl == 0)
            return Skalar(Wert(Wert::Reihe));
        Gegeben(oben);
        Rahmen reihe;
        reihe.feld = oben.feld;
        reihe.basis = oben.basis;
        return Oeffnen(reihe);
    }

    bool ReiheEnde() {
        const Rahmen& reihe = Oben();
        if (reihe.index != reihe.feld->anzahl)
            return ReiheFehler();
        --m_tiefe;
        return true;
    }

    // A number beyond the doubles is valid JSON: name the field it was meant for.
    bool ZahlUeberlauf() {
        if (m_tiefe > 0 && Oben().feld) {
            const Rahmen& oben = Oben();
            return Fehler(oben.feld->name, oben.verzeichnis ? -1 : oben.index,
                          "number out of range");
        }
        return Syntaxfehler();
    }

    bool Syntaxfehler() { return Abbrechen("invalid JSON"); }

private:
    struct Rahmen {
        const FeldVerzeichnis* verzeichnis = nullptr; // null for an array
        char* basis = nullptr;
        const FeldInfo* block = nullptr; // the field that opened this object
        const FeldInfo* feld = nullptr;  // the field of the last key, or the array's field
        int index = 0;                   // arrays: the next element
        FelderGegeben gegeben;           // objects: the fields named so far
    };
    // The root, a block, a block nested in it and an array of that: the directories nest no
    // deeper, and a container that no field opens is refused before it becomes a frame.
    static constexpr int kMaxTiefe = 8;

    static Rahmen ObjektRahmen(const FeldVerzeichnis& verzeichnis, char* basis,
                               const FeldInfo* block) {
        Rahmen rahmen;
        rahmen.verzeichnis = &verzeichnis;
        rahmen.basis = basis;
        rahmen.block = block;
        return rahmen;
    }

    Rahmen& Oben() { return m_rahmen[m_tiefe - 1]; }

    bool Oeffnen(const Rahmen& rahmen) {
        if (m_tiefe == kMaxTiefe)
            throw std::logic_error("field directories nest too deep");
        m_rahmen[m_tiefe++] = rahmen;
        return true;
    }

    static void Gegeben(Rahmen& objekt) {
        objekt.gegeben.set(
            static_cast<std::size_t>(objekt.feld - objekt.verzeichnis->Felder().data()));
    }

    bool Abbrechen(const char* grund) {
        if (m_fehler.empty())
            m_fehler = grund;
        return false;
    }

    // "field <path of the open objects>.<name>[<index>]: <grund>"
    bool Fehler(std::string_view name, int index, std::string_view grund) {
        m_fehler = "field ";
        for (int i = 0; i < m_tiefe; ++i)
            if (m_rahmen[i].verzeichnis && m_rahmen[i].block) {
                m_fehler += m_rahmen[i].block->name;
                m_fehler += '.';
            }
        m_fehler += name;
        if (index >= 0)
            m_fehler += "[" + std::to_string(index) + "]";
        m_fehler += ": ";
        m_fehler += grund;
        return false;
    }

    bool ReiheFehler() {
        const FeldInfo& feld = *Oben().feld;
        return Fehler(feld.name, -1, ArrayGrund(feld));
    }

    bool Skalar(const Wert& wert) {
        if (m_tiefe == 0)
            return Abbrechen("expected a JSON object");
        Rahmen& oben = Oben();
        const FeldInfo& feld = *oben.feld;
        std::string& grund = m_grund;
        if (!oben.verzeichnis) {
            if (oben.index == feld.anzahl)
                return ReiheFehler();
            const int index = oben.index++;
            return ElementLesen(wert, feld, oben.basis + feld.offset + index * feld.schritt,
                                grund) ||
                   Fehler(feld.name, index, grund);
        }
        if (feld.nullAbwesend && wert.art == Wert::Null)
            return true;
        Gegeben(oben);
        if (feld.anzahl > 0)
            return Fehler(feld.name, -1, ArrayGrund(feld));
        return ElementLesen(wert, feld, oben.basis + feld.offset, grund) ||
               Fehler(feld.name, -1, grund);
    }

    const FeldVerzeichnis& m_wurzel;
    char* m_ziel;
    std::string& m_fehler;
    Rahmen m_rahmen[kMaxTiefe];
    int m_tiefe = 0;
    FelderGegeben m_wurzelGegeben;
    std::string m_grund; // why the last value was refused
};

// Whether n bytes at a and b agree, in words that overlap at the end rather than a call:
// names are short.
bool GleicheBytes(const char* a, const char* b, std::size_t n) {
    if (n < 8) {
        if (n < 4)
            return std::memcmp(a, b, n) == 0;
        return Holen<uint32_t>(a) == Holen<uint32_t>(b) &&
               Holen<uint32_t>(a + n - 4) == Holen<uint32_t>(b + n - 4);
    }
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (Holen<uint64_t>(a + i) != Holen<uint64_t>(b + i))
            return false;
    return Holen<uint64_t>(a + n - 8) == Holen<uint64_t>(b + n - 8);
}

// The common line the short way: keys and texts by the strict reader's scan, plain numbers in
// place, arrays and blocks where the fields have them, any spacing. Anything else (null where
// it is not absence, a value the field refuses, a missing required field, a syntax fault) and
// it gives up, and the strict reader reads the line again from the start and names the fault.
// The values it stores are those the strict reader stores, so a line it gave up on ends the
// same.
class KurzLeser {
public:
    KurzLeser(std::string_view text, JsonSyntax& syntax)
        : m_p(text.data()), m_syntax(syntax), m_ende(text.data() + text.size()) {}

    bool Lesen(const FeldVerzeichnis& verzeichnis, char* basis, FelderGegeben& gegeben) {
        if (!Objekt(verzeichnis, basis, gegeben))
            return false;
        Leerraum();
        return m_p == m_ende;
    }

private:
    void Leerraum() {
        // Most tokens follow without a space, or after one.
        while (m_p < m_ende && static_cast<unsigned char>(*m_p) <= ' ' &&
               json_syntax_intern::IstLeerzeichen(*m_p))
            ++m_p;
    }

    bool Zeichen(char c) {
        Leerraum();
        if (m_p == m_ende || *m_p != c)
            return false;
        ++m_p;
        return true;
    }

    // After a member or an element: true with weiter set at a comma, true at zu, else false.
    bool Trenner(char zu, bool& weiter) {
        Leerraum();
        if (m_p == m_ende)
            return false;
        weiter = *m_p == ',';
        if (!weiter && *m_p != zu)
            return false;
        ++m_p;
        return true;
    }

    const FeldInfo* Schluessel(const FeldVerzeichnis& verzeichnis, const FeldInfo* vorher) {
        if (!Zeichen('"'))
            return nullptr;
        if (const FeldInfo* vermutet = verzeichnis.Vermutung(vorher)) {
            const std::size_t n = vermutet->name.size();
            if (static_cast<std::size_t>(m_ende - m_p) > n && m_p[n] == '"' &&
                GleicheBytes(m_p, vermutet->name.data(), n)) {
                m_p += n + 1;
                return vermutet;
            }
        }
        std::string_view name;
        if (!m_syntax.TextBei(m_p, m_ende, name))
            return nullptr;
        return verzeichnis.Suchen(name, vorher);
    }

    // The digits at p onto ziffern; their count. Beyond 19 digits ziffern is of no use.
    int ZiffernLesen(const char*& p, uint64_t& ziffern) const {
        const char* const anfang = p;
        while (p < m_ende && IstZiffer(*p))
            ziffern = ziffern * 10 + static_cast<uint64_t>(*p++ - '0');
        return static_cast<int>(p - anfang);
    }

    // A number of at most 15 digits without exponent, the way the number scan converts it;
    // false, with nothing read, for any other value.
    bool KurzeZahl(Wert& wert) {
        constexpr int kHoechstens = 15;
        const char* p = m_p;
        const bool negativ = p < m_ende && *p == '-';
        p += negativ ? 1 : 0;
        const char* const ziffernAnfang = p;
        uint64_t ziffern = 0;
        const auto ganzeStellen = ZiffernLesen(p, ziffern);
        if (ganzeStellen == 0 || (*ziffernAnfang == '0' && ganzeStellen > 1))
            return false;
        int nachkomma = 0;
        uint64_t bruch = 0;
        if (p < m_ende && *p == '.') {
            ++p;
            nachkomma = ZiffernLesen(p, bruch);
            if (nachkomma == 0)
                return false;
        }
        if (ganzeStellen + nachkomma > kHoechstens || (p < m_ende && (*p == 'e' || *p == 'E')))
            return false;
        m_p = p;
        if (nachkomma == 0) {
            wert.art = negativ ? Wert::Ganzzahl : Wert::Vorzeichenlos;
            wert.ganzzahl = -static_cast<long long>(ziffern);
            wert.vorzeichenlos = ziffern;
            return true;
        }
        wert.art = Wert::Gleitkomma;
        // Digits over a power of ten, exact for whole amounts ("0.0", "351.0"): those need no
        // division.
        wert.zahl = bruch == 0 ? static_cast<double>(ziffern)
                               : static_cast<double>(ziffern * kGanzePotenzen[nachkomma] + bruch) /
                                     kZehnerpotenzen[nachkomma];
        if (negativ)
            wert.zahl = -wert.zahl;
        return true;
    }

    // Numbers for numeric fields without the general element reader.
    bool ZahlAblegen(const FeldInfo& feld, const Wert& wert, char* ziel) {
        if (feld.typ == FeldTyp::Double) {
            Ablegen(ziel, wert.AlsDouble());
            return true;
        }
        if (!IstGanzzahlTyp(feld.typ) || wert.art == Wert::Gleitkomma)
            return false;
        const Bereich bereich = GanzzahlBereich(feld);
        const long long zahl =
            wert.art == Wert::Ganzzahl ? wert.ganzzahl : static_cast<long long>(wert.vorzeichenlos);
        if ((wert.art == Wert::Ganzzahl && zahl < bereich.min) || zahl > bereich.max)
            return false;
        GanzzahlAblegen(feld.typ, zahl, ziel);
        return true;
    }

    bool Element(const FeldInfo& feld, char* ziel) {
        Leerraum();
        if (m_p == m_ende)
            return false;
        Wert wert(Wert::Text);
        if (KurzeZahl(wert))
            return ZahlAblegen(feld, wert, ziel) || ElementLesen(wert, feld, ziel, m_grund);
        if (*m_p == '"') {
            ++m_p;
            if (!m_syntax.TextBei(m_p, m_ende, wert.text))
                return false;
        } else {
            const JsonSyntax::Zahl zahl = m_syntax.ZahlBei(m_p, m_ende);
            switch (zahl.art) {
            case JsonSyntax::Zahl::Ganzzahl:
                wert.art = Wert::Ganzzahl;
                wert.ganzzahl = zahl.ganzzahl;
                break;
            case JsonSyntax::Zahl::Vorzeichenlos:
                wert.art = Wert::Vorzeichenlos;
                wert.vorzeichenlos = zahl.vorzeichenlos;
                break;
            case JsonSyntax::Zahl::Gleitkomma:
                wert.art = Wert::Gleitkomma;
                wert.zahl = zahl.zahl;
                break;
            default:
                return false;
            }
        }
        return ElementLesen(wert, feld, ziel, m_grund);
    }

    bool Reihe(const FeldInfo& feld, char* ziel) {
        if (!Zeichen('['))
            return false;
        bool weiter = true;
        int index = 0;
        for (; weiter && index < feld.anzahl; ++index)
            if (!Element(feld, ziel + index * feld.schritt) || !Trenner(']', weiter))
                return false;
        return !weiter && index == feld.anzahl;
    }

    bool IstNull() {
        Leerraum();
        if (m_ende - m_p < 4 || std::memcmp(m_p, "null", 4) != 0)
            return false;
        m_p += 4;
        return true;
    }

    bool Objekt(const FeldVerzeichnis& verzeichnis, char* basis, FelderGegeben& gegeben) {
        if (!Zeichen('{'))
            return false;
        const FeldInfo* feld = nullptr;
        bool weiter = true;
        Leerraum();
        if (m_p < m_ende && *m_p == '}') {
            ++m_p;
            weiter = false;
        }
        while (weiter) {
            feld = Schluessel(verzeichnis, feld);
            if (!feld || feld->nurAusgabe || !Zeichen(':'))
                return false;
            const std::size_t index = static_cast<std::size_t>(feld - verzeichnis.Felder().data());
            char* ziel = basis + feld->offset;
            if (feld->nullAbwesend && IstNull()) {
                // absent, as if not named
            } else if (feld->typ == FeldTyp::Block) {
                FelderGegeben inneres;
                gegeben.set(index);
                if (!Objekt(*feld->block, ziel, inneres))
                    return false;
            } else {
                gegeben.set(index);
                if (!(feld->anzahl > 0 ? Reihe(*feld, ziel) : Element(*feld, ziel)))
                    return false;
            }
            if (!Trenner('}', weiter))
                return false;
        }
        if (verzeichnis.HatPflichtfelder()) {
            const std::span<const FeldInfo> felder = verzeichnis.Felder();
            for (std::size_t i = 0; i < felder.size(); ++i)
                if (felder[i].pflicht && !gegeben[i])
                    return false;
        }
        return true;
    }

    // Not side by side: the compiler would read m_p and m_ende as one wide load, which waits
    // for the store to m_p just before it.
    const char* m_p;
    JsonSyntax& m_syntax;
    const char* m_ende;
    std::string m_grund; // the element reader's reason, unused: the strict reader gives it
};

} // namespace

bool JsonLesen(std::string_view text, const FeldVerzeichnis& verzeichnis, void* ziel,
               std::string& fehler, FelderGegeben* gegeben) {
    fehler.clear();
    // One reader a thread: its buffers outlive the call, so a batch line allocates nothing.
    thread_local JsonSyntax syntax;
    // The short way takes no zero byte (none is allowed outside texts, none unescaped in them).
    FelderGegeben kurzGegeben;
    if (KurzLeser(text, syntax).Lesen(verzeichnis, static_cast<char*>(ziel), kurzGegeben)) {
        if (gegeben)
            *gegeben = kurzGegeben;
        return true;
    }
    // A zero byte ends a text for many readers, which would ignore the rest.
    if (const std::size_t null = text.find('\0'); null != std::string_view::npos) {
        fehler = "invalid JSON: zero byte at offset " + std::to_string(null);
        return false;
    }
    FeldLeser leser(verzeichnis, ziel, fehler);
    if (!syntax.Lesen(text, leser))
        return false;
    if (gegeben)
        *gegeben = leser.WurzelGegeben();
    return true;
}

namespace {

// Writes into a buffer of the thread's that only ever grows (so no byte is filled twice) and
// appends what was written to the string at the end. Platz makes room for at least n bytes
// and returns where to write, Weiter takes the end of what was written.
class Rohausgabe {
public:
    explicit Rohausgabe(std::string& out) : m_out(out), m_puffer(Puffer()) {}
    ~Rohausgabe() { m_out.append(m_puffer.data(), m_laenge); }
    Rohausgabe(const Rohausgabe&) = delete;
    Rohausgabe& operator=(const Rohausgabe&) = delete;

    char* Platz(std::size_t n) {
        if (m_puffer.size() - m_laenge < n)
            Wachsen(n);
        return m_puffer.data() + m_laenge;
    }
    void Weiter(const char* ende) { m_laenge = static_cast<std::size_t>(ende - m_puffer.data()); }

private:
    void Wachsen(std::size_t n) { m_puffer.resize(std::max(m_laenge + n, 2 * m_puffer.size())); }

    static std::vector<char>& Puffer() {
        thread_local std::vector<char> puffer(std::size_t{16} << 10);
        return puffer;
    }

    std::string& m_out;
    std::vector<char>& m_puffer;
    std::size_t m_laenge = 0;
};

// Room for any number: the shortest form of a double is at most 24 characters, ".0" added.
constexpr std::size_t kZahlPlatz = 32;
constexpr std::size_t kGanzzahlPlatz = 24;
// Room for a text of n bytes: an escaped byte takes six, a code page 1252 byte at most three.
constexpr std::size_t TextPlatz(std::size_t n) {
    return 6 * n + 2;
}

char* Kopieren(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

char* GanzzahlRoh(char* p, long long wert) {
    return std::to_chars(p, p + kGanzzahlPlatz, wert).ptr;
}

// Beyond this the doubles lie too far apart for two decimals to name each one.
constexpr double kPfennigBis = 1e13;

// The nearest whole Pfennig of an amount below kPfennigBis. How a tie rounds does not matter:
// it lies half a Pfennig from both and is no amount near a whole Pfennig.
long long Pfennige(double wert) {
    const double hundertfach = wert * 100;
    return static_cast<long long>(hundertfach + (hundertfach < 0 ? -0.5 : 0.5));
}

char* PfennigRoh(char* p, bool negativ, long long pfennige) {
    const long long betrag = pfennige < 0 ? -pfennige : pfennige;
    if (negativ)
        *p++ = '-';
    p = GanzzahlRoh(p, betrag / 100);
    const auto rest = static_cast<int>(betrag % 100);
    *p++ = '.';
    *p++ = static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0)
        *p++ = static_cast<char>('0' + rest % 10);
    return p;
}

char* ZahlRoh(char* p, double wert) {
    if (wert == 0) // most fields of a record
        return Kopieren(p, std::signbit(wert) ? "-0.0" : "0.0");
    if (!std::isfinite(wert))
        return Kopieren(p, "null");
    // Whole amounts skip the Pfennig test (they pass it, and are written the same either way)
    // and the shortest-form search.
    constexpr double kGanzBis = 1e15;
    const double betrag = std::fabs(wert);
    if (betrag < kGanzBis && static_cast<double>(static_cast<long long>(betrag)) == betrag) {
        if (std::signbit(wert))
            *p++ = '-';
        p = GanzzahlRoh(p, static_cast<long long>(betrag));
        return Kopieren(p, ".0");
    }
    if (betrag < kPfennigBis) {
        const long long pfennige = Pfennige(wert);
        if (std::fabs(wert - static_cast<double>(pfennige) / 100) <= kPfennigToleranz)
            return PfennigRoh(p, std::signbit(wert), pfennige);
    }
    char* const anfang = p;
    p = std::to_chars(p, p + kZahlPlatz, wert).ptr;
    if (std::string_view(anfang, static_cast<std::size_t>(p - anfang)).find_first_of(".e") ==
        std::string_view::npos)
        p = Kopieren(p, ".0");
    return p;
}

char* EscapeRoh(char* p, unsigned char b) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (b) {
    case '"':
        return Kopieren(p, "\\\"");
    case '\\':
        return Kopieren(p, "\\\\");
    case '\n':
        return Kopieren(p, "\\n");
    case '\r':
        return Kopieren(p, "\\r");
    case '\t':
        return Kopieren(p, "\\t");
    default:
        p = Kopieren(p, "\\u00");
        *p++ = kHex[b >> 4];
        *p++ = kHex[b & 0xF];
        return p;
    }
}

bool BrauchtEscape(unsigned char b) {
    return b < 0x20 || b == '"' || b == '\\';
}

// A UTF-8 text in quotes, escaped.
char* TextRoh(char* p, std::string_view utf8) {
    *p++ = '"';
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (BrauchtEscape(b))
            p = EscapeRoh(p, b);
        else
            *p++ = c;
    }
    *p++ = '"';
    return p;
}

// The UTF-8 form of each code page 1252 byte, from the codec.
struct Utf8Zeichen {
    char bytes[4];
    uint8_t laenge;
};
const std::array<Utf8Zeichen, 256>& Cp1252Zeichen() {
    static const std::array<Utf8Zeichen, 256> tabelle = [] {
        std::array<Utf8Zeichen, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
            t[b].laenge = static_cast<uint8_t>(utf8.size());
            std::memcpy(t[b].bytes, utf8.data(), utf8.size());
        }
        return t;
    }();
    return tabelle;
}

// A code page 1252 text as a JSON text.
char* Cp1252Roh(char* p, std::string_view cp1252) {
    const std::array<Utf8Zeichen, 256>& tabelle = Cp1252Zeichen();
    *p++ = '"';
    for (const char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        if (BrauchtEscape(b)) {
            p = EscapeRoh(p, b);
        } else if (b < 0x80) {
            *p++ = c;
        } else {
            std::memcpy(p, tabelle[b].bytes, 4);
            p += tabelle[b].laenge;
        }
    }
    *p++ = '"';
    return p;
}

std::size_t ElementPlatz(const FeldInfo& feld) {
    switch (feld.typ) {
    case FeldTyp::Double:
        return kZahlPlatz;
    case FeldTyp::Text:
        return TextPlatz(feld.breite);
    case FeldTyp::Zeichen:
        return TextPlatz(1);
    default:
        return kGanzzahlPlatz;
    }
}

char* ElementRoh(const FeldInfo& feld, const char* quelle, char* p) {
    switch (feld.typ) {
    case FeldTyp::Double:
        return ZahlRoh(p, Holen<double>(quelle));
    case FeldTyp::Text:
        return Cp1252Roh(p, std::string_view(quelle, strnlen(quelle, feld.breite)));
    case FeldTyp::Zeichen:
        return Cp1252Roh(p, std::string_view(quelle, 1));
    default:
        return GanzzahlRoh(p, GanzzahlHolen(feld.typ, quelle));
    }
}

char* ObjektRoh(const FeldVerzeichnis& verzeichnis, const char* basis, char* p);

// A key of the directory in whole blocks (the target has room for them).
char* SchluesselRoh(char* p, std::string_view schluessel) {
    constexpr std::size_t kBlock = FeldVerzeichnis::kSchluesselBlock;
    for (std::size_t i = 0; i < schluessel.size(); i += kBlock)
        std::memcpy(p + i, schluessel.data() + i, kBlock);
    return p + schluessel.size();
}

char* FeldRoh(const FeldInfo& feld, std::string_view schluessel, const char* basis, char* p) {
    const char* quelle = basis + feld.offset;
    p = SchluesselRoh(p, schluessel);
    if (feld.typ == FeldTyp::Block) // blocks come one at a time, never in arrays
        return ObjektRoh(*feld.block, quelle, p);
    if (feld.anzahl == 0)
        return feld.typ == FeldTyp::Double ? ZahlRoh(p, Holen<double>(quelle))
                                           : ElementRoh(feld, quelle, p);
    *p++ = '[';
    for (int i = 0; i < feld.anzahl; ++i) {
        if (i > 0)
            p = Kopieren(p, ", ");
        p = ElementRoh(feld, quelle + i * feld.schritt, p);
    }
    *p++ = ']';
    return p;
}

char* ObjektRoh(const FeldVerzeichnis& verzeichnis, const char* basis, char* p) {
    const std::span<const FeldInfo> felder = verzeichnis.Felder();
    *p++ = '{';
    for (std::size_t i = 0; i < felder.size(); ++i)
        p = FeldRoh(felder[i], verzeichnis.Schluessel(i), basis, p);
    *p++ = '}';
    return p;
}

// The most bytes an object of the directory takes as written, keys copied in whole blocks.
std::size_t ObjektPlatz(const FeldVerzeichnis& verzeichnis) {
    const std::span<const FeldInfo> felder = verzeichnis.Felder();
    std::size_t platz = 2;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const FeldInfo& feld = felder[i];
        platz += verzeichnis.Schluessel(i).size() + FeldVerzeichnis::kSchluesselBlock;
        if (feld.typ == FeldTyp::Block)
            platz += ObjektPlatz(*feld.block);
        else
            platz +=
                static_cast<std::size_t>(std::max(feld.anzahl, 1)) * (ElementPlatz(feld) + 2) + 2;
    }
    return platz;
}

} // namespace

void ObjektSchreiben(const FeldVerzeichnis& verzeichnis, const void* quelle, std::string& out) {
    // Room for the whole object at once; the size depends on the directories only.
    std::size_t platz = verzeichnis.m_ausgabePlatz.load(std::memory_order_relaxed);
    if (platz == 0) {
        platz = ObjektPlatz(verzeichnis);
        verzeichnis.m_ausgabePlatz.store(platz, std::memory_order_relaxed);
    }
    Rohausgabe aus(out);
    aus.Weiter(ObjektRoh(verzeichnis, static_cast<const char*>(quelle), aus.Platz(platz)));
}

void JsonZahl(std::string& out, double wert) {
    char puffer[kZahlPlatz];
    out.append(puffer, ZahlRoh(puffer, wert));
}

void JsonGanzzahl(std::string& out, long long wert) {
    char puffer[kGanzzahlPlatz];
    out.append(puffer, GanzzahlRoh(puffer, wert));
}

void JsonText(std::string& out, std::string_view utf8) {
    Rohausgabe aus(out);
    aus.Weiter(TextRoh(aus.Platz(TextPlatz(utf8.size())), utf8));
}

void JsonSchluessel(std::string& out, std::string_view name) {
    JsonText(out, name);
    out += ": ";
}

std::string& JsonObjektSchreiber::Feld(std::string_view name) {
    if (!m_erstes)
        m_out += ", ";
    m_erstes = false;
    JsonSchluessel(m_out, name);
    return m_out;
}
