// A node showing one picture; its content size is the picture's size.
#pragma once

#include "engine/node.h"
#include "engine/textures.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();  // no picture yet: content size 0 x 0
    // A missing picture still gives a sprite, with the catalogue's size or 100 x 100.
    static Sprite* create(const std::string& pictureName);
    static Sprite* createWithTexture(Texture* texture);
    bool init() override;
    bool init(const std::string& pictureName);

    void setTexture(const std::string& pictureName);
    void setTexture(Texture* texture);  // null empties the sprite
    Texture* getTexture() const { return texture_.get(); }
    // The current picture's name, empty when there is none.
    std::string getPictureName() const { return texture_ ? texture_->getName() : std::string(); }

    void setFlippedX(bool f) { flippedX_ = f; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    const char* typeName() const override { return "Sprite"; }

private:
    RefPtr<Texture> texture_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
