/*
 * Makes and checks directories and hands failures back as text. The filesystem calls take an error
 * code so that they do not throw. An empty string means success from the two functions, while a
 * TemporaryDirectory ends up with either a path or an error, never both.
 */
#include "runner/directories.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace runner {

namespace fs = std::filesystem;

std::string prepareWritableDirectory(const std::string& dir, const std::string& option) {
    const std::string what = option + ": cannot write to " + dir + ": ";
    if (dir.empty()) return option + ": the directory name is empty";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return what + ec.message();
    if (!fs::is_directory(dir, ec)) return what + "not a directory";
    // mkstemp writes the unique name over the six X's, so the string must be modifiable, and it
    // never opens a file that already exists.
    std::string probe = (fs::path(dir) / ".puppy-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return what + std::strerror(errno);
    const bool written = ::write(fd, "x", 1) == 1;
    // Saved at once, because close and unlink may change errno before the message is built.
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return what + std::strerror(writeErrno);
    return "";
}

std::string checkDirectory(const std::string& dir, const std::string& option) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return option + ": " + dir + " is not a directory";
    return "";
}

TemporaryDirectory::TemporaryDirectory() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "puppy-data-XXXXXX").string();
    if (ec) {
        error_ = "no temporary directory: " + ec.message();
        return;
    }
    if (!::mkdtemp(pattern.data())) {
        error_ = "cannot make a data directory in " + fs::path(pattern).parent_path().string() + ": " +
                 std::strerror(errno);
        return;
    }
    // Set only on success, so the destructor, which tests for an empty path, has nothing to remove
    // after a failure.
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

}  // namespace runner
