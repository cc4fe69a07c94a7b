// Parameters the engine reads from outside: the federal-state record valid on a day and the
// company's levy values. The engine knows no files; the caller supplies a ParameterQuelle.
#pragma once

#include <cstdint>

// The fields of a federal-state parameter record that enter a calculation.
struct BundeslandParameter {
    int16_t nNummer = 0;
    int16_t bOst = 0;            // informational only
    double dPauschLSt = 0;       // flat-rate wage tax, per cent
    double dPauschKiSt = 0;      // flat-rate church tax, per cent
    double dKirchensteuer = 0;   // church tax, per cent of the wage tax
    double dBBG = 0;             // pension contribution ceiling, DM a year
    double dGeringverdiener = 0; // low-earner limit, DM a month
    double dRVSatz = 0;          // pension rate, employer and employee together
    double dAVSatz = 0;          // unemployment rate
    double dPVSatz = 0;          // care rate
    double dPVAGAnteil = 0;      // employer's share of the care contribution, per cent
    double dKmSatz = 0;          // company car: per kilometre driven
    double dEntfernungSatz = 0;  // company car: per kilometre of distance
    int16_t nKammer = 0;         // chamber rule 0, 1, 2
    double dKiStMinTag = 0;      // minimum church tax per day
    char cKiStMinRegel = ' ';    // 'A' to 'D', anything else never applies
};

struct FirmenParameter {
    double dU1Satz = 0;
    double dU2Satz = 0;
    int16_t nUmlageGrenze = 0; // the company's ceiling switch for the levies
};

class ParameterQuelle {
public:
    virtual ~ParameterQuelle() = default;
    // The state's record with the latest valid-from date not after day.month.year.
    // Returns 0 or the record manager's status.
    virtual int16_t Bundesland(int16_t nummer, int tag, int monat, int jahr,
                               BundeslandParameter& out) const = 0;
    // The current company's levy values. Returns 0 or a status; on failure U1/U2 stay 0.
    virtual int16_t Firma(FirmenParameter& out) const = 0;
};
