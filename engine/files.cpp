/*
 * Resolves file names against an ordered list of directories and reads whole files through that
 * lookup. Directories are stored with their trailing slash, so a lookup is plain concatenation,
 * and both readers go through fullPathForFilename. Failures come back as empty results, not as
 * errors.
 */
#include "engine/files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The error_code form keeps a missing or unreadable path from throwing; it counts as not a file.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils files;
    return files;
}

FileUtils::FileUtils() { resetForTests(); }

void FileUtils::resetForTests() {
    searchPaths_ = {"assets/"};
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    writable_ = withSlash((ec ? fs::path("/tmp") : tmp).append("puppycare-writable").string());
    // Raised rather than set back to zero, so caches filled before the reset still see a change.
    ++generation_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    searchPaths_.clear();
    for (const auto& d : dirs) searchPaths_.push_back(withSlash(d));
    ++generation_;
}

void FileUtils::addSearchPath(const std::string& dir) {
    searchPaths_.push_back(withSlash(dir));
    ++generation_;
}

void FileUtils::setWritablePath(const std::string& dir) { writable_ = withSlash(dir); }

std::string FileUtils::getWritablePath() const {
    // A failure to create the directory is dropped here and shows up when the caller opens a file
    // in it.
    std::error_code ec;
    fs::create_directories(writable_, ec);
    return writable_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    // The first match wins, so a file in an earlier directory hides its namesakes in later ones
    // and in the writable directory.
    for (const auto& dir : searchPaths_)
        if (isRegularFile(dir + name)) return dir + name;
    if (isRegularFile(writable_ + name)) return writable_ + name;
    return {};
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    return {data.begin(), data.end()};
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    // A file that cannot be opened reads as empty, just like a missing or zero-length one.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine
