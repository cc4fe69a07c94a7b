/*
 * Carries the application object from start to shutdown and binds the menu commands to their work.
 * InitInstance runs Starten, which brings up settings, kit, help and database in turn and ends in
 * Hauptfenster, where the frame, printing and the first calculation follow. When a step fails,
 * Aufraeumen takes down what was started; ExitInstance uses it too, after saving. The flags
 * m_fKitInit, m_fDbGestartet and m_bStartOk record how far the start came. The commands for new,
 * existing and recent calculations meet in BerechnungOeffnen, and the current default values are
 * held here for the open documents to take over.
 */
#include "shell/qemlohn.h"

#include "documents/qemlodoc.h"
#include "documents/steuerklassenwahl.h"
#include "engine/berechnung.h"
#include "platform/framework/doctemplate.h"
#include "platform/framework/view.h"
#include "platform/help/hilfe.h"
#include "platform/kit/kit.h"
#include "platform/meldung/meldung.h"
#include "platform/profile/profile.h"
#include "printing/ui/druckview.h"
#include "qz_lib/wtools.h"
#include "resources/pictures/bilder.h"
#include "resources/stringtable.h"
#include "resources/stringtable_qt.h"
#include "resources/texte.h"
#include "shell/bundeslaender.h"
#include "shell/datenbank.h"
#include "shell/dialogs/ctl3d.h"
#include "shell/dialogs/meldungen_gui.h"
#include "shell/dialogs/programmdatei.h"
#include "shell/info.h"
#include "shell/letzte_pers.h"
#include "shell/mainfrm.h"
#include "shell/persliste.h"
#include "shell/ressourcen.h"
#include "shell/splash.h"
#include "shell/voreinst.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace {

constexpr const char* HILFEDATEI = "SLDA.HLP";
constexpr const char* LEXIKON = "LEXIKON.HLP";

// The light-grey dialog faces with black text; disabled texts stay grey.
void DialogFarbenSetzen() {
    // Starts from the current palette, so the roles not set below keep their colours.
    QPalette palette = QApplication::palette();
    const QColor grau(192, 192, 192);
    const QColor dunkelgrau(128, 128, 128);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = group == QPalette::Disabled ? dunkelgrau : QColor(Qt::black);
        palette.setColor(group, QPalette::Window, grau);
        palette.setColor(group, QPalette::Button, grau);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    QApplication::setPalette(palette);
}

void DatumsnamenSetzen() {
    KitSetDateNames(QStringLiteral("SO\tMO\tDI\tMI\tDO\tFR\tSA"),
                    QStringLiteral("Sonntag\tMontag\tDienstag\tMittwoch\tDonnerstag\tFreitag\t"
                                   "Samstag"),
                    QStringLiteral("Jan\tFeb\tMär\tApr\tMai\tJun\tJul\tAug\tSep\tOkt\tNov\tDez"),
                    QStringLiteral("Januar\tFebruar\tMärz\tApril\tMai\tJuni\tJuli\tAugust\t"
                                   "September\tOktober\tNovember\tDezember"));
}

// Only the first character of a separator is used. An empty decimal string leaves the kit's sign
// as it is, whereas an empty thousands string is passed on as a null character.
void RegionaleZeichen() {
    const RegionalSeparators zeichen = GetRegionalSeparators();
    const QString decimal = QString::fromStdString(zeichen.decimal);
    if (!decimal.isEmpty()) {
        KitSetDecimalSign(decimal.front());
    }
    // An empty thousands character means no grouping.
    const QString thousands = QString::fromStdString(zeichen.thousands);
    KitSetGroupingSign(thousands.isEmpty() ? QChar() : thousands.front());
}

// The help engine of the framework's help commands: the program's help window.
void HilfeAnmelden() {
    SetFwHelpFunction([](const QString& file, unsigned long data, unsigned command) {
        const std::string path = file.toStdString();
        int16_t result = HILFE_OK;
        // Closing has no result to check and returns at once. A command without a case of its own
        // opens the index, and data matters only for HELP_CONTEXT.
        switch (command) {
        case HELP_QUIT:
            HelpClose();
            return;
        case HELP_CONTEXT:
            result = HelpShowContext(path, static_cast<std::uint32_t>(data));
            break;
        case HELP_HELPONHELP:
            result = HelpShowContext(path, HILFE_BEFEHL + ID_HELP_USING);
            break;
        default:
            result = HelpShowIndex(path);
            break;
        }
        if (result != HILFE_OK) {
            // A missing help file gets the stop sign, the other errors the milder exclamation
            // mark.
            const unsigned icon = result == HILFE_DATEI_FEHLT ? MB_ICONSTOP : MB_ICONEXCLAMATION;
            Meldungen().MessageBox(HelpErrorText(result, path), "", MB_OK | icon);
        }
    });
}

} // namespace

// Null while there is no application object or when it is of another class, since dynamic_cast
// yields null in both cases.
CQemlohnApp* QemlohnApp() {
    return dynamic_cast<CQemlohnApp*>(AfxGetApp());
}

// Needs the main window, whose widget is handed to the print view. Until this has run,
// FormularDrucken and the two print commands do nothing, because they test m_pDruckView first.
void CQemlohnApp::DruckenVorbereiten() {
    m_pDruckView = new CDruckView(m_pMainWnd->GetWidget());
    SetDlgCtrlID(m_pDruckView, DRUCK_VIEW_ID);
    m_pDruckDaten = std::make_unique<CLohnDruckDaten>(*this);
    Druckparameter& p = m_pDruckDaten->Parameter();
    p.m_sFormVerz = m_sProgDir;
    p.m_sArbeitsVerz = m_sQZDatenDir;
    p.m_sEndung = DRUCKER_AUSGABE_ENDUNG;
}

void CQemlohnApp::FormularDrucken(const DruckBefehl& befehl, IDruckQuelle* quelle) {
    if (!m_pDruckView || !m_pDruckDaten) {
        return;
    }
    // The parameter object lives on between jobs, so ending, source, mask and names are all set
    // anew before RunForm reads them.
    Druckparameter& p = m_pDruckDaten->Parameter();
    p.m_sEndung = DRUCKER_AUSGABE_ENDUNG;
    p.m_pQuelle = quelle;
    p.m_nDatenMaske = befehl.nMaske;
    p.Einrichten(befehl.pszName, befehl.pszFormDatei, befehl.pszTitel);
    m_pDruckView->SetZoom(befehl.iZoom);
    m_pDruckView->RunForm(*m_pDruckDaten, befehl.iArt);
}

void CQemlohnApp::SpaetereVersionMelden(unsigned commandId) {
    // The command id is also the id of its string-table text, which fills the placeholder in the
    // message.
    const QString text = LoadQString(IDS_SPAETERE_VERSION).arg(LoadQString(commandId));
    Meldungen().MessageBox(text.toStdString(), "", MB_OK | MB_ICONINFORMATION);
}

CQemlohnApp::CQemlohnApp() {
    Kommandos();
}

CQemlohnApp::~CQemlohnApp() = default;

CMainFrame* CQemlohnApp::MainFrame() const {
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

bool CQemlohnApp::InitInstance() {
    if (!Starten()) {
        Aufraeumen();
        return false;
    }
    // Set only after a complete start: ExitInstance relies on it before it writes the company and
    // the recent employees. The hook also sees only an application that is fully up.
    m_bStartOk = true;
    if (m_startHook) {
        m_startHook(*this);
    }
    return true;
}

// The order counts. The settings come first, the kit must run before pictures and separators are
// given to it, and the file paths are set before the database starts. The first failure returns
// false and leaves the cleaning up to InitInstance.
bool CQemlohnApp::Starten() {
    if (EinstellungsdateiPruefen() != START_OK || EinstellungenLesen(*this) != START_OK) {
        return false;
    }
    // Critical-error boxes of file access do not exist here: failures come back as codes.
    if (!KitStart(KIT_VERSION)) {
        Meldungen().MessageBox(LoadStr(IDS_KIT_FEHLT), "", MB_OK | MB_ICONSTOP);
        return false;
    }
    // Set only once KitStart has succeeded, so that Aufraeumen does not stop a kit that never ran.
    m_fKitInit = 1;
    SldaBilderBeimKitAnmelden();
    RegionaleZeichen();
    Ctl3dRegister();
    m_strHelpFilePath = QString::fromStdString(m_sProgDir + HILFEDATEI);
    HilfeAnmelden();
    DialogFarbenSetzen();
    QApplication::setWindowIcon(SldaIcon());
    DateipfadeSetzen(*this);
    if (DatenbankStarten(*this) != START_OK) {
        return false;
    }
    // Hauptfenster ends this wait cursor on its failure path as well as on success. A new early
    // return between here and that call would have to end it itself.
    BeginWaitCursor();
    AddDocTemplate(CQemlohnDoc::CreateDocTemplate());
    TastenkuerzelAnmelden();
    return Hauptfenster();
}

bool CQemlohnApp::Hauptfenster() {
    auto* frame = new CMainFrame;
    // Assigned before Erstellen, so MainFrame() already finds the frame while its menus and bars
    // are being built.
    m_pMainWnd = frame;
    if (!frame->Erstellen()) {
        EndWaitCursor();
        return false;
    }
    // The flag is a member of the frame, so the pointer handed over is good only as long as the
    // frame exists.
    SetStatusWindow(frame->StatusBar(), frame->LeerlaufFlag());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        frame->setGeometry(screen->geometry());
    }
    {
        // exec() blocks until the splash closes, and the enclosing block destroys it before the
        // frame is shown.
        CSplashDlg splash;
        splash.exec();
    }
    frame->showMaximized();
    frame->activateWindow();
    frame->repaint();
    CheckProgramFile(m_sProgDir, frame);
    DruckenVorbereiten();
    DatumsnamenSetzen();
    frame->setAcceptDrops(true);
    LetztePersPruefen(*this);
    SteuerklassenwahlLesen(m_Steuerklassenwahl);
    EndWaitCursor();
    // Asks for the default values as long as they are not marked as set. The mark is written only
    // after OK, so cancelling leaves it unset. The wait cursor has ended by now because the dialog
    // needs input.
    if (GrundwerteGesetzt() == 0) {
        CVoreinstellungenDlg dlg(frame);
        if (dlg.DoModal() == IDOK) {
            GrundwerteGesetztSchreiben();
        }
    }
    if (m_lFirmaNr != -1) {
        // With 17 as the first recent employee and m_nPersAutoLaden at 1, calculation 17 opens.
        // With an empty first place or another setting, 0 is passed and a new calculation opens.
        // Without a company (-1) nothing opens, matching the disabled menu commands.
        const bool letzter = m_alLetztePers[0] != 0 && m_nPersAutoLaden == 1;
        BerechnungOeffnen(letzter ? m_alLetztePers[0] : 0);
    }
    return true;
}

bool CQemlohnApp::OnIdle(long count) {
    if (CMainFrame* frame = MainFrame(); frame && frame->ToolBar()) {
        frame->ToolBar()->IdleCheck();
    }
    return CWinApp::OnIdle(count);
}

// Saves before Aufraeumen, which ends the database. The two writes depend on different flags: the
// tax class choice needs only a started database, the company and recent employees a complete
// start. If the settings cannot be written, both are skipped.
int CQemlohnApp::ExitInstance() {
    if ((m_fDbGestartet || m_bStartOk) && EinstellungenSchreibbar()) {
        if (m_fDbGestartet) {
            SteuerklassenwahlSchreiben(m_Steuerklassenwahl);
        }
        if (m_bStartOk) {
            FirmaUndLetztePersSchreiben(*this);
        }
    }
    Aufraeumen();
    return GetLoopExitCode();
}

// Has to cope with a start that broke off early. The print view and its data may still be null,
// which delete and reset() allow, and the kit and Ctl3d are shut down only if they are up.
// Clearing m_fKitInit keeps a second call from stopping the kit again.
void CQemlohnApp::Aufraeumen() {
    // The print view ends a job still open in its preview while the data are there.
    delete m_pDruckView.data();
    m_pDruckDaten.reset();
    DatenbankBeenden(*this);
    if (m_fKitInit) {
        KitStop(KIT_VERSION);
        m_fKitInit = 0;
    }
    if (Ctl3dIsRegistered()) {
        Ctl3dUnregister();
    }
    HelpClose();
}

// Looks for an open calculation of the employee first: 0 goes on to open it, 1 returns the
// document already open, and other results give up with null. Number 0 stands for a new
// calculation and skips the search. The number travels as text in place of a file name, so
// employee 17 is opened as "17".
CDocument* CQemlohnApp::BerechnungOeffnen(int32_t persNr) {
    if (persNr != 0) {
        switch (CQemlohnDoc::FindOpenCalculation(persNr, true, false)) {
        case 0:
            break;
        case 1:
            return CQemlohnDoc::FindDocument(persNr);
        default:
            return nullptr;
        }
    }
    return OpenDocumentFile(QString::number(persNr));
}

// The global function of the same name does the work on this object. The leading :: is needed
// because the member would otherwise hide it.
void CQemlohnApp::LetztePersNachOben(int32_t persNr, const std::string& name) {
    ::LetztePersNachOben(*this, persNr, name);
}

void CQemlohnApp::LetztePersEntfernen(int32_t persNr) {
    ::LetztePersEntfernen(*this, persNr);
}

void CQemlohnApp::GrundwerteAufOffeneBerechnungen() {
    for (CDocument* document : GetDocuments()) {
        auto* doc = dynamic_cast<CQemlohnDoc*>(document);
        if (doc == nullptr) {
            continue;
        }
        Berechnung& rec = doc->GetBerechnung();
        // U1 and U2 go only into calculations without an employee number; those of an employee
        // keep their own values. The state and the two table settings below are replaced in both
        // kinds.
        if (doc->GetPersNr() == 0) {
            rec.m_nU1 = m_nAktU1;
            rec.m_nU2 = m_nAktU2;
        }
        rec.m_nBundesland = m_nAktBundesland;
        rec.m_nZusatztabelle = m_nAktZusatztabelle;
        rec.m_nBesondereTabelle = m_nAktBesondereTabelle;
        doc->UpdateAllViews(nullptr);
    }
}

// Changes no record, unlike GrundwerteAufOffeneBerechnungen; the views are only told to refresh.
// The null sender means that no view is left out.
void CQemlohnApp::OffeneBerechnungenErneuern() {
    for (CDocument* document : GetDocuments()) {
        if (auto* doc = dynamic_cast<CQemlohnDoc*>(document)) {
            doc->UpdateAllViews(nullptr);
        }
    }
}

int16_t CQemlohnApp::DruckSteuerklassenwahlLand() const {
    // While the tax class dialog exists, its own state counts, which may differ from the default
    // for new calculations.
    return m_pSteuerklassenwahl ? m_pSteuerklassenwahl->Bundesland() : m_nAktBundesland;
}

CSteuerklassenwahlDlg* CQemlohnApp::Steuerklassenwahl() const {
    return m_pSteuerklassenwahl;
}

CSteuerklassenwahlDlg* CQemlohnApp::OnSteuerklassenwahl() {
    // A dialog that already exists is brought to the front instead of creating a second one. It
    // keeps its state, even if another calculation has become active since.
    if (m_pSteuerklassenwahl) {
        SetStatusTextId(IDS_STEUERKLASSENWAHL_STATUS);
        m_pSteuerklassenwahl->show();
        m_pSteuerklassenwahl->raise();
        m_pSteuerklassenwahl->activateWindow();
        return m_pSteuerklassenwahl;
    }
    // The state of the active calculation, else the one of new calculations.
    int16_t bundesland = m_nAktBundesland;
    if (CMainFrame* frame = MainFrame()) {
        if (auto* doc = dynamic_cast<CQemlohnDoc*>(frame->GetActiveDocument())) {
            bundesland = doc->GetBerechnung().m_nBundesland;
        }
    }
    auto* dlg = new CSteuerklassenwahlDlg(bundesland, MainFrame());
    if (!dlg->Create(MainFrame())) {
        delete dlg;
        return nullptr;
    }
    // Stored only after Create has succeeded, so the member never points to the dialog deleted
    // above.
    m_pSteuerklassenwahl = dlg;
    return dlg;
}

void CQemlohnApp::OnBundeslaender() {
    CBundeslaenderDlg dlg;
    const int result = dlg.DoModal();
    if (CMainFrame* frame = MainFrame()) {
        frame->ZeigeLeerlauf();
    }
    // A record stored on a state change counts even when the dialog then ends with Abbrechen.
    if (result == IDOK || dlg.Gespeichert()) {
        OffeneBerechnungenErneuern();
    }
}

// Runs in the constructor, before the settings are read. That works because the handlers capture
// this and look at the members only when a command or menu update arrives.
void CQemlohnApp::Kommandos() {
    const auto mitFirma = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_lFirmaNr != -1); };
    OnCommand(ID_DATEI_NEU, [this] { BerechnungOeffnen(0); });
    OnUpdateCommandUI(ID_DATEI_NEU, mitFirma);
    OnCommand(ID_DATEI_OEFFNEN, [this] { OnDateiOeffnen(); });
    OnUpdateCommandUI(ID_DATEI_OEFFNEN, mitFirma);
    OnCommand(ID_DATEI_LOESCHEN, [this] { OnDateiLoeschen(); });
    OnUpdateCommandUI(ID_DATEI_LOESCHEN, mitFirma);
    OnCommand(ID_VERWALTUNG_VOREINSTELLUNGEN, [this] { OnVoreinstellungen(); });
    OnUpdateCommandUI(ID_VERWALTUNG_VOREINSTELLUNGEN, mitFirma);
    OnCommandRange(ID_DATEI_LETZTE_PERS1, ID_DATEI_LETZTE_PERS3, [this](unsigned id) {
        // The id's distance from the first one is the index, so PERS1 gives 0 and PERS3 gives 2 as
        // long as the ids are consecutive. An entry of 0 is an empty place; it is disabled below
        // and ignored here.
        const int32_t persNr = m_alLetztePers[id - ID_DATEI_LETZTE_PERS1];
        if (persNr != 0) {
            BerechnungOeffnen(persNr);
        }
    });
    OnUpdateCommandUIRange(ID_DATEI_LETZTE_PERS1, ID_DATEI_LETZTE_PERS3, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_alLetztePers[pCmdUI->m_nID - ID_DATEI_LETZTE_PERS1] != 0);
    });
    OnCommand(ID_DATEI_STEUERKLASSENWAHL, [this] { OnSteuerklassenwahl(); });
    OnCommand(ID_VERWALTUNG_BUNDESLAENDER, [this] { OnBundeslaender(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] {
        if (m_pDruckView) {
            m_pDruckView->DruckerEinrichten();
        }
    });
    OnCommand(ID_FILE_PRINT, [this] {
        if (m_pDruckView) {
            m_pDruckView->AktuellenAuftragDrucken();
        }
    });
    OnCommand(ID_HILFE_DATEI, [this] { OnHilfeThema(ID_HILFE_DATEI); });
    OnCommand(ID_HILFE_VERWALTUNG, [this] { OnHilfeThema(ID_HILFE_VERWALTUNG); });
    OnCommand(ID_HILFE_LEXIKON, [this] { OnLexikon(); });
    OnCommand(ID_FENSTER_NAECHSTES, [this] {
        if (CMainFrame* frame = MainFrame()) {
            frame->MDINext();
        }
    });
    OnCommand(ID_DATEI_BEENDEN, [this] {
        if (CMainFrame* frame = MainFrame()) {
            frame->PostCommand(ID_APP_EXIT);
        }
    });
    OnCommand(ID_APP_ABOUT, [] {
        CInfoDlg dlg;
        dlg.DoModal();
    });
    OnCommand(ID_HELP_INDEX, [this] { OnHelpIndex(); });
    OnCommand(ID_HELP_USING, [this] { OnHelpUsing(); });
    OnCommand(ID_HELP, [this] { OnHelp(); });
    OnCommand(ID_CONTEXT_HELP, [this] { OnContextHelp(); });
}

void CQemlohnApp::OnDateiOeffnen() {
    CPersListeDlg dlg;
    dlg.SetAktionsText(QStringLiteral("&Öffnen"));
    // Covers an empty list too: DoModal then returns 0 after its message, which is not IDOK.
    if (dlg.DoModal() == IDOK) {
        BerechnungOeffnen(dlg.PersNr());
    }
}

void CQemlohnApp::OnDateiLoeschen() {
    CPersListeDlg dlg;
    dlg.SetAktionsText(QStringLiteral("&Löschen"));
    if (dlg.DoModal() == IDOK) {
        CQemlohnDoc::DeleteCalculation(dlg.PersNr());
    }
}

void CQemlohnApp::OnVoreinstellungen() {
    SetStatusTextId(IDS_VOREINSTELLUNGEN_STATUS);
    CVoreinstellungenDlg dlg;
    const int result = dlg.DoModal();
    if (CMainFrame* frame = MainFrame()) {
        frame->ZeigeLeerlauf();
    }
    // After OK the calculations already open take over the values as well, not just those created
    // later.
    if (result == IDOK) {
        GrundwerteAufOffeneBerechnungen();
    }
}

void CQemlohnApp::OnHilfeThema(unsigned id) {
    // The topic number is a fixed base plus the command id, so a menu command needs no table to
    // find its help page.
    WinHelp(HID_BASE_COMMAND + id, HELP_CONTEXT);
}

void CQemlohnApp::OnLexikon() {
    // Calls the help window directly because the lexicon is a file of its own, apart from
    // m_strHelpFilePath. The message therefore has to be shown here, with one text for all errors.
    if (HelpShowIndex(m_sProgDir + LEXIKON) != HILFE_OK) {
        Meldungen().MessageBox(LoadStr(IDS_HILFE_FEHLER), "", MB_OK | MB_ICONSTOP);
    }
}

void CQemlohnApp::OnSpaeter(unsigned id) {
    SpaetereVersionMelden(id);
    if (CMainFrame* frame = MainFrame()) {
        frame->ZeigeLeerlauf();
    }
}
