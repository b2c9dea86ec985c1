// The asset catalogue (assets/catalog): sizes and durations of the pictures, skeletons and
// sounds the game names, used whenever the file itself is absent.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct PictureInfo {
    float width = 0.f;
    float height = 0.f;
};

struct AnimationInfo {
    std::string name;
    float seconds = 0.f;
};

struct SkeletonInfo {
    float width = 0.f;
    float height = 0.f;
    std::vector<AnimationInfo> animations;  // in data order
    std::vector<std::string> slots;         // in slot order
};

struct SoundInfo {
    float seconds = 0.f;
};

class Catalog {
public:
    // The catalogue of the current asset directories ("catalog" found through FileUtils),
    // read again whenever the search paths change.
    static const Catalog& shared();

    // Tab-separated lines; comments, blank lines, unknown kinds and malformed lines are skipped.
    void parse(const std::string& text);

    const PictureInfo* findPicture(const std::string& name) const;
    const SkeletonInfo* findSkeleton(const std::string& name) const;
    const SoundInfo* findSound(const std::string& name) const;

    std::size_t pictureCount() const { return pictures_.size(); }
    std::size_t skeletonCount() const { return skeletons_.size(); }
    std::size_t soundCount() const { return sounds_.size(); }

private:
    std::unordered_map<std::string, PictureInfo> pictures_;
    std::unordered_map<std::string, SkeletonInfo> skeletons_;
    std::unordered_map<std::string, SoundInfo> sounds_;
};

}  // namespace engine
