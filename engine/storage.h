// The stored settings: ints and bools by key, kept in one JSON file in the writable directory.
// Changes are written at the end of the frame that made them, always through a temporary
// file and a rename, so the file on disk is either the old whole one or the new whole one.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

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
    // at the next write); true when written or when there was nothing to write.
    bool flush();
    bool writeIfChanged();  // hooked to the end of every frame
    bool hasUnsavedChanges() const { return dirty_; }
    bool lastWriteFailed() const { return lastWriteFailed_; }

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

private:
    struct Value {
        int number = 0;
        bool isBool = false;
        bool operator==(const Value&) const = default;
    };

    void ensureLoaded();
    void load();
    void set(const std::string& key, Value v);
    const Value* find(const std::string& key);
    bool write();

    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool lastWriteFailed_ = false;
    std::string damagedAside_;
    std::optional<std::size_t> writeFault_;
    ChangeListener listener_;
};

}  // namespace engine
