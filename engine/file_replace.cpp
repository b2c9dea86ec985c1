/*
 * Replaces a file by filling a temporary beside it and renaming that over the target. The steps go
 * through the FileOps passed in, and the first one to fail becomes a message built from errno, so
 * helpers on the way must leave errno intact. The cleanup pass reads the process id back out of
 * temporary names, so its parsing and the naming in createTemporary must change together.
 */
#include "engine/file_replace.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string failed(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool writeAll(FileOps& ops, int fd, std::string_view text) {
    while (!text.empty()) {
        const long n = ops.write(fd, text.data(), text.size());
        // A signal that interrupts the call before any byte is written is no failure, so the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the message.
            if (n == 0) errno = EIO;
            return false;
        }
        // A short write is normal: after 3 of 10 bytes the loop goes on with the other 7.
        text.remove_prefix(std::size_t(n));
    }
    return true;
}

// A bare name such as "settings.xml" has no parent, and an empty path cannot be opened, hence ".".
std::string directoryOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A name taken by anything (a directory, another writer's file) is passed over for the next.
int createTemporary(FileOps& ops, const std::string& path, std::string& name) {
    // Atomic, so threads replacing files at once draw different numbers; the process id separates
    // processes.
    static std::atomic<unsigned> count{0};
    const std::string stem = path + std::string(kTemporaryInfix) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem + std::to_string(count++);
        const int fd = ops.createNew(name);
        // Errors other than a taken name would recur under the next name, so they end the search
        // with errno set.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

int FileOps::createNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

long FileOps::write(int fd, const char* data, std::size_t size) { return long(::write(fd, data, size)); }

int FileOps::sync(int fd) { return ::fsync(fd); }

int FileOps::close(int fd) { return ::close(fd); }

int FileOps::rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }

int FileOps::remove(const std::string& path) { return ::unlink(path.c_str()); }

int FileOps::syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int result = ::fsync(fd);
    // Closing may overwrite errno, and the caller needs the one from fsync.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return result;
}

FileOps& FileOps::system() {
    static FileOps ops;
    return ops;
}

std::string replaceFile(const std::string& path, std::string_view text, FileOps& ops) {
    std::string temp;
    const int fd = createTemporary(ops, path, temp);
    if (fd < 0) return failed("creating the temporary copy");
    std::string failure;
    // Synced before the rename, or a power cut could leave the new name on empty data.
    if (!writeAll(ops, fd, text)) failure = failed("writing the temporary copy");
    else if (ops.sync(fd) != 0) failure = failed("syncing the temporary copy");
    // Closed after a failed write too, or the descriptor would leak; the earlier failure stays the
    // one reported.
    if (ops.close(fd) != 0 && failure.empty()) failure = failed("closing the temporary copy");
    if (failure.empty() && ops.rename(temp, path) != 0) failure = failed("renaming the temporary copy");
    if (!failure.empty()) {
        const int saved = errno;
        ops.remove(temp);
        errno = saved;
        return failure;
    }
    // Without this the rename itself may not survive a power cut.
    if (ops.syncDirectory(directoryOf(path)) != 0) return failed("syncing the directory");
    return {};
}

void removeStaleTemporaries(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + std::string(kTemporaryInfix);
    std::error_code ec;
    for (fs::directory_iterator it(directoryOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        // With "412-3" left after the prefix, the dash is at 3 and the id is 412; a name without
        // an id is not touched.
        if (dash == 0 || dash == std::string::npos) continue;
        long pid = 0;
        for (char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9' || pid > 1L << 30) {
                pid = -1;
                break;
            }
            pid = pid * 10 + (c - '0');
        }
        // To kill, zero and negative ids mean process groups, so such a result is skipped.
        if (pid <= 0) continue;
        // Signal 0 delivers nothing and just tests for the process. EPERM means it exists under
        // another user, so ESRCH alone counts as gone.
        const bool gone = ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
        if (pid == ::getpid() || gone) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

}  // namespace engine
