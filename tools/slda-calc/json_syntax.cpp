#include "tools/slda-calc/json_syntax.h"

#include <cstring>
#include <limits>

namespace {

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

void Utf8Anhaengen(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr double kZehnerpotenzen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A number the gathered digits cannot give exactly.
double Umwandeln(const char* anfang, const char* ende) {
    double wert = 0;
    const auto [rest, fehler] = std::from_chars(anfang, ende, wert);
    if (fehler == std::errc())
        return wert;
    // Beyond the doubles: strtod tells an overflow (infinite) from an underflow (0 or subnormal).
    const std::string text(anfang, ende);
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

JsonSyntax::Token JsonSyntax::Wort(std::string_view wort, Token token) {
    if (static_cast<std::size_t>(m_ende - m_p) < wort.size() ||
        std::memcmp(m_p, wort.data(), wort.size()) != 0)
        return Token::Fehler;
    m_p += wort.size();
    return token;
}

JsonSyntax::Token JsonSyntax::TextMitEscapes(const char* anfang) {
    m_puffer.assign(anfang, m_p);
    while (m_p < m_ende) {
        const auto b = static_cast<unsigned char>(*m_p);
        if (b == '"') {
            ++m_p;
            m_text = m_puffer;
            return Token::Text;
        }
        if (b == '\\') {
            ++m_p;
            if (!EscapeLesen())
                return Token::Fehler;
        } else if (b < 0x20) {
            return Token::Fehler;
        } else if (b < 0x80) { // a run of plain bytes at once
            const char* lauf = m_p;
            while (m_p < m_ende &&
                   json_syntax_intern::kEinfach.einfach[static_cast<unsigned char>(*m_p)])
                ++m_p;
            m_puffer.append(lauf, m_p);
        } else if (!Utf8Folge(b)) {
            return Token::Fehler;
        }
    }
    return Token::Fehler;
}

// One escape after the backslash; a high surrogate must be followed by an escaped low one.
bool JsonSyntax::EscapeLesen() {
    if (m_p == m_ende)
        return false;
    const char zeichen = *m_p++;
    switch (zeichen) {
    case '"':
    case '\\':
    case '/':
        m_puffer += zeichen;
        return true;
    case 'b':
        m_puffer += '\b';
        return true;
    case 'f':
        m_puffer += '\f';
        return true;
    case 'n':
        m_puffer += '\n';
        return true;
    case 'r':
        m_puffer += '\r';
        return true;
    case 't':
        m_puffer += '\t';
        return true;
    case 'u':
        break;
    default:
        return false;
    }
    int cp = Hex4();
    if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF))
        return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (m_ende - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
            return false;
        m_p += 2;
        const int niedrig = Hex4();
        if (niedrig < 0xDC00 || niedrig > 0xDFFF)
            return false;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (niedrig - 0xDC00);
    }
    Utf8Anhaengen(static_cast<char32_t>(cp), m_puffer);
    return true;
}

int JsonSyntax::Hex4() {
    if (m_ende - m_p < 4)
        return -1;
    int wert = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = *m_p++;
        int ziffer = -1;
        if (IstZiffer(c))
            ziffer = c - '0';
        else if (c >= 'a' && c <= 'f')
            ziffer = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            ziffer = c - 'A' + 10;
        if (ziffer < 0)
            return -1;
        wert = wert * 16 + ziffer;
    }
    return wert;
}

// A well-formed UTF-8 sequence starting with erstes (not ASCII) is copied; overlong forms,
// surrogates and code points beyond U+10FFFF are refused.
bool JsonSyntax::Utf8Folge(unsigned char erstes) {
    struct Bereich {
        unsigned char von, bis;
    };
    Bereich zweites{0x80, 0xBF};
    int folgebytes = 0;
    if (erstes >= 0xC2 && erstes <= 0xDF)
        folgebytes = 1;
    else if (erstes >= 0xE0 && erstes <= 0xEF) {
        folgebytes = 2;
        if (erstes == 0xE0)
            zweites = {0xA0, 0xBF};
        else if (erstes == 0xED)
            zweites = {0x80, 0x9F};
    } else if (erstes >= 0xF0 && erstes <= 0xF4) {
        folgebytes = 3;
        if (erstes == 0xF0)
            zweites = {0x90, 0xBF};
        else if (erstes == 0xF4)
            zweites = {0x80, 0x8F};
    } else
        return false;
    if (m_ende - m_p <= folgebytes)
        return false;
    for (int i = 1; i <= folgebytes; ++i) {
        const auto b = static_cast<unsigned char>(m_p[i]);
        const Bereich bereich = i == 1 ? zweites : Bereich{0x80, 0xBF};
        if (b < bereich.von || b > bereich.bis)
            return false;
    }
    m_puffer.append(m_p, static_cast<std::size_t>(folgebytes + 1));
    m_p += folgebytes + 1;
    return true;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? ; the scan stops at the first character that
// cannot continue the number, which the next token then has to account for. Up to 19 digits
// are gathered while scanning: integers and most amounts need no second look.
JsonSyntax::Token JsonSyntax::ZahlLesen() {
    // "0.0", the value of most amounts of a record, when no digit or exponent follows.
    if (m_ende - m_p >= 4 && std::memcmp(m_p, "0.0", 3) == 0 && !IstZiffer(m_p[3]) &&
        m_p[3] != 'e' && m_p[3] != 'E') {
        m_p += 3;
        m_zahl = 0;
        return Token::Gleitkomma;
    }
    const char* anfang = m_p;
    uint64_t ziffern = 0;
    const bool negativ = *m_p == '-';
    if (negativ)
        ++m_p;
    if (m_p == m_ende || !IstZiffer(*m_p))
        return Token::Fehler;
    if (*m_p == '0') {
        ++m_p;
    } else {
        for (; m_p < m_ende && IstZiffer(*m_p); ++m_p)
            ziffern = ziffern * 10 + static_cast<uint64_t>(*m_p - '0');
    }
    const char* const nachkomma = m_p + 1;
    int exponent = 0;
    bool ganz = true;
    if (m_p < m_ende && *m_p == '.') {
        ++m_p;
        ganz = false;
        for (; m_p < m_ende && IstZiffer(*m_p); ++m_p)
            ziffern = ziffern * 10 + static_cast<uint64_t>(*m_p - '0');
        if (m_p == nachkomma)
            return Token::Fehler;
        exponent = -static_cast<int>(m_p - nachkomma);
    }
    // The digits read (a leading zero among them); at most 19 fit 64 bits.
    const auto anzahl = (m_p - anfang) - (negativ ? 1 : 0) - (ganz ? 0 : 1);
    if (m_p < m_ende && (*m_p == 'e' || *m_p == 'E')) {
        ++m_p;
        ganz = false;
        const bool minus = m_p < m_ende && *m_p == '-';
        if (m_p < m_ende && (*m_p == '+' || *m_p == '-'))
            ++m_p;
        const char* start = m_p;
        int e = 0;
        for (; m_p < m_ende && IstZiffer(*m_p); ++m_p)
            e = std::min(e * 10 + (*m_p - '0'), 100000);
        if (m_p == start)
            return Token::Fehler;
        exponent += minus ? -e : e;
    }
    if (anzahl <= 19) {
        constexpr uint64_t kMinusGrenze = uint64_t{1} << 63;
        if (ganz && !negativ) {
            m_vorzeichenlos = ziffern;
            return Token::Vorzeichenlos;
        }
        if (ganz && ziffern <= kMinusGrenze) {
            m_ganzzahl = ziffern == kMinusGrenze ? std::numeric_limits<long long>::min()
                                                 : -static_cast<long long>(ziffern);
            return Token::Ganzzahl;
        }
        // Digits times a power of ten, exact when both are doubles (at most 2^53 and 10^22):
        // one rounding, so the same double as a full conversion.
        constexpr uint64_t kExaktBis = uint64_t{1} << 53;
        if (!ganz && ziffern <= kExaktBis && exponent >= -22 && exponent <= 22) {
            const double m = static_cast<double>(ziffern);
            m_zahl = exponent < 0 ? m / kZehnerpotenzen[-exponent] : m * kZehnerpotenzen[exponent];
            if (negativ)
                m_zahl = -m_zahl;
            return Token::Gleitkomma;
        }
    }
    // An integer beyond 64 bits is read as a double.
    if (ganz && negativ && std::from_chars(anfang, m_p, m_ganzzahl).ec == std::errc())
        return Token::Ganzzahl;
    if (ganz && !negativ && std::from_chars(anfang, m_p, m_vorzeichenlos).ec == std::errc())
        return Token::Vorzeichenlos;
    m_zahl = Umwandeln(anfang, m_p);
    return Token::Gleitkomma;
}
