// The print engine without any window: one job at a time is set up from the parameters of a
// data provider and a device, its template interpreted into temporary streams with a list of
// page starts, and its pages rendered to a target, written to a file or to the clipboard. The
// user interface puts the print dialog, the printer loop and the preview around it.
#pragma once

#include "printing/druckdaten.h"
#include "printing/druckgeraet.h"
#include "printing/druckziel.h"
#include "printing/stdiomemfile.h"

#include <cstdint>
#include <memory>
#include <string>

// Output modes.
enum : int16_t {
    DRUCK_MODUS_DRUCKER = 0,
    DRUCK_MODUS_VORSCHAU = 1,
    DRUCK_MODUS_DATEI = 2,
    DRUCK_MODUS_ZWISCHENABLAGE = 3,
};

// Results beside 0 (done) and the error numbers: the job ended without a message (cancelled,
// or the provider had nothing to print).
inline constexpr int16_t DRUCK_STILL_BEENDET = -1;
// The error code of an engine without a job.
inline constexpr int16_t DRUCK_LEERLAUF = 14095;

// The progress box while a template is interpreted.
class IDruckFortschritt {
public:
    virtual ~IDruckFortschritt() = default;
    virtual void Beginn(const std::string& titel, const std::string& text) = 0;
    // Once per interpreted line with the row of dots to show (1 to 20); false when cancelled.
    virtual bool Weiter(int punkte) = 0;
    virtual void Ende() = 0;
};

// Answers of the question whether an existing output file is overwritten (dialog 13004).
enum : int {
    DATEI_ZURUECK = 1,
    DATEI_ABBRECHEN = 2,
    DATEI_UEBERSCHREIBEN = 101,
    DATEI_ANFUEGEN = 102,
};

// The dialogs of file output, which belong to the user interface.
class IDateiAuswahl {
public:
    virtual ~IDateiAuswahl() = default;
    // The save dialog, preset with vorschlag; filter in the form "text (*.x)|*.x|...||".
    // False when cancelled.
    virtual bool Speichern(const std::string& vorschlag, const std::string& filter,
                           std::string& pfad) = 0;
    // The chosen file exists: DATEI_UEBERSCHREIBEN, DATEI_ANFUEGEN, DATEI_ZURUECK or
    // DATEI_ABBRECHEN.
    virtual int Vorhanden(const std::string& pfad) = 0;
};

// Margins in tenths of a millimetre.
struct DruckRaender {
    int32_t m_lOben = 200;
    int32_t m_lUnten = 200;
    int32_t m_lLinks = 200;
    int32_t m_lRechts = 200;
    friend bool operator==(const DruckRaender&, const DruckRaender&) = default;
};

class CDruckJob;

class CDruckKern {
public:
    CDruckKern();
    ~CDruckKern();
    CDruckKern(const CDruckKern&) = delete;
    CDruckKern& operator=(const CDruckKern&) = delete;

    // The engine's version text.
    static const char* Version() { return "1.14"; }

    // Starts a job for the provider's parameters on the device (both must outlive the job).
    // False, after 14048, when a job is already running.
    bool Beginnen(CDruckDaten& daten, IDruckGeraet& geraet);
    bool IstLeerlauf() const;

    // The setup pass over the form of the parameters: margins, orientation and standard font.
    // 0, or the error after its message; with dialogHinweis the message asks for another form.
    int16_t Einrichten(bool dialogHinweis);

    // The choices of the print dialog.
    void SetModus(int16_t modus);
    int16_t Modus() const;
    void SetKopien(int32_t kopien);
    int32_t Kopien() const;
    void SetSchnelldruck(bool schnell);
    bool Schnelldruck() const;
    void SetZoom(int16_t stufen);
    int16_t Zoom() const;
    void SetRaender(const DruckRaender& raender);
    const DruckRaender& Raender() const;
    bool Hochformat() const;
    // The standard font, its height in device pixels; set by the setup pass or the font dialog.
    void SetStandardSchrift(const DruckSchriftArt& schrift);
    const DruckSchriftArt& StandardSchrift() const;
    // The device as measured last.
    const DruckGeraetMasse& Masse() const;

    // For file and clipboard output: the form with the extension ".FDR" or ".FCR" beside the
    // form replaces it for this job when it exists. True when it did.
    bool FormVarianteWaehlen();

    // Interprets the template for the mode: PrepareData, head/foot pass, main pass, page
    // starts. 0, DRUCK_STILL_BEENDET, or the error after its message. progress may be null.
    int16_t Vorbereiten(IDruckFortschritt* fortschritt);
    int32_t Seitenzahl() const;
    // Renders page seite (from 1) to ziel: head, body and foot (no head and foot for a text
    // target). 0, or the error after its message.
    int16_t SeiteAusgeben(int32_t seite, IDruckZiel& ziel);

    // File output: asks through auswahl for the file (unless appending to the file set before)
    // and writes every page as text. A failure removes a file it created. 0,
    // DRUCK_STILL_BEENDET, or the error after its message.
    int16_t DateiAusgabe(IDateiAuswahl& auswahl);
    // Writes every page as text to pfad, overwriting or appending.
    int16_t DateiSchreiben(const std::string& pfad, bool anhaengen);
    // Clipboard output: every page as text, handed to abnehmer at the end.
    int16_t ZwischenablageAusgabe(CClipboardBuffer::Abnehmer abnehmer);
    // Default name of an output file: the first 8 letters, digits or underscores of the title,
    // a point and the extension.
    std::string DateiVorschlag() const;
    std::string DateiFilter() const;

    // Ends the job: temporary files removed, FinishData, back to idle. Safe to call at any time.
    void Aufraeumen();

    // The job's error (DRUCK_LEERLAUF while idle), and the line and column of the last one.
    int16_t Fehler() const;
    int32_t FehlerZeile() const;
    int32_t FehlerSpalte() const;
    // The paths of the temporary text and tab streams of the running job (empty otherwise).
    std::string TextDateiPfad() const;
    std::string TabDateiPfad() const;

private:
    std::unique_ptr<CDruckJob> m_pJob;
};
