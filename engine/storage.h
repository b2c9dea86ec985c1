// The stored settings: ints and bools by key, kept in one JSON file in the writable directory.
// Changes are written at the end of the frame that made them, always through a temporary
// file and a rename, so the file on disk is either the old whole one or the new whole one.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileOps;

struct StoredValue {
    int number = 0;  // a bool is 0 or 1
    bool isBool = false;
    bool operator==(const StoredValue&) const = default;
};

// The settings file's text as the values it holds; null when it is anything but one json object
// of int and bool values with nothing after it but whitespace.
std::optional<std::map<std::string, StoredValue>> readSettingsText(std::string_view text);

class UserDefault {
public:
    using ChangeListener = std::function<void(const std::string& key, const std::string& value)>;

    static UserDefault* getInstance();

    // Where the file lives. Changing it forgets what is in memory (unsaved changes included);
    // the next access loads from the new place. Without a directory nothing is ever written.
    static void setStorageDirectory(const std::string& dir);
    static const std::string& storageDirectory();
    static std::string filePath();

    // A key stored as a bool reads as 0 or 1; a key stored as an int reads as true when non-zero.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);

    // Both return false when the write failed (the changes stay pending and are tried again
    // at the next write); true when written or when there was nothing to write. A failure is
    // logged the first time each cause is met, so a full disk is one line, not one a frame.
    bool flush();
    bool writeIfChanged();  // hooked to the end of every frame
    bool hasUnsavedChanges() const { return dirty_; }
    bool lastWriteFailed() const { return !lastFailure_.empty(); }
    // Which step of the last write failed and why; empty after a good one.
    const std::string& lastWriteFailure() const { return lastFailure_; }
    // The keys set since the file last took a write, in key order.
    std::vector<std::string> unsavedKeys() const { return {unsaved_.begin(), unsaved_.end()}; }

    // Where a damaged file found at load was moved; empty when none was.
    const std::string& damagedFileMovedTo() const { return damagedAside_; }

    // Called on every set, with the value as text ("3", "true"); kept across reset().
    void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

    // Forgets everything in memory, unsaved changes included (as a crash would), and loads
    // from the directory again on the next access.
    static void reset();

    // Tests: the next write stops after this many bytes of the temporary file and fails,
    // as a crash in the middle of a write would.
    void failNextWriteAfter(std::size_t bytes) { writeFault_ = bytes; }
    // Tests only: every write goes through OPS (null: the system's calls); kept across reset().
    static void setFileOpsForTests(FileOps* ops);

private:
    using Value = StoredValue;

    void ensureLoaded();
    void load();
    void set(const std::string& key, Value v);
    const Value* find(const std::string& key);
    std::string write();

    std::map<std::string, Value> values_;
    std::set<std::string> unsaved_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::string lastFailure_;
    std::string damagedAside_;
    std::optional<std::size_t> writeFault_;
    ChangeListener listener_;
};

}  // namespace engine
