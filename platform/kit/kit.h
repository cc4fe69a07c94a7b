// The control kit: start and release, the names its date controls show, the regional decimal
// and grouping signs of its real fields, its pictures and menus, and its file functions.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class QMenu;
class QWidget;

// The interface version this kit serves; KitStart accepts callers of this version or older.
constexpr int KIT_VERSION = 9;

// Messages the kit's buttons and progress bar answer (SendKitMessage of those classes).
constexpr unsigned KIT_WM_USER = 0x0400;
constexpr unsigned KIT_BM_GETCHECK = KIT_WM_USER;        // answer non-zero when checked
constexpr unsigned KIT_BM_SETCHECK = KIT_WM_USER + 1;    // wParam 1 checks, 0 clears
constexpr unsigned KIT_PM_SETRANGE = KIT_WM_USER + 2;    // lParam: lower (low word), upper (high)
constexpr unsigned KIT_PM_SETPOS = KIT_WM_USER + 3;      // wParam: position
constexpr unsigned KIT_BM_SETPICTURE = KIT_WM_USER + 51; // wParam state, lParam picture number

// Starts the kit for a caller of the given interface version. Non-zero: the kit is ready
// (a widget application exists and the version is served); 0: it cannot be used.
std::int16_t KitStart(int version);
// Releases the kit: the date names go back to the kit's own English ones.
void KitStop(int version);
bool KitIsStarted();

// The day and month names of the date controls, each list tab-separated: short and long day
// names from Sunday on (7 each), short and long month names from January on (12 each).
// Non-zero when all four lists have the right number of names; otherwise nothing changes.
std::int16_t KitSetDateNames(const QString& shortDays, const QString& longDays,
                             const QString& shortMonths, const QString& longMonths);
// dayOfWeek 0 = Sunday ... 6 = Saturday, month 1 ... 12; an empty text outside these.
QString KitDayName(int dayOfWeek, bool longName);
QString KitMonthName(int month, bool longName);

// The decimal sign real fields show (',' until set; the program passes the regional one).
void KitSetDecimalSign(QChar sign);
QChar KitDecimalSign();
// The sign real fields put between groups of thousands ('.' until set; a null sign: none).
void KitSetGroupingSign(QChar sign);
QChar KitGroupingSign();

// Pictures of the kit buttons, by resource name or number (as text, e.g. "1200").
void KitRegisterPicture(const QString& name, const QPixmap& picture);
// The registered picture, a null pixmap when there is none.
QPixmap KitPicture(const QString& name);

// Builds the menu resource of that name as a child of parent: a menu titled like the
// resource's first popup whose actions carry their item number as data. Null when unknown.
using KitMenuFactory = std::function<QMenu*(const QString& name, QWidget* parent)>;
void KitSetMenuFactory(KitMenuFactory factory);
QMenu* KitCreateMenu(const QString& name, QWidget* parent);

// Non-zero when path names an existing file that is not a directory.
std::int16_t KitFileExists(const std::string& path);
// Copies source to target through buffer (bufferSize bytes). The target is replaced only once
// the whole copy is written, so a failure leaves it as it was. Non-zero when copied.
std::int16_t KitFileCopy(char* buffer, std::size_t bufferSize, const std::string& source,
                         const std::string& target);
