#include "tools/slda-setup/landeswerte.h"

namespace {

struct Sozialversicherung {
    double dBBG;
    double dGeringverdiener;
    double dRVSatz;
    double dPVSatz;
    double dPVAGAnteil;
};

constexpr Sozialversicherung WEST_1995 = {93600, 580, 18.6, 1.0, 50};
constexpr Sozialversicherung OST_1995 = {76800, 470, 18.6, 1.0, 50};
constexpr Sozialversicherung WEST_1994 = {91200, 560, 19.2, 0, 0};
constexpr Sozialversicherung OST_1994 = {70800, 440, 19.2, 0, 0};

constexpr int16_t SACHSEN = 13;

Sozialversicherung SozialversicherungFuer(int16_t land, int jahr) {
    const bool ost = IstOstland(land);
    if (jahr <= 1994) {
        return ost ? OST_1994 : WEST_1994;
    }
    Sozialversicherung werte = ost ? OST_1995 : WEST_1995;
    // Sachsen kept the Buß- und Bettag holiday, so its employees bear the whole care rate.
    if (land == SACHSEN) {
        werte.dPVAGAnteil = 0;
    }
    return werte;
}

double KirchensteuerSatz(int16_t land) {
    switch (land) {
    case 1:  // Baden Württemberg
    case 2:  // Bayern
    case 5:  // Bremen
    case 6:  // Hamburg
    case 19: // Bremerhaven Stadt
        return 8;
    default:
        return 9;
    }
}

double MindestKirchensteuerTag(int16_t land) {
    switch (land) {
    case 6:  // Hamburg
    case 8:  // Mecklenburg Vorpommern
    case 13: // Sachsen
    case 14: // Sachsen Anhalt
    case 15: // Schleswig Holstein
    case 16: // Thüringen
        return 0.02;
    case 7: // Hessen
        return 0.01;
    default:
        return 0;
    }
}

uint8_t Kammerregel(int16_t land) {
    switch (land) {
    case 5:  // Bremen: employees' chamber
    case 19: // Bremerhaven Stadt
        return 1;
    case 12: // Saarland: chamber of labour
        return 2;
    default:
        return 0;
    }
}

} // namespace

bool IstOstland(int16_t land) {
    switch (land) {
    case 4:  // Brandenburg
    case 8:  // Mecklenburg Vorpommern
    case 13: // Sachsen
    case 14: // Sachsen Anhalt
    case 16: // Thüringen
    case 18: // Brandenburg mit Zulage
        return true;
    default:
        return false;
    }
}

Landeswerte LandeswerteFuer(int16_t land, int jahr) {
    const Sozialversicherung sv = SozialversicherungFuer(land, jahr);
    Landeswerte werte{};
    werte.dPauschLSt = 15;
    werte.dPauschKiSt = 7;
    werte.dKirchensteuer = KirchensteuerSatz(land);
    werte.dBBG = sv.dBBG;
    werte.dGeringverdiener = sv.dGeringverdiener;
    werte.dRVSatz = sv.dRVSatz;
    werte.dAVSatz = 6.5;
    werte.dPVSatz = sv.dPVSatz;
    werte.dPVAGAnteil = sv.dPVAGAnteil;
    werte.dKmSatz = 0.52;
    werte.dEntfernungSatz = 0.70;
    werte.cKurzlisteAus = 0;
    werte.cKammer = Kammerregel(land);
    werte.dKiStMinTag = MindestKirchensteuerTag(land);
    werte.nKiStMinRegel = 'A';
    return werte;
}
