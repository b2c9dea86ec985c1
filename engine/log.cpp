/*
 * The printf-style log function formats its arguments and passes the result to Log::write, which
 * stores the line, echoes it if asked and then calls the sinks in the order they were added.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {

Log& Log::instance() {
    static Log log;
    return log;
}

void Log::write(const std::string& tag, const std::string& text) {
    lines_.push_back({tag, text});
    if (echo_) std::fprintf(stderr, "[%s] %s\n", tag.c_str(), text.c_str());
    // Copies: a sink may log in turn.
    const LogLine line = lines_.back();
    // A sink removed by another during this loop still gets the current line.
    auto sinks = sinks_;
    for (auto& s : sinks) s.fn(line);
}

std::size_t Log::count(const std::string& tag, const std::string& text) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.tag == tag && l.text == text;
    }));
}

bool Log::firstMention(const std::string& tag, const std::string& name) {
    return mentioned_.emplace(tag, name).second;
}

Log::SinkId Log::addSink(std::function<void(const LogLine&)> sink) {
    sinks_.push_back({++nextSink_, std::move(sink)});
    return nextSink_;
}

void Log::removeSink(SinkId id) {
    std::erase_if(sinks_, [id](const Sink& s) { return s.id == id; });
}

void log(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // This pass only measures, and it uses up args, so the second pass reads the copy. A negative
    // result, a formatting error, logs an empty text.
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    Log::instance().write(tag, text);
}

}  // namespace engine
