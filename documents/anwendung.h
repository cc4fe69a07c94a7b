// What the calculation documents need of the application object: the settings, the list of
// recently opened employees, the notice of a later version and the print view. The application
// object implements it, so the documents do not depend on the shell above them.
#pragma once

#include "printing/ui/druckbefehle.h"
#include "qz_lib/einstellungen.h"

#include <cstdint>
#include <string>

class IAnwendung {
public:
    virtual ~IAnwendung() = default;

    virtual CQemlohnEinstellungen& Einstellungen() = 0;

    // The recent-employee list: an opened employee goes to the top, a deleted one leaves it.
    virtual void LetztePersNachOben(int32_t persNr, const std::string& name) = 0;
    virtual void LetztePersEntfernen(int32_t persNr) = 0;

    // The notice of a command whose feature comes with a later version of the program.
    virtual void SpaetereVersionMelden(unsigned commandId) = 0;

    // Runs a print command through the application's print view; quelle is the calculation
    // the job prints (null for prints without one).
    virtual void FormularDrucken(const DruckBefehl& befehl, IDruckQuelle* quelle) = 0;
};

// The application object, null while none exists.
IAnwendung* Anwendung();
