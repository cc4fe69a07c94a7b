// The print dialog (template 13000) and its margins dialog (template 13001).
#pragma once

#include "printing/druckkern.h"
#include "printing/ui/geraet.h"
#include "shell/dialogs/dialog3d.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>

class QComboBox;

enum : int {
    IDD_DRUCKEN = 13000,
    IDC_DRUCK_SCHRIFT = 101,
    IDC_DRUCK_RAENDER = 102,
    IDC_DRUCK_DRUCKER = 103,
    IDC_DRUCK_BILDSCHIRM = 104,
    IDC_DRUCK_DATEI = 105,
    IDC_DRUCK_FORMULAR_WAEHLEN = 106,
    IDC_DRUCK_KOPIEN = 107,
    IDC_DRUCK_WIEDERHERSTELLEN = 110,
    IDC_DRUCK_BEARBEITEN = 111,
    IDC_DRUCK_SCHNELL = 112,
    IDC_DRUCK_GERAET = 113,

    IDD_RAENDER = 13001,
    IDC_RAND_UNTEN = 101,
    IDC_RAND_LINKS = 102,
    IDC_RAND_RECHTS = 103,
    IDC_RAND_OBEN = 104,
};

// Destinations of the print dialog; their numbers are the output modes.
enum DruckZiel : int { ZIEL_DRUCKER = 0, ZIEL_BILDSCHIRM = 1, ZIEL_DATEI = 2 };

// What the dialog shows and what the user chose.
struct DruckDlgWerte {
    QString sTitel;
    int iZiel = ZIEL_DRUCKER;
    QString sDrucker;
    std::int32_t lKopien = 1;
    bool bSchnelldruck = false;
    DruckRaender raender;
    bool bHochformat = true;
    QFont schrift;
    QString sFormular;
    // The shipped form's file name and the directory it belongs in (ends in "/").
    QString sFormularDatei;
    QString sFormularVerzeichnis;
};

// The destination and printer of the last confirmed dialog during this run of the program.
int& GemerktesZiel();
QString& GemerkterDrucker();

class CDruckDlg : public CDialog3d {
    Q_OBJECT
public:
    // The setup pass of a form: true with the form's margins.
    using Einrichtung = std::function<bool(const QString& formular, DruckRaender& raender)>;

    CDruckDlg(const DruckDlgWerte& werte, Einrichtung einrichtung, QWidget* parent = nullptr);

    const DruckDlgWerte& Werte() const { return m_werte; }
    // True when the user chose another form file (the variants are then not used).
    bool FormularGeaendert() const { return m_bFormularGeaendert; }

    // The buttons' actions.
    void ZielWaehlen(int ziel);
    void SchriftWaehlen();
    void RaenderEinstellen();
    void FormularWaehlen();
    void FormularBearbeiten();
    void FormularWiederherstellen();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void BuildControls();
    void FormularUebernehmen(const QString& formular);
    void SchriftAnzeigen();

    DruckDlgWerte m_werte;
    Einrichtung m_einrichtung;
    bool m_bFormularGeaendert = false;
    QComboBox* m_pDrucker = nullptr;
};

class CRaenderDlg : public CDialog3d {
    Q_OBJECT
public:
    // Margins and limits in centimetres.
    struct Raender {
        double dOben = 0;
        double dUnten = 0;
        double dLinks = 0;
        double dRechts = 0;
    };

    CRaenderDlg(const Raender& raender, const GeraetRandMinima& minima, QWidget* parent = nullptr);

    const Raender& Werte() const { return m_raender; }

    static Raender InZentimetern(const DruckRaender& raender);
    static DruckRaender InZehntelMillimetern(const Raender& raender);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void BuildControls();
    // The first refusal of the values (a message), or true.
    bool Pruefen(const Raender& r) const;

    Raender m_raender;
    GeraetRandMinima m_minima;
};
