// Which files the game wrote into the data directory, frame by frame, for the trace's `file`
// lines. Writes are seen through inotify, so none is missed however fast the frames go.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace runner {

class FileWatch {
public:
    // IGNORED are paths relative to DIR that are never reported (the stored settings, which
    // the trace shows as settings).
    FileWatch(const std::string& dir, std::set<std::string> ignored);
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;
    ~FileWatch();

    // Empty, or why nothing can be watched.
    const std::string& error() const { return error_; }

    // The files finished (closed after writing, or renamed into place) since the last call and
    // still there, relative to the directory, sorted. Temporary files renamed away are gone by
    // then and so never reported.
    std::vector<std::string> takeWritten();

private:
    void watch(const std::string& relativeDir);
    // Watches a directory that appeared, and everything already written inside it.
    void adopt(const std::string& relativeDir, std::set<std::string>& out);
    std::string full(const std::string& relative) const;

    std::string dir_;
    std::set<std::string> ignored_;
    int fd_ = -1;
    std::map<int, std::string> dirs_;  // watch descriptor to the directory relative to dir_
    std::string error_;
};

}  // namespace runner
