/*
 * Passes the public calls on to a single print job, which exists from Beginnen to Aufraeumen.
 * Without a job, setters do nothing, getters return defaults and the operations return
 * DRUCK_LEERLAUF, so callers need no check of their own. The usual order is Beginnen, Einrichten,
 * changes to the settings, Vorbereiten and then the output of pages, file or clipboard.
 */
#include "printing/druckkern.h"

#include "platform/meldung/meldung.h"
#include "printing/druckjobintern.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

namespace {

// Getters that return references need objects that outlive the call when there is no job.
const DruckRaender kKeineRaender;
const DruckSchriftArt kKeineSchrift;
const DruckGeraetMasse kKeineMasse;

} // namespace

CDruckKern::CDruckKern() = default;
// Defined here because destroying the job needs the complete CDruckJob type.
CDruckKern::~CDruckKern() = default;

// Refuses a second job with a message and leaves the running one untouched. Both arguments are
// kept as references and must live until Aufraeumen.
bool CDruckKern::Beginnen(CDruckDaten& daten, IDruckGeraet& geraet) {
    if (m_pJob) {
        Meldungen().MessageBox(LoadStr(IDS_DRUCK_FALSCHE_UEBERGABE), {},
                               MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_pJob = std::make_unique<CDruckJob>(daten, geraet);
    return true;
}

bool CDruckKern::IstLeerlauf() const {
    return !m_pJob;
}

int16_t CDruckKern::Einrichten(bool dialogHinweis) {
    return m_pJob ? m_pJob->Einrichten(dialogHinweis) : DRUCK_LEERLAUF;
}

// Has to be set before FormVarianteWaehlen and Vorbereiten, which both depend on the mode.
void CDruckKern::SetModus(int16_t modus) {
    if (m_pJob)
        m_pJob->m_nModus = modus;
}

int16_t CDruckKern::Modus() const {
    return m_pJob ? m_pJob->m_nModus : int16_t{DRUCK_MODUS_DRUCKER};
}

void CDruckKern::SetKopien(int32_t kopien) {
    if (m_pJob)
        m_pJob->m_lKopien = kopien;
}

int32_t CDruckKern::Kopien() const {
    return m_pJob ? m_pJob->m_lKopien : 1;
}

void CDruckKern::SetSchnelldruck(bool schnell) {
    if (m_pJob)
        m_pJob->m_bSchnelldruck = schnell;
}

bool CDruckKern::Schnelldruck() const {
    return m_pJob && m_pJob->m_bSchnelldruck;
}

void CDruckKern::SetZoom(int16_t stufen) {
    if (m_pJob)
        m_pJob->m_nZoom = stufen;
}

int16_t CDruckKern::Zoom() const {
    return m_pJob ? m_pJob->m_nZoom : 0;
}

// Einrichten overwrites these margins, and Vorbereiten may raise them to the printable minimum.
void CDruckKern::SetRaender(const DruckRaender& raender) {
    if (m_pJob)
        m_pJob->m_Raender = raender;
}

const DruckRaender& CDruckKern::Raender() const {
    return m_pJob ? m_pJob->m_Raender : kKeineRaender;
}

bool CDruckKern::Hochformat() const {
    return !m_pJob || m_pJob->m_bHochformat;
}

void CDruckKern::SetStandardSchrift(const DruckSchriftArt& schrift) {
    if (!m_pJob)
        return;
    m_pJob->m_Standard = schrift;
    // Makes Vorbereiten skip its own setup pass, which would reset the margins and the chosen form
    // variant.
    m_pJob->m_bStandardGesetzt = true;
}

const DruckSchriftArt& CDruckKern::StandardSchrift() const {
    return m_pJob ? m_pJob->m_Standard : kKeineSchrift;
}

const DruckGeraetMasse& CDruckKern::Masse() const {
    return m_pJob ? m_pJob->m_Masse : kKeineMasse;
}

bool CDruckKern::FormVarianteWaehlen() {
    return m_pJob && m_pJob->FormVarianteWaehlen();
}

int16_t CDruckKern::Vorbereiten(IDruckFortschritt* fortschritt) {
    return m_pJob ? m_pJob->Vorbereiten(fortschritt) : DRUCK_LEERLAUF;
}

// Counts the page starts recorded by Vorbereiten, so it is 0 before that.
int32_t CDruckKern::Seitenzahl() const {
    return m_pJob ? static_cast<int32_t>(m_pJob->m_aSeiten.size()) : 0;
}

int16_t CDruckKern::SeiteAusgeben(int32_t seite, IDruckZiel& ziel) {
    return m_pJob ? m_pJob->SeiteAusgeben(seite, ziel) : DRUCK_LEERLAUF;
}

int16_t CDruckKern::DateiAusgabe(IDateiAuswahl& auswahl) {
    return m_pJob ? m_pJob->DateiAusgabe(auswahl) : DRUCK_LEERLAUF;
}

int16_t CDruckKern::DateiSchreiben(const std::string& pfad, bool anhaengen) {
    return m_pJob ? m_pJob->DateiSchreiben(pfad, anhaengen) : DRUCK_LEERLAUF;
}

int16_t CDruckKern::ZwischenablageAusgabe(CClipboardBuffer::Abnehmer abnehmer) {
    return m_pJob ? m_pJob->ZwischenablageAusgabe(std::move(abnehmer)) : DRUCK_LEERLAUF;
}

std::string CDruckKern::DateiVorschlag() const {
    return m_pJob ? m_pJob->DateiVorschlag() : std::string();
}

std::string CDruckKern::DateiFilter() const {
    return m_pJob ? m_pJob->DateiFilter() : std::string();
}

void CDruckKern::Aufraeumen() {
    // The job's destructor closes the streams and reports the end to the data provider; references
    // from the getters become invalid.
    m_pJob.reset();
}

// Must be read before Aufraeumen, after which the job's error is gone and DRUCK_LEERLAUF comes
// back.
int16_t CDruckKern::Fehler() const {
    return m_pJob ? m_pJob->m_nFehler : DRUCK_LEERLAUF;
}

int32_t CDruckKern::FehlerZeile() const {
    return m_pJob ? m_pJob->m_lZeile : 0;
}

int32_t CDruckKern::FehlerSpalte() const {
    return m_pJob ? m_pJob->m_lSpalte : 0;
}

std::string CDruckKern::TextDateiPfad() const {
    return m_pJob ? m_pJob->m_TextDatei.Pfad() : std::string();
}

std::string CDruckKern::TabDateiPfad() const {
    return m_pJob ? m_pJob->m_TabDatei.Pfad() : std::string();
}
