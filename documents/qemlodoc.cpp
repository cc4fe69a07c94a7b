/*
 * Ties an open calculation to an employee number, where 0 means that it belongs to no employee
 * yet. Opening locks the employee, sets the defaults, reads the stored record and lays the current
 * settings over it. Saving writes directly for a known number and goes through the employee data
 * dialog for 0. m_lPersNr tells whose calculation this is and m_lGesperrtNr whose lock is held;
 * they are separate because saving under a new employee changes the first while the old lock still
 * stands. The static functions search the open documents and, on a network, probe the employee's
 * lock.
 */
#include "documents/qemlodoc.h"

#include "documents/anwendung.h"
#include "documents/doc_grundwerte.h"
#include "documents/doc_speicher.h"
#include "documents/persdlg.h"
#include "engine/eingabe.h"
#include "platform/codec/cp1252.h"
#include "platform/framework/frame.h"
#include "platform/framework/view.h"
#include "platform/framework/winapp.h"
#include "platform/meldung/meldung.h"
#include "platform/recman/btrcall.h"
#include "qz_lib/datei_parameter.h"
#include "qz_lib/qz_pers.h"
#include "qz_lib/wtools.h"
#include "resources/befehle.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/dialogs/memodatei.h"

namespace {

// Shown in the titles of unnamed calculations; counts up for the whole run.
int16_t s_nUnbenanntZaehler = 0;

// Needs an existing application object. Code that may run without one tests Anwendung() first, as
// MitarbeiterFreigeben and FindDocument do.
IAnwendung& App() {
    return *Anwendung();
}

CQemlohnEinstellungen& Einstellungen() {
    return App().Einstellungen();
}

// Only these two codes lead to the message that the employee is in use; callers treat other
// failures separately.
bool IstGesperrt(int16_t status) {
    return status == B_RECORD_IN_USE || status == B_LOCK_ERROR;
}

// Null when the document has no view, so callers must test the result.
CMDIChildWnd* FrameOf(const CDocument* doc) {
    CView* view = doc->GetFirstView();
    return view ? view->GetParentFrame() : nullptr;
}

} // namespace

CQemlohnDoc::CQemlohnDoc() {
    OnCommand(ID_DATEI_SPEICHERN, [this] { OnBerechnungSpeichern(); });
    OnCommand(ID_DATEI_SPEICHERN_UNTER, [this] { OnBerechnungSpeichernUnter(); });
    OnCommand(ID_DATEI_SCHLIESSEN, [this] { OnBerechnungSchliessen(); });
    // The print commands pass the document itself, which hands out the record and the number as
    // IDruckQuelle.
    OnCommand(ID_DATEI_DRUCKEN, [this] { App().FormularDrucken(DRUCK_ABRECHNUNG, this); });
    OnCommand(ID_AG_DRUCKEN, [this] { App().FormularDrucken(DRUCK_ARBEITGEBER, this); });
    OnCommand(ID_ABRECHNUNG_KOPIEREN,
              [this] { App().FormularDrucken(DRUCK_ZWISCHENABLAGE, this); });
}

CQemlohnDoc::~CQemlohnDoc() = default;

void CQemlohnDoc::DeleteContents() {
    MitarbeiterFreigeben();
}

// Reads the employee file on each call, so a changed name shows up at the next title update. If no
// employee can be read, the unnamed form is used.
QString CQemlohnDoc::GetBerechnungsName() const {
    PersSatz satz;
    if (QzPers().ReadEmployee(m_lPersNr, satz)) {
        return QString::fromStdString(GetCp1252Field(satz.szName, sizeof satz.szName) + " " +
                                      GetCp1252Field(satz.szVorname, sizeof satz.szVorname));
    }
    return LoadQString(IDS_UNBENANNT) + QLatin1Char(' ') + QString::number(m_nUnbenanntNr);
}

QString CQemlohnDoc::GetFensterTitel() const {
    return GetBerechnungsName() + (IsModified() ? QStringLiteral("*") : QString());
}

void CQemlohnDoc::SetModifiedFlag(bool modified) {
    // Compared before the base class call, since afterwards IsModified() already gives the new
    // state.
    const bool geaendert = modified != IsModified();
    CDocument::SetModifiedFlag(modified);
    if (geaendert) {
        FensterTitelAktualisieren();
    }
}

void CQemlohnDoc::FensterTitelAktualisieren() {
    for (CView* view : GetViews()) {
        if (CMDIChildWnd* frame = view->GetParentFrame()) {
            frame->OnUpdateFrameTitle();
        }
    }
}

int16_t CQemlohnDoc::Recalculate(bool* einmalzahlungEntfernt) {
    const CDateiParameterQuelle quelle(Einstellungen().m_lFirmaNr);
    return Neuberechnen(m_Berechnung, quelle, einmalzahlungEntfernt);
}

// --- Opening ---

bool CQemlohnDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    GrundwerteSetzen();
    return true;
}

void CQemlohnDoc::GrundwerteSetzen() {
    m_nReserviert = 0;
    GrundwerteAnwenden(m_Berechnung);
    // These choices take a round trip: they go from the defaults into the settings here, and
    // BerechnungEinlesen copies them back over whatever the stored record contained.
    Einstellungen().m_nAktBundesland = m_Berechnung.m_nBundesland;
    Einstellungen().m_nAktZusatztabelle = m_Berechnung.m_nZusatztabelle;
    Einstellungen().m_nAktBesondereTabelle = m_Berechnung.m_nBesondereTabelle;
}

bool CQemlohnDoc::OnOpenDocument(const QString& persNr) {
    bool zahl = false;
    const int32_t nummer = persNr.toInt(&zahl);
    // Text that is no decimal number, such as "abc", and negative numbers are refused before the
    // document changes.
    if (!zahl || nummer < 0) {
        CheckAssert(false, "persNr GE 0", "qemlodoc", __LINE__);
        return false;
    }
    m_lPersNr = nummer;
    // The lock comes before any reading, so an employee held elsewhere is not opened at all. An
    // unnamed calculation has nothing to lock.
    if (nummer != 0 && !MitarbeiterSperren()) {
        return false;
    }
    if (nummer == 0) {
        m_nUnbenanntNr = ++s_nUnbenanntZaehler;
    }
    // The order matters: GrundwerteSetzen fills the record and the settings with defaults, and
    // BerechnungEinlesen then reads over the record and takes the table choices from those
    // settings.
    GrundwerteSetzen();
    BerechnungEinlesen();
    return true;
}

bool CQemlohnDoc::MitarbeiterSperren() {
    PersSatz satz{};
    satz.lPersNr = m_lPersNr;
    const int16_t status = QzPers().LockEmployee(0, satz);
    if (IstGesperrt(status)) {
        Meldungen().MessageBox(LoadStr(IDS_GESPERRT), "", MB_OK | MB_ICONSTOP);
        return false;
    }
    // Any other failure has shown the record manager's error box.
    if (status != B_OK) {
        return false;
    }
    // Noted only after success, so that MitarbeiterFreigeben does not try to release a lock this
    // document never got. The lock call has also filled satz, which supplies the name and the levy
    // switches below.
    m_lGesperrtNr = m_lPersNr;
    App().LetztePersNachOben(m_lPersNr, PersAnzeigename(satz));
    Einstellungen().m_nAktU1 = satz.nU1;
    Einstellungen().m_nAktU2 = satz.nU2;
    return true;
}

void CQemlohnDoc::MitarbeiterFreigeben() {
    if (m_lGesperrtNr == 0 || Anwendung() == nullptr || Einstellungen().m_nNetz == 0) {
        return;
    }
    PersSatz satz{};
    satz.lPersNr = m_lGesperrtNr;
    QzPers().UnlockEmployee(satz);
    // With the number cleared, a further call does nothing.
    m_lGesperrtNr = 0;
}

void CQemlohnDoc::BerechnungEinlesen() {
    const int16_t rc = GespeicherteBerechnungLesen(m_lPersNr, m_Berechnung);
    // An unnamed calculation has nothing stored unless another program left a pattern there.
    if (rc != B_OK && !(m_lPersNr == 0 && rc == B_KEY_NOT_FOUND)) {
        CheckAssert(false, "NOT rc", "qemlodoc", 231);
    }
    // The current preferences win over what was stored.
    m_Berechnung.m_nBundesland = Einstellungen().m_nAktBundesland;
    m_Berechnung.m_nZusatztabelle = Einstellungen().m_nAktZusatztabelle;
    m_Berechnung.m_nBesondereTabelle = Einstellungen().m_nAktBesondereTabelle;
    // For an employee these switches are the ones MitarbeiterSperren has just taken from the
    // employee record.
    m_Berechnung.m_nU1 = Einstellungen().m_nAktU1;
    m_Berechnung.m_nU2 = Einstellungen().m_nAktU2;
}

void CQemlohnDoc::SetPathName(const QString&) {
    // The text given to OnOpenDocument is an employee number and no file name, so the base class
    // gets an empty path.
    CDocument::SetPathName(QString());
}

// --- Saving ---

int16_t CQemlohnDoc::SaveCalculation() {
    // The number alone chooses the way, which is why OnBerechnungSpeichernUnter sets it to 0
    // beforehand.
    return m_lPersNr != 0 ? MitarbeiterSpeichern() : NeuenMitarbeiterSpeichern();
}

int16_t CQemlohnDoc::MitarbeiterSpeichern() {
    CBusyStatus status(IDS_SPEICHERE);
    const int16_t rc =
        BerechnungSpeichern(m_lPersNr, m_Berechnung, Einstellungen().m_nSpeichernEZ != 0);
    // A failed write has shown its error box; the changes stay marked as unsaved.
    if (rc == B_OK) {
        SetModifiedFlag(false);
    }
    return rc;
}

int16_t CQemlohnDoc::NeuenMitarbeiterSpeichern() {
    DorPersSatz form{};
    DorPersSatzAusBerechnung(m_Berechnung, 0, Einstellungen().m_nSpeichernEZ != 0, form);
    CPersDlg dialog(0, &form, m_Berechnung.m_nU1, m_Berechnung.m_nU2);
    int ergebnis = IDCANCEL;
    {
        CBusyStatus status(IDS_NEUER_MITARBEITER, StatusCursor::Normal);
        ergebnis = dialog.DoModal();
    }
    if (ergebnis != IDOK) {
        // IDCANCEL is not 0, so callers see a cancelled dialog as not saved.
        return static_cast<int16_t>(ergebnis);
    }
    m_lPersNr = dialog.PersNr();
    // Taken back from the form the dialog stored, so that the open record agrees with the file.
    m_Berechnung.m_lKrankenkasse = dialog.Berechnung().lKrankenkasse;
    if (Einstellungen().m_nNetz != 0) {
        // The dialog took the new employee's lock for this document.
        m_lGesperrtNr = m_lPersNr;
    }
    UpdateAllViews(nullptr);
    SetModifiedFlag(false);
    // SetModifiedFlag refreshes the titles only when the flag changes. The name has changed here
    // even if the calculation was unmodified, hence the explicit call.
    FensterTitelAktualisieren();
    return 0;
}

bool CQemlohnDoc::FelderUebernehmen() {
    CView* view = GetFirstView();
    return view == nullptr || view->UpdateData(true);
}

void CQemlohnDoc::OnBerechnungSpeichern() {
    if (!FelderUebernehmen()) {
        return;
    }
    if (SaveCalculation() == 0) {
        FensterTitelAktualisieren();
    }
}

void CQemlohnDoc::OnBerechnungSpeichernUnter() {
    if (!FelderUebernehmen()) {
        return;
    }
    const int32_t alteNr = m_lPersNr;
    const int32_t alteSperre = m_lGesperrtNr;
    // Forces the way through the employee data dialog. Example: employee 12 is open and locked. If
    // the dialog stores a new employee 15, m_lPersNr becomes 15 and, on a network, so does
    // m_lGesperrtNr, and the lock on 12 is released below. If it is cancelled, m_lPersNr goes back
    // to 12 and its lock was never touched.
    m_lPersNr = 0;
    if (SaveCalculation() != 0) {
        m_lPersNr = alteNr;
        return;
    }
    // The old employee is no longer open in this window: let others work on it.
    if (alteSperre != 0 && alteSperre != m_lGesperrtNr && Einstellungen().m_nNetz != 0) {
        PersSatz satz{};
        satz.lPersNr = alteSperre;
        QzPers().UnlockEmployee(satz);
    }
}

bool CQemlohnDoc::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    const QString frage =
        LoadQString(IDS_BERECHNUNG_SPEICHERN_FRAGE).replace("%1", GetBerechnungsName());
    switch (Meldungen().MessageBox(frage.toStdString(), "", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return SaveCalculation() == 0;
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CQemlohnDoc::OnBerechnungSchliessen() {
    if (!SaveModified()) {
        return;
    }
    if (CMDIChildWnd* frame = FrameOf(this)) {
        frame->DestroyWindow();
    }
}

// --- Across documents ---

CQemlohnDoc* CQemlohnDoc::FindDocument(int32_t persNr) {
    if (Anwendung() == nullptr) {
        return nullptr;
    }
    for (CDocument* doc : AfxGetApp()->GetDocuments()) {
        auto* berechnung = dynamic_cast<CQemlohnDoc*>(doc);
        // Documents of another kind fail the cast and are skipped. For number 0 the first unnamed
        // calculation in the list is returned.
        if (berechnung != nullptr && berechnung->m_lPersNr == persNr) {
            return berechnung;
        }
    }
    return nullptr;
}

int CQemlohnDoc::FindOpenCalculation(int32_t persNr, bool activate, bool close) {
    if (CQemlohnDoc* doc = FindDocument(persNr)) {
        CMDIChildWnd* frame = FrameOf(doc);
        // If both flags are set, activate wins and the window is not closed. An open calculation
        // gives 1 even with neither flag.
        if (activate && frame != nullptr) {
            if (frame->IsIconic()) {
                frame->MDIRestore();
            }
            frame->MDIActivate();
            PersSatz satz;
            if (QzPers().ReadEmployee(persNr, satz)) {
                App().LetztePersNachOben(persNr, PersAnzeigename(satz));
            }
        } else if (close && frame != nullptr) {
            Meldungen().MessageBox(LoadStr(IDS_FENSTER_WIRD_GESCHLOSSEN),
                                   frame->windowTitle().toStdString(), MB_OK);
            frame->DestroyWindow();
        }
        return 1;
    }
    if (Anwendung() == nullptr || Einstellungen().m_nNetz == 0) {
        return 0;
    }
    PersSatz satz{};
    satz.lPersNr = persNr;
    // The lock is only a probe and is given back at once below. A result of 0 therefore reserves
    // nothing; OnOpenDocument has to take its own lock.
    const int16_t status = QzPers().LockEmployee(0, satz);
    if (IstGesperrt(status)) {
        Meldungen().MessageBox(LoadStr(IDS_WIRD_BEARBEITET), "", MB_OK | MB_ICONSTOP);
        return 2;
    }
    if (status == B_OK) {
        QzPers().UnlockEmployee(satz);
    }
    return 0;
}

bool CQemlohnDoc::DeleteCalculation(int32_t persNr) {
    // Both flags are off, so an open window is neither brought forward nor closed; its calculation
    // just blocks the deletion.
    switch (FindOpenCalculation(persNr, false, false)) {
    case 1:
        Meldungen().MessageBox(LoadStr(IDS_NOCH_GEOEFFNET), "", MB_OK);
        return false;
    case 2:
        return false;
    default:
        break;
    }
    // No is the default button, so a hasty Enter deletes nothing.
    if (Meldungen().MessageBox(LoadStr(IDS_WIRKLICH_LOESCHEN), "",
                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        return false;
    }
    DorPers().DeleteCalculation(persNr);
    PersSatz satz{};
    satz.lPersNr = persNr;
    const int16_t status = QzPers().DeleteEmployee(satz);
    // The memo goes with the employee: a new employee may get the number again.
    if (status == B_OK || status == B_KEY_NOT_FOUND) {
        DeleteMemo(persNr, Einstellungen().m_sQZDatenDir);
    }
    App().LetztePersEntfernen(persNr);
    return true;
}
