/*
 * Passes each file step on to the real FileOps unless failing() says that the step has a fault
 * armed, in which case the caller gets -1 and errno. The scoped installer at the end puts such a
 * layer under UserDefault and takes it out again.
 */
#include "tests/support/faulty_file_ops.h"

#include "engine/storage.h"

#include <cerrno>

void FaultyFileOps::fail(Step step, int error, int times) { faults_[step] = {error, times}; }

int FaultyFileOps::calls(Step step) const {
    auto it = calls_.find(step);
    return it == calls_.end() ? 0 : it->second;
}

bool FaultyFileOps::failing(Step step) {
    ++calls_[step];
    auto it = faults_.find(step);
    // A count of 0 is spent and a negative one never runs down: after fail(Step::Write, ENOSPC, 2)
    // two writes fail and the third goes through.
    if (it == faults_.end() || it->second.times == 0) return false;
    if (it->second.times > 0) --it->second.times;
    errno = it->second.error;
    return true;
}

int FaultyFileOps::createNew(const std::string& path) {
    return failing(Step::Create) ? -1 : FileOps::createNew(path);
}

long FaultyFileOps::write(int fd, const char* data, std::size_t size) {
    return failing(Step::Write) ? -1 : FileOps::write(fd, data, size);
}

int FaultyFileOps::sync(int fd) { return failing(Step::Sync) ? -1 : FileOps::sync(fd); }

int FaultyFileOps::close(int fd) {
    // The descriptor is closed whatever is reported, as the system does.
    const int result = FileOps::close(fd);
    // Asked after the real close, so that close cannot overwrite the errno set for the fault.
    return failing(Step::Close) ? -1 : result;
}

int FaultyFileOps::rename(const std::string& from, const std::string& to) {
    return failing(Step::Rename) ? -1 : FileOps::rename(from, to);
}

int FaultyFileOps::syncDirectory(const std::string& dir) {
    return failing(Step::SyncDirectory) ? -1 : FileOps::syncDirectory(dir);
}

ScopedSettingsFileOps::ScopedSettingsFileOps(engine::FileOps& ops) { engine::UserDefault::setFileOpsForTests(&ops); }

ScopedSettingsFileOps::~ScopedSettingsFileOps() { engine::UserDefault::setFileOpsForTests(nullptr); }
