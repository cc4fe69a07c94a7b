// A strict JSON reader (RFC 8259, UTF-8 checked, no comments, a leading byte order mark
// skipped) that hands each token to a handler as soon as it has read it, and stops at the first
// token the handler refuses. The order of the calls is fixed: a value is read and reported
// before the next separator is looked at, so a fault in the handler's eyes is reported ahead
// of a syntax fault further on. Texts come decoded (escapes resolved); unescaped ones point into
// the input without a copy.
//
// The handler answers, each returning false to stop:
//   Null(), Bool(bool), Ganzzahl(long long) for a negative integer, Vorzeichenlos(unsigned long
//   long) for a non-negative one (an integer beyond 64 bits counts as a double), Gleitkomma
//   (double), Text(std::string_view), Schluessel(std::string_view), ObjektAnfang(),
//   ObjektEnde(), ReiheAnfang(), ReiheEnde(), ZahlUeberlauf() for a number beyond the doubles,
//   Syntaxfehler() for anything that is not JSON; and Vermutung(), the name the next key most
//   likely has (or an empty view), which a plain key is compared with before it is scanned; a
//   key that matches is reported as that very view.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonSyntax {
public:
    template <class Handler> bool Lesen(std::string_view text, Handler& handler);

    // One number at p by the same grammar and conversion as Lesen, p moved past it. The scan
    // stops where the number cannot go on: the caller checks what follows.
    struct Zahl {
        enum Art : uint8_t { Keine, Ganzzahl, Vorzeichenlos, Gleitkomma } art = Keine;
        long long ganzzahl = 0;
        unsigned long long vorzeichenlos = 0;
        double zahl = 0;
    };
    Zahl ZahlBei(const char*& p, const char* ende);
    // The text after the opening quote at p, decoded, p moved past its closing quote; false
    // for a text Lesen refuses. The view lasts until the next text is read.
    bool TextBei(const char*& p, const char* ende, std::string_view& text);

private:
    enum class Token : uint8_t {
        ObjektAuf,
        ObjektZu,
        ReiheAuf,
        ReiheZu,
        Doppelpunkt,
        Komma,
        Text,
        Wahr,
        Falsch,
        Null,
        Ganzzahl,
        Vorzeichenlos,
        Gleitkomma,
        Ende,
        Fehler,
    };

    Token Naechstes();
    Token TextLesen();
    Token TextMitEscapes(const char* anfang);
    Token SchluesselLesen(std::string_view vermutung);
    Token DoppelpunktLesen();
    bool EscapeLesen();
    bool Utf8Folge(unsigned char erstes);
    int Hex4();
    Token ZahlLesen();
    Token Wort(std::string_view wort, Token token);
    template <class Handler> bool Wert(Token token, Handler& handler);
    template <class Handler> std::optional<bool> Schluessel(Token token, Handler& handler);

    const char* m_p = nullptr;
    const char* m_ende = nullptr;
    std::string m_puffer;    // a text with escapes, decoded
    std::string_view m_text; // the last text read
    long long m_ganzzahl = 0;
    unsigned long long m_vorzeichenlos = 0;
    double m_zahl = 0;
    std::vector<uint8_t> m_offen; // open containers, 1 for an array
};

namespace json_syntax_intern {

inline bool IstLeerzeichen(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes of a text that need no look: no quote, no backslash, no control character, ASCII.
struct EinfacheBytes {
    bool einfach[256] = {};
    constexpr EinfacheBytes() {
        for (int b = 0x20; b < 0x80; ++b)
            einfach[b] = b != '"' && b != '\\';
    }
};
inline constexpr EinfacheBytes kEinfach;

} // namespace json_syntax_intern

inline JsonSyntax::Token JsonSyntax::Naechstes() {
    struct Zeichen {
        char zeichen;
        Token token;
    };
    static constexpr Zeichen kEinzeln[] = {
        {'{', Token::ObjektAuf}, {'}', Token::ObjektZu},    {'[', Token::ReiheAuf},
        {']', Token::ReiheZu},   {':', Token::Doppelpunkt}, {',', Token::Komma},
    };
    struct Literal {
        std::string_view wort;
        Token token;
    };
    static constexpr Literal kLiterale[] = {
        {"true", Token::Wahr}, {"false", Token::Falsch}, {"null", Token::Null}};

    while (m_p < m_ende && json_syntax_intern::IstLeerzeichen(*m_p))
        ++m_p;
    if (m_p == m_ende)
        return Token::Ende;
    const char c = *m_p;
    if (c == '"') {
        ++m_p;
        return TextLesen();
    }
    if (c == '-' || (c >= '0' && c <= '9'))
        return ZahlLesen();
    for (const Zeichen& einzeln : kEinzeln)
        if (c == einzeln.zeichen) {
            ++m_p;
            return einzeln.token;
        }
    for (const Literal& literal : kLiterale)
        if (c == literal.wort[0])
            return Wort(literal.wort, literal.token);
    return Token::Fehler;
}

inline JsonSyntax::Token JsonSyntax::TextLesen() {
    const char* anfang = m_p;
    while (m_p < m_ende && json_syntax_intern::kEinfach.einfach[static_cast<unsigned char>(*m_p)])
        ++m_p;
    if (m_p < m_ende && *m_p == '"') {
        m_text = std::string_view(anfang, static_cast<std::size_t>(m_p - anfang));
        ++m_p;
        return Token::Text;
    }
    return TextMitEscapes(anfang);
}

// A key as written where it is expected: no escapes, the quotes around it.
inline JsonSyntax::Token JsonSyntax::SchluesselLesen(std::string_view vermutung) {
    while (m_p < m_ende && json_syntax_intern::IstLeerzeichen(*m_p))
        ++m_p;
    const std::size_t n = vermutung.size();
    if (n > 0 && static_cast<std::size_t>(m_ende - m_p) > n + 1 && m_p[0] == '"' &&
        m_p[n + 1] == '"' && std::memcmp(m_p + 1, vermutung.data(), n) == 0) {
        m_text = vermutung; // the caller can tell its own name by the address
        m_p += n + 2;
        return Token::Text;
    }
    return Naechstes();
}

inline JsonSyntax::Token JsonSyntax::DoppelpunktLesen() {
    if (m_p < m_ende && *m_p == ':') {
        ++m_p;
        return Token::Doppelpunkt;
    }
    return Naechstes();
}

// Reports a scalar or the start of a container; false when the handler stopped or the token is
// no value.
template <class Handler> bool JsonSyntax::Wert(Token token, Handler& handler) {
    switch (token) {
    case Token::ObjektAuf:
        return handler.ObjektAnfang();
    case Token::ReiheAuf:
        return handler.ReiheAnfang();
    case Token::Text:
        return handler.Text(m_text);
    case Token::Wahr:
        return handler.Bool(true);
    case Token::Falsch:
        return handler.Bool(false);
    case Token::Null:
        return handler.Null();
    case Token::Ganzzahl:
        return handler.Ganzzahl(m_ganzzahl);
    case Token::Vorzeichenlos:
        return handler.Vorzeichenlos(m_vorzeichenlos);
    case Token::Gleitkomma:
        return std::isfinite(m_zahl) ? handler.Gleitkomma(m_zahl) : handler.ZahlUeberlauf();
    default:
        return handler.Syntaxfehler();
    }
}

// A key (token) and its colon: nothing when the value may follow, else the end of the reading.
template <class Handler> std::optional<bool> JsonSyntax::Schluessel(Token token, Handler& handler) {
    if (token != Token::Text)
        return handler.Syntaxfehler();
    if (!handler.Schluessel(m_text))
        return false;
    if (DoppelpunktLesen() != Token::Doppelpunkt)
        return handler.Syntaxfehler();
    return std::nullopt;
}

inline JsonSyntax::Zahl JsonSyntax::ZahlBei(const char*& p, const char* ende) {
    m_p = p;
    m_ende = ende;
    Zahl zahl;
    switch (ZahlLesen()) {
    case Token::Ganzzahl:
        zahl.art = Zahl::Ganzzahl;
        zahl.ganzzahl = m_ganzzahl;
        break;
    case Token::Vorzeichenlos:
        zahl.art = Zahl::Vorzeichenlos;
        zahl.vorzeichenlos = m_vorzeichenlos;
        break;
    case Token::Gleitkomma:
        zahl.art = std::isfinite(m_zahl) ? Zahl::Gleitkomma : Zahl::Keine;
        zahl.zahl = m_zahl;
        break;
    default:
        break;
    }
    p = m_p;
    return zahl;
}

inline bool JsonSyntax::TextBei(const char*& p, const char* ende, std::string_view& text) {
    m_p = p;
    m_ende = ende;
    const bool gelesen = TextLesen() == Token::Text;
    text = m_text;
    p = m_p;
    return gelesen;
}

template <class Handler> bool JsonSyntax::Lesen(std::string_view text, Handler& handler) {
    m_p = text.data();
    m_ende = text.data() + text.size();
    m_offen.clear();
    if (text.starts_with("\xEF")) {
        if (!text.starts_with("\xEF\xBB\xBF"))
            return handler.Syntaxfehler();
        m_p += 3;
    }
    Token token = Naechstes();
    for (;;) {
        // token starts a value
        if (!Wert(token, handler))
            return false;
        if (token == Token::ObjektAuf || token == Token::ReiheAuf) {
            const bool reihe = token == Token::ReiheAuf;
            token = reihe ? Naechstes() : SchluesselLesen(handler.Vermutung());
            if (token == (reihe ? Token::ReiheZu : Token::ObjektZu)) {
                if (!(reihe ? handler.ReiheEnde() : handler.ObjektEnde()))
                    return false;
            } else if (reihe) {
                m_offen.push_back(1);
                continue;
            } else {
                if (const std::optional<bool> ende = Schluessel(token, handler))
                    return *ende;
                m_offen.push_back(0);
                token = Naechstes();
                continue;
            }
        }
        // a value is complete: close containers until one goes on
        for (;;) {
            if (m_offen.empty())
                return Naechstes() == Token::Ende || handler.Syntaxfehler();
            const bool reihe = m_offen.back() != 0;
            if (m_p < m_ende && *m_p == ',') { // the separator right after the value
                ++m_p;
                break;
            }
            token = Naechstes();
            if (token == Token::Komma)
                break;
            if (token != (reihe ? Token::ReiheZu : Token::ObjektZu))
                return handler.Syntaxfehler();
            if (!(reihe ? handler.ReiheEnde() : handler.ObjektEnde()))
                return false;
            m_offen.pop_back();
        }
        const bool reihe = m_offen.back() != 0;
        token = reihe ? Naechstes() : SchluesselLesen(handler.Vermutung());
        if (!reihe) {
            if (const std::optional<bool> ende = Schluessel(token, handler))
                return *ende;
            token = Naechstes();
        }
    }
}
