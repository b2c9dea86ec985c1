// Skeleton nodes: what the screens need of a skeleton file (slots, animations and their lengths,
// the setup bounds) and the track timing; no bones are posed and nothing is skinned.
#include "engine/skeleton.h"

#include "engine/catalog.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

const std::string kUpdateKey = "SkeletonAnimation.update";

// The deepest a skeleton goes is a deform key's vertex list, some ten levels down.
constexpr int kMaxNesting = 64;

// Counted on the text before parsing, so a file of a million nested arrays is turned away
// before a tree of that depth is ever built.
bool nestedDeeperThan(std::string_view text, int limit) {
    // Depth goes up at each opening bracket outside a string and down at each closing one, so with
    // a limit of 2 the text [[1]] passes and [[[1]]] stops at its third bracket. Exactly the limit
    // is still allowed.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not seem to end the string,
            // after which brackets that are only text would be counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// "RRGGBBAA" (alpha optional) as written for a slot's setup colour.
Color4F parseColor(const std::string& hex) {
    // A channel that is cut short or not fully hexadecimal keeps Color4F's default, so FF8000 sets
    // red to 1, green to 128 / 255 and blue to 0 and leaves alpha alone.
    Color4F c;
    auto channel = [&](std::size_t at, float& out) {
        if (hex.size() < at + 2) return;
        const std::string byte = hex.substr(at, 2);
        char* end = nullptr;
        const long v = std::strtol(byte.c_str(), &end, 16);
        if (end && *end == '\0') out = static_cast<float>(v) / 255.f;
    };
    channel(0, c.r);
    channel(2, c.g);
    channel(4, c.b);
    channel(6, c.a);
    return c;
}

// An animation lasts until its last key, wherever in its timelines that key sits. Walked with
// a stack of its own rather than by recursion.
double lastKeyTime(const Json& animation) {
    double last = 0.0;
    std::vector<const Json*> pending{&animation};
    while (!pending.empty()) {
        const Json& node = *pending.back();
        pending.pop_back();
        if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                // Only a numeric time counts. Anything else under that name, such as a bone called
                // time with timelines of its own, is walked like any other member.
                if (it.key() == "time" && it.value().is_number()) last = std::max(last, it.value().get<double>());
                else pending.push_back(&it.value());
            }
        } else if (node.is_array()) {
            for (const auto& v : node) pending.push_back(&v);
        }
    }
    return last;
}

float number(const Json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<float>() : fallback;
}

// The box around the region attachments of every skin, each placed at its bone's setup
// position (bone rotation and scale are left out: this only has to be near the art).
std::optional<Rect> attachmentBounds(const Json& root) {
    std::map<std::string, Vec2> bonePos;
    std::map<std::string, std::string> slotBone;
    if (auto bones = root.find("bones"); bones != root.end() && bones->is_array()) {
        for (const auto& b : *bones) {
            const std::string name = b.value("name", "");
            Vec2 p{number(b, "x", 0.f), number(b, "y", 0.f)};
            // Positions add up down the chain: a parent at (10, 20) puts a child at (5, 0) at (15,
            // 20). The parent must come earlier in the file, since one not yet in bonePos adds
            // nothing.
            if (auto parent = bonePos.find(b.value("parent", "")); parent != bonePos.end()) p += parent->second;
            bonePos[name] = p;
        }
    }
    if (auto slots = root.find("slots"); slots != root.end() && slots->is_array())
        for (const auto& s : *slots) slotBone[s.value("name", "")] = s.value("bone", "");

    // The limits start inside out, so the first attachment sets all four. If none is found, minX
    // stays above maxX, which is how the end of the function knows there is no box.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    auto addSlotAttachments = [&](const std::string& slot, const Json& attachments) {
        if (!attachments.is_object()) return;
        // An unknown slot or bone gets a default entry from operator[] instead of an error, so its
        // attachments are placed from a default Vec2.
        const Vec2 origin = bonePos[slotBone[slot]];
        for (const auto& a : attachments) {
            if (!a.is_object() || !a.contains("width") || !a.contains("height")) continue;
            const float w = number(a, "width", 0.f), h = number(a, "height", 0.f);
            const float cx = origin.x + number(a, "x", 0.f), cy = origin.y + number(a, "y", 0.f);
            minX = std::min(minX, cx - w / 2.f);
            maxX = std::max(maxX, cx + w / 2.f);
            minY = std::min(minY, cy - h / 2.f);
            maxY = std::max(maxY, cy + h / 2.f);
        }
    };
    auto addSkin = [&](const Json& skin) {
        if (!skin.is_object()) return;
        for (auto it = skin.begin(); it != skin.end(); ++it) addSlotAttachments(it.key(), it.value());
    };
    // Two layouts are read: an object of skins by name, each mapping slots straight to
    // attachments, and an array whose skins hold that map under attachments. The contains check
    // matters because operator[] on a const object needs the key to be there.
    if (auto skins = root.find("skins"); skins != root.end()) {
        if (skins->is_object()) {
            for (const auto& skin : *skins) addSkin(skin);
        } else if (skins->is_array()) {
            for (const auto& skin : *skins)
                if (skin.is_object() && skin.contains("attachments")) addSkin(skin["attachments"]);
        }
    }
    if (minX > maxX) return std::nullopt;
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The origin is scaled with the size, so the box grows about the skeleton's origin: (-50, 0, 100,
// 100) at 0.5 becomes (-25, 0, 50, 50).
Rect scaled(const Rect& r, float s) { return {r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s}; }

// From the bottom centre, as the catalogue gives skeletons.
Rect boxOnOrigin(float w, float h) { return {-w / 2.f, 0.f, w, h}; }

}  // namespace

std::optional<SkeletonFileData> readSkeletonJson(std::string_view text) {
    if (nestedDeeperThan(text, kMaxNesting)) return std::nullopt;
    // With exceptions off, bad text gives a discarded value. The try below is for well-formed json
    // with wrong contents: a slot with no name, or a colour that isn't a string, throws and turns
    // the whole file away, so no half-filled data is returned.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    try {
        SkeletonFileData data;
        if (auto slots = root.find("slots"); slots != root.end()) {
            if (!slots->is_array()) return std::nullopt;
            for (const auto& s : *slots) {
                SkeletonSlot slot;
                slot.name = s.at("name").get<std::string>();
                if (auto c = s.find("color"); c != s.end()) slot.color = parseColor(c->get<std::string>());
                data.slots.push_back(slot);
            }
        }
        if (auto anims = root.find("animations"); anims != root.end()) {
            if (!anims->is_object()) return std::nullopt;
            for (auto it = anims->begin(); it != anims->end(); ++it)
                data.animations.emplace_back(it.key(), static_cast<float>(lastKeyTime(it.value())));
        }
        if (auto sk = root.find("skeleton"); sk != root.end() && sk->is_object() && sk->contains("width") &&
                                               sk->contains("height")) {
            const float w = number(*sk, "width", 0.f), h = number(*sk, "height", 0.f);
            data.bounds = Rect(number(*sk, "x", -w / 2.f), number(*sk, "y", 0.f), w, h);
        } else {
            data.bounds = attachmentBounds(root);
        }
        return data;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// The atlas name is accepted but unused. The scale goes into the bounds alone, not into the node's
// own scale.
SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string&,
                                                         float scale) {
    SkeletonAnimation* s = createAutoreleased<SkeletonAnimation>();
    if (s) s->load(jsonFile, scale);
    return s;
}

bool SkeletonAnimation::init() { return Node::init(); }

void SkeletonAnimation::load(const std::string& jsonFile, float scale) {
    file_ = jsonFile;
    auto& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(jsonFile);
    std::optional<SkeletonFileData> data;
    if (!path.empty()) {
        // Read by its name: the path found is relative when the asset directory is, and looking
        // that path up in the asset directory again would miss.
        data = readSkeletonJson(files.getStringFromFile(jsonFile));
        if (!data && Log::instance().firstMention("skeleton damaged", jsonFile))
            log("skeleton", "%s is damaged; the skeleton is built without it", jsonFile.c_str());
    }
    // Looked up even when the json was read, since a file that gives no bounds still takes its
    // size from here.
    const SkeletonInfo* info = Catalog::shared().findSkeleton(jsonFile);
    if (path.empty() && !info && Log::instance().firstMention("skeleton", jsonFile))
        log("skeleton", "missing skeleton %s, built 100 x 100", jsonFile.c_str());
    if (data) {
        slots_ = data->slots;
        for (auto& [name, seconds] : data->animations) addAnimationData(name, seconds);
    } else if (info) {
        for (const auto& a : info->animations) addAnimationData(a.name, a.seconds);
        for (const auto& name : info->slots) slots_.push_back({name, Color4F{}});
    }
    if (data && data->bounds) bounds_ = scaled(*data->bounds, scale);
    else if (info) bounds_ = scaled(boxOnOrigin(info->width, info->height), scale);
    else bounds_ = scaled(boxOnOrigin(100.f, 100.f), scale);
    // Has to follow the filling of slots_: setSlotsToSetupPose copies this back, undoing colour
    // changes made through findSlot.
    setupSlots_ = slots_;
}

void SkeletonAnimation::addAnimationData(const std::string& name, float seconds) {
    if (!durations_.count(name)) animationNames_.push_back(name);
    durations_[name] = seconds;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    if (!isScheduled(kUpdateKey)) schedule([this](float dt) { advance(dt); }, kUpdateKey);
}

float SkeletonAnimation::animationDuration(const std::string& name) const {
    auto it = durations_.find(name);
    return it == durations_.end() ? 0.f : it->second;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const { return durations_.count(name) != 0; }

TrackEntry SkeletonAnimation::makeEntry(const std::string& name, bool loop, float delay) const {
    TrackEntry e;
    e.animation = name;
    e.loop = loop;
    e.delay = delay;
    // The length is copied in, so an unknown name gives 0 and, if not looping, an entry that is
    // complete from the start.
    e.duration = animationDuration(name);
    return e;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    queued_.erase(track);
    // Overwrites the map's entry in place when there is one, so a pointer got earlier from
    // getCurrent for this track now shows the new animation.
    TrackEntry& e = current_[track];
    e = makeEntry(name, loop, 0.f);
    return &e;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    // A queue never exists without a current entry, because setAnimation and the clear methods
    // drop it too, so this test alone tells an empty track. The delay is kept in the entry but
    // does not hold back its start.
    if (!current_.count(track)) {
        TrackEntry& e = current_[track];
        e = makeEntry(name, loop, delay);
        return &e;
    }
    auto& queue = queued_[track];
    queue.push_back(makeEntry(name, loop, delay));
    return &queue.back();
}

TrackEntry* SkeletonAnimation::getCurrent(int track) {
    auto it = current_.find(track);
    return it == current_.end() ? nullptr : &it->second;
}

const std::vector<TrackEntry>& SkeletonAnimation::getQueue(int track) const {
    static const std::vector<TrackEntry> none;
    auto it = queued_.find(track);
    return it == queued_.end() ? none : it->second;
}

void SkeletonAnimation::clearTracks() {
    current_.clear();
    queued_.clear();
}

void SkeletonAnimation::clearTrack(int track) {
    current_.erase(track);
    queued_.erase(track);
}

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// No bone is ever posed, so they are always in their setup pose.
void SkeletonAnimation::setBonesToSetupPose() {}

void SkeletonAnimation::setSlotsToSetupPose() { slots_ = setupSlots_; }

SkeletonSlot* SkeletonAnimation::findSlot(const std::string& name) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const SkeletonSlot& s) { return s.name == name; });
    return it == slots_.end() ? nullptr : &*it;
}

std::vector<std::string> SkeletonAnimation::slotNames() const {
    std::vector<std::string> names;
    names.reserve(slots_.size());
    for (const auto& s : slots_) names.push_back(s.name);
    return names;
}

// Track time is counted from whole frames, so durations fall due on the frame they should.
void SkeletonAnimation::advance(float dt) {
    // A dt of 2.4 frames counts as 2 and one of 0.3 as 1; a step is never less than one frame.
    const long frames = std::max(1L, std::lround(dt / Director::kFrameSeconds));
    const double step = static_cast<double>(frames) * Director::kFrameSeconds * timeScale_;
    for (auto& [track, entry] : current_) {
        double before = entry.time;
        entry.time += step;
        auto queue = queued_.find(track);
        while (queue != queued_.end() && !queue->second.empty()) {
            const TrackEntry& next = queue->second.front();
            double startAt;
            // startAt is on the current entry's own clock. A non-looping entry of 1 s hands over
            // at 1.0, or at 3.0 if it already stood there, so the next one isn't credited with the
            // idle seconds. A loop of 0.5 s standing at 1.2 gives floor(2.4) + 1 = 3 loops, so
            // 1.5. The 1e-9 takes a time a rounding error short of a loop's end as that end. A
            // loop of no length hands over at once.
            if (next.delay > 0.f) startAt = next.delay;
            else if (!entry.loop) startAt = std::max(static_cast<double>(entry.duration), before);
            else if (entry.duration > 0.f) startAt = entry.duration * (std::floor(before / entry.duration + 1e-9) + 1.0);
            else startAt = before;
            if (entry.time < startAt - 1e-6) break;
            // Time past the hand-over goes to the next entry: 1.03 with startAt 1.0 begins it at
            // 0.03. The max removes the tiny negative that the tolerance above lets through.
            const double leftover = std::max(0.0, entry.time - startAt);
            // Copied before the erase, after which next no longer refers to this entry.
            entry = next;
            entry.time = leftover;
            queue->second.erase(queue->second.begin());
            // The new entry began within this step, and the loop goes on, so several short entries
            // can pass in one long step.
            before = 0.0;
        }
    }
}

Rect SkeletonAnimation::getBoundingBox() const {
    const float sx = getScaleX(), sy = getScaleY();
    float x0 = bounds_.getMinX() * sx, x1 = bounds_.getMaxX() * sx;
    float y0 = bounds_.getMinY() * sy, y1 = bounds_.getMaxY() * sy;
    // A negative scale turns the edges round: -20 to 60 at -1 gives 20 and -60, swapped to -60 and
    // 20.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    const Rect local(x0, y0, x1 - x0, y1 - y0);
    const float rotation = getRotation();
    Transform t;
    if (rotation != 0.f) {
        // Degrees are clockwise.
        const double rad = -static_cast<double>(rotation) * 3.14159265358979323846 / 180.0;
        // Scale is already in local, so the matrix holds only rotation and position. A rotation of
        // 90 gives a 0, b -1, c 1 and d 0.
        t.a = static_cast<float>(std::cos(rad));
        t.b = static_cast<float>(std::sin(rad));
        t.c = -t.b;
        t.d = t.a;
    }
    t.tx = getPositionX();
    t.ty = getPositionY();
    return t.applyToRect(local);
}

}  // namespace engine
