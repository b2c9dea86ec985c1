// Picture-by-picture animation of sprites.
#include "tests/engine/timing_test.h"

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/animation.h"
#include "engine/sprite.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A sprite is made running without a scene, given an Animate action, and stepped at 60 frames a
// second while the tests compare the picture it shows with the frame at which it should change.
class AnimateTest : public TimingTest {
protected:
    // Draining the pool leaves the returned RefPtr as the sprite's owner. onEnter() is called by
    // hand because actions wait while their node is not running.
    RefPtr<Sprite> runningSprite(const std::string& picture) {
        RefPtr<Sprite> s(Sprite::create(picture));
        AutoreleasePool::instance().drain();
        s->onEnter();
        return s;
    }
    // The picture shown at the end of each frame.
    std::vector<std::string> pictures(Sprite* s, int frames) {
        // Each picture is read after its step, so entry 0 is what the first frame shows.
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            step();
            out.push_back(s->getPictureName());
        }
        return out;
    }
};

// Writes out runs of equal names: a.png with 5 becomes five entries of a.png.
std::vector<std::string> repeated(std::initializer_list<std::pair<const char*, int>> runs) {
    std::vector<std::string> out;
    for (auto [name, n] : runs) out.insert(out.end(), n, name);
    return out;
}

TEST_F(AnimateTest, OneShotShowsEachPictureItsTimeAndKeepsTheLast) {
    auto sprite = runningSprite("idle.png");
    sprite->runAction(Animate::create(Animation::create({"a.png", "b.png", "c.png"}, 0.1f)));
    // A picture lasts 0.1 s, or 6 frames. The sixth step already reaches 0.1 s and shows b.png, so
    // a.png is seen at the end of 5 frames only; b.png then has 6, and c.png has the other 19 of
    // the 30.
    EXPECT_EQ(pictures(sprite.get(), 30), repeated({{"a.png", 5}, {"b.png", 6}, {"c.png", 19}}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsRunHiddenAndForEver) {
    auto sprite = runningSprite("idle.png");
    sprite->setVisible(false);
    auto* animation = Animation::create();
    animation->addSpriteFrameWithFile("x.png");
    animation->addSpriteFrameWithFile("y.png");
    animation->setDelayPerUnit(0.5f);
    // The cast gives the largest unsigned value, which stands for looping without end.
    animation->setLoops(static_cast<unsigned>(-1));
    sprite->runAction(Animate::create(animation));
    // One loop takes 1 s, so after 3599 frames the sixtieth loop is on its second picture, and
    // frame 3600 starts the next loop with x.png.
    step(60 * 60 - 1);
    EXPECT_EQ(sprite->getPictureName(), "y.png");
    step();
    EXPECT_EQ(sprite->getPictureName(), "x.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, AnimationInsideASequence) {
    auto sprite = runningSprite("cutter.png");
    bool called = false;
    sprite->runAction(Sequence::create(DelayTime::create(0.5f),
                                       Animate::create(Animation::create({"cut1.png", "cut2.png"}, 0.25f, 2)),
                                       Hide::create(), CallFunc::create([&] { called = true; })));
    step(29);
    EXPECT_EQ(sprite->getPictureName(), "cutter.png");
    step();
    EXPECT_EQ(sprite->getPictureName(), "cut1.png");
    // Two pictures of 0.25 s played twice take 1 s, or 60 frames. The hide and the call follow in
    // the frame in which the animation ends.
    step(60);
    EXPECT_EQ(sprite->getPictureName(), "cut2.png");
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(called);
}

}  // namespace
