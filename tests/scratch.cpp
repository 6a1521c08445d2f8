/*
 * Gives each test process directories of its own and clears away those of dead ones. NewScratchDir
 * writes the process number into the name, and RemoveLeftovers reads it back to ask the kernel
 * whether that process exists. RemoveTree calls MakeWritable before deleting, since a read-only or
 * immutable directory would keep its entries.
 */
#include "scratch.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An error is dropped and the path returned regardless; a missing root then shows as "" from
// NewScratchDir and as an empty loop in RemoveLeftovers.
std::string MadeDir(const std::string& dir)
{
    std::error_code ignored;
    fs::create_directories(dir, ignored);
    return dir;
}

// The process number in a name "<prefix>-<pid>-XXXXXX", 0 if there is none.
long OwnerOf(const std::string& name)
{
    // Searching from the end lets the prefix hold dashes itself: "a-b-123-Xy12Zw" yields 123.
    const size_t end = name.rfind('-');
    if (end == std::string::npos || end == 0)
        return 0;
    const size_t begin = name.rfind('-', end - 1);
    if (begin == std::string::npos)
        return 0;
    const std::string digits = name.substr(begin + 1, end - begin - 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::strtol(digits.c_str(), nullptr, 10);
}

// Signal 0 delivers nothing and just tests for the process; EPERM means it exists but belongs to
// another user.
bool Runs(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

std::string ScratchRoot() { return MadeDir(VELMORA_TEST_OUTPUT_DIR "/scratch"); }

std::string FailureDir() { return MadeDir(VELMORA_TEST_OUTPUT_DIR "/failures"); }

std::string NewScratchDir(const std::string& prefix)
{
    std::string pattern = ScratchRoot() + "/" + prefix + "-" + std::to_string(getpid()) + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return "";
    return buffer.data();
}

void RemoveLeftovers()
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(ScratchRoot(), error)) {
        const long owner = OwnerOf(entry.path().filename().string());
        // kill takes 0 as the caller's own process group, so a name without a number must drop out
        // before Runs.
        if (owner > 0 && owner != getpid() && !Runs(owner))
            RemoveTree(entry.path().string());
    }
}

void RemoveTree(const std::string& dir)
{
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(dir, error)))
        return;
    MakeWritable(dir);
    // The iterator reports a directory before descending, so each one is unlocked before it is
    // read.
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error) && !it->is_symlink(error))
            MakeWritable(it->path().string());
    fs::remove_all(dir, error);
}

bool MakeUnwritable(const std::string& dir)
{
    // Whether a file can still be made there; the probe goes again.
    auto writable = [&dir] {
        const std::string probe = dir + "/probe";
        const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        close(fd);
        unlink(probe.c_str());
        return true;
    };
    chmod(dir.c_str(), 0555);
    if (!writable())
        return true;
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags |= FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done && !writable();
}

void MakeWritable(const std::string& dir)
{
    // The flag has to go first, since chmod fails on an immutable directory.
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
    }
    chmod(dir.c_str(), 0755);
}
