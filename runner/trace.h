// The runner's trace: one JSON object a line, the game time `t` first, then `kind` and the
// kind's fields in a fixed order, so the same run writes the same bytes.
#pragma once

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace runner {

class Trace {
public:
    // A Java argument or answer; monostate is written as null (a void answer).
    using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

    Trace() = default;                  // traces nothing until opened
    explicit Trace(std::ostream& out);  // out must outlive the trace
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Starts FILE afresh; empty, or what went wrong.
    std::string open(const std::string& path);
    bool enabled() const { return out_ != nullptr; }

    // The frame whose time the following lines carry.
    void setFrame(std::int64_t frame) { frame_ = frame; }
    std::int64_t frame() const { return frame_; }

    void scene(const std::string& screenClass);
    void sound(const std::string& player, const std::string& file, bool loop, float volume, int id);
    void audio(const std::string& player, const std::string& operation, const std::vector<int>& ids);
    void java(const std::string& className, const std::string& method, const std::string& signature,
              const std::vector<Value>& arguments, const Value& answer);
    void analytics(const std::string& screenName, const std::string& screenClass);
    void setting(const std::string& key, int value);
    void setting(const std::string& key, bool value);
    void setting(const std::string& key, const char* value) = delete;  // would silently be a bool
    void file(const std::string& relativePath);
    void log(const std::string& tag, const std::string& message);
    void end();

    // False once any write has failed.
    bool flush();

private:
    void write(const std::string& kindAndFields);

    std::ofstream file_;
    std::ostream* out_ = nullptr;
    std::int64_t frame_ = 0;
};

}  // namespace runner
