// The federal-state parameters an installation starts with, for 1994 (needed by the March
// clause early in 1995) and 1995. Users may change every value in the data file afterwards.
#pragma once

#include <cstdint>

struct Landeswerte {
    double dPauschLSt;       // flat-rate wage tax, per cent
    double dPauschKiSt;      // flat-rate church tax, per cent
    double dKirchensteuer;   // per cent of the wage tax
    double dBBG;             // contribution ceiling, DM a year
    double dGeringverdiener; // low-earner limit, DM a month
    double dRVSatz;
    double dAVSatz;
    double dPVSatz;
    double dPVAGAnteil; // employer's share of the care contribution, per cent
    double dKmSatz;
    double dEntfernungSatz;
    uint8_t cKurzlisteAus; // 1 = left out of the short state lists
    uint8_t cKammer;
    double dKiStMinTag;
    int16_t nKiStMinRegel;
};

// True for the new federal states.
bool IstOstland(int16_t land);

// The values of state land (1 to 19) for jahr 1994 or 1995.
Landeswerte LandeswerteFuer(int16_t land, int jahr);
