// Two processes on one file: record locks and a writer killed in the middle of its inserts.
#include "tests/recman/recman_test_env.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace recman_test;

namespace {

// The helper executable with its standard output on a pipe.
class Helper {
public:
    // The child gets the pipe's write end as its standard output and the parent keeps just the
    // read end, so Line() meets end of file once the helper is gone. If pipe() fails, m_pid stays
    // -1 and m_output null; Line() then returns an empty string and Kill() does nothing.
    explicit Helper(std::vector<std::string> arguments) {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            // execv takes non-const char pointers and needs a null pointer at the end. The strings
            // in arguments stay alive up to the call, so argv may point into them.
            std::vector<char*> argv{const_cast<char*>(RECMAN_HELPER)};
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            ::execv(RECMAN_HELPER, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_output = ::fdopen(fds[0], "r");
    }
    ~Helper() {
        Kill();
        if (m_output) {
            std::fclose(m_output);
        }
    }
    // The next line the helper wrote, empty at its end.
    std::string Line() {
        char line[64];
        // fgets blocks until the helper has flushed a line or closed its end, which is what keeps
        // the two processes in step.
        if (m_output == nullptr || std::fgets(line, sizeof line, m_output) == nullptr) {
            return {};
        }
        std::string text = line;
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }
    // waitpid returns after the helper has ended, so a test can look at its locks straight away.
    // With m_pid back at -1 the destructor may call this again. m_output stays open for lines
    // still in the pipe.
    void Kill() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    FILE* m_output = nullptr;
};

class ProcessTest : public RecmanTest {
protected:
    void SetUp() override {
        RecmanTest::SetUp();
        m_path = m_dir.File("qz_pers.btw");
        ASSERT_EQ(CreateFile(m_path, EmployeeLayout()), B_OK);
    }
    std::string m_path;
};

} // namespace

TEST_F(ProcessTest, LockOfAnotherProcessGives84AndDiesWithIt) {
    OpenFile file(EMPLOYEE_LENGTH);
    ASSERT_EQ(file.Open(m_path), B_OK);
    for (uint32_t number = 1; number <= 3; ++number) {
        ASSERT_EQ(file.Insert(Employee(number, "", "Name", "")), B_OK);
    }
    Helper holder({"lock", m_path, "2"});
    // Waiting for this line puts the lock in place before the reads below.
    ASSERT_EQ(holder.Line(), "locked");

    const uint16_t lockedRead = uint16_t{B_GET_EQUAL} + B_MULTI_NOWAIT_LOCK;
    std::string record;
    EXPECT_EQ(file.Find(0, NumberKey(2), record, lockedRead), B_RECORD_IN_USE);
    EXPECT_EQ(file.Find(0, NumberKey(3), record, lockedRead), B_OK) << "only that record";
    // A plain read gets through the other process's lock and makes record 2 the current one, which
    // Update needs.
    ASSERT_EQ(file.Find(0, NumberKey(2), record), B_OK);
    EXPECT_EQ(file.Update(Employee(2, "", "Other", "")), B_RECORD_IN_USE);

    holder.Kill();
    EXPECT_EQ(file.Find(0, NumberKey(2), record, lockedRead), B_OK);
    EXPECT_EQ(file.Update(Employee(2, "", "Other", "")), B_OK);
}

TEST_F(ProcessTest, WriterKilledMidwayLeavesEveryCommittedRecord) {
    uint32_t reported = 0;
    {
        Helper writer({"insert", m_path});
        while (reported < 400) {
            const std::string line = writer.Line();
            ASSERT_FALSE(line.empty() || line[0] == 's' || line[0] == 'o') << line;
            reported = static_cast<uint32_t>(std::stoul(line));
        }
        writer.Kill();
        // The writer may run ahead of the loop above, and its last lines are still in the pipe
        // after the kill. If 400 was read and 405 written, the file may hold 405 records, or 406
        // when the kill fell between insert and report.
        for (std::string line = writer.Line(); !line.empty(); line = writer.Line()) {
            reported = static_cast<uint32_t>(std::stoul(line));
        }
    }
    OpenFile file(EMPLOYEE_LENGTH);
    ASSERT_EQ(file.Open(m_path), B_OK);
    std::string stat;
    ASSERT_EQ(file.Stat(stat), B_OK);
    const uint32_t count = GetLong(stat, 6);
    EXPECT_TRUE(count == reported || count == reported + 1) << count << " of " << reported;
    for (uint32_t number = 1; number <= reported; ++number) {
        std::string record;
        ASSERT_EQ(file.Find(0, NumberKey(number), record), B_OK) << number;
        ASSERT_EQ(record, Employee(number, std::to_string(number), "Name",
                                   "N" + std::to_string(number % 97)));
    }
    EXPECT_EQ(file.Insert(Employee(count + 1, "", "After", "")), B_OK);
}

// A file held open after reads, in a walk or not, keeps no read lock that a writer in another
// process would have to wait for.
TEST_F(ProcessTest, ReaderHoldingTheFileOpenLetsAnotherProcessWrite) {
    OpenFile file(EMPLOYEE_LENGTH);
    ASSERT_EQ(file.Open(m_path), B_OK);
    // These numbers lie far above those of the helper, which starts at 1, so its first insert
    // cannot collide with them.
    for (uint32_t number = 100001; number <= 100005; ++number) {
        ASSERT_EQ(file.Insert(Employee(number, "", "Name", "")), B_OK);
    }
    std::string record;
    ASSERT_EQ(file.Get(B_GET_FIRST, 0, record), B_OK);
    ASSERT_EQ(file.Get(B_GET_NEXT, 0, record), B_OK);
    ASSERT_EQ(file.Find(0, NumberKey(100004), record), B_OK);

    Helper writer({"insert", m_path});
    EXPECT_EQ(writer.Line(), "1");
}
