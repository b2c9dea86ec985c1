#include "engine/storage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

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

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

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

void UserDefault::reset() {
    UserDefault& s = *getInstance();
    s.values_.clear();
    s.loaded_ = false;
    s.dirty_ = false;
    s.lastWriteFailed_ = false;
    s.damagedAside_.clear();
    s.writeFault_.reset();
}

void UserDefault::ensureLoaded() {
    if (!loaded_) load();
}

// Anything but an object of int and bool values is damage: this file is only ever written
// by write() below, so a partial reading would only hide what went wrong.
void UserDefault::load() {
    loaded_ = true;
    values_.clear();
    const std::string path = filePath();
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return;

    auto parse = [](const std::string& text) -> std::optional<std::map<std::string, Value>> {
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_object()) return std::nullopt;
        std::map<std::string, Value> out;
        for (const auto& [key, v] : doc.items()) {
            if (v.is_boolean()) {
                out[key] = Value{v.get<bool>() ? 1 : 0, true};
            } else if (v.is_number_unsigned()) {
                if (v.get<std::uint64_t>() > std::uint64_t(INT_MAX)) return std::nullopt;
                out[key] = Value{int(v.get<std::uint64_t>()), false};
            } else if (v.is_number_integer()) {
                const auto n = v.get<std::int64_t>();
                if (n < INT_MIN || n > INT_MAX) return std::nullopt;
                out[key] = Value{int(n), false};
            } else {
                return std::nullopt;
            }
        }
        return out;
    };

    std::optional<std::map<std::string, Value>> parsed;
    if (fs::is_regular_file(path, ec))
        if (auto text = readAll(path)) parsed = parse(*text);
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
    if (inserted || !(it->second == v)) {
        it->second = v;
        dirty_ = true;
    }
    if (listener_) listener_(key, v.isBool ? (v.number ? "true" : "false") : std::to_string(v.number));
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = find(key);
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
    lastWriteFailed_ = !write();
    if (!lastWriteFailed_) dirty_ = false;
    return !lastWriteFailed_;
}

bool UserDefault::write() {
    const std::string path = filePath();
    if (path.empty()) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        if (v.isBool)
            doc[key] = v.number != 0;
        else
            doc[key] = v.number;
    }
    const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (writeFault_) {
        // Left behind as a crash would leave it; the next write truncates it.
        writeAll(fd, text.data(), std::min(*writeFault_, text.size()));
        ::close(fd);
        writeFault_.reset();
        return false;
    }
    // fsync before the rename, or a power cut could leave the new name on empty data.
    bool ok = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace engine
