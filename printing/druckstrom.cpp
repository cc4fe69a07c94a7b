#include "printing/druckstromintern.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

CDateiStrom::~CDateiStrom() {
    Schliessen();
}

bool CDateiStrom::Fehlschlag(int error) {
    m_nFehler = DateifehlerAusErrno(error ? error : EIO);
    return false;
}

bool CDateiStrom::Oeffnen(const std::string& pfad) {
    Schliessen();
    m_pDatei = std::fopen(pfad.c_str(), "rb");
    if (!m_pDatei)
        return Fehlschlag(errno);
    struct stat info {};
    // Only a plain file ends: a directory, a pipe or a device is no template.
    if (::fstat(::fileno(m_pDatei), &info) != 0 || !S_ISREG(info.st_mode)) {
        Schliessen();
        return Fehlschlag(EISDIR);
    }
    m_sPfad = pfad;
    if (std::fseek(m_pDatei, 0, SEEK_END) == 0) {
        m_lLaenge = std::ftell(m_pDatei);
        std::rewind(m_pDatei);
    }
    return true;
}

bool CDateiStrom::Erzeugen(const std::string& muster) {
    Schliessen();
    std::string name = muster;
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Fehlschlag(errno);
    m_pDatei = ::fdopen(fd, "w+b");
    if (!m_pDatei) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.c_str());
        return Fehlschlag(error);
    }
    m_sPfad = name;
    m_bTemporaer = true;
    m_bLiestGerade = false;
    return true;
}

void CDateiStrom::Schliessen() {
    if (m_pDatei)
        std::fclose(m_pDatei);
    if (m_bTemporaer && !m_sPfad.empty())
        ::unlink(m_sPfad.c_str());
    m_pDatei = nullptr;
    m_sPfad.clear();
    m_bTemporaer = false;
    m_lLaenge = 0;
}

bool CDateiStrom::Schreiben(std::string_view bytes) {
    if (!m_pDatei)
        return Fehlschlag(EBADF);
    if (m_bLiestGerade) {
        if (std::fseek(m_pDatei, 0, SEEK_END) != 0)
            return Fehlschlag(errno);
        m_bLiestGerade = false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_pDatei) != bytes.size())
        return Fehlschlag(errno);
    m_lLaenge += static_cast<int64_t>(bytes.size());
    return true;
}

bool CDateiStrom::Leeren() {
    if (m_pDatei && std::fflush(m_pDatei) != 0)
        return Fehlschlag(errno);
    return true;
}

bool CDateiStrom::ZeileLesen(std::string& zeile, std::size_t maxChars, bool& umbruch) {
    zeile.clear();
    umbruch = false;
    if (!m_pDatei)
        return false;
    if (!m_bLiestGerade) {
        if (std::fflush(m_pDatei) != 0 || std::fseek(m_pDatei, 0, SEEK_CUR) != 0)
            return Fehlschlag(errno);
        m_bLiestGerade = true;
    }
    int c = EOF;
    while (zeile.size() < maxChars && (c = getc_unlocked(m_pDatei)) != EOF) {
        if (c == '\n') {
            umbruch = true;
            return true;
        }
        zeile += static_cast<char>(c);
    }
    return !zeile.empty() || c != EOF;
}

int64_t CDateiStrom::Position() const {
    return m_pDatei ? std::ftell(m_pDatei) : 0;
}

bool CDateiStrom::Setzen(int64_t position) {
    if (!m_pDatei)
        return Fehlschlag(EBADF);
    if (!m_bLiestGerade && std::fflush(m_pDatei) != 0)
        return Fehlschlag(errno);
    if (std::fseek(m_pDatei, static_cast<long>(position), SEEK_SET) != 0)
        return Fehlschlag(errno);
    m_bLiestGerade = true;
    return true;
}
