#include "tools/slda-calc/json_felder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/codec/cp1252.h"

using nlohmann::json;

FeldVerzeichnis::FeldVerzeichnis(std::span<const FeldInfo> felder) : m_felder(felder) {
    for (const FeldInfo& feld : m_felder) {
        m_nachName.push_back(&feld);
        m_hatPflichtfelder = m_hatPflichtfelder || feld.pflicht;
    }
    std::sort(m_nachName.begin(), m_nachName.end(),
              [](const FeldInfo* a, const FeldInfo* b) { return a->name < b->name; });
}

const FeldInfo* FeldVerzeichnis::Suchen(std::string_view name) const {
    const auto it =
        std::lower_bound(m_nachName.begin(), m_nachName.end(), name,
                         [](const FeldInfo* feld, std::string_view n) { return feld->name < n; });
    return it != m_nachName.end() && (*it)->name == name ? *it : nullptr;
}

namespace {

std::string FeldPfad(std::string_view pfad, std::string_view name) {
    std::string p(pfad);
    if (!p.empty())
        p += '.';
    p += name;
    return p;
}

std::string ElementPfad(std::string_view pfad, const FeldInfo& feld, int index) {
    std::string p = FeldPfad(pfad, feld.name);
    if (feld.anzahl > 0)
        p += "[" + std::to_string(index) + "]";
    return p;
}

bool Fehler(std::string_view wo, std::string_view grund, std::string& fehler) {
    fehler = "field ";
    fehler += wo;
    fehler += ": ";
    fehler += grund;
    return false;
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

bool GanzzahlLesen(const json& wert, const FeldInfo& feld, char* ziel, const std::string& wo,
                   std::string& fehler) {
    const Bereich bereich = GanzzahlBereich(feld);
    const auto ausserhalb = [&] {
        return Fehler(wo,
                      "expected an integer from " + std::to_string(bereich.min) + " to " +
                          std::to_string(bereich.max),
                      fehler);
    };
    if (!wert.is_number_integer())
        return ausserhalb();
    if (wert.is_number_unsigned() &&
        wert.get<json::number_unsigned_t>() > static_cast<unsigned long long>(bereich.max))
        return ausserhalb();
    const long long zahl = wert.get<json::number_integer_t>();
    if (zahl < bereich.min || zahl > bereich.max)
        return ausserhalb();
    GanzzahlAblegen(feld.typ, zahl, ziel);
    return true;
}

bool TextLesen(const json& wert, const FeldInfo& feld, char* ziel, std::string_view wo,
               std::string& fehler) {
    if (!wert.is_string())
        return Fehler(wo, "expected a text", fehler);
    const std::string& utf8 = wert.get_ref<const std::string&>();
    if (PutCp1252Field(utf8, ziel, feld.breite))
        return true;
    std::string cp1252;
    if (!Utf8ToCp1252(utf8, cp1252))
        return Fehler(wo, "text cannot be written in code page 1252", fehler);
    return Fehler(wo, "text longer than " + std::to_string(feld.breite - 1) + " characters",
                  fehler);
}

bool ZeichenLesen(const json& wert, char* ziel, std::string_view wo, std::string& fehler) {
    std::string cp1252;
    if (!wert.is_string())
        return Fehler(wo, "expected a text of one character", fehler);
    if (!Utf8ToCp1252(wert.get_ref<const std::string&>(), cp1252))
        return Fehler(wo, "text cannot be written in code page 1252", fehler);
    if (cp1252.size() != 1)
        return Fehler(wo, "expected a text of one character", fehler);
    *ziel = cp1252[0];
    return true;
}

bool ElementLesen(const json& wert, const FeldInfo& feld, char* ziel, std::string_view pfad,
                  int index, std::string& fehler) {
    if (IstGanzzahlTyp(feld.typ))
        return GanzzahlLesen(wert, feld, ziel, ElementPfad(pfad, feld, index), fehler);
    switch (feld.typ) {
    case FeldTyp::Double:
        if (!wert.is_number())
            return Fehler(ElementPfad(pfad, feld, index), "expected a number", fehler);
        Ablegen(ziel, wert.get<double>());
        return true;
    case FeldTyp::Text:
        return TextLesen(wert, feld, ziel, ElementPfad(pfad, feld, index), fehler);
    case FeldTyp::Zeichen:
        return ZeichenLesen(wert, ziel, ElementPfad(pfad, feld, index), fehler);
    default:
        return ObjektLesen(wert, *feld.block, ziel, FeldPfad(pfad, feld.name), fehler);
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

bool FeldLesen(const json& wert, const FeldInfo& feld, char* basis, std::string_view pfad,
               std::string& fehler) {
    char* ziel = basis + feld.offset;
    if (feld.anzahl == 0)
        return ElementLesen(wert, feld, ziel, pfad, 0, fehler);
    if (!wert.is_array() || wert.size() != static_cast<std::size_t>(feld.anzahl))
        return Fehler(FeldPfad(pfad, feld.name),
                      "expected an array of " + std::to_string(feld.anzahl) + " " +
                          ElementArt(feld.typ),
                      fehler);
    for (int i = 0; i < feld.anzahl; ++i)
        if (!ElementLesen(wert[static_cast<std::size_t>(i)], feld, ziel + i * feld.schritt, pfad, i,
                          fehler))
            return false;
    return true;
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
        JsonText(out, GetCp1252Field(quelle, feld.breite));
        break;
    case FeldTyp::Zeichen:
        JsonText(out, Cp1252ToUtf8(std::string_view(quelle, 1)));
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

bool ObjektLesen(const json& objekt, const FeldVerzeichnis& verzeichnis, void* ziel,
                 std::string_view pfad, std::string& fehler) {
    if (!objekt.is_object())
        return Fehler(pfad, "expected an object", fehler);
    char* basis = static_cast<char*>(ziel);
    const std::span<const FeldInfo> felder = verzeichnis.Felder();
    std::vector<bool> gegeben(verzeichnis.HatPflichtfelder() ? felder.size() : 0);
    for (const auto& [name, wert] : objekt.items()) {
        const FeldInfo* feld = verzeichnis.Suchen(name);
        if (!feld)
            return Fehler(FeldPfad(pfad, name), "unknown field", fehler);
        if (feld->nurAusgabe)
            return Fehler(FeldPfad(pfad, name), "output only, not accepted as input", fehler);
        if (!FeldLesen(wert, *feld, basis, pfad, fehler))
            return false;
        if (!gegeben.empty())
            gegeben[static_cast<std::size_t>(feld - felder.data())] = true;
    }
    for (std::size_t i = 0; i < gegeben.size(); ++i)
        if (felder[i].pflicht && !gegeben[i])
            return Fehler(FeldPfad(pfad, felder[i].name), "required", fehler);
    return true;
}

void ObjektSchreiben(const FeldVerzeichnis& verzeichnis, const void* quelle, std::string& out) {
    const char* basis = static_cast<const char*>(quelle);
    JsonObjektSchreiber objekt(out);
    for (const FeldInfo& feld : verzeichnis.Felder())
        FeldSchreiben(feld, basis, objekt.Feld(feld.name));
    objekt.Ende();
}

void JsonZahl(std::string& out, double wert) {
    if (!std::isfinite(wert)) {
        out += "null";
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

void JsonText(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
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
            if (b < 0x20) {
                out += "\\u00";
                out += kHex[b >> 4];
                out += kHex[b & 0xF];
            } else {
                out += c;
            }
        }
    }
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
