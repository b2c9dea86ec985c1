// Picture-by-picture animation of a sprite: a list of picture names shown a fixed time each.
#pragma once

#include "engine/action.h"

#include <string>
#include <vector>

namespace engine {

class Sprite;

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops = 1);
    Animation() = default;
    Animation(const std::vector<std::string>& frames, float delayPerUnit, unsigned loops)
        : frames_(frames), delay_(delayPerUnit), loops_(loops) {}

    void addSpriteFrameWithFile(const std::string& picture) { frames_.push_back(picture); }
    const std::vector<std::string>& getFrames() const { return frames_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    // kRepeatForever (-1) loops for ever.
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    double getDuration() const;  // all loops

private:
    std::vector<std::string> frames_;
    float delay_ = 0.f;
    unsigned loops_ = 1;
};

// Shows each picture of the animation in turn on the target sprite, hidden or not; after the
// last loop the sprite keeps the last picture.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    std::size_t shown_ = 0;
    bool anyShown_ = false;
};

}  // namespace engine
