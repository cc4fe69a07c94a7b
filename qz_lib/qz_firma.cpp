/*
 * Reads company records by the file's only key, made of company number and record type.
 */
#include "qz_lib/qz_firma.h"

#include "platform/recman/btrcall.h"

namespace {

std::string Describe() {
    return QzFirma().GetPathName();
}

} // namespace

CQzFirma::CQzFirma()
    : CDbFile(DB_MODUL_FIRMA, QZ_FIRMA_DATEINAME, CreateLayout(), Describe, false) {}

DbFileLayout CQzFirma::CreateLayout() {
    // Without KF_DUPLICATES, a pair of number and type can be stored only once.
    return {QZ_FIRMA_SATZLAENGE, {{{1, 6, KF_BINARY, 0}}}};
}

int16_t CQzFirma::GetCompany(FirmaSatz& satz) {
    return KeyedOnDemand(B_GET_EQUAL, &satz, 0, {B_KEY_NOT_FOUND});
}

CQzFirma& QzFirma() {
    static CQzFirma module;
    return module;
}
