#include "printing/druckparameter.h"

#include "platform/profile/profile.h"
#include "qz_lib/inientry.h"
#include "resources/stringtable.h"
#include "resources/texte.h"

#include <algorithm>

namespace {

// A remembered path may be longer than an ordinary setting.
constexpr std::size_t DRUCKER_WERT_MAX = 1024;

std::string SettingsFile() {
    return ProfilePath(SLDA_INI_FILE);
}

bool HatVerzeichnis(const std::string& pfad) {
    return pfad.find('/') != std::string::npos;
}

} // namespace

void Druckparameter::Einrichten(const std::string& name, const std::string& formDatei,
                                const std::string& titel) {
    m_sName = name;
    if (formDatei.empty()) {
        m_sFormPfad.clear();
        m_sFormDatei.clear();
    } else {
        const auto slash = formDatei.rfind('/');
        m_sFormDatei = slash == std::string::npos ? formDatei : formDatei.substr(slash + 1);
        // A bare file name lies in the form directory, when there is one.
        m_sFormPfad =
            m_sFormVerz.empty() || HatVerzeichnis(formDatei) ? formDatei : m_sFormVerz + formDatei;
    }
    const std::string gemerkt =
        GetPrivateProfileString(DRUCKER_SEKTION, name, "", DRUCKER_WERT_MAX, SettingsFile());
    if (!gemerkt.empty())
        m_sFormPfad = HatVerzeichnis(gemerkt) ? gemerkt : m_sFormVerz + gemerkt;
    m_sTitel = titel;
}

bool FormPfadMerken(const std::string& name, const std::string& formPfad) {
    return WritePrivateProfileString(DRUCKER_SEKTION, name, formPfad, SettingsFile());
}

int32_t DruckerSeitenProAuftrag() {
    const int seiten = GetPrivateProfileInt(DRUCKER_SEKTION, DRUCKER_SEITEN_PRO_AUFTRAG,
                                            DRUCKER_SEITEN_PRO_AUFTRAG_STANDARD, SettingsFile());
    return std::max(seiten, 1);
}

std::string DruckerEditor() {
    return GetPrivateProfileString(DRUCKER_SEKTION, LoadStr(IDS_DRUCK_EDITOR_SCHLUESSEL),
                                   LoadStr(IDS_DRUCK_EDITOR_STANDARD), DRUCKER_WERT_MAX,
                                   SettingsFile());
}
