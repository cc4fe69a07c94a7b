/*
 * Exercises the QzPers employee file: key order, number assignment, questions about duplicate
 * personnel numbers, updates, and record locks between two program instances. Each test starts
 * with a newly created, open and empty file, so the first inserted employee gets number 1. Records
 * are passed as PersSatz, whose key fields select the employee and which a successful read fills
 * completely. For the locks a helper process is started and controlled through two pipes, because
 * a second holder must be a separate process.
 */
#include "platform/codec/cp1252.h"
#include "tests/qzlib/db_fixture.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

PersSatz Employee(const char* surname, const char* firstName, const char* personalNr = "") {
    // Zero-filled first, so fields that are not set do not hold random bytes.
    PersSatz satz{};
    PutCp1252Field(surname, satz.szName, sizeof satz.szName);
    PutCp1252Field(firstName, satz.szVorname, sizeof satz.szVorname);
    PutCp1252Field(personalNr, satz.szPersonalNr, sizeof satz.szPersonalNr);
    return satz;
}

class QzPersTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The file must exist before Open. If an ASSERT fails in SetUp, GoogleTest skips the test
        // body.
        ASSERT_EQ(QzPers().Create(m_sDaten), 0);
        ASSERT_EQ(QzPers().Open(""), 0);
    }

    // Works on a copy, so the assigned number reaches the caller only through the return value.
    int32_t Insert(PersSatz satz) {
        EXPECT_EQ(QzPers().InsertEmployee(satz), 0);
        return satz.lPersNr;
    }

    std::vector<std::string> SurnamesInKey2Order() {
        std::vector<std::string> names;
        PersSatz satz{};
        // The zeroed record is the starting key, and each found record leads to the following one.
        // Any status but 0 ends the loop, so an error would show as a shorter list.
        for (int16_t status = QzPers().GetNextEmployee(2, satz); status == 0;
             status = QzPers().GetFollowingEmployee(2, satz)) {
            names.push_back(GetCp1252Field(satz.szName, sizeof satz.szName));
        }
        return names;
    }
};

TEST_F(QzPersTest, SurnameKeyFollowsTheCollatingSequence) {
    Insert(Employee("muller", "Anna", "1"));
    Insert(Employee("Müller", "Anna", "2"));
    Insert(Employee("Mueller", "Anna", "3"));
    Insert(Employee("Mayer", "Zoe", "4"));
    // The employees were inserted in another order, so the result comes from key 2 and not from
    // the employee numbers.
    EXPECT_EQ(SurnamesInKey2Order(),
              (std::vector<std::string>{"Mayer", "Mueller", "Müller", "muller"}));
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(QzPersTest, NumbersFollowTheHighestAndAreReusedAfterItsDeletion) {
    EXPECT_EQ(Insert(Employee("Erster", "A", "1")), 1);
    EXPECT_EQ(Insert(Employee("Zweiter", "B", "2")), 2);
    PersSatz zweiter{};
    zweiter.lPersNr = 2;
    ASSERT_EQ(QzPers().DeleteEmployee(zweiter), 0);
    // After the deletion the highest number is 1, so the next employee gets 1 + 1 = 2 again.
    EXPECT_EQ(Insert(Employee("Dritter", "C", "3")), 2);
    PersSatz missing{};
    missing.lPersNr = 77;
    EXPECT_EQ(QzPers().DeleteEmployee(missing), B_KEY_NOT_FOUND);
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(QzPersTest, DuplicatePersonnelNumberAsksAndNoRefuses) {
    Insert(Employee("Erster", "A", "100"));
    PersSatz doppelt = Employee("Zweiter", "B", "100");
    // The answer must be set beforehand, because the question comes up inside the insert.
    m_meldungen.SetNextAnswer(IDNO);
    EXPECT_EQ(QzPers().InsertEmployee(doppelt), B_DUPLICATE_KEY);
    ASSERT_EQ(m_meldungen.boxes.size(), 1u);
    EXPECT_EQ(m_meldungen.boxes[0].text,
              "\nDie Personalnummer ist schon vorhanden !\nSoll der Datensatz dennoch "
              "gespeichert werden?");
    EXPECT_EQ(m_meldungen.boxes[0].style, unsigned{MB_YESNO | MB_ICONQUESTION});
    PersSatz last{};
    EXPECT_EQ(QzPers().GetLastEmployee(0, last), 0);
    // The highest number is still 1, so the refused record was not stored.
    EXPECT_EQ(last.lPersNr, 1);

    m_meldungen.SetNextAnswer(IDYES);
    EXPECT_EQ(QzPers().InsertEmployee(doppelt), 0);
    EXPECT_EQ(doppelt.lPersNr, 2);
}

TEST_F(QzPersTest, UpdateAsksOnlyWhenThePersonnelNumberMovesToAnotherEmployee) {
    Insert(Employee("Erster", "A", "100"));
    PersSatz zweiter = Employee("Zweiter", "B", "200");
    ASSERT_EQ(QzPers().InsertEmployee(zweiter), 0);

    PutCp1252Field("Neue Straße 1", zweiter.szStrasse, sizeof zweiter.szStrasse);
    // The record's own number 200 is in the file already, but it belongs to this employee and so
    // raises no question.
    EXPECT_EQ(QzPers().UpdateEmployee(zweiter), 0);
    EXPECT_TRUE(m_meldungen.boxes.empty());

    PutCp1252Field("100", zweiter.szPersonalNr, sizeof zweiter.szPersonalNr);
    m_meldungen.SetNextAnswer(IDNO);
    EXPECT_EQ(QzPers().UpdateEmployee(zweiter), B_DUPLICATE_KEY);
    EXPECT_EQ(m_meldungen.boxes.size(), 1u);

    // Read into a new record, since zweiter still holds the refused number 100.
    PersSatz stored{};
    stored.lPersNr = 2;
    ASSERT_EQ(QzPers().GetEmployee(0, stored), 0);
    EXPECT_EQ(GetCp1252Field(stored.szPersonalNr, 20), "200");
    EXPECT_EQ(GetCp1252Field(stored.szStrasse, 35), "Neue Straße 1");
    // The first employee was not overwritten by the refused update.
    stored.lPersNr = 1;
    ASSERT_EQ(QzPers().GetEmployee(0, stored), 0);
    EXPECT_EQ(GetCp1252Field(stored.szName, 30), "Erster");
}

TEST_F(QzPersTest, ReadEmployeeFillsTheWholeRecordOrReportsNone) {
    Insert(Employee("Schmidt", "Eva", "P-17"));
    // Filled with foreign text beforehand, so anything the read fails to overwrite becomes
    // visible.
    PersSatz satz = Employee("Alt", "Rest", "X");
    ASSERT_TRUE(QzPers().ReadEmployee(1, satz));
    EXPECT_EQ(GetCp1252Field(satz.szName, sizeof satz.szName), "Schmidt");
    EXPECT_EQ(GetCp1252Field(satz.szPersonalNr, sizeof satz.szPersonalNr), "P-17");
    // Zero, the number after the highest one, and a negative number.
    for (int32_t missing : {0, 2, -1}) {
        satz = Employee("Alt", "Rest", "X");
        EXPECT_FALSE(QzPers().ReadEmployee(missing, satz)) << missing;
        EXPECT_EQ(satz.szName[0], '\0') << "nothing of the earlier record stays";
        EXPECT_EQ(satz.lPersNr, missing);
    }
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

TEST_F(QzPersTest, BytesOfOtherProgramsSurviveAnUpdate) {
    PersSatz satz = Employee("Fremd", "Daten", "7");
    // A pattern other than zero, because lost bytes would probably come back as zeros.
    std::memset(satz.fremd4, 0x5A, sizeof satz.fremd4);
    satz.fremd1[0] = 'x';
    ASSERT_EQ(QzPers().InsertEmployee(satz), 0);
    PersSatz read{};
    read.lPersNr = satz.lPersNr;
    ASSERT_EQ(QzPers().GetEmployee(0, read), 0);
    PutCp1252Field("Ort", read.szOrt, sizeof read.szOrt);
    ASSERT_EQ(QzPers().UpdateEmployee(read), 0);
    PersSatz again{};
    again.lPersNr = satz.lPersNr;
    ASSERT_EQ(QzPers().GetEmployee(0, again), 0);
    EXPECT_EQ(again.fremd1[0], 'x');
    EXPECT_EQ(std::memcmp(again.fremd4, satz.fremd4, sizeof satz.fremd4), 0);
}

TEST_F(QzPersTest, LookupsByEachKeyAndAnUnknownKeyNumber) {
    Insert(Employee("Schmidt", "Eva", "P-17"));
    PersSatz byNr = Employee("", "", "P-17");
    EXPECT_EQ(QzPers().GetEmployee(1, byNr), 0);
    EXPECT_EQ(byNr.lPersNr, 1);
    PersSatz byName = Employee("Schmidt", "Eva");
    EXPECT_EQ(QzPers().GetEmployee(2, byName), 0);
    EXPECT_EQ(byName.lPersNr, 1);
    // Key 2 covers surname and first name together; the right surname alone finds nothing.
    PersSatz none = Employee("Schmidt", "Max");
    EXPECT_EQ(QzPers().GetEmployee(2, none), B_KEY_NOT_FOUND);
    EXPECT_EQ(QzPers().GetEmployee(3, none), B_INVALID_KEY_NUMBER);
    EXPECT_EQ(QzPers().LockEmployee(3, none), B_INVALID_KEY_NUMBER);
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

// A second program instance: qzlib_lock_helper locks one employee and holds the lock until
// its standard input closes, printing the status of its lock first.
class OtherInstance {
public:
    OtherInstance(const std::string& windir, const std::string& daten, int32_t number) {
        int toChild[2];
        int fromChild[2];
        // On failure m_pid stays -1, so Status returns -1 and Finish does nothing.
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            return;
        }
        // The helper is built beside the test program.
        const std::string helper =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qzlib_lock_helper")
                .string();
        const std::string nr = std::to_string(number);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            // The child must close its copy of the write end. Otherwise it would keep its own
            // standard input open and never see the end of it.
            close(toChild[1]);
            close(fromChild[0]);
            setenv("SLDA_WINDIR", windir.c_str(), 1);
            execl(helper.c_str(), helper.c_str(), daten.c_str(), nr.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only if execl fails; the child must not go on running the tests.
            _exit(127);
        }
        // The parent drops the child's ends, so a helper that ends without printing gives end of
        // file instead of an endless wait.
        close(toChild[0]);
        close(fromChild[1]);
        m_toChild = toChild[1];
        m_fromChild = fdopen(fromChild[0], "r");
    }
    ~OtherInstance() { Finish(); }

    // The status of the other instance's lock.
    int Status() {
        int status = -1;
        // Blocks until the helper has printed, so its attempt to lock is over when the test
        // continues.
        if (m_fromChild == nullptr || std::fscanf(m_fromChild, "%d", &status) != 1) {
            return -1;
        }
        return status;
    }

    void Finish() {
        if (m_pid <= 0) {
            return;
        }
        // Closing the pipe tells the helper to stop and must come before waitpid, or both
        // processes would wait for each other. After waitpid the helper is gone, and its lock with
        // it.
        close(m_toChild);
        fclose(m_fromChild);
        waitpid(m_pid, nullptr, 0);
        // Makes a second call, such as the one from the destructor, do nothing.
        m_pid = 0;
    }

private:
    pid_t m_pid = -1;
    int m_toChild = -1;
    FILE* m_fromChild = nullptr;
};

TEST_F(QzPersTest, LockedEmployeeIsInUseForAnotherInstanceWithoutAnErrorBox) {
    const int32_t nr = Insert(Employee("Gesperrt", "Gerd", "1"));
    {
        OtherInstance other(m_windir.Path(), m_sDaten, nr);
        ASSERT_EQ(other.Status(), 0);
        PersSatz satz{};
        satz.lPersNr = nr;
        EXPECT_EQ(QzPers().LockEmployee(0, satz), B_RECORD_IN_USE);
        EXPECT_TRUE(m_meldungen.boxes.empty());
        // The lock stops another lock but not plain reading.
        EXPECT_EQ(QzPers().GetEmployee(0, satz), 0);
    }
    // The lock died with its holder.
    PersSatz satz{};
    satz.lPersNr = nr;
    EXPECT_EQ(QzPers().LockEmployee(0, satz), 0);
    // A successful lock also reads the record: only the number was filled in before.
    EXPECT_EQ(GetCp1252Field(satz.szName, 30), "Gesperrt");
    {
        // Now the roles are reversed: this process holds the lock and the helper is refused.
        OtherInstance other(m_windir.Path(), m_sDaten, nr);
        EXPECT_EQ(other.Status(), B_RECORD_IN_USE);
    }
    EXPECT_EQ(QzPers().UnlockEmployee(satz), 0);
    {
        OtherInstance other(m_windir.Path(), m_sDaten, nr);
        EXPECT_EQ(other.Status(), 0);
    }
    EXPECT_TRUE(m_meldungen.boxes.empty());
}

} // namespace
