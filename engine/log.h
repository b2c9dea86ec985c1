// The debug log: tagged lines kept in memory for tests and the runner's trace,
// handed to sinks as they come, and echoed to stderr only when asked.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct LogLine {
    std::string tag;
    std::string text;
};

class Log {
public:
    static Log& instance();

    void write(const std::string& tag, const std::string& text);
    const std::vector<LogLine>& lines() const { return lines_; }
    std::size_t count(const std::string& tag, const std::string& text) const;
    // True the first time a name is mentioned under a tag since the last clear, so a missing
    // asset that the game asks for every frame is reported once.
    bool firstMention(const std::string& tag, const std::string& name);
    void clear() {
        lines_.clear();
        mentioned_.clear();
    }
    // Drops the lines kept so far but remembers what was mentioned: for a long run whose sinks
    // have heard every line already, so the log stays bounded and a name is still reported once.
    void forgetLines() { lines_.clear(); }

    using SinkId = std::uint64_t;
    SinkId addSink(std::function<void(const LogLine&)> sink);
    void removeSink(SinkId id);

    void setEcho(bool on) { echo_ = on; }

private:
    struct Sink {
        SinkId id;
        std::function<void(const LogLine&)> fn;
    };
    std::vector<LogLine> lines_;
    std::set<std::pair<std::string, std::string>> mentioned_;
    std::vector<Sink> sinks_;
    SinkId nextSink_ = 0;
    bool echo_ = false;
};

// printf-style: log("main", "item_count_no %d", n).
void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace engine
