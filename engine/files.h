// Where files are found: the asset directories first, then the writable directory,
// so that a file the game wrote itself is found by name too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Back to the defaults: assets/ under the current directory, a writable directory under the
    // system's temporary directory.
    void resetForTests();

    void setSearchPaths(const std::vector<std::string>& dirs);
    void addSearchPath(const std::string& dir);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Bumped on every change of the search paths, so caches built from them know to reload.
    std::uint64_t searchPathGeneration() const { return generation_; }

    // Ends with '/', as callers append file names to it. Created when missing.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    // The full path of an existing file, or empty. Absolute names are taken as they are.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

private:
    FileUtils();

    std::vector<std::string> searchPaths_;
    std::string writable_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
