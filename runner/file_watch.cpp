/*
 * Collects inotify events and turns them into a sorted list of relative paths. One watch covers
 * one directory without its subdirectories, so adopt adds a watch for each directory that appears,
 * and dirs_ leads from an event's descriptor back to the path. Events wait in the kernel until
 * takeWritten drains them.
 */
#include "runner/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace runner {

namespace fs = std::filesystem;

FileWatch::FileWatch(const std::string& dir, std::set<std::string> ignored)
    : dir_(dir), ignored_(std::move(ignored)) {
    // Non-blocking, so that the read loop in takeWritten ends on an empty queue instead of waiting
    // for the next write.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::string("cannot watch the data directory: ") + std::strerror(errno);
        return;
    }
    watch("");
}

FileWatch::~FileWatch() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FileWatch::full(const std::string& relative) const {
    return relative.empty() ? dir_ : (fs::path(dir_) / relative).string();
}

void FileWatch::watch(const std::string& relativeDir) {
    // IN_CREATE is asked for only to learn of new directories; a file counts once it is closed
    // after writing or moved in.
    const int wd = ::inotify_add_watch(fd_, full(relativeDir).c_str(),
                                       IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_ONLYDIR);
    if (wd < 0) {
        if (error_.empty()) error_ = "cannot watch " + full(relativeDir) + ": " + std::strerror(errno);
        return;
    }
    dirs_[wd] = relativeDir;
}

// The watch must come before the look inside: a file finished between the two is then caught by
// one or both, and the set merges duplicates. In the other order it could be missed.
void FileWatch::adopt(const std::string& relativeDir, std::set<std::string>& out) {
    watch(relativeDir);
    std::error_code ec;
    for (fs::directory_iterator it(full(relativeDir), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string relative = (fs::path(relativeDir) / it->path().filename()).string();
        if (it->is_directory(ec)) adopt(relative, out);
        else if (it->is_regular_file(ec)) out.insert(relative);
    }
}

std::vector<std::string> FileWatch::takeWritten() {
    std::set<std::string> seen;
    if (fd_ >= 0) {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events vary in length, the name following the fixed header, so the step is taken
                // from each event's own len.
                at += ssize_t(sizeof(inotify_event) + event->len);
                const auto dir = dirs_.find(event->wd);
                // An event without a name concerns the watched directory itself.
                if (dir == dirs_.end() || event->len == 0) continue;
                const std::string relative = (fs::path(dir->second) / event->name).string();
                if (event->mask & IN_ISDIR) {
                    // Files written into a directory before its watch began are found by a look inside.
                    if (event->mask & (IN_CREATE | IN_MOVED_TO)) adopt(relative, seen);
                } else if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) {
                    seen.insert(relative);
                }
            }
        }
    }
    std::vector<std::string> written;
    std::error_code ec;
    for (const std::string& path : seen)
        if (!ignored_.count(path) && fs::is_regular_file(full(path), ec)) written.push_back(path);
    return written;
}

}  // namespace runner
