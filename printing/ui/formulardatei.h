// Form files of the print jobs: restoring the shipped copy and opening a form in the user's
// editor.
#pragma once

#include <QString>

#include <optional>

// Asks whether the shipped copy "STANDARD/<datei>" of the form directory should replace
// "<verzeichnis><datei>" and copies it. The restored path, or nothing when the user said no,
// the copy is missing (message) or copying failed (message).
std::optional<QString> StandardFormularWiederherstellen(const QString& formularVerzeichnis,
                                                        const QString& formularDatei);

// The editor of the printer settings (default xdg-open), started without a shell
// with the form path as its last argument. False after the failure message.
bool FormularImEditorOeffnen(const QString& formular);
