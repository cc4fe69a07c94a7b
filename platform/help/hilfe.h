// The help window: shows the program's HTML help files, which lie in the program directory,
// in one reused window with "Inhalt", "Zurück" and "Vorwärts".
//
// A help file name "DIR/NAME.HLP" (as the program names it, e.g. program directory +
// "SLDA.HLP" or "LEXIKON.HLP") stands for these files of DIR, NAME compared without case:
//   NAME_index.html   the index (contents page)
//   NAME_*.html       the topics; links between topics and help files are plain relative links
//   NAME_map.txt      context numbers: lines "number=topic" where topic is a file name of DIR,
//                     optionally with "#anchor"; ';' starts a comment, empty lines and lines
//                     without a number are skipped
#pragma once

#include <cstdint>
#include <string>

class QTextBrowser;
class QWidget;

// Results of the help calls.
constexpr std::int16_t HILFE_OK = 0;
constexpr std::int16_t HILFE_DATEI_FEHLT = 1;   // the help file has no index file in DIR
constexpr std::int16_t HILFE_KONTEXT_FEHLT = 2; // no topic for that context: the index is shown
constexpr std::int16_t HILFE_THEMA_FEHLT = 3;   // the map names a topic file that is missing:
                                                // the index is shown

// Context numbers of the command help scheme.
constexpr std::uint32_t HILFE_BEFEHL = 0x10000;    // + command number (menu item highlighted,
                                                   // "Hilfe zum Menüpunkt ...")
constexpr std::uint32_t HILFE_RESSOURCE = 0x20000; // + resource number of the dialog or frame
                                                   // (help button, F1)

// Opens (or brings up) the help window at the index of the help file.
std::int16_t HelpShowIndex(const std::string& helpFile);
// Opens the help window at the topic of that context number.
std::int16_t HelpShowContext(const std::string& helpFile, std::uint32_t context);
// Closes the help window (program end).
void HelpClose();

// The message for a result other than HILFE_OK, for the caller's message box (stop picture
// for HILFE_DATEI_FEHLT, exclamation otherwise); empty for HILFE_OK.
std::string HelpErrorText(std::int16_t result, const std::string& helpFile);

// The help window and its browser while it exists (null otherwise); for tests and for
// placing the window.
QWidget* HelpWindow();
QTextBrowser* HelpBrowser();
