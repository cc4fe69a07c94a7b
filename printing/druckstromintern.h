// The streams the interpreter reads and writes: the template, the memory streams of heads and
// feet, and the temporary files of the body. All hold code page 1252 text in lines.
#pragma once

#include "printing/stdiomemfile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class CTextStrom {
public:
    virtual ~CTextStrom() = default;
    // Appends bytes at the end; a closing "\n" ends the line.
    virtual bool Schreiben(std::string_view bytes) = 0;
    // The next line without its break, at most maxChars characters (a longer line comes in
    // pieces); umbruch tells whether a line break ended it. False at the end.
    virtual bool ZeileLesen(std::string& zeile, std::size_t maxChars, bool& umbruch) = 0;
    virtual int64_t Laenge() const = 0;
    virtual int64_t Position() const = 0;
    virtual bool Setzen(int64_t position) = 0;
    // The cause of the last failure (DATEIFEHLER_...).
    virtual int16_t Fehler() const = 0;
};

class CMemStrom : public CTextStrom {
public:
    bool Schreiben(std::string_view bytes) override { return m_datei.WriteString(bytes); }
    bool ZeileLesen(std::string& zeile, std::size_t maxChars, bool& umbruch) override {
        return m_datei.ReadString(zeile, maxChars, &umbruch);
    }
    int64_t Laenge() const override { return static_cast<int64_t>(m_datei.GetLength()); }
    int64_t Position() const override { return static_cast<int64_t>(m_datei.GetPosition()); }
    bool Setzen(int64_t position) override { return m_datei.Seek(position, SeekVon::Anfang); }
    int16_t Fehler() const override { return m_datei.Fehler(); }
    bool IstLeer() const { return m_datei.IsEmpty(); }

private:
    CStdioMemFile m_datei;
};

// A file read and written through one stdio stream; the file is closed with the object.
class CDateiStrom : public CTextStrom {
public:
    CDateiStrom() = default;
    ~CDateiStrom() override;
    CDateiStrom(const CDateiStrom&) = delete;
    CDateiStrom& operator=(const CDateiStrom&) = delete;

    // Opens the template for reading; false with Fehler() set.
    bool Oeffnen(const std::string& pfad);
    // Makes a temporary file from pattern (ending in "XXXXXX"); Pfad() is its name.
    bool Erzeugen(const std::string& muster);
    const std::string& Pfad() const { return m_sPfad; }
    // Closes the file and, for a temporary one, removes it.
    void Schliessen();

    bool Schreiben(std::string_view bytes) override;
    bool ZeileLesen(std::string& zeile, std::size_t maxChars, bool& umbruch) override;
    int64_t Laenge() const override { return m_lLaenge; }
    int64_t Position() const override;
    bool Setzen(int64_t position) override;
    int16_t Fehler() const override { return m_nFehler; }
    // Writes out what is buffered; false on a write failure.
    bool Leeren();

private:
    bool Fehlschlag(int error);

    std::FILE* m_pDatei = nullptr;
    std::string m_sPfad;
    bool m_bTemporaer = false;
    bool m_bLiestGerade = true;
    int64_t m_lLaenge = 0;
    int16_t m_nFehler = DATEIFEHLER_KEIN;
};
