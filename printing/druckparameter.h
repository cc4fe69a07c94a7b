// The parameter block of a print job and the printer settings of section "Drucker" in
// SLDA.INI. The application holds one block and reuses it for every job; a print command fills
// it and hands it to the engine together with a data provider.
#pragma once

#include <cstdint>
#include <string>

struct Berechnung;

// What a calculation print reads from the calculation document that started it.
class IDruckQuelle {
public:
    virtual ~IDruckQuelle() = default;
    virtual const Berechnung& DruckBerechnung() const = 0;
    virtual int32_t DruckPersNr() const = 0;
};

// Data masks: what the provider prepares for a job.
enum : uint16_t {
    DRUCK_MASKE_BERECHNUNG = 0x0001,
    DRUCK_MASKE_STEUERKLASSENWAHL = 0x0040,
};

// Settings section of printing, its keys and defaults.
inline constexpr const char* DRUCKER_SEKTION = "Drucker";
inline constexpr const char* DRUCKER_SEITEN_PRO_AUFTRAG = "Druckerausgabe";
inline constexpr int32_t DRUCKER_SEITEN_PRO_AUFTRAG_STANDARD = 30;
inline constexpr const char* DRUCKER_AUSGABE_ENDUNG = "qem";

struct Druckparameter {
    std::string m_sFilter;             // file-dialog filter built for file output
    std::string m_sName;               // the job's name; key of the remembered form in "Drucker"
    std::string m_sFormPfad;           // full path of the template
    std::string m_sFormDatei;          // the template's file name without directory
    std::string m_sTitel;              // document title, print status, dialog caption
    std::string m_sEndung;             // extension of output files
    std::string m_sFormVerz;           // program directory with a trailing "/"
    std::string m_sArbeitsVerz;        // shared data directory with a trailing "/"; temporary files
                                       // go there when TEMP is not set
    uint16_t m_nDatenMaske = 0;        // DRUCK_MASKE_...
    IDruckQuelle* m_pQuelle = nullptr; // set only by calculation prints; not owned

    // Name, form path and title of a job: the form lies in the form directory unless formDatei
    // names a directory; a path remembered under name in "Drucker" replaces it.
    void Einrichten(const std::string& name, const std::string& formDatei,
                    const std::string& titel);
};

// Remembers the form path chosen for the job name in "Drucker"; false when it cannot be written.
bool FormPfadMerken(const std::string& name, const std::string& formPfad);

// Pages per spool job ("Druckerausgabe", at least 1, default 30).
int32_t DruckerSeitenProAuftrag();

// The editor program for form files ("Editor", default xdg-open).
std::string DruckerEditor();
