/*
 * Keeps int and bool settings in memory and saves them as one json file. The first access loads
 * the file, set marks changes as unsaved, and flush writes the whole map when something changed,
 * clearing the marks only on success. A file that can't be read as settings is renamed aside if
 * possible, and the store starts empty. The store and its directory are shared by the whole
 * program, and choosing a directory drops what is loaded, so it has to come before the first
 * settings are made.
 */
#include "engine/storage.h"

#include "engine/file_replace.h"
#include "engine/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <cerrno>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* fileName = "UserDefault.json";

std::string& directory() {
    static std::string dir;
    return dir;
}

std::optional<std::string> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

FileOps*& testOps() {
    static FileOps* ops = nullptr;
    return ops;
}

// A crash after the first bytes: the rest never reaches the disk and nothing is tidied up.
class CrashingOps : public FileOps {
public:
    CrashingOps(FileOps& inner, std::size_t bytes) : inner_(inner), left_(bytes) {}
    int createNew(const std::string& path) override { return inner_.createNew(path); }
    // Hands on bytes until the budget is spent, then fails with EIO: with 10 left, a write of 16
    // passes on at most 10, and once none are left the next returns -1.
    long write(int fd, const char* data, std::size_t size) override {
        if (left_ == 0) {
            errno = EIO;
            return -1;
        }
        const long n = inner_.write(fd, data, std::min(size, left_));
        if (n > 0) left_ -= std::size_t(n);
        return n;
    }
    int close(int fd) override { return inner_.close(fd); }
    // Claims success but leaves the file, so a half-written one stays on the disk.
    int remove(const std::string&) override { return 0; }

private:
    FileOps& inner_;
    std::size_t left_;
};

// Keeps every earlier damaged file too: the first free name of path.damaged, path.damaged.2, ...
std::string asideName(const std::string& path) {
    std::string name = path + ".damaged";
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) name = path + ".damaged." + std::to_string(n);
    return name;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault store;
    return &store;
}

void UserDefault::setStorageDirectory(const std::string& dir) {
    directory() = dir;
    reset();
}

const std::string& UserDefault::storageDirectory() { return directory(); }

std::string UserDefault::filePath() {
    return directory().empty() ? std::string() : (fs::path(directory()) / fileName).string();
}

void UserDefault::setFileOpsForTests(FileOps* ops) { testOps() = ops; }

std::optional<std::map<std::string, StoredValue>> readSettingsText(std::string_view text) {
    // The parser takes a NUL for the end of its input, so valid json, a NUL and garbage after it
    // would read as valid and the garbage be dropped at the next write.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    std::map<std::string, StoredValue> out;
    for (const auto& [key, v] : doc.items()) {
        if (v.is_boolean()) {
            out[key] = StoredValue{v.get<bool>() ? 1 : 0, true};
        } else if (v.is_number_unsigned()) {
            // One bad value refuses the whole text: 2147483648 is one above INT_MAX. The unsigned
            // test comes first because is_number_integer is true for both kinds, and
            // 18446744073709551615 read as int64 would become -1 and pass the range check.
            if (v.get<std::uint64_t>() > std::uint64_t(INT_MAX)) return std::nullopt;
            out[key] = StoredValue{int(v.get<std::uint64_t>()), false};
        } else if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n < INT_MIN || n > INT_MAX) return std::nullopt;
            out[key] = StoredValue{int(n), false};
        } else {
            // Fractions, strings, null, arrays and objects land here; even 3.0 is refused, as it
            // parses as a floating-point number.
            return std::nullopt;
        }
    }
    return out;
}

// Unsaved changes are dropped, not written, and the next access loads from the current directory.
// The listener stays.
void UserDefault::reset() {
    UserDefault& s = *getInstance();
    s.values_.clear();
    s.unsaved_.clear();
    s.loaded_ = false;
    s.dirty_ = false;
    s.lastFailure_.clear();
    s.damagedAside_.clear();
    s.writeFault_.reset();
}

void UserDefault::ensureLoaded() {
    if (!loaded_) load();
}

// Anything but an object of int and bool values is damage: this file is only ever written
// by write() below, so a partial reading would only hide what went wrong.
void UserDefault::load() {
    // Set before anything can go wrong, so a missing or damaged file is dealt with once and later
    // calls don't load over values set since.
    loaded_ = true;
    values_.clear();
    const std::string path = filePath();
    std::error_code ec;
    if (path.empty()) return;
    removeStaleTemporaries(path);
    if (!fs::exists(path, ec)) return;

    std::optional<std::map<std::string, Value>> parsed;
    // A directory under that name, or a file that can't be read, leaves parsed empty and is
    // treated like damaged text.
    if (fs::is_regular_file(path, ec))
        if (auto text = readAll(path)) parsed = readSettingsText(*text);
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    const std::string aside = asideName(path);
    fs::rename(path, aside, ec);
    if (!ec) damagedAside_ = aside;
}

const UserDefault::Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, Value v) {
    ensureLoaded();
    auto [it, inserted] = values_.try_emplace(key, v);
    // Setting the value a key already has causes no write, yet the listener below is still called.
    if (inserted || !(it->second == v)) {
        it->second = v;
        dirty_ = true;
        unsaved_.insert(key);
    }
    if (listener_) listener_(key, v.isBool ? (v.number ? "true" : "false") : std::to_string(v.number));
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = find(key);
    // A stored bool reads as 1 or 0 here, and getBoolForKey takes any integer but 0 as true. The
    // default is for missing keys and is not stored.
    return v ? v->number : defaultValue;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value{value, false}); }

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* v = find(key);
    return v ? v->number != 0 : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value{value ? 1 : 0, true}); }

bool UserDefault::flush() { return writeIfChanged(); }

bool UserDefault::writeIfChanged() {
    if (!dirty_) return true;
    lastFailure_ = write();
    if (!lastFailure_.empty()) {
        // Without a directory nothing is ever written, by design: nothing to report.
        if (!storageDirectory().empty() && Log::instance().firstMention("storage", lastFailure_))
            log("storage", "cannot write %s (%s); the changes are kept and tried again", fileName,
                lastFailure_.c_str());
        // dirty_ and unsaved_ stay as they are, so the next flush makes a new attempt.
        return false;
    }
    dirty_ = false;
    unsaved_.clear();
    return true;
}

std::string UserDefault::write() {
    const std::string path = filePath();
    if (path.empty()) return "no storage directory";
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        if (v.isBool)
            doc[key] = v.number != 0;
        else
            doc[key] = v.number;
    }
    // A key that isn't valid UTF-8 would make a strict dump throw; with replace its bad bytes
    // become U+FFFD.
    const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    FileOps& ops = testOps() ? *testOps() : FileOps::system();
    if (writeFault_) {
        CrashingOps crashing(ops, *writeFault_);
        // Cleared before the write, so the simulated crash hits only this one; CrashingOps already
        // holds its byte count.
        writeFault_.reset();
        return replaceFile(path, text, crashing);
    }
    return replaceFile(path, text, ops);
}

}  // namespace engine
