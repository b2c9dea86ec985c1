// Skeleton nodes: what is read from a json file or the catalogue, track timing on the frame
// clock, slots, and the box that hit tests use.
#include "engine/director.h"
#include "engine/log.h"
#include "engine/skeleton.h"
#include "tests/engine/widget_stage.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Fixture that writes skeleton files, puts skeletons in a scene and counts log lines. A test that
// writes no file relies on the built-in catalogue or on the empty fallback.
class SkeletonTest : public EngineTest {
protected:
    // The name is appended directly, so the directory string has to end with its separator. The
    // temporary stream closes at the end of the statement, so the text is on disk before a test
    // loads it.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(writableDir() + name) << text;
    }

    // Tracks move with the frames of a running scene, so the tests that step or advance time go
    // through here. The skeleton is returned to let the call wrap its creation.
    SkeletonAnimation* onStage(SkeletonAnimation* s) {
        Scene* scene = Scene::create();
        scene->addChild(s);
        runScene(scene);
        return s;
    }

    // Counts since the log was last cleared, and matches the file name so that messages about
    // other skeletons do not disturb the result.
    std::size_t skeletonLogLinesNaming(const std::string& file) const {
        std::size_t n = 0;
        for (const auto& line : Log::instance().lines())
            if (line.tag == "skeleton" && line.text.find(file) != std::string::npos) ++n;
        return n;
    }
};

// Names out of alphabetical order, a slot with blanks, keys spread over every kind of timeline.
const char* kPuppyJson = R"({
  "skeleton": {"hash": "x", "spine": "3.8.99", "x": -120, "y": -10, "width": 300, "height": 500},
  "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 300}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "Belt 00", "bone": "root", "color": "ffffff00"},
    {"name": "head", "bone": "head", "color": "ff000080"}
  ],
  "animations": {
    "Normal": {"bones": {"head": {"rotate": [{"time": 0}, {"time": 0.5, "angle": 10}, {"time": 1.25}]}}},
    "Happy": {"slots": {"head": {"color": [{"time": 0.2, "color": "ffffffff"}, {"time": 2}]}},
              "events": [{"time": 2.5, "name": "blink"}]},
    "Eyeblink": {"deform": {"default": {"head": {"head": [{"time": 0.4}]}}}},
    "Sad": {}
  }
})";

TEST_F(SkeletonTest, AJsonFileGivesSlotsAnimationsAndBounds) {
    writeFile("Puppy7.json", kPuppyJson);
    SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("Puppy7.json", "Puppy7.atlas", 1.f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->slotNames(), (std::vector<std::string>{"body", "Belt 00", "head"}));
    // The order is that of the file, which is deliberately not alphabetical, so a parser that
    // keeps objects in a sorted map would fail here.
    EXPECT_EQ(s->animationNames(), (std::vector<std::string>{"Normal", "Happy", "Eyeblink", "Sad"}));
    EXPECT_FLOAT_EQ(s->animationDuration("Normal"), 1.25f);
    // A duration is the latest key time found in any timeline of the animation. The colour keys of
    // "Happy" end at 2, but its event at 2.5 is later. An animation without keys lasts 0.
    EXPECT_FLOAT_EQ(s->animationDuration("Happy"), 2.5f);
    EXPECT_FLOAT_EQ(s->animationDuration("Eyeblink"), 0.4f);
    EXPECT_FLOAT_EQ(s->animationDuration("Sad"), 0.f);
    EXPECT_TRUE(s->hasAnimation("Sad"));
    EXPECT_FALSE(s->hasAnimation("sad"));
    EXPECT_EQ(s->setupBounds(), Rect(-120, -10, 300, 500));
    ASSERT_NE(s->findSlot("Belt 00"), nullptr);
    EXPECT_EQ(s->findSlot("Belt 00")->color.a, 0.f);
    // The last two hex digits of the colour are alpha: 80 is 128 of 255, and the 00 of the belt
    // slot hides it from the start.
    EXPECT_NEAR(s->findSlot("head")->color.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(s->findSlot("head")->color.g, 0.f);
    EXPECT_EQ(s->findSlot("Belt 01"), nullptr);
    EXPECT_EQ(skeletonLogLinesNaming("Puppy7.json"), 0u);
}

TEST_F(SkeletonTest, SlotColoursGoBackToTheSetupPose) {
    writeFile("Puppy7.json", kPuppyJson);
    SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("Puppy7.json", "Puppy7.atlas");
    s->findSlot("Belt 00")->color.a = 1.f;
    s->findSlot("body")->color.a = 0.f;
    // Goes back to the colours in the file and not to plain white: the belt returns to alpha 0,
    // while the body, which has no colour in the file, returns to opaque.
    s->setToSetupPose();
    EXPECT_EQ(s->findSlot("Belt 00")->color.a, 0.f);
    EXPECT_EQ(s->findSlot("body")->color.a, 1.f);
}

TEST_F(SkeletonTest, WithoutASkeletonBoxTheAttachmentsGiveTheBounds) {
    writeFile("Box.json", R"({
      "bones": [{"name": "root", "x": 10}, {"name": "head", "parent": "root", "y": 100}],
      "slots": [{"name": "body", "bone": "root"}, {"name": "head", "bone": "head"}],
      "skins": {"default": {
        "body": {"body": {"x": 0, "y": 50, "width": 200, "height": 100}},
        "head": {"head": {"x": 0, "y": 20, "width": 80, "height": 80}, "pin": {"type": "point"}}
      }}
    })");
    SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("Box.json", "Box.atlas");
    // Attachments are centred on their bone plus offset. The body is centred at (10, 50) and
    // covers x -90..110, y 0..100. The head bone adds up to (10, 100), so its attachment is
    // centred at (10, 120) and covers x -30..50, y 80..160. Together that is -90..110 by 0..160.
    // The point attachment has no size to add.
    EXPECT_EQ(s->setupBounds(), Rect(-90, 0, 200, 160));
}

// The brackets balance, so the text is valid JSON and depth is the one thing that can make it
// fail.
std::string nestedArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Loaded twice, as a screen built again would load it.
TEST_F(SkeletonTest, ADamagedFileIsLoggedOnceAndTheCatalogueStandsIn) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The deep cases are there because a reader that calls itself once per level would run out of
    // stack. The last one is small and well formed but has 65 arrays around its key, and has to be
    // refused. The test after this one sets the other side of that limit with 40.
    const Case cases[] = {
        {"truncated", R"({"skeleton": {"width": 10, "height": 10}, "slots": [{"name": "a")"},
        {"slots of the wrong kind", R"({"slots": {"name": "a"}})"},
        {"a slot without a name", R"({"slots": [{"bone": "root"}]})"},
        {"not an object", "[1, 2, 3]"},
        {"a million nested arrays", nestedArrays(1000000)},
        {"an animation nested a hundred thousand deep",
         R"({"animations": {"Blink": )" + nestedArrays(100000) + "}}"},
        {"keys nested deeper than any skeleton",
         R"({"animations": {"Blink": )" + std::string(65, '[') + R"({"time": 3})" + std::string(65, ']') + "}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All the cases share one file name, so the log is cleared to count the lines of each case
        // alone. Each new damaged text must bring one line of its own.
        Log::instance().clear();
        writeFile("Blink_Spine.json", c.text);
        for (int load = 0; load < 2; ++load) {
            SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("Blink_Spine.json", "Blink_Spine.atlas");
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->animationNames(), std::vector<std::string>{"Blink"});
            EXPECT_EQ(s->setupBounds(), Rect(-180, 0, 360, 400));
            s->setAnimation(0, "Blink", true);
            // The last damaged text has a key at time 3, so a duration of 1 shows that the values
            // come from the catalogue and that nothing was kept from the broken file.
            EXPECT_EQ(s->getCurrent(0)->duration, 1.f);
        }
        EXPECT_EQ(skeletonLogLinesNaming("Blink_Spine.json"), 1u);
    }
}

TEST_F(SkeletonTest, KeysAsDeepAsASkeletonGoesAreStillRead) {
    const std::string nested = std::string(40, '[') + R"({"time": 3})" + std::string(40, ']');
    // The second animation is not in the catalogue entry, and the duration of 3 differs from the
    // catalogue's 1, so both checks prove that the file itself was read.
    writeFile("Blink_Spine.json", R"({"animations": {"Blink": )" + nested + ", \"Skip\": " + nested + "}}");
    SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("Blink_Spine.json", "Blink_Spine.atlas");
    EXPECT_EQ(s->animationNames(), (std::vector<std::string>{"Blink", "Skip"}));
    EXPECT_FLOAT_EQ(s->animationDuration("Blink"), 3.f);
    EXPECT_EQ(skeletonLogLinesNaming("Blink_Spine.json"), 0u);
}

TEST_F(SkeletonTest, NeitherFileNorCatalogueGivesAnEmptyHundredBox) {
    SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile("nowhere.json", "nowhere.atlas");
    ASSERT_NE(s, nullptr);
    // The origin is at the middle of the bottom edge, so a box 100 wide runs from -50 to 50.
    EXPECT_EQ(s->setupBounds(), Rect(-50, 0, 100, 100));
    EXPECT_TRUE(s->getSlots().empty());
    EXPECT_TRUE(s->animationNames().empty());
    EXPECT_EQ(s->findSlot("head"), nullptr);
    onStage(s);
    // A name the skeleton does not have still gives the track a current entry, and it completes
    // within two frames. Code that waits for the end of an animation therefore does not hang when
    // the skeleton has no data.
    s->setAnimation(0, "Happy", false);
    step(2);
    EXPECT_TRUE(s->getCurrent(0)->complete());
}

// Without its file a skeleton stands on the catalogue silently; known nowhere, it is built
// 100 x 100 and its name is logged the first time only.
TEST_F(SkeletonTest, AMissingFileIsPassedOverAndAnUnknownNameLoggedOnce) {
    struct Case {
        const char* file;
        Rect bounds;
        std::vector<std::string> slots;
        std::vector<std::string> animations;
        std::size_t logLines;
    };
    const Case cases[] = {
        {"Puppy1.json", {-180, 0, 360, 620},
         {"shadow", "tail", "leg_back_left", "leg_back_right", "body", "leg_front_left", "leg_front_right", "head",
          "ear_left", "ear_right", "eye_left", "eye_right", "nose", "mouth"},
         {"Normal_animation"}, 0},
        {"Pig_Dirt.json", {-190, 0, 380, 420}, {}, {"jump", "Normal"}, 0},
        {"yoq_kitty_9.json", {-50, 0, 100, 100}, {}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Making each one three times tells "logged once" apart from "logged on each load". The
        // log need not be cleared between cases, since every case counts its own file name.
        for (int made = 0; made < 3; ++made) {
            SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(c.file, "");
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->setupBounds(), c.bounds);
            EXPECT_EQ(s->slotNames(), c.slots);
            EXPECT_EQ(s->animationNames(), c.animations);
        }
        EXPECT_EQ(skeletonLogLinesNaming(c.file), c.logLines);
    }
    // A second unknown name after the first has been logged: what is remembered is the name, not
    // just that some message was given.
    SkeletonAnimation::createWithJsonFile("yoq_kitty_8.json", "");
    EXPECT_EQ(skeletonLogLinesNaming("yoq_kitty_8.json"), 1u) << "each unknown name is logged";
}

TEST_F(SkeletonTest, TheBoxFollowsScaleAndPositionButNotTheAnchor) {
    struct Case {
        const char* file;
        float sx, sy;
        Rect expected;
    };
    // Blink_Spine is 360 x 400 in the catalogue; Puppy7 has the box (-120, -10, 300, 500).
    const Case cases[] = {
        {"Blink_Spine.json", 1, 1, {220, 339, 360, 400}},
        {"Blink_Spine.json", -1, 1, {220, 339, 360, 400}},
        {"Blink_Spine.json", 0.5f, -0.5f, {310, 139, 180, 200}},
        {"Blink_Spine.json", -2, 1, {40, 339, 720, 400}},
        {"Puppy7.json", 1, 1, {280, 329, 300, 500}},
        {"Puppy7.json", -1, 1, {220, 329, 300, 500}},
        {"Puppy7.json", -0.5f, -1, {310, -151, 150, 500}},
    };
    // Has to be written before the loop, because the expected boxes use the off-centre bounds in
    // this file. The catalogue box is symmetric about x = 0, so mirroring it changes nothing,
    // while mirroring this one does.
    writeFile("Puppy7.json", kPuppyJson);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " at scale " << c.sx << ", " << c.sy);
        SkeletonAnimation* s = SkeletonAnimation::createWithJsonFile(c.file, "");
        s->setPosition(400, 339);
        s->setScale(c.sx, c.sy);
        // Set to the centre to show that the box does not shift by it. The expected values count
        // from the position alone.
        s->setAnchorPoint({0.5f, 0.5f});
        // Each edge is scaled and then moved, and a negative scale swaps the two edges. Puppy7 at
        // -0.5, -1 has x edges 60 and -90, so it runs from 400 - 90 = 310 with width 150. Its y
        // edges become 10 and -490, so it starts at 339 - 490 = -151 with height 500.
        EXPECT_EQ(s->getBoundingBox(), c.expected);
    }
    SkeletonAnimation* turned = SkeletonAnimation::createWithJsonFile("Blink_Spine.json", "");
    // A quarter turn clockwise lays the height of 0..400 along x and the width of 360 along y, so
    // the left edge is at 0. The checks allow a small error for the rounding of sine and cosine.
    turned->setRotation(90);
    const Rect r = turned->getBoundingBox();
    EXPECT_NEAR(r.getMinX(), 0.f, 1e-3);
    EXPECT_NEAR(r.size.width, 400.f, 1e-3);
    EXPECT_NEAR(r.size.height, 360.f, 1e-3);
}

TEST_F(SkeletonTest, AQueuedAnimationFollowsTheCurrentOneWithTheLeftover) {
    struct Case {
        float timeScale;
        int framesToEnd;  // "jump" lasts 0.6 s in the catalogue
    };
    // The frames follow from 0.6 s * 60 / timeScale: 36, 72 and 120.
    const Case cases[] = {{1.f, 36}, {0.5f, 72}, {0.3f, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        restartDirector();
        SkeletonAnimation* pig = onStage(SkeletonAnimation::createWithJsonFile("Pig_Dirt.json", "Pig_Dirt.atlas"));
        pig->setTimeScale(c.timeScale);
        pig->setAnimation(0, "jump", false);
        pig->addAnimation(0, "Normal", true);
        EXPECT_EQ(pig->getQueue(0).size(), 1u);
        // Stops one frame short, so the step below is the exact frame on which the first animation
        // ends and the queued one takes over.
        step(c.framesToEnd - 1);
        EXPECT_EQ(pig->getCurrent(0)->animation, "jump");
        EXPECT_FALSE(pig->getCurrent(0)->complete());
        step();
        EXPECT_EQ(pig->getCurrent(0)->animation, "Normal");
        EXPECT_TRUE(pig->getCurrent(0)->loop);
        // The follower starts with whatever time was left over after the end. The end falls on a
        // whole frame here, so that is nothing beyond rounding.
        EXPECT_NEAR(pig->getCurrent(0)->time, 0.0, 1e-6);
        EXPECT_TRUE(pig->getQueue(0).empty());
        // A looping animation has no end of its own, so with an empty queue it stays current.
        step(c.framesToEnd);
        EXPECT_EQ(pig->getCurrent(0)->animation, "Normal");
    }
}

TEST_F(SkeletonTest, QueuesOnEmptyAndLoopingTracks) {
    SkeletonAnimation* pig = onStage(SkeletonAnimation::createWithJsonFile("Pig_Dirt.json", "Pig_Dirt.atlas"));
    // An empty track starts at once.
    pig->addAnimation(3, "jump", true);
    ASSERT_NE(pig->getCurrent(3), nullptr);
    EXPECT_EQ(pig->getCurrent(3)->animation, "jump");

    // After a loop it waits for the end of the loop in progress: Normal lasts 1 s.
    pig->setAnimation(0, "Normal", true);
    advance(1.5);
    pig->addAnimation(0, "jump", false);
    pig->addAnimation(0, "Normal", false);
    // After 1.5 s the second loop is half done and ends 0.5 s later. One frame before that the
    // loop is still current, although two animations are waiting.
    advance(0.5 - 1.0 / 60);
    EXPECT_EQ(pig->getCurrent(0)->animation, "Normal");
    step();
    EXPECT_EQ(pig->getCurrent(0)->animation, "jump");
    // The length of the jump, after which the second queued entry takes over. It was added without
    // looping, so it can complete one second later.
    advance(0.6);
    EXPECT_EQ(pig->getCurrent(0)->animation, "Normal");
    EXPECT_FALSE(pig->getCurrent(0)->loop);
    advance(1.0);
    EXPECT_TRUE(pig->getCurrent(0)->complete());

    // Setting an animation drops what was queued.
    pig->setAnimation(0, "jump", false);
    pig->addAnimation(0, "Normal", true);
    pig->setAnimation(0, "Normal", false);
    EXPECT_TRUE(pig->getQueue(0).empty());
    // Clears all the tracks at once: track 0, which was just set, and track 3, which has been
    // looping since the start of the test.
    pig->clearTracks();
    EXPECT_EQ(pig->getCurrent(0), nullptr);
    EXPECT_EQ(pig->getCurrent(3), nullptr);
}

TEST_F(SkeletonTest, TimeStandsStillWhileTheSceneIsCovered) {
    SkeletonAnimation* pig = onStage(SkeletonAnimation::createWithJsonFile("Pig_Dirt.json", "Pig_Dirt.atlas"));
    pig->setAnimation(0, "jump", false);
    step(10);
    director()->pushScene(Scene::create());
    // One frame for the pushed scene to take over before the time is read. From there on the value
    // has to stay exactly the same.
    step();
    const double before = pig->getCurrent(0)->time;
    step(60);
    EXPECT_EQ(pig->getCurrent(0)->time, before);
    director()->popScene();
    // Two frames, so that the scene below is back and has had time to move on. The jump lasts 36
    // frames and had run for only about ten, so its time still has room to grow.
    step(2);
    EXPECT_GT(pig->getCurrent(0)->time, before);
}

}  // namespace
