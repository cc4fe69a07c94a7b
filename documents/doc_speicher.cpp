/*
 * Moves calculations between the engine's record and the calculation file, keyed by employee
 * number. Storing converts the record first and then goes through GespeicherteFormSchreiben, which
 * a caller with a finished stored form can also use directly.
 */
#include "documents/doc_speicher.h"

#include "platform/recman/btrcall.h"

int16_t GespeicherteBerechnungLesen(int32_t persNr, Berechnung& rec) {
    DorPersSatz satz{};
    satz.lPersNr = persNr;
    const int16_t status = DorPers().GetCalculation(0, satz);
    if (status == B_OK) {
        DorPersSatzNachBerechnung(satz, rec);
    }
    return status;
}

int16_t BerechnungSpeichern(int32_t persNr, Berechnung& rec, bool speichernEZ) {
    DorPersSatz satz{};
    DorPersSatzAusBerechnung(rec, persNr, speichernEZ, satz);
    return GespeicherteFormSchreiben(satz, true);
}

int16_t GespeicherteFormSchreiben(DorPersSatz& satz, bool fremdeBytesBehalten) {
    CDbOnDemand datei(DorPers());
    if (datei.Status() != B_OK) {
        return datei.Status();
    }
    DorPersSatz gespeichert{};
    gespeichert.lPersNr = satz.lPersNr;
    // This read decides the path: key not found inserts, success updates, and a different status
    // is returned with nothing written.
    const int16_t status = DorPers().GetCalculation(0, gespeichert);
    if (status == B_KEY_NOT_FOUND) {
        return DorPers().InsertCalculation(satz);
    }
    if (status != B_OK) {
        return status;
    }
    if (fremdeBytesBehalten) {
        // Must precede the update, which writes satz.
        DorPersFremdeBytesUebernehmen(gespeichert, satz);
    }
    return DorPers().UpdateCalculation(satz);
}
