/*
 * Turns tab-separated catalogue text into three tables keyed by name and answers lookups from
 * them. The shared instance is filled on demand and rebuilt when FileUtils reports another search
 * path generation. Each line is split, its fields are converted, and an entry is stored only if
 * all of them convert. Lookups return pointers into the tables, or null for an unknown name, so a
 * rebuild ends the life of pointers handed out before.
 */
#include "engine/catalog.h"

#include "engine/files.h"
#include "engine/log.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace engine {

namespace {

// Empty pieces are kept: "a;;b" gives "a", "" and "b". Even an empty string gives one piece, so
// parse may read f[0] unchecked.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// NaN and the infinities are no size or duration: the line goes, and the defaults stand.
std::optional<float> number(const std::string& s) {
    float v = 0.f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so "12px" converts to 12 and is
    // refused only because end falls short.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// An empty field is a valid empty list, while nullopt means a malformed item and costs the whole
// line.
std::optional<std::vector<AnimationInfo>> animations(const std::string& field) {
    std::vector<AnimationInfo> out;
    if (field.empty()) return out;
    for (const auto& item : split(field, ';')) {
        // The last colon separates, so "a:b:1.5" is animation "a:b" lasting 1.5 seconds.
        auto colon = item.rfind(':');
        if (colon == std::string::npos) return std::nullopt;
        auto seconds = number(item.substr(colon + 1));
        if (!seconds) return std::nullopt;
        out.push_back({item.substr(0, colon), *seconds});
    }
    return out;
}

}  // namespace

const Catalog& Catalog::shared() {
    static Catalog catalog;
    static std::uint64_t loadedFor = 0;
    auto& files = FileUtils::getInstance();
    if (loadedFor != files.searchPathGeneration()) {
        catalog = Catalog();
        catalog.parse(files.getStringFromFile("catalog"));
        loadedFor = files.searchPathGeneration();
    }
    return catalog;
}

void Catalog::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        auto f = split(line, '\t');
        // An unknown kind leaves this true and so passes without a log entry.
        bool ok = true;
        if (f[0] == "picture") {
            // The field count is checked before f[2] is read.
            auto w = f.size() == 4 ? number(f[2]) : std::nullopt;
            auto h = f.size() == 4 ? number(f[3]) : std::nullopt;
            ok = w && h;
            if (ok) pictures_[f[1]] = {*w, *h};
        } else if (f[0] == "skeleton") {
            auto w = f.size() == 6 ? number(f[2]) : std::nullopt;
            auto h = f.size() == 6 ? number(f[3]) : std::nullopt;
            auto anims = f.size() == 6 ? animations(f[4]) : std::nullopt;
            ok = w && h && anims;
            if (ok) {
                std::vector<std::string> slots;
                // Splitting an empty field would yield one slot with an empty name.
                if (!f[5].empty()) slots = split(f[5], ';');
                skeletons_[f[1]] = {*w, *h, std::move(*anims), std::move(slots)};
            }
        } else if (f[0] == "sound") {
            auto s = f.size() == 3 ? number(f[2]) : std::nullopt;
            ok = s.has_value();
            if (ok) sounds_[f[1]] = {*s};
        }
        if (!ok) log("catalog", "line %d skipped: %s", lineNo, line.c_str());
    }
}

const PictureInfo* Catalog::findPicture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

const SkeletonInfo* Catalog::findSkeleton(const std::string& name) const {
    auto it = skeletons_.find(name);
    return it == skeletons_.end() ? nullptr : &it->second;
}

const SoundInfo* Catalog::findSound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

}  // namespace engine
