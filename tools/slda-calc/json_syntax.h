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
//   Syntaxfehler() for anything that is not JSON.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

class JsonSyntax {
public:
    template <class Handler> bool Lesen(std::string_view text, Handler& handler);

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
    bool EscapeLesen();
    bool Utf8Folge(unsigned char erstes);
    int Hex4();
    Token ZahlLesen();
    Token Wort(std::string_view wort, Token token);
    template <class Handler> bool Wert(Token token, Handler& handler);

    const char* m_p = nullptr;
    const char* m_ende = nullptr;
    std::string m_puffer;    // a text with escapes, decoded
    std::string_view m_text; // the last text read
    long long m_ganzzahl = 0;
    unsigned long long m_vorzeichenlos = 0;
    double m_zahl = 0;
    std::vector<bool> m_offen; // open containers, true for an array
};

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
            token = Naechstes();
            if (token == (reihe ? Token::ReiheZu : Token::ObjektZu)) {
                if (!(reihe ? handler.ReiheEnde() : handler.ObjektEnde()))
                    return false;
            } else if (reihe) {
                m_offen.push_back(true);
                continue;
            } else {
                if (token != Token::Text)
                    return handler.Syntaxfehler();
                if (!handler.Schluessel(m_text))
                    return false;
                if (Naechstes() != Token::Doppelpunkt)
                    return handler.Syntaxfehler();
                m_offen.push_back(false);
                token = Naechstes();
                continue;
            }
        }
        // a value is complete: close containers until one goes on
        for (;;) {
            if (m_offen.empty())
                return Naechstes() == Token::Ende || handler.Syntaxfehler();
            const bool reihe = m_offen.back();
            token = Naechstes();
            if (token == Token::Komma)
                break;
            if (token != (reihe ? Token::ReiheZu : Token::ObjektZu))
                return handler.Syntaxfehler();
            if (!(reihe ? handler.ReiheEnde() : handler.ObjektEnde()))
                return false;
            m_offen.pop_back();
        }
        token = Naechstes();
        if (!m_offen.back()) {
            if (token != Token::Text)
                return handler.Syntaxfehler();
            if (!handler.Schluessel(m_text))
                return false;
            if (Naechstes() != Token::Doppelpunkt)
                return handler.Syntaxfehler();
            token = Naechstes();
        }
    }
}
