// A file layer for the stored settings that fails one chosen step with a chosen error, as a
// full disk, a taken name or a failing directory sync would, and counts the calls it sees.
#pragma once

#include "engine/file_replace.h"

#include <map>
#include <string>

class FaultyFileOps : public engine::FileOps {
public:
    enum class Step { Create, Write, Sync, Close, Rename, SyncDirectory };

    // STEP fails with ERROR from now on, TIMES times (-1: until healed).
    void fail(Step step, int error, int times = -1);
    void heal() { faults_.clear(); }
    int calls(Step step) const;

    int createNew(const std::string& path) override;
    long write(int fd, const char* data, std::size_t size) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int syncDirectory(const std::string& dir) override;

private:
    struct Fault {
        int error = 0;
        int times = -1;
    };
    // True when STEP is to fail now (errno set); counts the call either way.
    bool failing(Step step);

    std::map<Step, Fault> faults_;
    std::map<Step, int> calls_;
};

// Installs OPS for the stored settings for as long as it lives.
class ScopedSettingsFileOps {
public:
    explicit ScopedSettingsFileOps(engine::FileOps& ops);
    ~ScopedSettingsFileOps();
    ScopedSettingsFileOps(const ScopedSettingsFileOps&) = delete;
    ScopedSettingsFileOps& operator=(const ScopedSettingsFileOps&) = delete;
};
