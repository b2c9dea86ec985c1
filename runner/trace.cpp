/*
 * Turns each reported event into one line of JSON on a stream. The event methods build an ordered
 * object that starts with its kind, dump makes text of it, and write puts the game time in front
 * and sends the line out. The stream is the one given to the constructor or the trace's own file
 * after a successful open; with neither, nothing is written. The time comes from the frame last
 * set, so setFrame has to come before the events of that frame.
 */
#include "runner/trace.h"

#include "runner/game_time.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace runner {
namespace {

using Json = nlohmann::ordered_json;

// The float's shortest decimal (0.3f is written 0.3, not 0.30000001192092896).
double asWritten(float value) {
    char text[32];
    // to_chars writes no terminator, so one byte is held back for the one strtod needs.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

Json toJson(const Trace::Value& value) {
    return std::visit(
        [](const auto& v) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
            else return v;
        },
        value);
}

// Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8 where
// the default would throw.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

Trace::Trace(std::ostream& out) : out_(&out) {}

std::string Trace::open(const std::string& path) {
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) return "--trace: cannot write " + path + ": " + std::strerror(errno);
    // Switched only on success: after a failed open a default-made trace stays disabled.
    out_ = &file_;
    return "";
}

// Expects an object with at least one field: its opening brace is cut off and the rest follows the
// time, closing brace included.
void Trace::write(const std::string& kindAndFields) {
    if (!out_) return;
    // Written by hand so that t keeps exactly three decimals.
    *out_ << "{\"t\":" << formatGameTime(frame_) << ',' << std::string_view(kindAndFields).substr(1) << '\n';
}

void Trace::scene(const std::string& screenClass) { write(dump({{"kind", "scene"}, {"class", screenClass}})); }

void Trace::sound(const std::string& player, const std::string& file, bool loop, float volume, int id) {
    write(dump({{"kind", "sound"}, {"player", player}, {"file", file}, {"loop", loop},
                {"volume", asWritten(volume)}, {"id", id}}));
}

void Trace::audio(const std::string& player, const std::string& operation, const std::vector<int>& ids) {
    write(dump({{"kind", "audio"}, {"player", player}, {"operation", operation}, {"ids", ids}}));
}

void Trace::java(const std::string& className, const std::string& method, const std::string& signature,
                 const std::vector<Value>& arguments, const Value& answer) {
    // Starts as an array, so a call without arguments is written as [] and not null.
    Json args = Json::array();
    for (const auto& a : arguments) args.push_back(toJson(a));
    write(dump({{"kind", "java"}, {"class", className}, {"method", method}, {"signature", signature},
                {"arguments", args}, {"answer", toJson(answer)}}));
}

void Trace::analytics(const std::string& screenName, const std::string& screenClass) {
    write(dump({{"kind", "analytics"}, {"name", screenName}, {"class", screenClass}}));
}

void Trace::setting(const std::string& key, int value) {
    write(dump({{"kind", "setting"}, {"key", key}, {"value", value}}));
}

void Trace::setting(const std::string& key, bool value) {
    write(dump({{"kind", "setting"}, {"key", key}, {"value", value}}));
}

void Trace::file(const std::string& relativePath) { write(dump({{"kind", "file"}, {"path", relativePath}})); }

void Trace::log(const std::string& tag, const std::string& message) {
    write(dump({{"kind", "log"}, {"tag", tag}, {"message", message}}));
}

void Trace::end() { write(dump({{"kind", "end"}})); }

bool Trace::flush() {
    if (!out_) return true;
    // A stream's error state sticks, so a write that failed earlier still shows in the result.
    out_->flush();
    return bool(*out_);
}

}  // namespace runner
