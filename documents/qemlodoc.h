// The calculation document: one calculation record, belonging to one employee of the employee
// file or, as an unnamed calculation, to none yet. It is opened by employee number, keeps that
// employee locked while it is open, and is stored in the calculation file under the number.
#pragma once

#include "engine/berechnung.h"
#include "platform/framework/document.h"
#include "printing/druckparameter.h"
#include "resources/befehle.h"

#include <QString>

#include <cstdint>
#include <memory>

class CDocTemplate;

class CQemlohnDoc : public CDocument, public IDruckQuelle {
    Q_OBJECT
public:
    CQemlohnDoc();
    ~CQemlohnDoc() override;

    // What a calculation print reads.
    const Berechnung& DruckBerechnung() const override { return m_Berechnung; }
    int32_t DruckPersNr() const override { return m_lPersNr; }

    // The calculation record: inputs, further payments, one-off payment and results.
    Berechnung& GetBerechnung() { return m_Berechnung; }
    const Berechnung& GetBerechnung() const { return m_Berechnung; }

    // 0 for an unnamed calculation.
    int32_t GetPersNr() const { return m_lPersNr; }
    // The sequence number of an unnamed calculation (0 for an employee's).
    int16_t GetUnbenanntNr() const { return m_nUnbenanntNr; }

    // The calculation's name: the employee's surname, a blank and first name, or "Unbenannt"
    // and the unnamed number.
    QString GetBerechnungsName() const;
    // The child window's title: the name, with "*" while the document is modified.
    QString GetFensterTitel() const;

    // Marks the document; a change of the flag updates the titles of its windows.
    void SetModifiedFlag(bool modified = true) override;

    // Corrections, checks and, when they pass, the calculation of the record with the
    // federal-state file and the current company's levy settings. Returns the code to show;
    // einmalzahlungEntfernt tells whether a one-off payment of 0.00 was dropped.
    int16_t Recalculate(bool* einmalzahlungEntfernt = nullptr);

    // Stores the calculation (a new employee through the employee data dialog). 0 on success,
    // otherwise failure or cancel; the document then stays modified.
    int16_t SaveCalculation();

    // The save commands: the active view takes over its fields first.
    void OnBerechnungSpeichern();
    void OnBerechnungSpeichernUnter();
    // The save-modified query; closes the window when it allows.
    void OnBerechnungSchliessen();

    // Framework operations. A new document gets the defaults. Opening takes the employee number
    // as decimal text ("0" for a new, unnamed calculation). The document has no path.
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& persNr) override;
    void SetPathName(const QString& path) override;
    // Asks IDS_BERECHNUNG_SPEICHERN_FRAGE while modified: Yes saves (closing only when that
    // worked), No discards, Cancel keeps the window.
    bool SaveModified() override;
    // The document goes: with the network option its employee is released for others.
    void DeleteContents() override;

    // --- Across the open calculations ---

    // Makes the calculation template (resource 6, CQemlohnDoc, CChildWnd, CBrutNetView) for
    // the application to register. Its OpenDocumentFile takes the employee number as decimal
    // text: QString::number(persNr).
    static std::unique_ptr<CDocTemplate> CreateDocTemplate();

    // Looks for the open calculation of persNr. Found: with activate its window comes to the
    // front and the employee to the top of the recent list, with close its window is closed
    // after a notice; result 1. Not found: with the network option, 2 when another program
    // holds the employee (after a message), else 0.
    static int FindOpenCalculation(int32_t persNr, bool activate, bool close);

    // The open calculation of persNr, or null.
    static CQemlohnDoc* FindDocument(int32_t persNr);

    // Deletes the stored calculation and the employee persNr after asking, unless its
    // calculation is open or another program holds it; the employee leaves the recent list.
    // True when deleted.
    static bool DeleteCalculation(int32_t persNr);

private:
    void GrundwerteSetzen();
    bool MitarbeiterSperren();
    void MitarbeiterFreigeben();
    void BerechnungEinlesen();
    int16_t MitarbeiterSpeichern();
    int16_t NeuenMitarbeiterSpeichern();
    void FensterTitelAktualisieren();
    // The view takes over and checks its fields; false when it rejected one.
    bool FelderUebernehmen();

    int32_t m_lPersNr = 0;
    int16_t m_nReserviert = 0;
    int16_t m_nUnbenanntNr = 0;
    // The employee record lock this document took, to be released when it goes.
    int32_t m_lGesperrtNr = 0;
    Berechnung m_Berechnung{};
};
