/*
 * Turns a picture name into a shared texture with a known size. The cache answers first; on a miss
 * the size comes from the PNG header, the catalogue or a fixed square, in that order, and the
 * result is cached whichever it was. A file added later is therefore not noticed until the cache
 * is emptied.
 */
#include "engine/textures.h"

#include "engine/catalog.h"
#include "engine/files.h"
#include "engine/log.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

bool readPngSize(const std::string& path, float& width, float& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> h{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return false;
    // In a PNG, bytes 0-7 are the signature, 8-11 the first chunk's length, 12-15 its type, then
    // width at 16 and height at 20, big-endian: 00 00 01 2C is 300.
    if (std::memcmp(h.data(), kSignature, 8) != 0 || std::memcmp(h.data() + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
               std::uint32_t{h[at + 3]};
    };
    std::uint32_t w = be32(16), ht = be32(20);
    if (w == 0 || ht == 0 || w > 0x7fffffffu || ht > 0x7fffffffu) return false;
    width = static_cast<float>(w);
    height = static_cast<float>(ht);
    return true;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    if (Texture* t = getTextureForKey(name)) return t;

    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    float w = 0.f, h = 0.f;
    if (path.empty() || !readPngSize(path, w, h)) {
        if (!path.empty()) log("textures", "not a readable PNG: %s", path.c_str());
        // An empty path marks a texture that has a size but no readable file.
        path.clear();
        if (const PictureInfo* info = Catalog::shared().findPicture(name)) {
            w = info->width;
            h = info->height;
        } else {
            w = h = 100.f;
            if (reportedMissing_.insert(name).second) log("textures", "missing picture %s, drawn 100 x 100", name.c_str());
        }
    }
    RefPtr<Texture> t(new Texture(name, path, w, h, ++loads_));
    // The RefPtr holds its own reference, so the one from new is given back; the cache's copy
    // keeps the returned raw pointer valid.
    t->release();
    cache_[name] = t;
    return t.get();
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : it->second.get();
}

void TextureCache::resetForTests() {
    // The load counter is left alone, so generations stay unique across a reset.
    cache_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
