// Text streams in memory for the print engine: the head, foot and variable head/foot streams of
// a job, and the buffer whose closing hands the text of a clipboard print to its taker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Causes of a failed file operation; the texts are IDS_DATEIFEHLER_KEIN + cause.
enum : int16_t {
    DATEIFEHLER_KEIN = 0,
    DATEIFEHLER_UNBESTIMMT = 1,
    DATEIFEHLER_NICHT_GEFUNDEN = 2,
    DATEIFEHLER_PFAD = 3,
    DATEIFEHLER_ZU_VIELE = 4,
    DATEIFEHLER_ZUGRIFF = 5,
    DATEIFEHLER_DATEIZEIGER = 6,
    DATEIFEHLER_VERZEICHNIS_LOESCHEN = 7,
    DATEIFEHLER_VERZEICHNIS_VOLL = 8,
    DATEIFEHLER_SEEK = 9,
    DATEIFEHLER_HARDWARE = 10,
    DATEIFEHLER_SHARE = 11,
    DATEIFEHLER_LOCK = 12,
    DATEIFEHLER_PLATTE_VOLL = 13,
    DATEIFEHLER_DATEIENDE = 14,
};

// The cause of a system error number (errno) as one of the causes above.
int16_t DateifehlerAusErrno(int error);
// The text of a cause, "-> ..." (UTF-8).
std::string DateifehlerText(int16_t cause);

// Where rendered text goes: a file, or a clipboard buffer. Bytes are code page 1252.
class IDruckAusgabe {
public:
    virtual ~IDruckAusgabe() = default;
    // False, with Fehler() set, when not all bytes could be written.
    virtual bool Write(std::string_view bytes) = 0;
    virtual int16_t Fehler() const = 0;
};

enum class SeekVon { Anfang, Aktuell, Ende };

// One growable block. A line is stored with a carriage return (13) in place of its line break.
// The block grows in steps up to a limit; a job that would pass it fails with "disk full",
// never with unbounded memory. 64 KiB were too little for one long job.
class CStdioMemFile : public IDruckAusgabe {
public:
    static constexpr std::size_t GROESSE_MAX = 64u * 1024u * 1024u;

    explicit CStdioMemFile(std::size_t wachstum = 1024, std::size_t grenze = GROESSE_MAX);

    // Writes the line; a closing "\n" becomes the carriage return.
    bool WriteString(std::string_view line);
    // The characters up to the next carriage return (removed) into line, at most maxChars of
    // them; false at the end of the stream. endedLine tells whether a carriage return ended it.
    bool ReadString(std::string& line, std::size_t maxChars = 1023, bool* endedLine = nullptr);
    // Raw bytes at the current position, no line conversion.
    bool Write(std::string_view bytes) override;

    // False (cause DATEIFEHLER_SEEK) for a target before the start.
    bool Seek(int64_t offset, SeekVon from);
    void SeekToBegin() { m_nPos = 0; }
    std::size_t GetPosition() const { return m_nPos; }
    std::size_t GetLength() const { return m_sDaten.size(); }
    bool IsEmpty() const { return m_sDaten.empty(); }
    const std::string& Daten() const { return m_sDaten; }

    // Closing frees the block and leaves the stream empty.
    virtual void Close();
    int16_t Fehler() const override { return m_nFehler; }

private:
    bool Grow(std::size_t needed);

    std::string m_sDaten;
    std::size_t m_nPos = 0;
    std::size_t m_nWachstum;
    std::size_t m_nGrenze;
    int16_t m_nFehler = DATEIFEHLER_KEIN;
};

// The text of a clipboard print. Close() hands everything written (code page 1252, converted to
// UTF-8) to the taker set by the user interface and empties the buffer.
class CClipboardBuffer : public CStdioMemFile {
public:
    using Abnehmer = std::function<bool(const std::string& utf8)>;
    explicit CClipboardBuffer(Abnehmer abnehmer);

    void Close() override;
    // False when the taker refused the text or there was none.
    bool Uebergeben();

private:
    Abnehmer m_abnehmer;
};
