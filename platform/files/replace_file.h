// Replacing a file as a whole: a fresh copy is written beside the file and renamed over it only
// when complete, so that the path always holds either the old or the new file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

// What ReplaceFile does when no temporary file can be created beside the target.
enum class WithoutTemporaryFile {
    Fail,
    // A directory that refuses new files may still let the target itself be written: it is then
    // written in place, as the only way to save at all.
    WriteInPlace,
};

// The directory of path without its closing "/" ("." for a bare name, "/" for the root).
std::string DirectoryOf(const std::string& path);

// Writes all size bytes; false when the file takes fewer.
bool WriteAll(int fd, const char* data, std::size_t size);

// The file a symbolic link at path leads to, so that a replacement leaves the link in place;
// path itself when it is no link or leads nowhere.
std::string ResolvedTarget(const std::string& path);

// The permission bits a replacement of path gets: those of the file there, or those a new file
// gets under the current umask.
mode_t ModeForReplacement(const std::string& path);

// Makes renames into the directory of path durable.
void SyncDirectoryOf(const std::string& path);

// Renames fresh over target and makes the rename durable; 0, or the errno of the failed rename.
int RenameIntoPlace(const std::string& fresh, const std::string& target);

// Writes target anew through write(fd) into a temporary file made from temporaryPattern (a path
// in target's directory ending in "XXXXXX"), with the permission bits mode, and renames it over
// target. On failure target is unchanged and the temporary file is gone, except after a write in
// place (WithoutTemporaryFile::WriteInPlace), which may leave target cut short.
bool ReplaceFile(const std::string& target, const std::string& temporaryPattern, mode_t mode,
                 const std::function<bool(int fd)>& write,
                 WithoutTemporaryFile without = WithoutTemporaryFile::Fail);
