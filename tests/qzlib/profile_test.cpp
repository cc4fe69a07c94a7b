/*
 * Checks the INI-file functions by writing small files into a temporary Windows directory, calling
 * the functions and comparing the returned value or the exact bytes left on disk. The fixture lays
 * down the same sample file before each of its tests, so a test may change it freely. File
 * contents are spelled as code page 1252 bytes while the functions take and return UTF-8, so the
 * umlaut cases also cover the conversion. The last tests deal with the directory lookup and the
 * regional separators, which depend on environment variables that a scoped helper sets and puts
 * back.
 */
#include "platform/profile/profile.h"

#include "tests/qzlib/temp_windir.h"

#include <climits>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets (or with nullptr removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the change, because the pointer from getenv may become
        // invalid once setenv or unsetenv alters the environment.
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty m_old means the variable did not exist, so it is removed again; a variable that
    // existed with an empty text gets that empty text back.
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Holds the awkward forms on purpose: blanks around an equals sign, a quoted value with inner
// blanks, an empty value, a comment line, and a second section that differs from the first only in
// case. \xFC is ü in code page 1252.
const char* const kSample = "; Einstellungen\r\n"
                            "[Firma]\r\n"
                            "AutoLaden = 1 \r\n"
                            "FirmaNr=17\r\n"
                            "\r\n"
                            "[Optionen]\r\n"
                            "; Netzbetrieb\r\n"
                            "Netz=0\r\n"
                            "Name=\"  M\xFCller  \"\r\n"
                            "Leer=\r\n"
                            "\r\n"
                            "[firma]\r\n"
                            "FirmaNr=99\r\n";

// GoogleTest builds a new fixture object for each test, so neither the directory nor a changed
// sample carries over to the next one.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { dir.Write("SLDA.INI", kSample); }
    // The default "none" occurs nowhere in the sample, which keeps a missing key apart from a key
    // with an empty value.
    std::string Get(const std::string& section, const std::string& key, std::size_t size = 100) {
        return GetPrivateProfileString(section, key, "none", size, "SLDA.INI");
    }
    TempWindowsDirectory dir;
};

TEST_F(ProfileTest, ReadsValuesWithoutRegardToCase) {
    EXPECT_EQ(Get("firma", "autoladen"), "1");
    EXPECT_EQ(Get("FIRMA", "FirmaNr"), "17"); // the first of two equal sections counts
    EXPECT_EQ(Get("Optionen", "NETZ"), "0");
    EXPECT_EQ(Get("Optionen", "Name"), "  Müller  "); // quotes removed, blanks inside kept
    EXPECT_EQ(Get("Optionen", "Leer"), "");
    EXPECT_EQ(Get(" Optionen ", " Netz "), "0");
    // Here an empty value must be a filled optional; a missing key gives nullopt instead.
    EXPECT_EQ(FindPrivateProfileValue("Optionen", "Leer", "SLDA.INI"),
              std::optional<std::string>(""));
}

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(Get("Firma", "Fehlt"), "none");
    EXPECT_EQ(Get("Fehlt", "Netz"), "none");
    EXPECT_EQ(Get("Optionen", "; Netzbetrieb"), "none"); // a comment is no key
    // The default loses its trailing blanks too: "dflt  " comes back as "dflt".
    EXPECT_EQ(GetPrivateProfileString("Firma", "FirmaNr", "dflt  ", 100, "FEHLT.INI"), "dflt");
    EXPECT_EQ(FindPrivateProfileValue("Firma", "Fehlt", "SLDA.INI"), std::nullopt);
    EXPECT_TRUE(GetPrivateProfileSection("Fehlt", "SLDA.INI").empty());
}

TEST_F(ProfileTest, BufferOfNCharactersHoldsNMinusOne) {
    EXPECT_EQ(Get("Firma", "FirmaNr", 2), "1");
    EXPECT_EQ(Get("Firma", "FirmaNr", 3), "17");
    // Sizes 1 and 0 both leave no room for text. With an unsigned size, 0 - 1 would wrap to a huge
    // length, so 0 needs its own check here.
    EXPECT_EQ(Get("Firma", "FirmaNr", 1), "");
    EXPECT_EQ(Get("Firma", "FirmaNr", 0), "");
    // Size 5 leaves four characters: two blanks, M and ü. In UTF-8 they take five bytes, so the
    // limit has to be counted in file characters and not in bytes of the result.
    EXPECT_EQ(Get("Optionen", "Name", 5), "  Mü"); // ü is one character of the file
    // The default is cut by the same rule: "none" with size 3 gives "no".
    EXPECT_EQ(Get("Firma", "Fehlt", 3), "no");
}

TEST_F(ProfileTest, ReadsIntegers) {
    dir.Write("ZAHL.INI", "[z]\na=42\nb=  -7\nc=12abc\nd=abc\ne=\nf=99999999999\n");
    // Reading stops at the first character that is no digit, so "12abc" gives 12 and "abc" gives
    // 0. The default 5 appears only for the empty value of e and for g, which is not in the file.
    // A number too large for int ends at INT_MAX.
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"a", 42}, {"b", -7}, {"c", 12}, {"d", 0}, {"e", 5}, {"f", INT_MAX}, {"g", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("z", c.key, 5, "ZAHL.INI"), c.expected) << c.key;
}

// A zero byte or another control character in a value is no text of a setting: the key reads
// as missing everywhere, so no caller gets a value cut short or garbled by it.
TEST_F(ProfileTest, ValuesWithControlCharactersReadAsMissing) {
    // Strings with a zero byte need an explicit length, since the constructor from a plain literal
    // would stop at the zero: 23 characters, the zero and 12 more make 36. The \x01 literal is
    // split because D and a are hex digits and would be taken into the escape.
    const std::string lines[] = {
        std::string("Daten=/home/u/notes.txt\0/inst/Daten/", 36),
        "Daten=/inst/\x01"
        "Daten/",
        "Daten=/inst/\tDaten/",
        "Daten=\x1b[0m/inst/",
        "Daten=/inst/\x7f",
        "Daten=/inst/\x81", // undefined in code page 1252: a C1 control once decoded
        std::string("Daten=5\0", 8),
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // The valid Netz line follows the bad one, so the listing further down shows that only the
        // bad line is dropped and reading goes on.
        dir.Write("C.INI", "[v]\n" + line + "\nNetz=1\n");
        EXPECT_EQ(GetPrivateProfileString("v", "Daten", "none", 100, "C.INI"), "none");
        EXPECT_EQ(FindPrivateProfileValue("v", "Daten", "C.INI"), std::nullopt);
        EXPECT_EQ(GetPrivateProfileInt("v", "Daten", 7, "C.INI"), 7);
        const auto entries = GetPrivateProfileSection("v", "C.INI");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].key, "Netz");
    }
    // Blanks and tabs around a value are no part of it.
    dir.Write("C.INI", "[v]\nDaten=\t/inst/Daten/ \t\n");
    EXPECT_EQ(GetPrivateProfileString("v", "Daten", "none", 100, "C.INI"), "/inst/Daten/");
}

TEST_F(ProfileTest, ListsTheKeysOfASection) {
    dir.Write("L.INI", "[s]\nA=1\n;x=2\nB = 'zwei'\nohne Gleichheitszeichen\na=3\n[t]\nC=4\n");
    // Only A and B remain: the comment and the line without an equals sign are no entries, a=3
    // repeats A in another case and the first one counts, and [t] ends the section. Single quotes
    // are removed like double ones.
    const auto entries = GetPrivateProfileSection("S", "L.INI");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "A");
    EXPECT_EQ(entries[0].value, "1");
    EXPECT_EQ(entries[1].key, "B");
    EXPECT_EQ(entries[1].value, "zwei");
}

TEST_F(ProfileTest, WriteChangesOnlyItsLine) {
    // The change goes to the first [Firma] section and keeps the key's spelling from the file;
    // FirmaNr=99 in the later [firma] stays.
    ASSERT_TRUE(WritePrivateProfileString("FIRMA", "firmanr", "-1", "SLDA.INI"));
    // A new key is placed after the last entry of its section and before the blank line that
    // separates the next one.
    ASSERT_TRUE(WritePrivateProfileString("Optionen", "Virus", "2", "SLDA.INI"));
    // UTF-8 goes in and code page 1252 comes out: C3 B6 becomes F6 and C3 9F becomes DF. The
    // literal is split because the following e is a hex digit.
    ASSERT_TRUE(WritePrivateProfileString("Mitarbeiter", "Pers1",
                                          "Gr\xC3\xB6\xC3\x9F"
                                          "e",
                                          "SLDA.INI"));
    EXPECT_EQ(dir.Read("SLDA.INI"), "; Einstellungen\r\n"
                                    "[Firma]\r\n"
                                    "AutoLaden = 1 \r\n"
                                    "FirmaNr=-1\r\n"
                                    "\r\n"
                                    "[Optionen]\r\n"
                                    "; Netzbetrieb\r\n"
                                    "Netz=0\r\n"
                                    "Name=\"  M\xFCller  \"\r\n"
                                    "Leer=\r\n"
                                    "Virus=2\r\n"
                                    "\r\n"
                                    "[firma]\r\n"
                                    "FirmaNr=99\r\n"
                                    "\r\n"
                                    "[Mitarbeiter]\r\n"
                                    "Pers1=Gr\xF6\xDF"
                                    "e\r\n");
    EXPECT_EQ(Get("mitarbeiter", "PERS1"), "Größe");
}

TEST_F(ProfileTest, WriteCreatesTheFileAndKeepsUnixLineEnds) {
    // A new file gets plain line feeds, whereas the sample with CR LF keeps its own kind.
    ASSERT_TRUE(WritePrivateProfileString("a", "x", "1", "NEU.INI"));
    ASSERT_TRUE(WritePrivateProfileString("a", "y", "2", "NEU.INI"));
    ASSERT_TRUE(WritePrivateProfileString("b", "z", "3", "NEU.INI"));
    EXPECT_EQ(dir.Read("NEU.INI"), "[a]\nx=1\ny=2\n\n[b]\nz=3\n");
    dir.Write("OHNE.INI", "[a]\nx=1"); // last line without line end
    // The missing line end has to be added first, or the result would be the single line x=1y=2.
    ASSERT_TRUE(WritePrivateProfileString("a", "y", "2", "OHNE.INI"));
    EXPECT_EQ(dir.Read("OHNE.INI"), "[a]\nx=1\ny=2\n");
}

TEST_F(ProfileTest, RefusesWhatTheFileCannotHold) {
    // Each row would damage the file or read back as something else: a key "a=b" would return as
    // key a with value "b=1", and ";Kommentar" would turn into a comment.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"Firma", "FirmaNr", "1\r\n[Btrieve]"}, // would inject a section
        {"Firma", "FirmaNr", "1\t2"},           // could not be read back
        {"Firma", "FirmaNr", "\x1b[0m"},
        {"Firma", "Name",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"}, // not in code page 1252
        {"Firma", "a=b", "1"},
        {"Firma", "", "1"},
        {"Firma", ";Kommentar", "1"},
        {"", "Key", "1"},
        {"Fir\nma", "Key", "1"},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(WritePrivateProfileString(r.section, r.key, r.value, "SLDA.INI")) << r.key;
    EXPECT_EQ(dir.Read("SLDA.INI"), kSample);
}

TEST_F(ProfileTest, DeleteRemovesEveryLineOfTheKey) {
    dir.Write("D.INI", "[s]\nA=1\nB=2\na=3\n[t]\nA=4\n");
    // Both A=1 and a=3 must go. If only the first were removed, the later line would become the
    // value of the key.
    ASSERT_TRUE(DeletePrivateProfileKey("S", "a", "D.INI"));
    EXPECT_EQ(dir.Read("D.INI"), "[s]\nB=2\n[t]\nA=4\n");
    // Deleting what is not there counts as success, and a missing file must not be created by it.
    EXPECT_TRUE(DeletePrivateProfileKey("s", "fehlt", "D.INI"));
    EXPECT_TRUE(DeletePrivateProfileKey("s", "A", "FEHLT.INI"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("FEHLT.INI")));
}

TEST_F(ProfileTest, FailedWriteKeepsTheOldFile) {
    const std::size_t entriesBefore = dir.EntryCount();
    // The file-size limit makes the write of the temporary file fail half-way.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // The sample alone is longer than 64 bytes, so no complete new file fits. Only the soft limit
    // is lowered, because a lowered hard limit could not be raised again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after limit and handler are restored, so the checks and their
    // output do not run under the 64-byte limit.
    const bool written =
        WritePrivateProfileString("Firma", "FirmaNr", std::string(200, '7'), "SLDA.INI");
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(dir.Read("SLDA.INI"), kSample);
    EXPECT_EQ(dir.EntryCount(), entriesBefore); // no temporary file left behind
}

// Tests run as root, whom the system lets write any file: the permission bits decide.
TEST_F(ProfileTest, ReadOnlyFileIsNotReplaced) {
    const std::string path = dir.File("SLDA.INI");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::size_t entriesBefore = dir.EntryCount();

    EXPECT_FALSE(ProfileWritable("SLDA.INI"));
    EXPECT_FALSE(WritePrivateProfileString("Firma", "FirmaNr", "3", "SLDA.INI"));
    EXPECT_FALSE(DeletePrivateProfileKey("Firma", "FirmaNr", "SLDA.INI"));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // Replacing a file by renaming a new one over it gives another inode, so this detects a
    // rewrite even with equal content.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(dir.Read("SLDA.INI"), kSample);
    EXPECT_EQ(dir.EntryCount(), entriesBefore);

    // With the write bits back the same write succeeds, which shows that the bits alone caused the
    // refusals.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_TRUE(ProfileWritable("SLDA.INI"));
    EXPECT_TRUE(ProfileWritable("NEU.INI")); // a missing file can be created
    EXPECT_TRUE(WritePrivateProfileString("Firma", "FirmaNr", "3", "SLDA.INI"));
}

TEST_F(ProfileTest, UnreadableFileIsNotOverwritten) {
    // A directory under the file's name makes reading fail. Taking that failure for an empty or
    // missing file would lead to a write in its place.
    std::filesystem::create_directory(dir.File("KAPUTT.INI"));
    EXPECT_FALSE(WritePrivateProfileString("a", "b", "c", "KAPUTT.INI"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("KAPUTT.INI")));
}

TEST_F(ProfileTest, WriteThroughALinkChangesItsTarget) {
    std::filesystem::create_directory(dir.File("echt"));
    dir.Write("echt/SLDA.INI", "[a]\nx=1\n");
    std::filesystem::create_symlink(dir.File("echt/SLDA.INI"), dir.File("LINK.INI"));
    ASSERT_TRUE(WritePrivateProfileString("a", "x", "2", "LINK.INI"));
    // Renaming a new file onto the link would turn it into a regular file and leave the target
    // with x=1, so both sides are checked.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("LINK.INI")));
    EXPECT_EQ(dir.Read("echt/SLDA.INI"), "[a]\nx=2\n");
}

TEST_F(ProfileTest, FileWithPathIsUsedAsGiven) {
    ASSERT_TRUE(WritePrivateProfileString("a", "x", "1", dir.File("sub.ini")));
    EXPECT_EQ(dir.Read("sub.ini"), "[a]\nx=1\n");
    // A bare name is placed in the Windows directory, while a name with a path stays as it is.
    EXPECT_EQ(ProfilePath("SLDA.INI"), dir.Path() + "SLDA.INI");
    EXPECT_EQ(ProfilePath("/etc/x.ini"), "/etc/x.ini");
}

TEST(WindowsDirectory, ComesFromTheEnvironment) {
    {
        // Several trailing slashes become one, so a file name can be appended directly.
        ScopedEnv windir("SLDA_WINDIR", "/tmp/konfig//");
        EXPECT_EQ(WindowsDirectory(), "/tmp/konfig/");
    }
    // The lookup order is SLDA_WINDIR, XDG_CONFIG_HOME, then .config below HOME. Each earlier
    // variable must be removed before the next is tested, or a value from the user's session would
    // win.
    ScopedEnv windir("SLDA_WINDIR", nullptr);
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg");
        EXPECT_EQ(WindowsDirectory(), "/tmp/xdg/soldara95/");
    }
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", "/tmp/heim");
    EXPECT_EQ(WindowsDirectory(), "/tmp/heim/.config/soldara95/");
}

TEST(RegionalSeparators, WinIniFirstThenLocale) {
    TempWindowsDirectory dir;
    // LC_ALL overrides the other locale variables; the C locale has a decimal point and no
    // thousands separator.
    ScopedEnv locale("LC_ALL", "C");
    EXPECT_EQ(GetRegionalSeparators().thousands, "");
    EXPECT_EQ(GetRegionalSeparators().decimal, ".");

    // The new file takes effect on the next call, so the separators must not be remembered from
    // the calls above.
    dir.Write("WIN.INI", "[intl]\nsThousand=.\nsDecimal=,\n");
    EXPECT_EQ(GetRegionalSeparators().thousands, ".");
    EXPECT_EQ(GetRegionalSeparators().decimal, ",");

    dir.Write("WIN.INI", "[intl]\nsThousand=\xE4xyz\n"); // only the first character counts
    EXPECT_EQ(GetRegionalSeparators().thousands, "ä");
    EXPECT_EQ(GetRegionalSeparators().decimal, ".");

    dir.Write("WIN.INI", "[intl]\nsThousand=\nsDecimal=,\n"); // empty: no grouping
    EXPECT_EQ(GetRegionalSeparators().thousands, "");
}

} // namespace
