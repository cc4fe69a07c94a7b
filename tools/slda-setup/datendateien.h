// The data files of an installation, each created from its module's layout, with the
// federal-state parameters of 1994 and 1995, a sample company and sample health insurers.
#pragma once

#include "tools/slda-setup/konfiguration.h"

// Starts the record manager, creates and fills the files in the given directories ("qz_land.btw"
// in the program directory, where the program is started) and stops it again. False after a
// message when a step fails.
bool DatendateienAnlegen(const Verzeichnisse& verzeichnisse);
