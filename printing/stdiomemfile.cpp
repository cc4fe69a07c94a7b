/*
 * Maps system error numbers to file error causes and texts, and implements the memory stream,
 * whose single position serves reading, writing and seeking alike. Write asks Grow for room first,
 * so a stream at its limit fails before its content or position changes. The clipboard buffer
 * converts its text to UTF-8, passes it on and then empties itself.
 */
#include "printing/stdiomemfile.h"

#include "platform/codec/cp1252.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <cerrno>

int16_t DateifehlerAusErrno(int error) {
    switch (error) {
    case 0:
        return DATEIFEHLER_KEIN;
    case ENOENT:
        return DATEIFEHLER_NICHT_GEFUNDEN;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR:
        return DATEIFEHLER_PFAD;
    case EMFILE:
    case ENFILE:
        return DATEIFEHLER_ZU_VIELE;
    case EACCES:
    case EPERM:
    case EROFS:
        return DATEIFEHLER_ZUGRIFF;
    case EBADF:
        return DATEIFEHLER_DATEIZEIGER;
    case ESPIPE:
        return DATEIFEHLER_SEEK;
    case EIO:
        return DATEIFEHLER_HARDWARE;
    case ETXTBSY:
    case EBUSY:
        return DATEIFEHLER_SHARE;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DATEIFEHLER_PLATTE_VOLL;
    default:
        return DATEIFEHLER_UNBESTIMMT;
    }
}

std::string DateifehlerText(int16_t cause) {
    // A cause outside 0 to 14 gets the text of cause 0; 20, for example, yields
    // IDS_DATEIFEHLER_KEIN.
    const bool bekannt = cause >= DATEIFEHLER_KEIN && cause <= DATEIFEHLER_DATEIENDE;
    return LoadStr(IDS_DATEIFEHLER_KEIN + (bekannt ? cause : 0));
}

// A step of 0 is raised to 1, since Grow divides by it.
CStdioMemFile::CStdioMemFile(std::size_t wachstum, std::size_t grenze)
    : m_nWachstum(wachstum ? wachstum : 1), m_nGrenze(grenze) {}

bool CStdioMemFile::Grow(std::size_t needed) {
    if (needed > m_nGrenze) {
        m_nFehler = DATEIFEHLER_PLATTE_VOLL;
        return false;
    }
    if (needed > m_sDaten.capacity()) {
        // Rounds up to whole steps: 1500 bytes with a step of 1024 make 2 steps, 2048 bytes.
        const std::size_t steps = (needed + m_nWachstum - 1) / m_nWachstum;
        // Doubling keeps long jobs linear; the step keeps small streams small.
        m_sDaten.reserve(
            std::min(m_nGrenze, std::max(steps * m_nWachstum, 2 * m_sDaten.capacity())));
    }
    return true;
}

bool CStdioMemFile::Write(std::string_view bytes) {
    if (!Grow(m_nPos + bytes.size()))
        return false;
    // A Seek past the end leaves a gap, filled with zero bytes here; replace would throw for a
    // position beyond the size.
    if (m_nPos > m_sDaten.size())
        m_sDaten.resize(m_nPos, '\0');
    // Overwrites what lies under the new bytes and appends the rest: 5 bytes at position 8 of a
    // 10-byte stream replace 2 and leave 13.
    m_sDaten.replace(m_nPos, std::min(bytes.size(), m_sDaten.size() - m_nPos), bytes);
    m_nPos += bytes.size();
    return true;
}

bool CStdioMemFile::WriteString(std::string_view line) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
        return Write(line) && Write("\r");
    }
    return Write(line);
}

bool CStdioMemFile::ReadString(std::string& line, std::size_t maxChars, bool* endedLine) {
    line.clear();
    if (endedLine)
        *endedLine = false;
    if (m_nPos >= m_sDaten.size())
        return false;
    // A line longer than maxChars comes in pieces: endedLine stays false and the next call goes on
    // from there.
    while (m_nPos < m_sDaten.size() && line.size() < maxChars) {
        const char c = m_sDaten[m_nPos++];
        if (c == '\r') {
            if (endedLine)
                *endedLine = true;
            return true;
        }
        line += c;
    }
    return true;
}

bool CStdioMemFile::Seek(int64_t offset, SeekVon from) {
    int64_t basis = 0;
    if (from == SeekVon::Aktuell)
        basis = static_cast<int64_t>(m_nPos);
    else if (from == SeekVon::Ende)
        basis = static_cast<int64_t>(m_sDaten.size());
    const int64_t ziel = basis + offset;
    if (ziel < 0) {
        m_nFehler = DATEIFEHLER_SEEK;
        return false;
    }
    m_nPos = static_cast<std::size_t>(ziel);
    return true;
}

void CStdioMemFile::Close() {
    // Swapping with an empty string gives the memory back, which clear() need not do.
    std::string().swap(m_sDaten);
    m_nPos = 0;
    m_nFehler = DATEIFEHLER_KEIN;
}

CClipboardBuffer::CClipboardBuffer(Abnehmer abnehmer) : m_abnehmer(std::move(abnehmer)) {}

bool CClipboardBuffer::Uebergeben() {
    const bool ok = m_abnehmer && m_abnehmer(Cp1252ToUtf8(Daten()));
    // Qualified with the base class, because a plain Close() would run the override, which calls
    // this method again without end.
    CStdioMemFile::Close();
    return ok;
}

void CClipboardBuffer::Close() {
    Uebergeben();
}
