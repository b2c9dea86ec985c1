/*
 * Ties a node's content size to its picture. Lookups by name go through the texture cache and end,
 * like createWithTexture, in setTexture(Texture*), where picture and size change together.
 */
#include "engine/sprite.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& pictureName) { return createAutoreleased<Sprite>(pictureName); }

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = create();
    if (s) s->setTexture(texture);
    return s;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& pictureName) {
    if (!init()) return false;
    setTexture(pictureName);
    return true;
}

void Sprite::setTexture(const std::string& pictureName) { setTexture(TextureCache::getInstance()->addImage(pictureName)); }

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // Without a texture the size goes back to 0 x 0, so none is left over from the last picture.
    setContentSize(texture ? texture->getContentSize() : Size{});
}

}  // namespace engine
