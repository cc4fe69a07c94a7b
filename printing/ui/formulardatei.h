// Form files of the print jobs: the variant for file and clipboard output, the form remembered
// under a job's name, restoring the shipped copy and opening a form in the user's editor.
#pragma once

#include <QString>

#include <optional>

// Settings section of everything printing keeps in SLDA.INI.
inline constexpr const char* DRUCKER_ABSCHNITT = "Drucker";

// Output modes whose form may have a variant beside it.
enum class FormularZiel { Datei, Zwischenablage };

// The same path with the extension ".FDR" (file) or ".FCR" (clipboard) when that file exists,
// otherwise the form itself.
QString FormularVariante(const QString& formular, FormularZiel ziel);

// The form of a job: the path remembered under its name in section "Drucker" (a bare file name
// lies in the form directory), or the form directory's copy of standardDatei.
QString GemerktesFormular(const QString& auftragName, const QString& formularVerzeichnis,
                          const QString& standardDatei);
// Remembers the form of a job; false when the settings file refused it.
bool FormularMerken(const QString& auftragName, const QString& formular);

// Asks whether the shipped copy "STANDARD/<datei>" of the form directory should replace
// "<verzeichnis><datei>" and copies it. The restored path, or nothing when the user said no,
// the copy is missing (message) or copying failed (message).
std::optional<QString> StandardFormularWiederherstellen(const QString& formularVerzeichnis,
                                                        const QString& formularDatei);

// The editor of key "Editor" in section "Drucker" (default xdg-open), started without a shell
// with the form path as its last argument. False after the failure message.
bool FormularImEditorOeffnen(const QString& formular);
