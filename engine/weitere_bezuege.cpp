/*
 * Books seven optional blocks of the record into its running totals before the taxes are computed.
 * The functions keep separate tracks: m_dBruttoTag is the taxable pay per day, m_dBruttoGesamt the
 * contribution-liable pay of the period, and further fields collect payments, tax-free sums and
 * deductions. Many bookings add to what is there, so the totals must be set up beforehand and the
 * blocks folded in once. Dividing by m_lTage needs a day count other than 0. Car, travel allowance
 * and insurance share PauschalBesteuern for their flat taxes.
 */
#include "engine/weitere_bezuege.h"

#include <cmath>

#include "engine/kirchensteuer.h"
#include "engine/runden.h"
#include "engine/schluessel.h"
#include "engine/zeitraum.h"

namespace {

constexpr double DIENSTWAGEN_LISTENPREIS_ANTEIL = 0.12;

double ListenSumme(const ListenBlock& liste) {
    return liste.dBetrag[0] + liste.dBetrag[1] + liste.dBetrag[2];
}

void PauschalsteuernBuchen(Berechnung& b, const PauschalSteuern& s) {
    b.m_dPauschLSt += s.dLSt;
    b.m_dPauschKiSt += s.dKiSt;
    b.m_dPauschSoli += s.dSoli;
}

// Kind 3: the premium is paid out of the one-off payment.
void DirektversicherungAusEinmalzahlung(Berechnung& b, const PauschalSteuern& s) {
    const double praemie = b.m_DV.dBetrag;
    b.m_EZ.dBetragSV -= praemie;
    b.m_dEinmalbezug -= praemie;
    if (b.m_DV.bArbeitgeber) {
        b.m_EZ.dBetragSt -= praemie;
        PauschalsteuernBuchen(b, s);
    } else {
        // The employee bears the flat taxes, so they lower the taxable payment too: a premium of
        // 1000 with taxes of 150, 10 and 11 takes off 1171, and 171 joins the premium in
        // m_dDVAbzug.
        b.m_EZ.dBetragSt -= s.dLSt + s.dKiSt + praemie + s.dSoli;
        b.m_dDVAbzug += s.dLSt + s.dKiSt + s.dSoli;
    }
}

} // namespace

PauschalSteuern PauschalBesteuern(double dBetrag, double dLStSatz, double dKiStSatz,
                                  int32_t lJahr) {
    PauschalSteuern s;
    s.dLSt = RundePf(dBetrag * dLStSatz / 100);
    // Church tax and surcharge build on the wage tax already rounded: 200 at 15 per cent gives 30,
    // and 7 per cent of that gives 2.10.
    s.dKiSt = PfennigeInDM(100 * s.dLSt * dKiStSatz / 100);
    s.dSoli = lJahr == 1995 ? PauschalSoli(s.dLSt) : 0;
    return s;
}

DienstwagenErgebnis Dienstwagen(const DienstwagenDaten& dw, int16_t nFahrten, uint8_t cZeitraum,
                                int32_t lTage, double dKmSatz, double dEntfernungSatz,
                                double dPauschLStSatz, int32_t lJahr) {
    const int perioden = PeriodenJeJahr(cZeitraum, lTage);
    // List price rounded down to whole 100 DM.
    const double listenpreis = AbrundenAufHundert(dw.dListenpreis + dw.dZubehoer);
    const int kilometer = dw.nEntfernung * nFahrten;
    // Annual value spread over the periods: 20 km, 220 journeys, 0.50 per kilometre and a list
    // price of 40000 give (4400 + 4800) / 12 = 766.67 with 12 periods.
    double vorteil =
        (kilometer * 2 * dKmSatz + DIENSTWAGEN_LISTENPREIS_ANTEIL * listenpreis) / perioden;

    DienstwagenErgebnis e;
    if (!dw.bPauschal) {
        e.dSteuerpflichtig = e.dSvPflichtig = RundePf(vorteil);
        e.dVorteil = vorteil;
        return e;
    }
    // The cast avoids an integer division: 4400 / 12 would otherwise lose its fraction and count
    // as 366 kilometres.
    const double pauschal = static_cast<double>(kilometer) / perioden * dEntfernungSatz;
    vorteil = vorteil - pauschal;
    e.dSteuerpflichtig = e.dSvPflichtig = vorteil;
    e.dVorteil = vorteil;
    e.dPauschal = pauschal;
    e.steuern = PauschalBesteuern(pauschal, dPauschLStSatz, dw.dKiStSatz, lJahr);
    return e;
}

FahrgeldErgebnis Fahrgeld(const FahrgeldDaten& fg, double dPauschLStSatz, int32_t lJahr) {
    FahrgeldErgebnis e;
    if (fg.nArt == FAHRGELD_ARBEITNEHMER) {
        e.dSteuerpflichtig = e.dSvPflichtig = fg.dBetrag;
    } else if (fg.nArt == FAHRGELD_ARBEITGEBER) {
        e.steuern = PauschalBesteuern(fg.dBetrag, dPauschLStSatz, fg.dKiStSatz, lJahr);
    }
    return e;
}

PauschalSteuern Direktversicherung(const DirektversicherungDaten& dv, double dPauschLStSatz,
                                   int32_t lJahr) {
    return PauschalBesteuern(dv.dBetrag, dPauschLStSatz, dv.dKiStSatz, lJahr);
}

void VWLEinrechnen(Berechnung& b) {
    b.m_dBruttoTag += b.m_VWL.dZuschuss / b.m_lTage;
    b.m_dBruttoGesamt += b.m_VWL.dZuschuss;
    b.m_dVWLZuschuss = b.m_VWL.dZuschuss;
    b.m_dVWLGesamt = b.m_VWL.dSparbetrag;
    // The subsidy raises the pay, but the whole saving is withheld: 40 and 78 leave 38 for the
    // employee to bear.
    b.m_dSonstigeAbzuege += b.m_VWL.dSparbetrag;
}

void GWVEinrechnen(Berechnung& b) {
    const double summe = ListenSumme(b.m_GWV);
    b.m_dBruttoTag += summe / b.m_lTage;
    b.m_dBruttoGesamt += summe;
    b.m_dSonstigeBezuege += summe;
    // The same sum is deducted again, so the benefit raises the liable pay without raising the
    // cash paid out.
    b.m_dSonstigeAbzuege += summe;
}

void StfrBezuegeEinrechnen(Berechnung& b) {
    b.m_dSteuerfrei += ListenSumme(b.m_StfrBezuege);
}

void StfrAbzuegeEinrechnen(Berechnung& b) {
    b.m_dSonstigeAbzuege += ListenSumme(b.m_StfrAbzuege);
}

void DienstwagenEinrechnen(Berechnung& b, const BundeslandParameter& land) {
    const DienstwagenErgebnis e =
        Dienstwagen(b.m_Dienstwagen, b.m_nFahrten, b.m_cZeitraum, b.m_lTage, land.dKmSatz,
                    land.dEntfernungSatz, land.dPauschLSt, b.m_lJahr);
    PauschalsteuernBuchen(b, e.steuern);
    b.m_dDienstwagen += e.dVorteil;
    b.m_dSachbezugAbzug += e.dVorteil;
    // Both parts are deducted, while only the benefit enters the liable pay; the journey part
    // counts as tax-free.
    b.m_dSonstigeAbzuege += e.dVorteil + e.dPauschal;
    b.m_dSteuerfrei += e.dPauschal;
    b.m_dDienstwagenPauschal = e.dPauschal;
    b.m_dBruttoGesamt += e.dSvPflichtig;
    b.m_dBruttoTag += e.dSteuerpflichtig / b.m_lTage;
}

void FahrgeldEinrechnen(Berechnung& b, const BundeslandParameter& land) {
    const FahrgeldErgebnis e = Fahrgeld(b.m_Fahrgeld, land.dPauschLSt, b.m_lJahr);
    PauschalsteuernBuchen(b, e.steuern);
    b.m_dFahrgeld += b.m_Fahrgeld.dBetrag;
    if (b.m_Fahrgeld.nArt == FAHRGELD_STEUERFREI) {
        // Books the accumulated field rather than the block's amount, so m_dFahrgeld has to be 0
        // on entry.
        b.m_dSteuerfrei += b.m_dFahrgeld;
    } else {
        b.m_dSonstigeBezuege += b.m_dFahrgeld;
    }
    b.m_dBruttoGesamt += e.dSvPflichtig;
    b.m_dBruttoTag += e.dSteuerpflichtig / b.m_lTage;
}

int16_t DirektversicherungEinrechnen(Berechnung& b, const BundeslandParameter& land) {
    const PauschalSteuern s = Direktversicherung(b.m_DV, land.dPauschLSt, b.m_lJahr);
    const double praemie = b.m_DV.dBetrag;
    b.m_dDirektversicherung += praemie;
    b.m_dDVAbzug += praemie;

    const bool ausEinmalzahlung = b.m_DV.nArt == DV_AUS_EINMALZAHLUNG;
    if (b.m_DV.nArt == DV_SV_PFLICHTIG) {
        b.m_dBruttoGesamt += praemie;
    }
    if (b.m_DV.nArt == DV_SV_PFLICHTIG || b.m_DV.nArt == DV_SV_FREI) {
        if (b.m_DV.bArbeitgeber) {
            PauschalsteuernBuchen(b, s);
        } else {
            // Flat taxes borne by the employee reduce the taxable pay, spread over the days, and
            // are withheld with the premium.
            b.m_dBruttoTag -= (s.dLSt + s.dKiSt + s.dSoli) / b.m_lTage;
            b.m_dDVAbzug += s.dLSt + s.dKiSt + s.dSoli;
        }
    } else if (ausEinmalzahlung && b.m_EZ.bVorhanden) {
        DirektversicherungAusEinmalzahlung(b, s);
    }

    b.m_dSonstigeAbzuege += b.m_dDVAbzug;
    // Tested against dBetrag, which the bookings above leave untouched: a payment of 1000 fails
    // for a premium of 900 with 150 of taxes borne by the employee. The record is already changed
    // when the code is returned.
    if (ausEinmalzahlung && b.m_EZ.bVorhanden && b.m_EZ.dBetrag < b.m_dDVAbzug) {
        return CODE_DV_UEBERSTEIGT_EINMALZAHLUNG;
    }
    return 0;
}

int16_t WeitereBezuegeEinrechnen(Berechnung& b, const BundeslandParameter& land) {
    if (b.m_VWL.bVorhanden) {
        VWLEinrechnen(b);
    }
    if (b.m_GWV.bVorhanden) {
        GWVEinrechnen(b);
    }
    if (b.m_StfrBezuege.bVorhanden) {
        StfrBezuegeEinrechnen(b);
    }
    if (b.m_StfrAbzuege.bVorhanden) {
        StfrAbzuegeEinrechnen(b);
    }
    if (b.m_Dienstwagen.bVorhanden) {
        DienstwagenEinrechnen(b, land);
    }
    if (b.m_Fahrgeld.bVorhanden) {
        FahrgeldEinrechnen(b, land);
    }
    if (b.m_DV.bVorhanden) {
        // Runs last as the only block with a code, so the others are booked even when it fails.
        return DirektversicherungEinrechnen(b, land);
    }
    return 0;
}
