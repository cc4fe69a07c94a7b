// The job's life: setup pass, measuring the device, the page geometry, the temporary streams,
// the head/foot pass and the main pass with its page starts, errors and cleanup.
#include "printing/druckjobintern.h"

#include "platform/codec/cp1252.h"
#include "platform/meldung/meldung.h"
#include "qz_lib/wtools.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A template line is read with at most this many characters.
constexpr std::size_t ZEILE_MAX = 1023;
// Bounds of one job, so that no template can make it run without end: lines interpreted, and
// the size of the body text.
constexpr int64_t ZEILEN_MAX = 2'000'000;

// Computes a * b / c rounded to the nearest integer, halves away from zero: 7 * 1 / 2 gives 4, and
// -7 * 1 / 2 gives -4. The product is formed in 64 bits, and a zero divisor yields 0.
int32_t MulDiv(int64_t a, int64_t b, int64_t c) {
    if (c == 0)
        return 0;
    const int64_t produkt = a * b;
    const int64_t halb = (produkt >= 0) == (c > 0) ? c / 2 : -c / 2;
    return static_cast<int32_t>((produkt + halb) / c);
}

// A template line in UTF-8 (an editor may save a form so) becomes code page 1252 where it can.
void AlsCp1252(std::string& zeile) {
    const bool ascii = std::all_of(zeile.begin(), zeile.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return;
    std::string umgewandelt;
    // A line that cannot be converted stays as it was read, so one already in code page 1252
    // passes through when it is not valid UTF-8.
    if (Utf8ToCp1252(zeile, umgewandelt))
        zeile = std::move(umgewandelt);
}

// Prefers TEMP, then the working directory without its last character, then the current directory.
// The slash is put back at the end, so "/tmp/" becomes "/tmp" and again "/tmp/", and a lone "/"
// survives too.
std::string TempVerzeichnis(const std::string& arbeitsVerz) {
    std::string verz;
    if (const char* temp = std::getenv("TEMP"); temp && *temp)
        verz = temp;
    else if (!arbeitsVerz.empty())
        verz = arbeitsVerz.substr(0, arbeitsVerz.size() - 1);
    else
        verz = ".";
    if (verz.empty() || verz.back() != '/')
        verz += '/';
    return verz;
}

} // namespace

CDruckJob::CDruckJob(CDruckDaten& daten, IDruckGeraet& geraet) : m_Daten(daten), m_Geraet(geraet) {}

CDruckJob::~CDruckJob() {
    // Cleaning up here means FinishData is still called when a prepared job is simply dropped. The
    // data provider is held by reference and therefore has to outlive the job.
    Aufraeumen();
}

// The first error wins: later ones are ignored, so a follow-up failure cannot hide the cause. It
// returns false in either case, which lets callers write "return Fehler(...)".
bool CDruckJob::Fehler(int16_t code, int32_t spalte) {
    if (m_nFehler)
        return false;
    m_nFehler = code;
    m_lSpalte = spalte;
    // A failed write to the temporary files has nothing to do with the template line just read, so
    // that message goes without line and column.
    m_bFehlerMitPosition = code != IDS_DRUCK_TEMP_SCHREIBEN;
    m_bFehlerImVarTeil = (m_pEingabe && m_pEingabe != &m_Vorlage) ||
                         (m_Durchgang == Durchgang::KopfFuss && !m_bZeileGelesen);
    return false;
}

bool CDruckJob::DateiFehler(int16_t code, const std::string& zusatz) {
    if (m_nFehler)
        return false;
    m_nFehler = code;
    m_bFehlerMitPosition = false;
    m_sFehlerZusatz = zusatz;
    return false;
}

void CDruckJob::FehlerZeigen(bool dialogHinweis) const {
    if (!m_nFehler)
        return;
    // The error code is also the id of its message text, so the codes returned by the device can
    // be shown the same way as the job's own.
    std::string text = LoadStr(static_cast<unsigned>(m_nFehler)) + m_sFehlerZusatz;
    if (m_bFehlerMitPosition) {
        text += m_bFehlerImVarTeil
                    ? LoadStr(IDS_DRUCK_FLEXIBLER_KOPF)
                    : FormatPlaceholders(LoadStr(IDS_DRUCK_ZEILE_SPALTE), std::to_string(m_lZeile),
                                         std::to_string(m_lSpalte));
    }
    if (dialogHinweis)
        text += LoadStr(IDS_DRUCK_ANDERE_FORMULARDATEI);
    const std::string titel =
        m_sFehlerTitel.empty() ? FormatPlaceholders(LoadStr(IDS_DRUCK_FORMULARVORLAGE), m_sFormPfad)
                               : m_sFehlerTitel;
    Meldungen().MessageBox(text, titel, MB_OK | MB_ICONEXCLAMATION);
}

int16_t CDruckJob::Messen() {
    // The comma expression records the error, drops the false that DateiFehler returns and hands
    // the device's code to the caller.
    if (const int16_t rc = m_Geraet.Masse(m_bHochformat, m_Masse))
        return DateiFehler(rc, {}), rc;
    // These values serve as divisors in the geometry and font calculations, so a device that
    // reports 0 must not get through. Offsets and page size may stay 0.
    for (int32_t* wert : {&m_Masse.m_lMmBreite, &m_Masse.m_lMmHoehe, &m_Masse.m_lPixelBreite,
                          &m_Masse.m_lPixelHoehe, &m_Masse.m_lDpiX, &m_Masse.m_lDpiY,
                          &m_Masse.m_lBildschirmDpiX, &m_Masse.m_lBildschirmDpiY})
        *wert = std::max(*wert, 1);
    return 0;
}

// Derives the body area from margins and device. Margins are in tenths of a millimetre and are
// first raised to the unprintable border. On the fixed A4 device at 300 dpi with a 5 mm border,
// the offset of 59 pixels is about 4.995 mm, so a margin of 0 becomes 50. The raised values stay
// in m_Raender, where callers can read them.
void CDruckJob::GeometrieBerechnen() {
    const DruckGeraetMasse& m = m_Masse;
    const double mmProPixelX = static_cast<double>(m.m_lMmBreite) / m.m_lPixelBreite;
    const double mmProPixelY = static_cast<double>(m.m_lMmHoehe) / m.m_lPixelHoehe;
    const double oben = m.m_lOffsetY * mmProPixelY;
    const double links = m.m_lOffsetX * mmProPixelX;
    const double unten = m.m_lSeitenHoehe * mmProPixelY - oben - m.m_lMmHoehe;
    const double rechts = m.m_lSeitenBreite * mmProPixelX - links - m.m_lMmBreite;
    auto anheben = [](int32_t& rand, double grenzeMm) {
        const auto grenze = static_cast<int32_t>(std::lround(grenzeMm * 10.0));
        rand = std::max(rand, grenze);
    };
    anheben(m_Raender.m_lOben, oben);
    anheben(m_Raender.m_lUnten, unten);
    anheben(m_Raender.m_lLinks, links);
    anheben(m_Raender.m_lRechts, rechts);

    // Coordinates count from the corner of the printable area, not of the sheet, hence the offset
    // is subtracted on all four sides. On the same device a top margin of 100 is 118 pixels from
    // the paper edge, so the area starts at 118 - 59 = 59.
    DruckRect r;
    r.m_lOben = MulDiv(m_Raender.m_lOben, m.m_lPixelHoehe, m.m_lMmHoehe * 10) - m.m_lOffsetY;
    r.m_lUnten = m.m_lSeitenHoehe - MulDiv(m_Raender.m_lUnten, m.m_lPixelHoehe, m.m_lMmHoehe * 10) -
                 m.m_lOffsetY;
    r.m_lLinks = MulDiv(m_Raender.m_lLinks, m.m_lPixelBreite, m.m_lMmBreite * 10) - m.m_lOffsetX;
    r.m_lRechts = m.m_lSeitenBreite -
                  MulDiv(m_Raender.m_lRechts, m.m_lPixelBreite, m.m_lMmBreite * 10) - m.m_lOffsetX;
    // Margins larger than the page leave one pixel, not a negative area.
    r.m_lUnten = std::max(r.m_lUnten, r.m_lOben + 1);
    r.m_lRechts = std::max(r.m_lRechts, r.m_lLinks + 1);
    m_lBreiteMm = std::max(1, static_cast<int32_t>(static_cast<int64_t>(r.Breite()) *
                                                   m.m_lMmBreite / m.m_lPixelBreite));
    // All five areas start out the same; only the interpretation of the template can set them
    // apart.
    m_aBereiche.fill(r);
}

// Rounds to whole screen pixels before scaling to the device, so sizes follow the screen's steps:
// 10 points at 96 dpi are 13 pixels, which make 41 at 300 dpi, while the direct way would give 42.
int32_t CDruckJob::SchriftHoehe(int32_t punkte) const {
    const int32_t bildschirm = MulDiv(punkte, m_Masse.m_lBildschirmDpiY, 72);
    return std::abs(MulDiv(bildschirm, m_Masse.m_lDpiY, m_Masse.m_lBildschirmDpiY));
}

bool CDruckJob::EingabeZeileLesen(CTextStrom& eingabe, std::string& zeile) {
    const int64_t start = eingabe.Position();
    bool umbruch = false;
    if (!eingabe.ZeileLesen(zeile, ZEILE_MAX, umbruch))
        return false;
    if (&eingabe == &m_Vorlage) {
        // Loops jump back and read lines again, so a line counts only when it starts beyond the
        // furthest one so far. With starts 0, 40, 80 and then 40 again, m_lZeile stays 3. Inside a
        // repeated loop it therefore names the furthest line reached, not the current one.
        if (start > m_lMaxPos) {
            m_lMaxPos = start;
            ++m_lZeile;
        }
        std::erase(zeile, '\r');
        AlsCp1252(zeile);
    }
    // A piece of a longer line counts as a line of its own.
    if (umbruch || zeile.size() == ZEILE_MAX)
        zeile += '\n';
    m_bZeileGelesen = true;
    return true;
}

bool CDruckJob::ZeileLesen(std::string& zeile) {
    return m_pEingabe && EingabeZeileLesen(*m_pEingabe, zeile);
}

void CDruckJob::AusgabeAufRumpf() {
    m_pAusgabe = &m_Rumpf;
    m_nBereich = BEREICH_RUMPF;
    m_Sektion = Sektion::Keine;
}

// Runs the setup pass or the head/foot pass over the template from its start; the main pass has
// its own loop. The result of ZeileInterpretieren is not looked at, because an error shows in
// m_nFehler and ends the loop.
bool CDruckJob::Durchlauf(Durchgang durchgang) {
    m_Durchgang = durchgang;
    m_lZeile = 0;
    // Has to lie below 0, or the first line, which starts at position 0, would not be counted.
    m_lMaxPos = -1;
    m_lSpalte = 1;
    m_bZeileGelesen = false;
    m_nSchluessel = 0;
    m_pEingabe = &m_Vorlage;
    m_lHoehe = m_Standard.m_lHoehe;
    if (!m_Vorlage.Setzen(0))
        return DateiFehler(IDS_DRUCK_FORM_OEFFNEN, "\n" + DateifehlerText(m_Vorlage.Fehler()));
    std::string zeile;
    constexpr unsigned ALLE_SCHLUESSEL = 0x3F;
    m_lZeilenGesamt = 0;
    while (!m_nFehler && ZeileLesen(zeile)) {
        // Lines read again by a loop count each time, so a huge loop count ends in an error too.
        if (++m_lZeilenGesamt > ZEILEN_MAX)
            return Fehler(IDS_DRUCK_ZU_VIELE_ZEILEN);
        ZeileInterpretieren(zeile);
        // Setup needs only margins, standard font and format, so it stops as soon as all three
        // were seen; a template lacking one of them is read to its end.
        if (durchgang == Durchgang::Einrichten && m_bRandGesehen && m_bStandardGesehen &&
            m_bFormatGesehen)
            break;
        if (durchgang == Durchgang::KopfFuss && m_nSchluessel == ALLE_SCHLUESSEL)
            break;
    }
    if (!m_nFehler && durchgang == Durchgang::KopfFuss && m_Sektion != Sektion::Keine)
        Fehler(IDS_DRUCK_FEHLENDES_ENDE);
    return !m_nFehler;
}

// Reads the settings from the template and closes it again. Margins, orientation, the chosen form
// variant and the mark of a preset font are all reset here, so callers must change these after
// this call, not before.
int16_t CDruckJob::Einrichten(bool dialogHinweis) {
    m_nFehler = 0;
    m_sFehlerZusatz.clear();
    m_sFehlerTitel.clear();
    m_bFormGewaehlt = false;
    m_sFormPfad = m_Daten.Parameter().m_sFormPfad;
    m_Raender = DruckRaender{};
    m_bHochformat = true;
    m_bRandGesehen = m_bStandardGesehen = m_bFormatGesehen = false;
    m_bStandardGesetzt = false;
    m_sStandardParameter.clear();
    if (Messen() == 0) {
        if (!m_Vorlage.Oeffnen(m_sFormPfad)) {
            DateiFehler(IDS_DRUCK_FORM_OEFFNEN, "\n" + DateifehlerText(m_Vorlage.Fehler()));
        } else if (Durchlauf(Durchgang::Einrichten) && !m_bStandardGesehen) {
            // A template without a standard font cannot be set up; missing margins or a missing
            // format are accepted and leave the defaults.
            DateiFehler(IDS_DRUCK_KEINE_STANDARDSCHRIFT, {});
        }
        m_Vorlage.Schliessen();
    }
    m_pEingabe = nullptr;
    if (!m_bFormatGesehen)
        m_bHochformat = true;
    FehlerZeigen(dialogHinweis);
    return m_nFehler;
}

// Looks for a sibling of the form with the extension for file or clipboard output, first in upper
// and then in lower case: "forms/liste.frm" leads to "forms/liste.FDR", then "forms/liste.fdr". In
// other modes, or when no variant opens, it returns false and the path stays unchanged.
bool CDruckJob::FormVarianteWaehlen() {
    const char* endung = nullptr;
    if (m_nModus == DRUCK_MODUS_DATEI)
        endung = "FDR";
    else if (m_nModus == DRUCK_MODUS_ZWISCHENABLAGE)
        endung = "FCR";
    const std::string& form = m_Daten.Parameter().m_sFormPfad;
    const auto punkt = form.rfind('.');
    // A slash after the last dot means the dot belongs to a directory, as in "a.b/liste", and the
    // file has no extension to replace.
    if (!endung || punkt == std::string::npos || form.find('/', punkt) != std::string::npos)
        return false;
    std::string klein = endung;
    std::transform(klein.begin(), klein.end(), klein.begin(),
                   [](char c) { return static_cast<char>(c + 32); });
    for (const std::string& e : {std::string(endung), klein}) {
        const std::string variante = form.substr(0, punkt + 1) + e;
        CDateiStrom probe;
        if (probe.Oeffnen(variante)) {
            m_sFormPfad = variante;
            m_bFormGewaehlt = true;
            return true;
        }
    }
    return false;
}

bool CDruckJob::TemporaerErzeugen(CDateiStrom& strom, const char* muster) {
    const std::string name = TempVerzeichnis(m_Daten.Parameter().m_sArbeitsVerz) + muster;
    if (strom.Erzeugen(name))
        return true;
    return DateiFehler(IDS_DRUCK_TMP_DATEI, ", " + name + "\n" + DateifehlerText(strom.Fehler()));
}

// Head and foot are collected in memory, the body in two files. The groups keep plain pointers to
// these streams, so the streams have to be created first; assigning whole groups also empties the
// lists of an earlier run.
void CDruckJob::StreamsVorbereiten() {
    m_pKopfText = std::make_unique<CMemStrom>();
    m_pKopfTabs = std::make_unique<CMemStrom>();
    m_pFussText = std::make_unique<CMemStrom>();
    m_pFussTabs = std::make_unique<CMemStrom>();
    m_pKopfVar = std::make_unique<CMemStrom>();
    m_pFussVar = std::make_unique<CMemStrom>();
    m_Rumpf = {&m_TextDatei, &m_TabDatei, {}, {}, {}};
    m_Kopf = {m_pKopfText.get(), m_pKopfTabs.get(), {}, {}, {}};
    m_Fuss = {m_pFussText.get(), m_pFussTabs.get(), {}, {}, {}};
    AusgabeAufRumpf();
}

int16_t CDruckJob::Vorbereiten(IDruckFortschritt* fortschritt) {
    // Without a standard font already set, the setup pass has to run first, and its error ends the
    // preparation.
    if (!m_bStandardGesetzt) {
        if (const int16_t rc = Einrichten(false))
            return rc;
    }
    if (!m_bFormGewaehlt)
        m_sFormPfad = m_Daten.Parameter().m_sFormPfad;
    m_nFehler = 0;
    m_sFehlerZusatz.clear();
    m_sFehlerTitel.clear();
    m_aSeiten.clear();
    // Set before the call so that cleanup pairs it with FinishData even if PrepareData ends the
    // job. Such a quiet end leaves m_nFehler at 0 and is reported as without error.
    m_bDatenVorbereitet = true;
    if (m_Daten.PrepareData(static_cast<int16_t>(m_nModus + 1)) == 0)
        return DRUCK_STILL_BEENDET;
    StreamsVorbereiten();
    m_Trenner = GetRegionalSeparators();
    m_aSchleifen.clear();
    m_aBedingungen.clear();
    m_sStandardParameter.clear();
    m_nLeereGruppe = -1;
    m_nHorizontal = 0;
    m_bKopfGesehen = m_bFussGesehen = false;
    m_nKopfRahmen = m_nFussRahmen = 0;
    m_lFussHoehe = 0;
    m_lRumpfUntenOhneFuss = -1;
    m_bZeileOffen = false;
    bool ok = true;
    if (!m_Vorlage.Oeffnen(m_sFormPfad))
        ok = DateiFehler(IDS_DRUCK_FORM_OEFFNEN, "\n" + DateifehlerText(m_Vorlage.Fehler()));
    ok = ok && TemporaerErzeugen(m_TextDatei, "txXXXXXX") &&
         TemporaerErzeugen(m_TabDatei, "tbXXXXXX");
    // Measured again because the orientation may have changed since setup. The geometry depends on
    // these numbers and must be ready before the head/foot pass.
    ok = ok && Messen() == 0;
    if (ok) {
        GeometrieBerechnen();
        ok = Durchlauf(Durchgang::KopfFuss);
    }
    if (ok) {
        AusgabeAufRumpf();
        m_pKopfVar->Setzen(0);
        m_pFussVar->Setzen(0);
        ok = HauptDurchgang(fortschritt);
        // False without an error code means the user cancelled, so no message is shown.
        if (!ok && !m_nFehler)
            return DRUCK_STILL_BEENDET;
    }
    m_pEingabe = nullptr;
    FehlerZeigen(false);
    return m_nFehler;
}

// Interprets the template line by line into the body streams and notes where each page begins.
// Input switches to the variable head or foot and back to the template, all within the same loop.
bool CDruckJob::HauptDurchgang(IDruckFortschritt* fortschritt) {
    m_Durchgang = Durchgang::Haupt;
    m_lZeile = 0;
    m_lMaxPos = -1;
    m_lSpalte = 1;
    m_pEingabe = &m_Vorlage;
    m_lHoehe = m_Standard.m_lHoehe;
    m_lY = m_aBereiche[BEREICH_RUMPF].m_lOben;
    m_bKopfVarFertig = false;
    m_lZeilenGesamt = 0;
    if (!m_Vorlage.Setzen(0))
        return DateiFehler(IDS_DRUCK_FORM_OEFFNEN, "\n" + DateifehlerText(m_Vorlage.Fehler()));
    if (fortschritt)
        fortschritt->Beginn(m_Daten.Parameter().m_sTitel, LoadStr(IDS_DRUCK_AUFBEREITUNG));
    bool abgebrochen = false;
    int punkte = 0;
    std::string zeile;
    while (!m_nFehler) {
        // Being at the top of the body with no open line means a page starts, and its start is the
        // current length of the text stream. Lines that write nothing bring the loop here again
        // with the same length, which must not be entered twice.
        if (m_nBereich == BEREICH_RUMPF && m_lY == m_aBereiche[BEREICH_RUMPF].m_lOben &&
            !m_bZeileOffen) {
            const int64_t laenge = m_TextDatei.Laenge();
            if (m_aSeiten.empty() || m_aSeiten.back() != laenge)
                m_aSeiten.push_back(laenge);
            if (!m_pKopfVar->IstLeer() && !m_bKopfVarFertig && m_pEingabe == &m_Vorlage) {
                m_pKopfVar->Setzen(0);
                m_pEingabe = m_pKopfVar.get();
                m_nBereich = BEREICH_KOPFVAR;
                // The loop depth is kept so that the end of the variable part can tell whether
                // every loop opened in it was closed.
                m_nTiefeBeiWiederholung = m_aSchleifen.size();
            }
        }
        if (!ZeileLesen(zeile)) {
            if (m_pEingabe == &m_Vorlage)
                break;
            // The end of a variable head or foot: back to the template.
            if (m_aSchleifen.size() != m_nTiefeBeiWiederholung) {
                Fehler(IDS_DRUCK_SCHLEIFENENDE_FEHLT);
                break;
            }
            // After a variable foot the position returns to the top, so the next round records a
            // new page. After a variable head the flag keeps it from being inserted again at the
            // same spot.
            if (m_nBereich == BEREICH_FUSSVAR)
                m_lY = m_aBereiche[BEREICH_RUMPF].m_lOben;
            else
                m_bKopfVarFertig = true;
            m_pEingabe = &m_Vorlage;
            m_nBereich = BEREICH_RUMPF;
            continue;
        }
        if (++m_lZeilenGesamt > ZEILEN_MAX) {
            Fehler(IDS_DRUCK_ZU_VIELE_ZEILEN);
            break;
        }
        ZeileInterpretieren(zeile);
        // Runs from 1 to 20 and starts over: 20 % 20 + 1 is 1.
        punkte = punkte % 20 + 1;
        if (fortschritt && !fortschritt->Weiter(punkte)) {
            abgebrochen = true;
            break;
        }
    }
    // Comes before the checks below so that the progress display is also closed after an error or
    // a cancel.
    if (fortschritt)
        fortschritt->Ende();
    if (abgebrochen)
        return false;
    if (!m_nFehler && !m_aSchleifen.empty())
        Fehler(IDS_DRUCK_SCHLEIFENENDE_FEHLT);
    if (!m_nFehler && !m_aBedingungen.empty())
        Fehler(IDS_DRUCK_IF_OHNE_ENDIF);
    if (!m_nFehler && (!m_TextDatei.Leeren() || !m_TabDatei.Leeren()))
        Fehler(IDS_DRUCK_TEMP_SCHREIBEN);
    // A page start with no text behind it is no page: starts 0 and 1800 with a length of 1800
    // leave one page, and a job without any text has none.
    if (!m_aSeiten.empty() && m_aSeiten.back() == m_TextDatei.Laenge())
        m_aSeiten.pop_back();
    return !m_nFehler;
}

// May run more than once: the flag is cleared at the end, so FinishData is not called again until
// data has been prepared anew. m_nFehler must still hold the job's result here.
void CDruckJob::Aufraeumen() {
    m_TextDatei.Schliessen();
    m_TabDatei.Schliessen();
    m_Vorlage.Schliessen();
    m_pKopfText.reset();
    m_pKopfTabs.reset();
    m_pFussText.reset();
    m_pFussTabs.reset();
    m_pKopfVar.reset();
    m_pFussVar.reset();
    // The groups point into the streams just released, so they are emptied as well.
    m_Rumpf = {};
    m_Kopf = {};
    m_Fuss = {};
    m_pEingabe = nullptr;
    m_aSeiten.clear();
    m_aSchleifen.clear();
    m_aBedingungen.clear();
    if (m_bDatenVorbereitet)
        m_Daten.FinishData(m_nFehler == 0 ? 1 : 0);
    m_bDatenVorbereitet = false;
}
