/*
 * Keeps the settings shared by the kit's controls in one process-wide state and offers a file test
 * and a file copy. The setters replace single parts of that state and the getters read them at
 * each call, so a change shows in the next lookup. KitStop resets only the start mark and the date
 * names; signs, pictures and menu factory stay. No lock guards the state, so its users belong on
 * one thread. The copy streams through the caller's buffer into a temporary file that then takes
 * the target's place.
 */
#include "platform/kit/kit.h"

#include "platform/files/replace_file.h"

#include <QApplication>
#include <QHash>
#include <QMenu>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct DateNames {
    QStringList shortDays;
    QStringList longDays;
    QStringList shortMonths;
    QStringList longMonths;
};

DateNames KitOwnDateNames() {
    return {
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September",
         "October", "November", "December"},
    };
}

struct KitState {
    bool started = false;
    DateNames dateNames = KitOwnDateNames();
    QChar decimalSign = QLatin1Char(',');
    QChar groupingSign = QLatin1Char('.');
    QHash<QString, QPixmap> pictures;
    KitMenuFactory menuFactory;
};

KitState& State() {
    // Built on first use, so it is ready even for calls made during static initialization.
    static KitState state;
    return state;
}

QString NameAt(const QStringList& names, int index) {
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        // A failed open leaves -1 here, which must not be closed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Two copies would close the same descriptor twice, and the second close could hit a file
    // opened in between.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool CopyContents(int from, int to, char* buffer, std::size_t bufferSize) {
    for (;;) {
        // A read may bring less than the buffer holds, so only got bytes are written. A file of
        // 10000 bytes with a buffer of 4096 typically arrives as 4096, 4096 and 1808, then 0 ends
        // the loop.
        const ssize_t got = ::read(from, buffer, bufferSize);
        // A signal interrupted the read before any data came; it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(to, buffer, static_cast<std::size_t>(got)))
            return false;
    }
}

// Writes the copy beside the target and renames it over the target when complete.
bool CopyIntoPlace(int source, mode_t mode, char* buffer, std::size_t bufferSize,
                   const std::string& target) {
    // The temporary file lies in the target's own directory because a rename cannot cross file
    // systems.
    return ReplaceFile(target, DirectoryOf(target) + "/.kitcopy-XXXXXX", mode,
                       [&](int out) { return CopyContents(source, out, buffer, bufferSize); });
}

} // namespace

std::int16_t KitStart(int version) {
    // Versions 1 to 9 are served. A plain QCoreApplication is not enough, since widgets need a
    // QApplication.
    const bool ready = version > 0 && version <= KIT_VERSION &&
                       qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // A refused start does not undo an earlier successful one. Starts are not counted, so a single
    // KitStop ends them all.
    State().started = State().started || ready;
    return ready ? 1 : 0;
}

void KitStop(int /*version*/) {
    State().started = false;
    State().dateNames = KitOwnDateNames();
}

bool KitIsStarted() {
    return State().started;
}

std::int16_t KitSetDateNames(const QString& shortDays, const QString& longDays,
                             const QString& shortMonths, const QString& longMonths) {
    const QChar tab = QLatin1Char('\t');
    // The lists are split into a local value first, so a wrong count leaves the current names
    // untouched. Empty parts count: seven names need exactly six tabs, and a trailing tab makes
    // eight.
    DateNames names{shortDays.split(tab), longDays.split(tab), shortMonths.split(tab),
                    longMonths.split(tab)};
    if (names.shortDays.size() != 7 || names.longDays.size() != 7 ||
        names.shortMonths.size() != 12 || names.longMonths.size() != 12)
        return 0;
    State().dateNames = std::move(names);
    return 1;
}

QString KitDayName(int dayOfWeek, bool longName) {
    const DateNames& names = State().dateNames;
    return NameAt(longName ? names.longDays : names.shortDays, dayOfWeek);
}

QString KitMonthName(int month, bool longName) {
    const DateNames& names = State().dateNames;
    // Months count from 1 but the list from 0; month 0 becomes index -1, for which NameAt gives an
    // empty text.
    return NameAt(longName ? names.longMonths : names.shortMonths, month - 1);
}

void KitSetDecimalSign(QChar sign) {
    State().decimalSign = sign;
}

QChar KitDecimalSign() {
    return State().decimalSign;
}

void KitSetGroupingSign(QChar sign) {
    State().groupingSign = sign;
}

QChar KitGroupingSign() {
    return State().groupingSign;
}

void KitRegisterPicture(const QString& name, const QPixmap& picture) {
    State().pictures.insert(name, picture);
}

QPixmap KitPicture(const QString& name) {
    return State().pictures.value(name);
}

void KitSetMenuFactory(KitMenuFactory factory) {
    State().menuFactory = std::move(factory);
}

QMenu* KitCreateMenu(const QString& name, QWidget* parent) {
    // Calling an empty std::function would throw, so without a factory the answer is null.
    return State().menuFactory ? State().menuFactory(name, parent) : nullptr;
}

std::int16_t KitFileExists(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links: a link to a file counts, a dangling one does not. Devices and
    // pipes count too, although KitFileCopy refuses them.
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) ? 1 : 0;
}

std::int16_t KitFileCopy(char* buffer, std::size_t bufferSize, const std::string& source,
                         const std::string& target) {
    if (buffer == nullptr || bufferSize == 0 || source.empty() || target.empty())
        return 0;
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    // fstat asks about the opened file, not the path, so type and mode belong to the very file
    // being read even if the path is replaced meanwhile.
    if (in.Get() < 0 || ::fstat(in.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return CopyIntoPlace(in.Get(), status.st_mode, buffer, bufferSize, target) ? 1 : 0;
}
