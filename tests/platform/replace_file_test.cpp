/*
 * Checks on real files in a temporary directory that a replacement arrives whole or leaves the old
 * file alone. The fixture's Replace wraps ReplaceFile with a writer for a string; the tests write
 * an old content, replace it, read it back and count the directory's entries to find a temporary
 * file left behind. Where a link or a mode matters, ResolvedTarget and ModeForReplacement are
 * asked first and their answers go into the replacement.
 */
#include "platform/files/replace_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t EntryCount(const std::string& directory) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

class ReplaceFileTest : public ::testing::Test {
protected:
    // The content is written before writerSucceeds counts, so with false the temporary file
    // already holds data when the writer reports failure.
    bool Replace(const std::string& target, const std::string& content, mode_t mode,
                 bool writerSucceeds = true) {
        return ReplaceFile(target, target + ".XXXXXX", mode, [&](int fd) {
            return WriteAll(fd, content.data(), content.size()) && writerSucceeds;
        });
    }

    TempDir temp{"replace-file"};
};

TEST_F(ReplaceFileTest, NewContentsAndModeWithNothingLeftBeside) {
    ASSERT_TRUE(temp.Ok());
    const std::string target = temp.File("SLDA.INI");
    Write(target, "alt");
    ASSERT_TRUE(Replace(target, "neu und länger", 0640));
    EXPECT_EQ(Read(target), "neu und länger");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(EntryCount(temp.Path()), 1u);
}

TEST_F(ReplaceFileTest, FailedWriteOrMissingDirectoryLeavesTheOldFile) {
    ASSERT_TRUE(temp.Ok());
    const std::string target = temp.File("SLDA.INI");
    Write(target, "alt");
    EXPECT_FALSE(Replace(target, "halb", 0644, false));
    EXPECT_EQ(Read(target), "alt");
    EXPECT_EQ(EntryCount(temp.Path()), 1u) << "the temporary file is gone";
    const std::string nowhere = temp.File("fehlt/SLDA.INI");
    // WriteInPlace permits doing without a temporary file, yet the call must still fail; the
    // writer returns true, so the failure cannot come from it.
    EXPECT_FALSE(ReplaceFile(
        nowhere, nowhere + ".XXXXXX", 0644, [](int) { return true; },
        WithoutTemporaryFile::WriteInPlace))
        << "a missing directory is no refusal to write in place";
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(ReplaceFileTest, ALinkIsFollowedAndStays) {
    ASSERT_TRUE(temp.Ok());
    const std::string real = temp.File("real.ini");
    const std::string link = temp.File("link.ini");
    Write(real, "alt");
    fs::create_symlink(real, link);
    const std::string target = ResolvedTarget(link);
    EXPECT_EQ(fs::path(target), fs::canonical(real));
    // The resolved path is replaced, not the link: a rename onto the link's own name would put a
    // plain file in its place.
    ASSERT_TRUE(Replace(target, "neu", ModeForReplacement(target)));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(link), "neu");
    EXPECT_EQ(ResolvedTarget(temp.File("none.ini")), temp.File("none.ini"));
}

TEST_F(ReplaceFileTest, RenameIntoPlaceGivesTheErrorOfAFailedRename) {
    ASSERT_TRUE(temp.Ok());
    const std::string fresh = temp.File("fresh");
    const std::string target = temp.File("target");
    // fresh does not exist yet, so the rename has no source and gives ENOENT.
    EXPECT_EQ(RenameIntoPlace(fresh, target), ENOENT);
    Write(fresh, "neu");
    Write(target, "alt");
    EXPECT_EQ(RenameIntoPlace(fresh, target), 0);
    EXPECT_EQ(Read(target), "neu");
    EXPECT_FALSE(fs::exists(fresh));
}

TEST(DirectoryOf, BareNamesRootAndNestedPaths) {
    const struct {
        const char* path;
        const char* directory;
    } cases[] = {{"SLDA.INI", "."}, {"/SLDA.INI", "/"}, {"/a/b/SLDA.INI", "/a/b"}};
    for (const auto& c : cases)
        EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
}

TEST(ModeForReplacement, ANewFileTakesTheUmaskWhichStaysAsItWas) {
    TempDir dir;
    const std::string fehlt = dir.Path() + "/fehlt";
    const mode_t vorher = ::umask(027);
    // The usual 0666 of a new file without the bits of 027 is 0640.
    EXPECT_EQ(ModeForReplacement(fehlt), 0640u);
    // umask returns the mask it replaces, so this restores the old one and checks that 027 was
    // still set.
    EXPECT_EQ(::umask(vorher), 027u);
}

} // namespace
