// Replacing a small file whole: the few file calls that takes sit behind one seam, so tests can
// make any of them fail as a full disk or a name already taken would.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Each call returns what the system call does: -1 with errno set on failure.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates the file for writing, failing with EEXIST when the name is taken; the descriptor.
    virtual int createNew(const std::string& path);
    virtual long write(int fd, const char* data, std::size_t size);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int remove(const std::string& path);
    virtual int syncDirectory(const std::string& dir);

    static FileOps& system();
};

// The temporaries PATH's replacements use are PATH + ".tmp-" + the writer's process id + "-" + a
// count: no two writers, in one process or in several, ever share one.
inline constexpr std::string_view kTemporaryInfix = ".tmp-";

// Writes TEXT to a temporary file of its own in PATH's directory, syncs it, renames it over PATH
// and syncs the directory, so a reader (another process included) sees the old whole file or
// the new whole one, never an empty or partial one. Empty when done; otherwise which step failed
// and why ("writing the temporary copy: No space left on device"), with PATH as it was and no
// temporary left behind.
std::string replaceFile(const std::string& path, std::string_view text, FileOps& ops = FileOps::system());

// Removes the temporaries next to PATH that no running writer owns any more: those of this
// process (which writes nothing while it asks) and those of processes that have gone, as a crash
// in the middle of a write leaves them.
void removeStaleTemporaries(const std::string& path);

}  // namespace engine
