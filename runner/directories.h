// The directories the runner writes into: made and proved writable before anything is
// played, and the fresh data directory of a run that names none.
#pragma once

#include <string>

namespace runner {

// Makes DIR with its parents and writes a probe file into it (permission bits say nothing
// when running as root, a read-only or full disk says nothing until a write). Returns an
// error naming the option, or an empty string.
std::string prepareWritableDirectory(const std::string& dir, const std::string& option);

// Empty or an error naming the option when DIR is not a directory.
std::string checkDirectory(const std::string& dir, const std::string& option);

// A fresh directory under the system's temporary directory, removed with everything in it
// when this goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    const std::string& path() const { return path_; }    // empty when it could not be made
    const std::string& error() const { return error_; }  // why not

private:
    std::string path_;
    std::string error_;
};

}  // namespace runner
