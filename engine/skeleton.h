// A skeletal-animation node: animations on numbered tracks, slots with a colour, a box for hits.
#pragma once

#include "engine/node.h"

#include <map>
#include <string>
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
    bool complete() const { return !loop && time >= duration; }
};

class SkeletonAnimation : public Node {
public:
    // Reads the json when it exists (slots in order, animations with durations, setup bounds);
    // otherwise the catalogue's entry; otherwise an empty 100 x 100 skeleton. A damaged json
    // counts as absent and is logged once.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1.f);
    bool init() override;

    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Plays after what the track plays or has queued; starts at once on an empty track.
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

private:
    void advance(float dt);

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
