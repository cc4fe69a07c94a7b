// A small data provider, a device with round numbers and a runner that takes a template through
// the setup pass, interpretation and file output, for the tests of the print engine.
#pragma once

#include "platform/codec/cp1252.h"
#include "printing/druckkern.h"
#include "tests/support/meldung_recorder.h"
#include "tests/support/temp_dir.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Values by group and field; groups with records for group loops, whose field 1 (GetLong) and
// field 2 (GetString) give the current record's number and name.
class FakeDaten : public CDruckDaten {
public:
    std::map<std::pair<char, int32_t>, std::string> texte;
    std::map<std::pair<char, int32_t>, double> zahlen;
    std::map<std::pair<char, int32_t>, int32_t> ganzzahlen;
    std::map<std::pair<char, int32_t>, int16_t> flags;
    std::map<std::pair<char, int32_t>, CDate> daten;
    std::map<std::pair<char, int32_t>, DruckZeit> zeiten;
    std::map<std::pair<char, int32_t>, int16_t> fehlercodes; // answered instead of a value
    std::map<char, std::vector<std::string>> gruppen;
    std::map<char, std::size_t> aktuell;
    int16_t vorbereiten = 1;
    int prepareModus = 0;
    std::vector<int16_t> finishAufrufe;

    int16_t PrepareData(int16_t modus) override {
        prepareModus = modus;
        return vorbereiten;
    }
    void FinishData(int16_t ohneFehler) override { finishAufrufe.push_back(ohneFehler); }

    int16_t GetString(std::string& wert, char g, int32_t f) override {
        if (auto c = Code(g, f))
            return c;
        if (gruppen.count(g) && f == 2 && aktuell[g] < gruppen[g].size())
            return wert = gruppen[g][aktuell[g]], 0;
        return Aus(texte, g, f, wert, [&] { return CDruckDaten::GetString(wert, g, f); });
    }
    int16_t GetLong(int32_t& wert, char g, int32_t f) override {
        if (auto c = Code(g, f))
            return c;
        if (gruppen.count(g) && f == 1)
            return wert = static_cast<int32_t>(aktuell[g] + 1), 0;
        return Aus(ganzzahlen, g, f, wert, [&] { return CDruckDaten::GetLong(wert, g, f); });
    }
    int16_t GetDouble(double& wert, char g, int32_t f) override {
        if (auto c = Code(g, f))
            return c;
        return Aus(zahlen, g, f, wert, [] { return int16_t{1}; });
    }
    int16_t GetBool(int16_t& wert, char g, int32_t f) override {
        if (auto c = Code(g, f))
            return c;
        return Aus(flags, g, f, wert, [&] { return CDruckDaten::GetBool(wert, g, f); });
    }
    int16_t GetDate(CDate& wert, char g, int32_t f) override {
        if (auto c = Code(g, f))
            return c;
        return Aus(daten, g, f, wert, [&] { return CDruckDaten::GetDate(wert, g, f); });
    }
    int16_t GetTime(DruckZeit& wert, char g, int32_t f) override {
        if (auto c = Code(g, f))
            return c;
        return Aus(zeiten, g, f, wert, [] { return int16_t{1}; });
    }
    int16_t FirstRecord(char g) override {
        aktuell[g] = 0;
        return gruppen.count(g) && gruppen[g].empty() ? 1 : 0;
    }
    int16_t NextRecord(char g) override {
        if (!gruppen.count(g) || aktuell[g] + 1 >= gruppen[g].size())
            return 1;
        ++aktuell[g];
        return 0;
    }

private:
    int16_t Code(char g, int32_t f) const {
        auto it = fehlercodes.find({g, f});
        return it == fehlercodes.end() ? 0 : it->second;
    }
    template <typename Map, typename T, typename Basis>
    static int16_t Aus(const Map& map, char g, int32_t f, T& wert, Basis basis) {
        auto it = map.find({g, f});
        if (it == map.end())
            return basis();
        wert = it->second;
        return 0;
    }
};

// 100 x 100 mm printable from the page's corner at 10 pixels a millimetre and 72 pixels an
// inch on device and screen, so that a font of n points is n pixels high.
class RundesGeraet : public IDruckGeraet {
public:
    int16_t antwort = 0;
    int16_t Masse(bool hochformat, DruckGeraetMasse& m) override {
        m.m_lMmBreite = m.m_lMmHoehe = 100;
        m.m_lPixelBreite = m.m_lPixelHoehe = 1000;
        m.m_lOffsetX = m.m_lOffsetY = 0;
        m.m_lSeitenBreite = m.m_lSeitenHoehe = 1000;
        m.m_lDpiX = m.m_lDpiY = 72;
        m.m_lBildschirmDpiX = m.m_lBildschirmDpiY = 72;
        hoch = hochformat;
        return antwort;
    }
    bool hoch = true;
};

// The first line of most test templates: a standard font of 10 points.
inline const std::string STANDARD = "@STANDARDSCHRIFT \"Courier\" \"Standard\" \"10\"\n";

inline std::string DateiLesen(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void DateiSchreiben(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

struct DruckLauf {
    int16_t fehler = 0;
    int32_t zeile = 0;
    int32_t spalte = 0;
    int32_t seiten = 0;
    std::string text; // the file output as UTF-8
    std::vector<GezeigteMeldung> meldungen;
};

// Runs vorlage (code page 1252 or UTF-8 bytes) through setup, interpretation and file output.
class DruckTest {
public:
    DruckTest() { daten.Parameter().m_sArbeitsVerz = verz.Path() + "/"; }

    DruckLauf Drucken(const std::string& vorlage) {
        DateiSchreiben(FormPfad(), vorlage);
        daten.Parameter().m_sFormPfad = FormPfad();
        return DruckenVon(FormPfad());
    }

    DruckLauf DruckenVon(const std::string& form) {
        MeldungRecorder recorder;
        DruckLauf lauf;
        daten.Parameter().m_sFormPfad = form;
        CDruckKern kern;
        kern.Beginnen(daten, geraet);
        kern.SetModus(DRUCK_MODUS_DATEI);
        int16_t rc = kern.Einrichten(false);
        if (!rc)
            rc = kern.Vorbereiten(nullptr);
        lauf.seiten = kern.Seitenzahl();
        if (!rc)
            rc = kern.DateiSchreiben(Ausgabe(), false);
        lauf.fehler = rc;
        lauf.zeile = kern.FehlerZeile();
        lauf.spalte = kern.FehlerSpalte();
        kern.Aufraeumen();
        lauf.text = Cp1252ToUtf8(DateiLesen(Ausgabe()));
        lauf.meldungen = recorder.boxes;
        std::remove(Ausgabe().c_str());
        return lauf;
    }

    std::string FormPfad() const { return verz.File("TEST.FOR"); }
    std::string Ausgabe() const { return verz.File("ausgabe.qem"); }

    TempDir verz{"slda-druck"};
    FakeDaten daten;
    RundesGeraet geraet;
};
