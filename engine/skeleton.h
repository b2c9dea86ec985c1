// A skeletal-animation node: animations on numbered tracks, slots with a colour, a box for hits.
#pragma once

#include "engine/node.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct SkeletonSlot {
    std::string name;
    Color4F color;  // the screens show and hide worn items through its alpha
};

struct TrackEntry {
    std::string animation;
    bool loop = false;
    float delay = 0.f;
    double time = 0.0;      // seconds into the animation (time scale applied)
    float duration = 0.f;
    // Within a millionth of a second, as every duration of the engine falls due.
    bool complete() const { return !loop && time >= static_cast<double>(duration) - 1e-6; }
};

// What the node takes from a skeleton file.
struct SkeletonFileData {
    std::vector<SkeletonSlot> slots;
    std::vector<std::pair<std::string, float>> animations;  // in file order, each lasting to its last key
    std::optional<Rect> bounds;
};

// Null when the text is not a skeleton we can read: not json, a member of the wrong kind, or
// nested deeper than any skeleton is (the file comes from outside, and its depth must not
// decide how deep anything here recurses).
std::optional<SkeletonFileData> readSkeletonJson(std::string_view text);

class SkeletonAnimation : public Node {
public:
    // Reads the json when it exists (slots in order, animations with durations, setup bounds);
    // otherwise the catalogue's entry; otherwise an empty 100 x 100 skeleton. A damaged json
    // counts as absent and is logged once.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.f);
    bool init() override;

    // Replaces what the track plays and has queued. An unknown name plays as an animation of
    // no length. The entry pointers stay valid until the track changes again.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Plays after what the track plays or has queued; starts at once on an empty track.
    // With no delay it follows the end of a non-looping entry, or the end of the loop in
    // progress; a positive delay counts from the start of the entry before it.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    TrackEntry* getCurrent(int track = 0);
    const std::vector<TrackEntry>& getQueue(int track) const;
    void clearTracks();
    void clearTrack(int track);
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Names may contain blanks ("Belt 00"); a missing slot gives null.
    SkeletonSlot* findSlot(const std::string& name);
    const std::vector<SkeletonSlot>& getSlots() const { return slots_; }
    std::vector<std::string> slotNames() const;
    const std::vector<std::string>& animationNames() const { return animationNames_; }
    float animationDuration(const std::string& name) const;  // 0 when unknown
    bool hasAnimation(const std::string& name) const;

    // The setup bounds about the skeleton's origin times the node's scale, normalised for a
    // negative scale; the anchor plays no part.
    Rect getBoundingBox() const override;
    const Rect& setupBounds() const { return bounds_; }

    void onEnter() override;
    const char* typeName() const override { return "Skeleton"; }

    const std::string& getFile() const { return file_; }

private:
    void load(const std::string& jsonFile, float scale);
    void addAnimationData(const std::string& name, float seconds);
    void advance(float dt);
    TrackEntry makeEntry(const std::string& name, bool loop, float delay) const;

    std::string file_;
    std::vector<SkeletonSlot> slots_;
    std::vector<SkeletonSlot> setupSlots_;
    std::vector<std::string> animationNames_;
    std::map<std::string, float> durations_;
    std::map<int, TrackEntry> current_;
    std::map<int, std::vector<TrackEntry>> queued_;
    Rect bounds_;
    float timeScale_ = 1.f;
};

}  // namespace engine
