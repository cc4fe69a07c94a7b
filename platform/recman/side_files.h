// The files SQLite keeps beside a database: a rollback journal ("-journal") and, for files
// written in write-ahead-log mode, the log ("-wal") with its index ("-shm"). SQLite applies
// whatever side file it finds, even one of another file or of an older state of this one, as
// when a user restores a copy beside the journal of a killed run.
#pragma once

#include <cstdint>
#include <string>

// Renames each side file that is not the one a killed writer of this very file left to
// "<side file>.stale", where SQLite never looks. Call only while no one else has the file
// open. 0, or the status of a side file that cannot be set aside.
int16_t SetAsideForeignSideFiles(const std::string& path);
