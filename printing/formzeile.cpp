// One template line: the line commands with their parameters, and text lines with their
// inline elements, variables, conditionals and tab columns.
#include "printing/druckjobintern.h"

#include "platform/codec/cp1252.h"
#include "printing/druckvariableintern.h"
#include "qz_lib/cdate.h"
#include "qz_lib/wtools.h"
#include "resources/texte.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The values are indexes into kBefehle, so both lists must keep the same order;
// ZeileInterpretieren also takes the keyword's length from there to find where the parameters
// begin. KEIN_BEFEHL equals the -1 that Suchen returns when nothing matches.
enum Befehl : int {
    NEUESEITE,
    KOPFANFANG,
    KOPFENDE,
    FUSSANFANG,
    FUSSENDE,
    VERTANFANG,
    VERTENDE,
    HORZANFANG,
    HORZENDE,
    TABS,
    LINIE,
    RAND,
    SCHRIFT,
    STANDARDSCHRIFT,
    FORMAT,
    KOPFVARANFANG,
    KOPFVARENDE,
    FUSSVARANFANG,
    FUSSVARENDE,
    KEIN_BEFEHL = -1,
};

// In this order: the first keyword that is a prefix of the text after the at sign wins.
constexpr std::string_view kBefehle[] = {
    "NEUESEITE",     "KOPFANFANG",  "KOPFENDE",      "FUSSANFANG",      "FUSSENDE",
    "VERTANFANG",    "VERTENDE",    "HORZANFANG",    "HORZENDE",        "TABS",
    "LINIE",         "RAND",        "SCHRIFT",       "STANDARDSCHRIFT", "FORMAT",
    "KOPFVARANFANG", "KOPFVARENDE", "FUSSVARANFANG", "FUSSVARENDE",
};

// The values are indexes into kInline. The blank in "IF " belongs to the keyword, so after "@IF
// (@" the read position already stands on the bracket that Bedingungsanfang expects; "@IF(" is not
// taken as IF and is read as a variable.
enum Inline : int { ZEIT, DDATUM, MLDATUM, MKDATUM, SEITE, NR, IF, ELSE, ENDIF, PASTE, ZA };
constexpr std::string_view kInline[] = {"ZEIT", "DDATUM", "MLDATUM", "MKDATUM", "SEITE", "NR",
                                        "IF ",  "ELSE",   "ENDIF",   "PASTE",   "ZA"};

// Limit for the plain part and for the tab part of an output line separately; Ausgeben drops what
// goes beyond it without an error.
constexpr std::size_t TEIL_MAX = 1022;
// Limit for a line that PASTE has joined with the one after it; lines without PASTE are not cut to
// it.
constexpr std::size_t ZEILE_VERBUNDEN_MAX = 1024;
// Counted in Cp1252 bytes, that is in characters, because SchriftSetzen cuts the name before it
// converts it to UTF-8.
constexpr std::size_t SCHRIFTNAME_MAX = 32;
// ZeileSchreiben checks this after the write, so the text can exceed it by the last piece before
// the error is returned.
constexpr int64_t TEXT_MAX = 256ll * 1024 * 1024;
// The page placeholder that the renderer replaces by the page number.
constexpr char SEITE_PLATZHALTER = '\x01';
// "@SEITE" is already 6 characters long, so further at signs do not widen the field: "@@@SEITE"
// also gives 6 placeholders.
constexpr std::size_t SEITE_BREITE_MAX = 6;
// A larger repeat count in a loop command is cut to this value rather than refused.
constexpr int32_t SCHLEIFE_MAX = 32767;

// Folds ASCII letters independently of the locale; umlauts and other bytes stay as they are.
char Gross(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Only the text is folded, so wort must be given in capitals. No word boundary is checked:
// "rand50" begins with "RAND", and what follows becomes the parameter.
bool BeginntMit(std::string_view text, std::string_view wort) {
    if (text.size() < wort.size())
        return false;
    for (std::size_t i = 0; i < wort.size(); ++i) {
        if (Gross(text[i]) != wort[i])
            return false;
    }
    return true;
}

// Returns the position of the first match, which the callers use directly as an enum value.
template <std::size_t N> int Suchen(std::string_view text, const std::string_view (&tabelle)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (BeginntMit(text, tabelle[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// The at sign must be the very first character; with a blank before it the line counts as text.
// "@SEITE" also yields KEIN_BEFEHL, as inline elements are not in kBefehle.
int BefehlFinden(std::string_view zeile) {
    return zeile.empty() || zeile[0] != '@' ? KEIN_BEFEHL : Suchen(zeile.substr(1), kBefehle);
}

std::string_view OhneUmbruch(std::string_view text) {
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    return text;
}

// The line ends a section when its keyword follows directly after its first character.
bool IstEndeZeile(std::string_view zeile, std::string_view ende) {
    // The strict comparison guarantees a first character besides the keyword, so substr(1) is not
    // reached with an empty line.
    return zeile.size() > ende.size() && BeginntMit(zeile.substr(1), ende);
}

std::tm JetztLokal() {
    const std::time_t jetzt = Now();
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    return lokal;
}

// Cuts but does not pad: a value shorter than its placeholder comes back unchanged.
std::string Gekuerzt(std::string text, std::size_t breite) {
    if (text.size() > breite)
        text.resize(breite);
    return text;
}

// A text that cannot be converted becomes an empty string, so no partly converted result is
// printed.
std::string Cp1252(const std::string& utf8) {
    std::string text;
    return Utf8ToCp1252(utf8, text) ? text : std::string();
}

// Digits as a number that stops growing at grenze.
int32_t ZahlLesen(std::string_view text, std::size_t& i, int32_t grenze) {
    // 64 bits leave room for the limit times ten plus a digit, even with INT32_MAX. Digits beyond
    // the limit are still consumed: "99999" with the limit 32767 gives 32767 and moves i by 5.
    // Without a digit the result is 0 and i stays.
    int64_t zahl = 0;
    while (i < text.size() && IstZiffer(text[i])) {
        zahl = std::min<int64_t>(zahl * 10 + (text[i] - '0'), grenze);
        ++i;
    }
    return static_cast<int32_t>(zahl);
}

} // namespace

// Looking at the innermost condition is enough, because Bedingungsanfang marks both branches of a
// block inside a suppressed one as suppressed.
bool CDruckJob::Unterdrueckt() const {
    return !m_aBedingungen.empty() && m_aBedingungen.back().m_bUnterdrueckt;
}

// Decides by pass what a template line does. The set-up pass takes margins, format and standard
// font, the head and foot pass takes the sections, and the main pass runs the body and skips the
// sections.
bool CDruckJob::ZeileInterpretieren(std::string zeile) {
    const int befehl = BefehlFinden(zeile);
    // The view points into zeile. It stays valid because zeile is moved away only for KEIN_BEFEHL,
    // where the parameter is empty.
    const std::string_view parameter =
        befehl == KEIN_BEFEHL
            ? std::string_view()
            : OhneUmbruch(std::string_view(zeile).substr(1 + kBefehle[befehl].size()));
    switch (m_Durchgang) {
    case Durchgang::Einrichten:
        if (befehl == RAND || befehl == FORMAT || befehl == STANDARDSCHRIFT)
            return BefehlAusfuehren(befehl, parameter);
        return true;
    case Durchgang::KopfFuss:
        if (m_Sektion == Sektion::Keine) {
            const bool sektionsBefehl = befehl == KOPFANFANG || befehl == KOPFENDE ||
                                        befehl == FUSSANFANG || befehl == FUSSENDE ||
                                        befehl == KOPFVARANFANG || befehl == KOPFVARENDE ||
                                        befehl == FUSSVARANFANG || befehl == FUSSVARENDE;
            // Text and other commands outside a section are passed over here and left to the main
            // pass.
            return !sektionsBefehl || BefehlAusfuehren(befehl, parameter);
        }
        if (befehl == KEIN_BEFEHL)
            return TextzeileInterpretieren(std::move(zeile));
        // The section ends still run inside a suppressed block, so that SektionBeenden can report
        // the conditional that was left open.
        if (Unterdrueckt() && befehl != KOPFENDE && befehl != FUSSENDE)
            return true;
        return BefehlAusfuehren(befehl, parameter);
    case Durchgang::Haupt:
        break;
    }
    // In a group without records text is not even scanned. The loop commands still run, so that
    // nested beginnings and ends stay paired and the right end clears m_nLeereGruppe.
    if (m_nLeereGruppe >= 0) {
        if (befehl == VERTANFANG || befehl == HORZANFANG || befehl == VERTENDE ||
            befehl == HORZENDE)
            return BefehlAusfuehren(befehl, parameter);
        return true;
    }
    // Text lines are read even while suppressed, since an ELSE or ENDIF in them may end the
    // suppression.
    if (befehl == KEIN_BEFEHL)
        return TextzeileInterpretieren(std::move(zeile));
    return Unterdrueckt() || BefehlAusfuehren(befehl, parameter);
}

bool CDruckJob::BefehlAusfuehren(int befehl, std::string_view parameter) {
    const bool haupt = m_Durchgang == Durchgang::Haupt;
    const bool inSektion = m_Durchgang == Durchgang::KopfFuss && m_Sektion != Sektion::Keine;
    switch (befehl) {
    case NEUESEITE:
        // Moves the position back to the top of the body and writes nothing; in another area the
        // command has no effect.
        if (m_nBereich == BEREICH_RUMPF)
            m_lY = m_aBereiche[BEREICH_RUMPF].m_lOben;
        return true;
    case KOPFANFANG:
    case FUSSANFANG:
    case KOPFVARANFANG:
    case FUSSVARANFANG: {
        static constexpr std::string_view kEnde[] = {"KOPFENDE", "FUSSENDE", "KOPFVARENDE",
                                                     "FUSSVARENDE"};
        // The number indexes kEnde and selects the bit in m_nSchluessel: FUSSVARANFANG is 3, ends
        // at "FUSSVARENDE" and sets 0x08.
        const int art = befehl == KOPFANFANG      ? 0
                        : befehl == FUSSANFANG    ? 1
                        : befehl == KOPFVARANFANG ? 2
                                                  : 3;
        // The head and foot pass has already dealt with the section, so the main pass reads over
        // it up to its end line.
        if (haupt) {
            if (!m_aSchleifen.empty())
                return Fehler(IDS_DRUCK_SCHLEIFE_IN_KOPF);
            return SektionUeberspringen(kEnde[art]);
        }
        if (inSektion)
            return Fehler(IDS_DRUCK_FEHLENDES_ENDE);
        m_nSchluessel |= 1u << art;
        if (art == 0)
            return SektionBeginnen(Sektion::Kopf, parameter);
        if (art == 1)
            return SektionBeginnen(Sektion::Fuss, parameter);
        // The area of the variable foot is worked out before its lines are copied. Plain sections
        // are interpreted line by line in this pass, while the variable ones are stored raw and
        // interpreted when the main pass replays them.
        if (art == 3 && !FussVarBeginnen(parameter))
            return false;
        return SektionKopieren(art == 2 ? *m_pKopfVar : *m_pFussVar, kEnde[art]);
    }
    case KOPFENDE:
    case FUSSENDE:
        // SektionUeberspringen consumes the end line together with its section, so an end that
        // arrives here in the main pass has no beginning of its own.
        if (haupt)
            return Fehler(IDS_DRUCK_MEHRFACHES_ENDE);
        m_nSchluessel |= befehl == KOPFENDE ? 0x10u : 0x20u;
        return SektionBeenden(befehl == KOPFENDE ? Sektion::Kopf : Sektion::Fuss);
    case KOPFVARENDE:
    case FUSSVARENDE:
        // The copied end line closes the replay of a variable head or foot.
        if (haupt && m_pEingabe != &m_Vorlage)
            return true;
        // SektionKopieren consumes the end line too, so this one is a stray. The bit set by the
        // begin command tells a repeated end from one without a beginning.
        if (!haupt && !inSektion && !(m_nSchluessel & (befehl == KOPFVARENDE ? 0x04u : 0x08u)))
            return Fehler(IDS_DRUCK_ENDE_OHNE_ANFANG);
        return Fehler(IDS_DRUCK_MEHRFACHES_ENDE);
    case VERTANFANG:
    case HORZANFANG:
        if (inSektion)
            return Fehler(IDS_DRUCK_SCHLEIFE_IN_KOPF);
        return SchleifeBeginnen(parameter, befehl == HORZANFANG);
    case VERTENDE:
    case HORZENDE:
        if (inSektion)
            return Fehler(IDS_DRUCK_SCHLEIFE_IN_KOPF);
        return SchleifeBeenden();
    case TABS:
        return TabsSetzen(parameter);
    case LINIE:
        // With m_bSchnelldruck set the parameters are not even checked, so a faulty line command
        // goes unreported.
        return m_bSchnelldruck || LinieSetzen(parameter);
    case RAND:
        // Margins take effect in the set-up pass; a later pass that meets the command again
        // accepts it without reading it. FORMAT works the same way.
        return m_Durchgang != Durchgang::Einrichten || RandSetzen(parameter);
    case SCHRIFT:
        return SchriftSetzen(parameter, false);
    case STANDARDSCHRIFT:
        return SchriftSetzen(parameter, true);
    case FORMAT:
        return m_Durchgang != Durchgang::Einrichten || FormatSetzen(parameter);
    default:
        return true;
    }
}

// --- Sections ---

bool CDruckJob::SektionUeberspringen(std::string_view ende) {
    std::string zeile;
    // The end line is consumed as well, so the caller goes on with the line after the section.
    while (ZeileLesen(zeile)) {
        if (IstEndeZeile(zeile, ende))
            return true;
    }
    return Fehler(IDS_DRUCK_FEHLENDES_ENDE);
}

bool CDruckJob::SektionKopieren(CMemStrom& ziel, std::string_view ende) {
    std::string zeile;
    while (ZeileLesen(zeile)) {
        // Written before the test, so that the end line is part of the copy; BefehlAusfuehren
        // meets it there at the end of the replay.
        if (!ziel.Schreiben(zeile))
            return Fehler(IDS_DRUCK_KEIN_SPEICHER);
        if (IstEndeZeile(zeile, ende))
            return true;
    }
    return Fehler(IDS_DRUCK_FEHLENDES_ENDE);
}

bool CDruckJob::SektionBeginnen(Sektion sektion, std::string_view parameter) {
    // Only the first character that is not a blank counts: "2" gives 2, "12" gives 1, and a
    // missing or different character gives 0.
    const auto erstes = parameter.find_first_not_of(' ');
    const char ziffer = erstes == std::string_view::npos ? '0' : parameter[erstes];
    const int rahmen = ziffer == '1' ? 1 : ziffer == '2' ? 2 : 0;
    m_Sektion = sektion;
    m_lHoehe = m_Standard.m_lHoehe;
    if (sektion == Sektion::Kopf) {
        m_nKopfRahmen = rahmen;
        m_pAusgabe = &m_Kopf;
        m_nBereich = BEREICH_KOPF;
        // A second head goes on below the first.
        m_lY = m_bKopfGesehen ? m_aBereiche[BEREICH_KOPF].m_lUnten - 1
                              : m_aBereiche[BEREICH_KOPF].m_lOben;
        m_bKopfGesehen = true;
    } else {
        m_nFussRahmen = rahmen;
        m_pAusgabe = &m_Fuss;
        m_nBereich = BEREICH_FUSS;
        // A negative value means not yet saved. The bottom of the body without a foot is kept
        // because SektionBeenden moves that edge, and a second foot must be placed from the
        // original one.
        if (m_lRumpfUntenOhneFuss < 0)
            m_lRumpfUntenOhneFuss = m_aBereiche[BEREICH_RUMPF].m_lUnten;
        // Foot lines are measured from the top of the body and placed at the bottom when the
        // section ends. The height of an earlier foot is added, so a second foot goes on below it.
        m_lY = m_aBereiche[BEREICH_RUMPF].m_lOben + m_lFussHoehe;
        m_bFussGesehen = true;
    }
    return true;
}

bool CDruckJob::SektionBeenden(Sektion sektion) {
    const bool gesehen = sektion == Sektion::Kopf ? m_bKopfGesehen : m_bFussGesehen;
    // If this kind of section was seen before, or the other kind is still open, the end counts as
    // repeated; otherwise its beginning is missing.
    if (m_Sektion != sektion) {
        const bool andereOffen = m_Sektion != Sektion::Keine;
        return Fehler(gesehen || andereOffen ? IDS_DRUCK_MEHRFACHES_ENDE
                                             : IDS_DRUCK_ENDE_OHNE_ANFANG);
    }
    // An empty line in the section writes a newline and so counts as content.
    if (m_pAusgabe->m_pText->Laenge() == 0)
        return Fehler(IDS_DRUCK_ENDE_OHNE_ANFANG);
    // A head or foot closes its conditionals; the body starts without any.
    if (!m_aBedingungen.empty())
        return Fehler(IDS_DRUCK_IF_OHNE_ENDIF);
    DruckRect& rumpf = m_aBereiche[BEREICH_RUMPF];
    if (sektion == Sektion::Kopf) {
        // One more than the position reached; SektionBeginnen takes the 1 off again for a second
        // head. A head that ends at 80 stores 81, and the next one starts at 80.
        m_aBereiche[BEREICH_KOPF].m_lUnten = m_lY + 1;
        rumpf.m_lOben = m_lY + 1;
    } else {
        // The difference is the height of the feet so far. With a body from 100 to 1000 and two
        // foot lines of 20, m_lY is 140 and the height 40; the foot then runs from 959 to 1000 and
        // the body ends at 959.
        m_lFussHoehe = m_lY - rumpf.m_lOben;
        DruckRect& fuss = m_aBereiche[BEREICH_FUSS];
        fuss.m_lOben = m_lRumpfUntenOhneFuss - m_lFussHoehe - 1;
        fuss.m_lUnten = m_lRumpfUntenOhneFuss;
        // Keeps the body at least one unit high when the foot would take up the whole of it.
        rumpf.m_lUnten = std::max(fuss.m_lOben, rumpf.m_lOben + 1);
    }
    AusgabeAufRumpf();
    m_lY = rumpf.m_lOben;
    m_lHoehe = m_Standard.m_lHoehe;
    return true;
}

bool CDruckJob::FussVarBeginnen(std::string_view parameter) {
    // Expects the number of lines outside the quotes and the font size inside them, as in 3 "10".
    // Other characters are ignored outside the quotes but refused inside.
    int anfuehrungen = 0;
    std::string zeilen, groesse;
    for (const char c : parameter) {
        if (c == '"') {
            ++anfuehrungen;
        } else if (anfuehrungen == 1) {
            if (!IstZiffer(c))
                return Fehler(IDS_DRUCK_SCHRIFT_GROESSE);
            groesse += c;
        } else if (IstZiffer(c)) {
            zeilen += c;
        }
    }
    if (anfuehrungen != 2)
        return Fehler(IDS_DRUCK_KVA_PARAMETER);
    // Three digits at most keep std::stoi within its range; the same holds for the number of lines
    // below.
    if (groesse.empty() || groesse.size() > 3 || std::stoi(groesse) < 1)
        return Fehler(IDS_DRUCK_KVA_GROESSE);
    if (zeilen.empty() || zeilen.size() > 3 || std::stoi(zeilen) < 1)
        return Fehler(IDS_DRUCK_KVA_ZEILEN);
    const DruckRect& rumpf = m_aBereiche[BEREICH_RUMPF];
    DruckRect& fussVar = m_aBereiche[BEREICH_FUSSVAR];
    // With the body ending at 1000 and 3 lines of height 40, the top is 1000 - 120 - 1 = 879. The
    // bottom is taken as it stands now, so a foot that was closed before this command is allowed
    // for.
    fussVar.m_lOben = rumpf.m_lUnten - std::stoi(zeilen) * SchriftHoehe(std::stoi(groesse)) - 1;
    fussVar.m_lUnten = rumpf.m_lUnten;
    return true;
}

// --- Loops ---

bool CDruckJob::SchleifeBeginnen(std::string_view parameter, bool horizontal) {
    const auto erstes = parameter.find_first_not_of(' ');
    if (erstes == std::string_view::npos)
        return Fehler(IDS_DRUCK_SCHLEIFE_OHNE_KENNUNG);
    Schleife s;
    s.m_pEingabe = m_pEingabe;
    // The begin line has already been read, so this is the start of the loop's first line, to
    // which SchleifeBeenden returns.
    s.m_lPos = m_pEingabe->Position();
    s.m_bHorizontal = horizontal;
    std::size_t i = erstes;
    // A digit starts a repeat count, where 0 is raised to 1. Another character names a data group,
    // and a nonzero m_cGruppe then marks this kind of loop.
    if (IstZiffer(parameter[i]))
        s.m_lAnzahl = std::max(1, ZahlLesen(parameter, i, SCHLEIFE_MAX));
    else
        s.m_cGruppe = Gross(parameter[i]);
    m_aSchleifen.push_back(s);
    if (horizontal)
        ++m_nHorizontal;
    // The loop is already on the stack, so its index is the size minus 1. Inside an empty group no
    // further group is opened, and m_nLeereGruppe keeps pointing to the outermost empty loop.
    if (s.m_cGruppe && m_nLeereGruppe < 0 && m_Daten.FirstRecord(s.m_cGruppe) != 0)
        m_nLeereGruppe = static_cast<int>(m_aSchleifen.size()) - 1;
    return true;
}

bool CDruckJob::SchleifeBeenden() {
    // A loop must end in the stream in which it began, because its saved position means nothing in
    // another one.
    if (m_aSchleifen.empty() || m_aSchleifen.back().m_pEingabe != m_pEingabe)
        return Fehler(IDS_DRUCK_SCHLEIFENENDE_OHNE_ANFANG);
    Schleife& s = m_aSchleifen.back();
    const int ebene = static_cast<int>(m_aSchleifen.size()) - 1;
    bool wiederholen = false;
    const bool leer = m_nLeereGruppe >= 0;
    // Loops in an empty group are not repeated. Inner ones are merely popped; the mark is cleared
    // at the end of the loop that set it.
    if (leer) {
        if (m_nLeereGruppe == ebene)
            m_nLeereGruppe = -1;
    } else if (s.m_cGruppe) {
        wiederholen = m_Daten.NextRecord(s.m_cGruppe) == 0;
    } else {
        // With m_lZaehler at 1 and m_lAnzahl at 3, the end jumps back twice, counting to 2 and 3,
        // and then leaves the loop.
        wiederholen = s.m_lZaehler < s.m_lAnzahl;
    }
    if (wiederholen) {
        ++s.m_lZaehler;
        if (!m_pEingabe->Setzen(s.m_lPos))
            return Fehler(IDS_DRUCK_TEMP_SCHREIBEN);
        return true;
    }
    // Copied before pop_back ends the life of the entry behind s. The kind noted at the beginning
    // decides here, since VERTENDE and HORZENDE both arrive without a difference.
    const bool horizontal = s.m_bHorizontal;
    m_aSchleifen.pop_back();
    if (!horizontal)
        return true;
    --m_nHorizontal;
    // The passes of a horizontal loop form one line, which its end closes.
    std::string plain, tabs;
    // leer was taken before the mark was cleared, so a horizontal loop without records leaves no
    // empty line behind.
    return leer || ZeileSchreiben(plain, tabs, true, false);
}

// --- Parameters ---

bool CDruckJob::TabsSetzen(std::string_view parameter) {
    auto istArt = [](char c) {
        c = Gross(c);
        return c == 'L' || c == 'A' || c == 'R' || c == 'B' || c == 'Z';
    };
    std::vector<std::string> stops;
    std::size_t i = 0;
    while (i < parameter.size()) {
        const char c = parameter[i];
        if (c == ' ' || c == ',' || c == '\t') {
            ++i;
        } else if (istArt(c)) {
            // Two kind letters in a row, as in "LR10", are refused, while a letter without digits
            // is accepted.
            if (i + 1 < parameter.size() && istArt(parameter[i + 1]))
                return Fehler(IDS_DRUCK_TABS_ART);
            std::size_t j = i + 1;
            while (j < parameter.size() && IstZiffer(parameter[j]))
                ++j;
            if (j - i - 1 > 3)
                return Fehler(IDS_DRUCK_TABS_GROESSER_999);
            // "l10, R25" becomes the two stops "L10" and "R25".
            stops.push_back(Gross(c) + std::string(parameter.substr(i + 1, j - i - 1)));
            i = j;
        } else if (IstZiffer(c)) {
            return Fehler(IDS_DRUCK_TABS_ART);
        } else {
            return Fehler(IDS_DRUCK_TABS_ZEICHEN);
        }
    }
    if (stops.empty())
        return Fehler(IDS_DRUCK_TABS_LEER);
    // The stops hold from this text position on. A second TABS with no text written in between has
    // the same position and replaces the first. Faulty parameters have returned by now, so they
    // leave the old stops untouched.
    const int64_t pos = m_pAusgabe->m_pText->Laenge();
    auto& liste = m_pAusgabe->m_aTabs;
    std::erase_if(liste, [pos](const CDruckTab& t) { return t.m_lPos == pos; });
    for (auto& stop : stops)
        liste.push_back({pos, std::move(stop)});
    return true;
}

bool CDruckJob::LinieSetzen(std::string_view parameter) {
    char stil = 0, richtung = 0, lage = 0;
    std::string zahlen;
    // Gathers the parts into a fixed order: "A H O 10,50" becomes "AHO10,50". The direction must
    // come before the digits, and O, M or U needs an H before it. Blanks and unknown characters
    // are ignored.
    for (const char roh : parameter) {
        const char c = Gross(roh);
        if (c >= 'A' && c <= 'G') {
            if (stil)
                return Fehler(IDS_DRUCK_LINIE_STIL);
            stil = c;
        } else if (c == 'H' || c == 'V') {
            if (richtung || !zahlen.empty())
                return Fehler(IDS_DRUCK_LINIE_RICHTUNG);
            richtung = c;
        } else if (c == 'O' || c == 'M' || c == 'U') {
            if (richtung != 'H' || lage)
                return Fehler(IDS_DRUCK_LINIE_HORIZONTAL);
            lage = c;
        } else if (IstZiffer(c) || c == ',') {
            if (!richtung)
                return Fehler(IDS_DRUCK_LINIE_RICHTUNG);
            zahlen += c;
        }
    }
    if (!richtung && zahlen.empty())
        return Fehler(stil ? IDS_DRUCK_LINIE_RICHTUNG : IDS_DRUCK_LINIE_UNGUELTIG);
    if (richtung == 'H' && !lage)
        return Fehler(IDS_DRUCK_LINIE_HORIZONTAL);
    // There must be exactly one comma with digits on both sides. In "10,50" it stands at 2, which
    // leaves 5 - 2 - 1 = 2 digits after it; more than 3 on either side are out of range.
    const auto komma = zahlen.find(',');
    if (komma == std::string::npos || komma == 0 || komma + 1 == zahlen.size() ||
        zahlen.find(',', komma + 1) != std::string::npos)
        return Fehler(IDS_DRUCK_LINIE_ZAHLEN);
    if (komma > 3 || zahlen.size() - komma - 1 > 3)
        return Fehler(IDS_DRUCK_LINIE_BEREICH);
    std::string text;
    if (stil)
        text += stil;
    text += richtung;
    if (lage)
        text += lage;
    text += zahlen;
    m_pAusgabe->m_aLinien.push_back({m_pAusgabe->m_pText->Laenge(), std::move(text)});
    return true;
}

bool CDruckJob::RandSetzen(std::string_view parameter) {
    m_bRandGesehen = true;
    // Edges that the command does not name become 0: "O50 L100" sets the top to 50, the left to
    // 100 and the other two to 0.
    DruckRaender raender{0, 0, 0, 0};
    std::size_t i = 0;
    while (i < parameter.size()) {
        const char c = Gross(parameter[i++]);
        int32_t* rand = c == 'O'                 ? &raender.m_lOben
                        : c == 'U'               ? &raender.m_lUnten
                        : (c == 'L' || c == 'A') ? &raender.m_lLinks
                        : (c == 'R' || c == 'B') ? &raender.m_lRechts
                                                 : nullptr;
        if (!rand)
            continue;
        while (i < parameter.size() && parameter[i] == ' ')
            ++i;
        const std::size_t start = i;
        *rand = ZahlLesen(parameter, i, 99999);
        if (i - start > 4)
            return Fehler(IDS_DRUCK_RAND);
    }
    // Assigned after the last check, so a faulty command keeps the previous margins.
    m_Raender = raender;
    return true;
}

bool CDruckJob::SchriftSetzen(std::string_view parameter, bool standard) {
    const int16_t fehlerParameter =
        standard ? IDS_DRUCK_SDF_PARAMETER : IDS_DRUCK_SCHRIFT_PARAMETER;
    const int16_t fehlerGroesse = standard ? IDS_DRUCK_SDF_GROESSE : IDS_DRUCK_SCHRIFT_GROESSE;
    const int16_t fehlerStil = standard ? IDS_DRUCK_SDF_STIL : IDS_DRUCK_SCHRIFT_STIL;
    std::vector<std::string> teile;
    std::string teil;
    int anfuehrungen = 0;
    for (const char c : parameter) {
        if (c == '"') {
            // An even count closes a part. The clear that follows also gives teil a defined
            // content again after the move.
            if (++anfuehrungen % 2 == 0)
                teile.push_back(std::move(teil));
            teil.clear();
        } else if (anfuehrungen % 2 == 1) {
            teil += c;
        }
    }
    // Six quotes make three parts, in the order name, style and size; text outside the quotes is
    // ignored.
    if (anfuehrungen != 6 ||
        std::any_of(teile.begin(), teile.end(), [](const std::string& t) { return t.empty(); }))
        return Fehler(fehlerParameter);
    const std::string& groesse = teile[2];
    if (groesse.size() > 3 || !std::all_of(groesse.begin(), groesse.end(), IstZiffer) ||
        std::stoi(groesse) < 1)
        return Fehler(fehlerGroesse);
    DruckSchriftArt art;
    std::string stil = teile[1];
    std::transform(stil.begin(), stil.end(), stil.begin(), Gross);
    if (stil == "STANDARD" || stil == "KURSIV") {
        art.m_nGewicht = 400;
    } else if (stil == "FETT" || stil == "FETT KURSIV") {
        art.m_nGewicht = 700;
    } else {
        return Fehler(fehlerStil);
    }
    art.m_bKursiv = stil == "KURSIV" || stil == "FETT KURSIV";
    // Cut while one byte is still one character; a cut in UTF-8 could split one.
    art.m_sName = Cp1252ToUtf8(Gekuerzt(teile[0], SCHRIFTNAME_MAX));
    art.m_lHoehe = SchriftHoehe(std::stoi(groesse));

    if (standard) {
        // The separator keeps neighbouring parts from running together, and the size goes through
        // std::stoi, so "010" and "10" count as equal. Further STANDARDSCHRIFT lines must agree
        // with the first one, whichever pass reads them.
        const std::string kennung =
            teile[0] + '\x1f' + stil + '\x1f' + std::to_string(std::stoi(groesse));
        if (m_sStandardParameter.empty())
            m_sStandardParameter = kennung;
        else if (m_sStandardParameter != kennung)
            return Fehler(IDS_DRUCK_SDF_UNTERSCHIEDLICH);
        if (m_Durchgang == Durchgang::Einrichten) {
            if (!m_bStandardGesehen) {
                m_Standard = art;
                m_bStandardGesetzt = true;
            }
            m_bStandardGesehen = true;
            return true;
        }
        // After set-up the stored standard font is used, not the one just read from the line.
        art = m_Standard;
    }
    auto& liste = m_pAusgabe->m_aSchriften;
    // The font holds from this text position on, and its height becomes the line advance that
    // ZeileGeschrieben adds.
    liste.push_back({m_pAusgabe->m_pText->Laenge(), art, standard});
    m_lHoehe = art.m_lHoehe;
    return true;
}

bool CDruckJob::FormatSetzen(std::string_view parameter) {
    const auto erste = parameter.find('"');
    const auto zweite = erste == std::string_view::npos ? erste : parameter.find('"', erste + 1);
    if (zweite == std::string_view::npos ||
        parameter.find('"', zweite + 1) != std::string_view::npos)
        return Fehler(IDS_DRUCK_FORMAT_PARAMETER);
    const std::string_view wert = parameter.substr(erste + 1, zweite - erste - 1);
    // The length test turns the prefix comparison into an exact one: "hoch" passes, "HOCHFORMAT"
    // does not.
    const bool hoch = wert.size() == 4 && BeginntMit(wert, "HOCH");
    const bool quer = wert.size() == 4 && BeginntMit(wert, "QUER");
    if (!hoch && !quer)
        return Fehler(IDS_DRUCK_FORMAT_PARAMETER);
    m_bHochformat = hoch;
    m_bFormatGesehen = true;
    return true;
}

// --- Text lines ---

void CDruckJob::Ausgeben(std::string_view text, std::string& plain, std::string& tabs,
                         bool imTab) const {
    std::string& teil = imTab ? tabs : plain;
    if (teil.size() < TEIL_MAX)
        teil.append(text.substr(0, TEIL_MAX - teil.size()));
}

bool CDruckJob::TextzeileInterpretieren(std::string zeile) {
    std::string plain, tabs;
    bool imTab = false, ohneAusgabe = false, umbruch = false;
    std::size_t i = 0;
    // The size is read anew on each turn, because PASTE can change the length of zeile.
    while (i < zeile.size()) {
        const char c = zeile[i];
        if (c == '@') {
            const std::size_t erstesAt = i;
            while (i < zeile.size() && zeile[i] == '@')
                ++i;
            if (!InlineElement(zeile, i, erstesAt, plain, tabs, imTab, ohneAusgabe))
                return false;
            continue;
        }
        ++i;
        if (c == '\n') {
            // A newline in suppressed text makes no break. In a horizontal loop it makes none
            // either, as SchleifeBeenden writes the break for the whole loop.
            umbruch = umbruch || (!Unterdrueckt() && m_nHorizontal == 0);
            continue;
        }
        if (Unterdrueckt())
            continue;
        if (c == '\t') {
            if (m_nHorizontal > 0)
                return Fehler(IDS_DRUCK_TAB_IN_HORZ);
            if (m_pAusgabe->m_aTabs.empty())
                return Fehler(IDS_DRUCK_TAB_OHNE_TABS);
            // The first tab merely switches to the tab part; later ones are kept there as
            // separators.
            if (imTab)
                Ausgeben("\t", plain, tabs, true);
            imTab = true;
            continue;
        }
        Ausgeben(std::string_view(&c, 1), plain, tabs, imTab);
    }
    // The line's conditions have taken effect, but nothing is written. Without ZA a line holding
    // just "@ENDIF" would leave an empty line, since its newline is no longer suppressed.
    if (ohneAusgabe)
        return true;
    return ZeileSchreiben(plain, tabs, umbruch, Unterdrueckt());
}

bool CDruckJob::InlineElement(std::string& zeile, std::size_t& i, std::size_t erstesAt,
                              std::string& plain, std::string& tabs, bool& imTab,
                              bool& ohneAusgabe) {
    const int element = Suchen(std::string_view(zeile).substr(i), kInline);
    const bool aus = Unterdrueckt();
    if (element >= 0)
        i += kInline[element].size();
    // The width of the placeholder in the template, at signs included. "@@@@DDATUM" is 10 wide and
    // holds "24.12.2024", while "@DDATUM" is 7 wide and leaves "24.12.2".
    const std::size_t breite = i - erstesAt;
    char puffer[96];
    switch (element) {
    case ZEIT:
    case DDATUM:
    case MLDATUM:
    case MKDATUM: {
        if (aus)
            return true;
        const std::tm jetzt = JetztLokal();
        const int tag = jetzt.tm_mday, monat = jetzt.tm_mon + 1, jahr = jetzt.tm_year + 1900;
        if (element == ZEIT) {
            std::snprintf(puffer, sizeof(puffer), "%02d:%02d", jetzt.tm_hour, jetzt.tm_min);
            Ausgeben(Gekuerzt(puffer, breite), plain, tabs, imTab);
        } else if (element == DDATUM) {
            std::snprintf(puffer, sizeof(puffer), "%02d.%02d.%04d", tag, monat, jahr);
            Ausgeben(Gekuerzt(puffer, breite), plain, tabs, imTab);
        } else {
            const bool kurz = element == MKDATUM;
            // Dates with a month name are not cut to the placeholder's width.
            std::snprintf(puffer, sizeof(puffer), kurz ? "%02d. %s. %04d" : "%02d. %s %04d", tag,
                          Cp1252(GetMonthName(monat, kurz)).c_str(), jahr);
            Ausgeben(puffer, plain, tabs, imTab);
        }
        return true;
    }
    case SEITE:
        if (!aus)
            Ausgeben(std::string(std::min(breite, SEITE_BREITE_MAX), SEITE_PLATZHALTER), plain,
                     tabs, imTab);
        return true;
    case NR: {
        // Level 1 is the outermost loop. The digits count towards the width, so "@NR1" shows at
        // most four characters of the pass counter.
        const int32_t ebene = ZahlLesen(zeile, i, INT32_MAX);
        if (aus)
            return true;
        if (ebene < 1 || ebene > static_cast<int32_t>(m_aSchleifen.size()))
            return Fehler(IDS_DRUCK_NR_BEREICH);
        Ausgeben(Gekuerzt(std::to_string(m_aSchleifen[ebene - 1].m_lZaehler), i - erstesAt), plain,
                 tabs, imTab);
        return true;
    }
    case IF:
        // Runs even while suppressed, so that the ENDIF of a nested block closes that block and
        // not the outer one.
        return Bedingungsanfang(zeile, i, erstesAt);
    case ELSE: {
        if (m_aBedingungen.empty())
            return Fehler(IDS_DRUCK_ELSE_OHNE_IF);
        Bedingung& b = m_aBedingungen.back();
        if (b.m_bElseGesehen)
            return Fehler(IDS_DRUCK_ZWEI_ELSE);
        // Bedingungsanfang has already worked out this flag, so a block nested in suppressed text
        // stays suppressed after its ELSE too.
        b.m_bUnterdrueckt = b.m_bElseUnterdrueckt;
        b.m_bElseGesehen = true;
        return true;
    }
    case ENDIF:
        if (m_aBedingungen.empty())
            return Fehler(IDS_DRUCK_ENDIF_OHNE_IF);
        m_aBedingungen.pop_back();
        return true;
    case PASTE: {
        if (aus)
            return true;
        // Drops this line's end and appends the next template line, which is then scanned as text:
        // a line command in it is not recognised. Without a next line the text ends without a
        // break.
        std::string rest = zeile.substr(i);
        while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\f'))
            rest.pop_back();
        std::string naechste;
        if (ZeileLesen(naechste))
            rest += naechste;
        zeile = zeile.substr(0, i) + rest;
        if (zeile.size() > ZEILE_VERBUNDEN_MAX)
            zeile.resize(ZEILE_VERBUNDEN_MAX);
        return true;
    }
    case ZA:
        ohneAusgabe = ohneAusgabe || !aus;
        return true;
    default:
        break;
    }
    DruckVariable variable;
    const int16_t syntax = VariableLesen(zeile, erstesAt, i, variable);
    // Keeps the position from falling back before the end of the at signs, so the scan moves on
    // even after a syntax error.
    i = std::max(variable.m_nEnde, i);
    if (aus)
        return true;
    if (syntax)
        return Fehler(syntax, static_cast<int32_t>(erstesAt + 1));
    std::string wert;
    if (const int16_t fehler = VariableFormatieren(m_Daten, variable, m_Trenner, imTab, wert))
        return Fehler(fehler, static_cast<int32_t>(erstesAt + 1));
    Ausgeben(wert, plain, tabs, imTab);
    return true;
}

bool CDruckJob::Bedingungsanfang(std::string_view zeile, std::size_t& i, std::size_t erstesAt) {
    const auto spalte = static_cast<int32_t>(erstesAt + 1);
    // Expects "(@variable)" at this point. The syntax is checked in suppressed text as well,
    // although the variable is not tested there.
    if (i >= zeile.size() || zeile[i] != '(')
        return Fehler(IDS_DRUCK_IF_KLAMMER_AUF, spalte);
    ++i;
    if (i >= zeile.size() || zeile[i] != '@')
        return Fehler(IDS_DRUCK_IF_VARIABLE, spalte);
    const std::size_t at = i;
    while (i < zeile.size() && zeile[i] == '@')
        ++i;
    DruckVariable variable;
    if (const int16_t syntax = VariableLesen(zeile, at, i, variable))
        return Fehler(syntax, spalte);
    i = variable.m_nEnde;
    if (i >= zeile.size() || zeile[i] != ')')
        return Fehler(IDS_DRUCK_IF_KLAMMER_ZU, spalte);
    ++i;
    Bedingung b;
    if (Unterdrueckt()) {
        b.m_bUnterdrueckt = b.m_bElseUnterdrueckt = true;
    } else {
        bool wahr = false;
        if (const int16_t fehler = VariableTesten(m_Daten, variable, m_Trenner, wahr))
            return Fehler(fehler, spalte);
        // The two branches get opposite flags: a true condition prints up to ELSE and suppresses
        // from there to ENDIF.
        b.m_bUnterdrueckt = !wahr;
        b.m_bElseUnterdrueckt = wahr;
    }
    m_aBedingungen.push_back(b);
    return true;
}

bool CDruckJob::ZeileSchreiben(std::string& plain, std::string& tabs, bool umbruch,
                               bool unterdrueckt) {
    // The tab part goes to its own stream, and the text line keeps its start as a reference: with
    // 120 bytes already in that stream, "Name" becomes "Name", a tab and "120". A tab with nothing
    // after it leaves no reference.
    if (!tabs.empty()) {
        const int64_t pos = m_pAusgabe->m_pTabs->Laenge();
        if (!m_pAusgabe->m_pTabs->Schreiben(tabs + '\n'))
            return Fehler(IDS_DRUCK_TEMP_SCHREIBEN);
        plain += '\t' + std::to_string(pos);
    }
    // A fully suppressed line leaves no trace, not even an empty entry.
    if (plain.empty() && !umbruch && unterdrueckt)
        return true;
    if (umbruch)
        plain += '\n';
    if (!m_pAusgabe->m_pText->Schreiben(plain))
        return Fehler(IDS_DRUCK_TEMP_SCHREIBEN);
    if (m_pAusgabe == &m_Rumpf && !plain.empty())
        m_bZeileOffen = !umbruch;
    if (m_pAusgabe->m_pText->Laenge() > TEXT_MAX)
        return Fehler(IDS_DRUCK_ZU_VIELE_ZEILEN);
    if (umbruch)
        ZeileGeschrieben();
    return true;
}

void CDruckJob::ZeileGeschrieben() {
    // Advances in the head and foot pass too, as SektionBeenden works out the heights from m_lY.
    m_lY += m_lHoehe;
    if (m_Durchgang != Durchgang::Haupt || m_nBereich != BEREICH_RUMPF)
        return;
    m_bKopfVarFertig = false;
    const DruckRect& rumpf = m_aBereiche[BEREICH_RUMPF];
    if (!m_pFussVar->IstLeer()) {
        // Looks one line ahead: with the variable foot starting at 879 and lines of 40, the input
        // switches to the foot's stored lines once m_lY reaches 839.
        if (m_lY + m_lHoehe >= m_aBereiche[BEREICH_FUSSVAR].m_lOben) {
            m_pFussVar->Setzen(0);
            m_pEingabe = m_pFussVar.get();
            m_nBereich = BEREICH_FUSSVAR;
            m_nTiefeBeiWiederholung = m_aSchleifen.size();
        }
    } else if (m_lY + m_lHoehe > rumpf.m_lUnten) {
        // Without a variable foot the position returns to the top when the next line would pass
        // the bottom; a line that ends exactly on it still fits.
        m_lY = rumpf.m_lOben;
    }
}
