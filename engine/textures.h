// Pictures by name: the size from the PNG file when it is there, else from the catalogue,
// else 100 x 100. The cache can be emptied while sprites still show its textures.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class Texture : public Ref {
public:
    Texture(std::string name, std::string path, float width, float height, std::uint64_t generation)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height), generation_(generation) {}

    const std::string& getName() const { return name_; }
    // The file it was read from; empty when the picture is absent or not a readable PNG.
    const std::string& getPath() const { return path_; }
    float getPixelsWide() const { return width_; }
    float getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {width_, height_}; }
    // Unique per load, so whoever keeps decoded pixels can tell a fresh load of the same name.
    std::uint64_t getGeneration() const { return generation_; }

private:
    std::string name_;
    std::string path_;
    float width_;
    float height_;
    std::uint64_t generation_;
};

class TextureCache {
public:
    static TextureCache* getInstance();

    // Null only for an empty name.
    Texture* addImage(const std::string& name);
    Texture* getTextureForKey(const std::string& name) const;
    // Forgets every name; textures a sprite still holds live on for that sprite only.
    void removeAllTextures() { cache_.clear(); }
    std::size_t textureCount() const { return cache_.size(); }

    // Also forgets which missing pictures were already reported.
    void resetForTests();

private:
    std::unordered_map<std::string, RefPtr<Texture>> cache_;
    std::set<std::string> reportedMissing_;
    std::uint64_t loads_ = 0;
};

// Width and height from a PNG's header; false when the bytes are not a PNG.
bool readPngSize(const std::string& path, float& width, float& height);

}  // namespace engine
