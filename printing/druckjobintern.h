// One print job: its settings, the streams and lists the interpreter fills, the page starts,
// and the rendering of pages. CDruckKern is its public face.
#pragma once

#include "platform/profile/profile.h"
#include "printing/druckkern.h"
#include "printing/druckstromintern.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct CDruckTab {
    int64_t m_lPos = 0;
    std::string m_sStop; // kind letter in upper case and up to three digits
};

struct CDruckLinie {
    int64_t m_lPos = 0;
    std::string m_sText; // [style] H placement x1,x2 | [style] V x,n
};

struct CDruckSchrift {
    int64_t m_lPos = 0;
    DruckSchriftArt m_Art;
    bool m_bStandard = false;
};

// A text stream with its tab stream and the lists keyed by positions in it.
struct DruckStromGruppe {
    CTextStrom* m_pText = nullptr;
    CTextStrom* m_pTabs = nullptr;
    std::vector<CDruckTab> m_aTabs;
    std::vector<CDruckLinie> m_aLinien;
    std::vector<CDruckSchrift> m_aSchriften;
    void Leeren() {
        m_aTabs.clear();
        m_aLinien.clear();
        m_aSchriften.clear();
    }
};

enum class Durchgang { Einrichten, KopfFuss, Haupt };
enum Bereich : int { BEREICH_RUMPF, BEREICH_KOPF, BEREICH_FUSS, BEREICH_KOPFVAR, BEREICH_FUSSVAR };
enum class Sektion { Keine, Kopf, Fuss };

struct Schleife {
    CTextStrom* m_pEingabe = nullptr;
    int64_t m_lPos = 0; // the line after the loop start
    int32_t m_lZaehler = 1;
    int32_t m_lAnzahl = 1;
    char m_cGruppe = 0; // 0 for a count loop
    bool m_bHorizontal = false;
};

struct Bedingung {
    bool m_bElseGesehen = false;
    bool m_bElseUnterdrueckt = false;
    bool m_bUnterdrueckt = false;
};

class CDruckJob {
public:
    CDruckJob(CDruckDaten& daten, IDruckGeraet& geraet);
    ~CDruckJob();

    int16_t Einrichten(bool dialogHinweis);
    bool FormVarianteWaehlen();
    int16_t Vorbereiten(IDruckFortschritt* fortschritt);
    int16_t SeiteAusgeben(int32_t seite, IDruckZiel& ziel);
    int16_t DateiAusgabe(IDateiAuswahl& auswahl);
    int16_t DateiSchreiben(const std::string& pfad, bool anhaengen);
    int16_t ZwischenablageAusgabe(CClipboardBuffer::Abnehmer abnehmer);
    std::string DateiVorschlag() const;
    std::string DateiFilter() const;
    void Aufraeumen();

    int16_t m_nModus = DRUCK_MODUS_DRUCKER;
    int16_t m_nZoom = 0;
    int32_t m_lKopien = 1;
    bool m_bSchnelldruck = false;
    DruckRaender m_Raender;
    bool m_bHochformat = true;
    DruckSchriftArt m_Standard;
    bool m_bStandardGesetzt = false;
    DruckGeraetMasse m_Masse;

    int16_t m_nFehler = 0;
    int32_t m_lZeile = 0;
    int32_t m_lSpalte = 1;
    bool m_bFehlerMitPosition = false; // raised while a line was interpreted
    bool m_bFehlerImVarTeil = false;   // ... and the line came from a variable head or foot
    std::string m_sFehlerZusatz;       // appended to the text (a file error, a name)
    std::string m_sFehlerTitel;        // caption instead of "Formularvorlage: %1"
    std::vector<int64_t> m_aSeiten;
    CDateiStrom m_TextDatei;
    CDateiStrom m_TabDatei;

private:
    // --- interpretation (druckjob.cpp) ---
    int16_t Messen();
    void GeometrieBerechnen();
    int32_t SchriftHoehe(int32_t punkte) const;
    bool Durchlauf(Durchgang durchgang);
    bool ZeileLesen(std::string& zeile);
    bool EingabeZeileLesen(CTextStrom& eingabe, std::string& zeile);
    bool HauptDurchgang(IDruckFortschritt* fortschritt);
    bool TemporaerErzeugen(CDateiStrom& strom, const char* muster);
    void FehlerZeigen(bool dialogHinweis) const;
    // Raises an error of the line being interpreted; false for the caller to pass on.
    bool Fehler(int16_t code, int32_t spalte = 1);
    // Raises an error outside any line, with text appended to its message.
    bool DateiFehler(int16_t code, const std::string& zusatz);
    void StreamsVorbereiten();
    void AusgabeAufRumpf();

    // --- lines (formzeile.cpp) ---
    bool ZeileInterpretieren(std::string zeile);
    bool BefehlAusfuehren(int befehl, std::string_view parameter);
    bool TextzeileInterpretieren(std::string zeile);
    bool ZeileSchreiben(std::string& plain, std::string& tabs, bool umbruch, bool unterdrueckt);
    void ZeileGeschrieben();
    bool SektionUeberspringen(std::string_view ende);
    bool SektionKopieren(CMemStrom& ziel, std::string_view ende);
    bool SektionBeginnen(Sektion sektion, std::string_view parameter);
    bool SektionBeenden(Sektion sektion);
    bool SchleifeBeginnen(std::string_view parameter, bool horizontal);
    bool SchleifeBeenden();
    bool TabsSetzen(std::string_view parameter);
    bool LinieSetzen(std::string_view parameter);
    bool RandSetzen(std::string_view parameter);
    bool SchriftSetzen(std::string_view parameter, bool standard);
    bool FormatSetzen(std::string_view parameter);
    bool FussVarBeginnen(std::string_view parameter);
    bool Unterdrueckt() const;
    bool InlineElement(std::string& zeile, std::size_t& i, std::size_t erstesAt, std::string& plain,
                       std::string& tabs, bool& imTab, bool& ohneAusgabe);
    bool Bedingungsanfang(std::string_view zeile, std::size_t& i, std::size_t erstesAt);
    void Ausgeben(std::string_view text, std::string& plain, std::string& tabs, bool imTab) const;

    // --- rendering (seitenausgabe.cpp) ---
    // Renders without a message; 0 or the error.
    int16_t SeiteRendern(int32_t seite, IDruckZiel& ziel);
    int16_t StromAusgeben(DruckStromGruppe& gruppe, const DruckRect& bereich, int64_t start,
                          int64_t ende, int32_t seite, IDruckZiel& ziel);
    void TabTeilAusgeben(const std::string& tabTeil, const std::vector<const CDruckTab*>& stops,
                         const DruckRect& bereich, int32_t y, int32_t hoehe, IDruckZiel& ziel,
                         std::string& text);
    void LinieZeichnen(const std::string& linie, const DruckRect& bereich, int32_t y, int32_t hoehe,
                       IDruckZiel& ziel) const;
    int32_t MmNachPixel(int32_t mm) const;
    int16_t TextAusgabe(IDruckAusgabe& ausgabe);
    void RahmenZeichnen(int rahmen, const DruckRect& bereich, bool kopf, IDruckZiel& ziel) const;

    CDruckDaten& m_Daten;
    IDruckGeraet& m_Geraet;
    std::string m_sFormPfad;
    bool m_bFormGewaehlt = false;
    RegionalSeparators m_Trenner;

    // Streams.
    CDateiStrom m_Vorlage;
    std::unique_ptr<CMemStrom> m_pKopfText, m_pKopfTabs, m_pFussText, m_pFussTabs;
    std::unique_ptr<CMemStrom> m_pKopfVar, m_pFussVar;
    DruckStromGruppe m_Rumpf, m_Kopf, m_Fuss;
    DruckStromGruppe* m_pAusgabe = &m_Rumpf;
    CTextStrom* m_pEingabe = nullptr;

    // Layout in device pixels.
    std::array<DruckRect, 5> m_aBereiche{};
    int m_nBereich = BEREICH_RUMPF;
    int32_t m_lY = 0;
    int32_t m_lHoehe = 1;
    int32_t m_lBreiteMm = 1;
    int m_nKopfRahmen = 0;
    int m_nFussRahmen = 0;

    // State of a pass.
    Durchgang m_Durchgang = Durchgang::Haupt;
    Sektion m_Sektion = Sektion::Keine;
    bool m_bKopfGesehen = false, m_bFussGesehen = false;
    unsigned m_nSchluessel = 0; // section keywords seen in the head/foot pass
    bool m_bRandGesehen = false, m_bStandardGesehen = false, m_bFormatGesehen = false;
    std::string m_sStandardParameter;
    std::vector<Schleife> m_aSchleifen;
    std::vector<Bedingung> m_aBedingungen;
    int m_nLeereGruppe = -1; // the loop level that started skipping an empty group
    int64_t m_lMaxPos = -1;  // furthest template line counted
    int64_t m_lZeilenGesamt = 0;
    bool m_bZeileGelesen = false;
    bool m_bKopfVarFertig = false;
    bool m_bDatenVorbereitet = false;
    bool m_bZeileOffen = false;              // the body text stream ends inside a line
    int m_nHorizontal = 0;                   // open horizontal loops
    std::size_t m_nTiefeBeiWiederholung = 0; // loop depth when a variable head or foot began
    int32_t m_lFussHoehe = 0;                // height of the fixed foot laid out so far
    int32_t m_lRumpfUntenOhneFuss = -1;
};
