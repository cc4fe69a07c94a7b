#include "tools/slda-calc/json_felder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <stdexcept>

#include "platform/codec/cp1252.h"
#include "tools/slda-calc/json_syntax.h"

FeldVerzeichnis::FeldVerzeichnis(std::span<const FeldInfo> felder) : m_felder(felder) {
    if (felder.size() > kMaxFelder)
        throw std::length_error("a field directory holds at most kMaxFelder fields");
    for (const FeldInfo& feld : m_felder) {
        m_nachName.push_back(&feld);
        m_hatPflichtfelder = m_hatPflichtfelder || feld.pflicht;
        std::string schluessel = m_schluessel.empty() ? "" : ", ";
        JsonSchluessel(schluessel, feld.name);
        m_schluessel.push_back(std::move(schluessel));
    }
    std::sort(m_nachName.begin(), m_nachName.end(),
              [](const FeldInfo* a, const FeldInfo* b) { return a->name < b->name; });
}

const FeldInfo* FeldVerzeichnis::Suchen(std::string_view name, const FeldInfo* vorher) const {
    // Inputs mostly name the fields in the order they are written.
    const FeldInfo* naechstes = vorher ? vorher + 1 : m_felder.data();
    if (naechstes < m_felder.data() + m_felder.size() && naechstes->name == name)
        return naechstes;
    const auto it =
        std::lower_bound(m_nachName.begin(), m_nachName.end(), name,
                         [](const FeldInfo* feld, std::string_view n) { return feld->name < n; });
    return it != m_nachName.end() && (*it)->name == name ? *it : nullptr;
}

namespace {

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
        Wert wert(Wert::Vorzeichenlos);
        wert.vorzeichenlos = zahl;
        return Skalar(wert);
    }
    bool Gleitkomma(double zahl) {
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
        std::string grund;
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
};

// A code page 1252 text as a JSON text; ASCII needs no conversion.
void Cp1252Schreiben(std::string_view cp1252, std::string& out) {
    const bool ascii = std::all_of(cp1252.begin(), cp1252.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        JsonText(out, cp1252);
    else
        JsonText(out, Cp1252ToUtf8(cp1252));
}

void ElementSchreiben(const FeldInfo& feld, const char* quelle, std::string& out) {
    if (IstGanzzahlTyp(feld.typ)) {
        JsonGanzzahl(out, GanzzahlHolen(feld.typ, quelle));
        return;
    }
    switch (feld.typ) {
    case FeldTyp::Double:
        JsonZahl(out, Holen<double>(quelle));
        break;
    case FeldTyp::Text:
        Cp1252Schreiben(std::string_view(quelle, strnlen(quelle, feld.breite)), out);
        break;
    case FeldTyp::Zeichen:
        Cp1252Schreiben(std::string_view(quelle, 1), out);
        break;
    default:
        ObjektSchreiben(*feld.block, quelle, out);
        break;
    }
}

void FeldSchreiben(const FeldInfo& feld, const char* basis, std::string& out) {
    const char* quelle = basis + feld.offset;
    if (feld.anzahl == 0) {
        ElementSchreiben(feld, quelle, out);
        return;
    }
    out += '[';
    for (int i = 0; i < feld.anzahl; ++i) {
        if (i > 0)
            out += ", ";
        ElementSchreiben(feld, quelle + i * feld.schritt, out);
    }
    out += ']';
}

} // namespace

bool JsonLesen(std::string_view text, const FeldVerzeichnis& verzeichnis, void* ziel,
               std::string& fehler, FelderGegeben* gegeben) {
    fehler.clear();
    // A zero byte ends a text for many readers, which would ignore the rest.
    if (const std::size_t null = text.find('\0'); null != std::string_view::npos) {
        fehler = "invalid JSON: zero byte at offset " + std::to_string(null);
        return false;
    }
    // One reader a thread: its buffers outlive the call, so a batch line allocates nothing.
    thread_local JsonSyntax syntax;
    FeldLeser leser(verzeichnis, ziel, fehler);
    if (!syntax.Lesen(text, leser))
        return false;
    if (gegeben)
        *gegeben = leser.WurzelGegeben();
    return true;
}

void ObjektSchreiben(const FeldVerzeichnis& verzeichnis, const void* quelle, std::string& out) {
    const char* basis = static_cast<const char*>(quelle);
    const std::span<const FeldInfo> felder = verzeichnis.Felder();
    out += '{';
    for (std::size_t i = 0; i < felder.size(); ++i) {
        out += verzeichnis.Schluessel(i);
        FeldSchreiben(felder[i], basis, out);
    }
    out += '}';
}

namespace {

// Beyond this the doubles lie too far apart for two decimals to name each one.
constexpr double kPfennigBis = 1e13;

bool PfennigSchreiben(std::string& out, double wert) {
    if (!(std::fabs(wert) < kPfennigBis))
        return false;
    const double pfennige = std::nearbyint(wert * 100);
    if (std::fabs(wert - pfennige / 100) > kPfennigToleranz)
        return false;
    const auto betrag = static_cast<long long>(std::fabs(pfennige));
    if (std::signbit(wert))
        out += '-';
    JsonGanzzahl(out, betrag / 100);
    const auto rest = static_cast<int>(betrag % 100);
    out += '.';
    out += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0)
        out += static_cast<char>('0' + rest % 10);
    return true;
}

} // namespace

void JsonZahl(std::string& out, double wert) {
    if (!std::isfinite(wert)) {
        out += "null";
        return;
    }
    if (PfennigSchreiben(out, wert))
        return;
    // Whole amounts skip the shortest-form search.
    constexpr double kGanzBis = 1e15;
    if (wert == std::trunc(wert) && std::fabs(wert) < kGanzBis) {
        if (std::signbit(wert))
            out += '-';
        JsonGanzzahl(out, static_cast<long long>(std::fabs(wert)));
        out += ".0";
        return;
    }
    char puffer[32];
    const auto [ende, ec] = std::to_chars(puffer, puffer + sizeof puffer, wert);
    const std::string_view text(puffer, static_cast<std::size_t>(ende - puffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void JsonGanzzahl(std::string& out, long long wert) {
    char puffer[24];
    const auto [ende, ec] = std::to_chars(puffer, puffer + sizeof puffer, wert);
    out.append(puffer, ende);
}

namespace {

bool BrauchtEscape(unsigned char b) {
    return b < 0x20 || b == '"' || b == '\\';
}

void EscapeAnhaengen(unsigned char b, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (b) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    default:
        out += "\\u00";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
}

} // namespace

void JsonText(std::string& out, std::string_view utf8) {
    out += '"';
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (!BrauchtEscape(b))
            continue;
        out.append(utf8, anfang, i - anfang);
        EscapeAnhaengen(b, out);
        anfang = i + 1;
    }
    out.append(utf8, anfang);
    out += '"';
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
