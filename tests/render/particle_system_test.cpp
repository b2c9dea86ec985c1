// Particle systems: what is read from the file, emission and its end, stop and restart,
// freezing under a covering scene, and which particles follow a moving emitter.
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "tests/render/scene_helpers.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace engine;
using namespace render_test;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Still particles of a fixed size and colour: every position and count is predictable.
Entries stillEmitter(double duration, int maxParticles, double life, int positionType = -1) {
    // The order of the first entries matters: other tests overwrite maxParticles as entry 1 and
    // particleLifespan as entry 2 by index, so a new key must not be put before them. With speed 0
    // a particle stays where it was thrown, and with no variance keys the lives are equal, which
    // lets the tests work out counts by hand.
    Entries e = {{"duration", real(duration)},
                 {"maxParticles", "<integer>" + std::to_string(maxParticles) + "</integer>"},
                 {"particleLifespan", real(life)},
                 {"speed", real(0)},
                 {"angle", real(90)},
                 {"startParticleSize", real(10)},
                 {"finishParticleSize", real(-1)},
                 {"startColorRed", real(1)},
                 {"startColorGreen", real(0)},
                 {"startColorBlue", real(0)},
                 {"startColorAlpha", real(1)},
                 {"finishColorRed", real(1)},
                 {"finishColorGreen", real(0)},
                 {"finishColorBlue", real(0)},
                 {"finishColorAlpha", real(1)},
                 {"emitterType", real(0)},
                 {"textureFileName", "<string>spark.png</string>"}};
    // A negative positionType leaves the key out altogether, so a test can load a file that does
    // not mention it. The key goes last and does not shift the indexes used elsewhere.
    if (positionType >= 0) e.push_back({"positionType", "<integer>" + std::to_string(positionType) + "</integer>"});
    return e;
}

// Emitters are loaded through a real file and hung under the fixture's layer, so stepping the
// director drives them as in a running scene. Log lines are told apart by file name, which is why
// the tests give their files names of their own.
class ParticleTest : public LayerTest {
protected:
    // An emitter moved, turned and scaled every frame for `frames` frames (with `atFrame` called
    // before each), its particles looked at every frame or only at the end: they must be the same.
    void expectLookedAtLateAsEveryFrame(const std::string& name, const Entries& entries, int frames,
                                        const std::function<void(ParticleSystemQuad*, int)>& atFrame);

    // Writes the entries as a plist in the writable directory, then loads it by its bare name, so
    // the search for the file is tested too. An earlier file of the same name is replaced. The
    // pointer returned is borrowed from the layer and must not be used once the system has been
    // removed.
    ParticleSystemQuad* fromFile(const std::string& name, const Entries& entries) {
        writeText(writableDir() + name, plist(entries));
        ParticleSystemQuad* ps = ParticleSystemQuad::create(name);
        layer->addChild(ps);
        return ps;
    }

    // Matches the name as a substring of whatever the log holds. A file name contained in another
    // would therefore count both files' lines: keep names distinct within a run.
    std::size_t logLinesNaming(const std::string& file) const {
        const auto& lines = Log::instance().lines();
        return std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.tag == "particles" && l.text.find(file) != std::string::npos;
        });
    }
};

TEST_F(ParticleTest, FileGivesDurationCountsPositionTypeAndTexture) {
    struct Case {
        const char* name;
        int positionType;  // -1: key absent
        ParticleSystemQuad::PositionType expected;
    } cases[] = {
        {"absent.plist", -1, ParticleSystemQuad::PositionType::Free},
        {"free.plist", 0, ParticleSystemQuad::PositionType::Free},
        {"relative.plist", 1, ParticleSystemQuad::PositionType::Relative},
        {"grouped.plist", 2, ParticleSystemQuad::PositionType::Grouped},
    };
    for (const Case& c : cases) {
        // The same numbers go into all four files and only positionType varies, so a wrong
        // position type cannot come from another key. The absent key must give the same result as
        // an explicit 0.
        ParticleSystemQuad* ps = fromFile(c.name, stillEmitter(0.5, 20, 1.0, c.positionType));
        ASSERT_NE(ps, nullptr) << c.name;
        EXPECT_EQ(ps->getPositionType(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(ps->getDuration(), 0.5f) << c.name;
        EXPECT_EQ(ps->getTotalParticles(), 20) << c.name;
        EXPECT_FLOAT_EQ(ps->getEmissionRate(), 20.f) << c.name << ": maxParticles over the lifespan";
        EXPECT_EQ(ps->getTextureName(), "spark.png") << c.name;
        EXPECT_EQ(ps->getStartColor(), (Color4F{1, 0, 0, 1})) << c.name;
        // A file without positionType is a valid file, so leaving the key out must not be
        // reported.
        EXPECT_EQ(logLinesNaming(c.name), 0u) << c.name;
    }
}

TEST_F(ParticleTest, EmitsAtItsRateUntilTheDurationThenLetsTheParticlesLiveOut) {
    ParticleSystemQuad* ps = fromFile("half.plist", stillEmitter(0.5, 20, 1.0));
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    step(3);
    EXPECT_EQ(ps->getParticleCount(), 1u) << "20 a second: one every third frame";
    // That makes 29 frames in all. At 20 a second and 60 frames a second, 29 / 3 gives 9 whole
    // particles, with the tenth due on frame 30, the very frame that ends the 0.5 s duration. The
    // last particle must still be made on that frame.
    step(26);
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 9u);
    step();
    EXPECT_FALSE(ps->isActive()) << "off on the frame that reaches 0.5 s";
    // The elapsed time is a sum of thirty frame times, so it is compared within a small tolerance
    // rather than exactly.
    EXPECT_NEAR(ps->getElapsed(), 0.5, 1e-9);
    EXPECT_EQ(ps->getParticleCount(), 10u);
    // At 0.75 s the oldest particle, thrown at about 0.05 s, still has 0.3 s of its one second to
    // live, so none may be missing.
    advance(0.25);
    EXPECT_EQ(ps->getParticleCount(), 10u) << "no more are made, and the made ones live on";
    EXPECT_NEAR(ps->getElapsed(), 0.5, 1e-9) << "the elapsed time stops with the emitter";
    // Now at 1.75 s. The last particle was thrown at 0.5 s and ended at about 1.5 s.
    advance(1.0);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), layer) << "a finished system stays a child";
    // The layer's reference is the only one left: a finished system is not kept alive by anything
    // else.
    EXPECT_EQ(ps->getReferenceCount(), 1u);
}

TEST_F(ParticleTest, EndlessRunsForEverAndStopLetsTheLiveOnesFinish) {
    ParticleSystemQuad* ps = fromFile("endless.plist", stillEmitter(-1, 30, 1.0));
    // Twenty lifespans, long enough for births and deaths to balance. At 30 a second and one
    // second of life the balance is 30, and the lower bound leaves room for a particle or two that
    // has died before its successor is thrown.
    advance(20.0);
    EXPECT_TRUE(ps->isActive());
    EXPECT_LE(ps->getParticleCount(), 30u) << "the count tops out at maxParticles";
    EXPECT_GE(ps->getParticleCount(), 28u);
    ps->stopSystem();
    // One more frame may end a particle of old age with none thrown to replace it, so the lower
    // bound drops from 28 to 27.
    step();
    EXPECT_FALSE(ps->isActive());
    EXPECT_GE(ps->getParticleCount(), 27u) << "stopping kills nothing";
    advance(1.1);
    EXPECT_EQ(ps->getParticleCount(), 0u);

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getElapsed(), 0.0);
    // 30 a second for half a second gives 15. More would mean that time or particles from before
    // the restart were carried over.
    advance(0.5);
    EXPECT_EQ(ps->getParticleCount(), 15u) << "restarted from nothing";
    // No frame is stepped before the count is read, so the clearing has to happen inside the call
    // itself.
    ps->resetSystem();
    EXPECT_EQ(ps->getParticleCount(), 0u) << "a restart clears the live particles at once";
}

TEST_F(ParticleTest, BrokenOrMissingFilesLogOnceAndBurstLikeNoFile) {
    const std::string good = plist(stillEmitter(2, 10, 1));
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
    } cases[] = {
        {"missing.plist", ""},
        {"truncated.plist", good.substr(0, good.size() / 2)},
        {"not_xml.plist", "duration = 2"},
        {"bad_number.plist", plist({{"maxParticles", "<integer>ten</integer>"}})},
        {"no_emitter.plist", plist({{"duration", real(2)}})},
        {"other_xml.plist", "<?xml version=\"1.0\"?><html><body/></html>"},
    };
    for (const Case& c : cases) {
        if (!c.text.empty()) writeText(writableDir() + c.name, c.text);
        // Created directly instead of through fromFile, which would write a file even for the case
        // that needs it missing.
        ParticleSystemQuad* ps = ParticleSystemQuad::create(c.name);
        ASSERT_NE(ps, nullptr) << c.name;
        EXPECT_EQ(logLinesNaming(c.name), 1u) << c.name;
        layer->addChild(ps);
        // no_emitter.plist holds a readable duration of 2, yet the default must win: a file that
        // fails is dropped as a whole, not used in part. The check on isActive after 12 frames, or
        // 0.2 s, would also catch an emitter running for two seconds.
        EXPECT_FLOAT_EQ(ps->getDuration(), ParticleSystemQuad::create()->getDuration()) << c.name;
        step(12);
        EXPECT_EQ(ps->getParticleCount(), 30u) << c.name << ": the default burst";
        EXPECT_FALSE(ps->isActive()) << c.name;
        advance(2.0);
        EXPECT_EQ(ps->getParticleCount(), 0u) << c.name;
        EXPECT_EQ(logLinesNaming(c.name), 1u) << c.name << ": logged once";
    }
}

// A file asking for more than memory holds, or for numbers no conversion can take, gives a
// working emitter within bounds and one log line however often it is loaded.
TEST_F(ParticleTest, HugeCountsAndLifespansAreClampedOnLoadWithOneLogLine) {
    // The logged column splits two kinds of bad number. Finite values out of range are clamped and
    // reported, while a lifespan of nan or -inf is replaced without a log line. The last case sits
    // at the 10000 limit and must pass unchanged and unreported.
    struct Case {
        const char* name;
        const char* maxParticles;
        const char* life;
        int total;
        bool logged;
    } cases[] = {
        {"two_billion.plist", "2e9", "0", 10000, true},
        {"beyond_int.plist", "1e300", "1", 10000, true},
        {"negative.plist", "-5", "1", 0, true},
        {"long_life.plist", "20", "1e300", 20, true},
        {"nan_life.plist", "20", "nan", 20, false},
        {"infinite_life.plist", "20", "-inf", 20, false},
        {"sane.plist", "10000", "3600", 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entries e = stillEmitter(-1, 0, 0);
        // Entries 1 and 2 are maxParticles and particleLifespan. Both are written as reals, so
        // that values such as 1e300 reach the conversion to a count instead of failing as integer
        // text.
        e[1].second = std::string("<real>") + c.maxParticles + "</real>";
        e[2].second = std::string("<real>") + c.life + "</real>";
        // Loaded twice because the log count is taken after both loads: a second line for the same
        // file would fail the test.
        for (int load = 0; load < 2; ++load) {
            ParticleSystemQuad* ps = fromFile(c.name, e);
            EXPECT_EQ(ps->getTotalParticles(), c.total);
            // With a lifespan of 0 or close to it, dividing the count by the life would give an
            // endless rate. The bound lets the whole count be thrown in one frame and no more:
            // 10000 particles allow at most 600000 a second, and a count of 0 allows none.
            EXPECT_LE(ps->getEmissionRate(), c.total * 60.f);
            step();
            EXPECT_LE(ps->getParticleCount(), std::size_t(c.total));
            ps->removeFromParent();
        }
        EXPECT_EQ(logLinesNaming(c.name), c.logged ? 1u : 0u);
    }
}

TEST_F(ParticleTest, NonFiniteOrHugeNumbersStandForTheirDefaults) {
    Entries e = stillEmitter(2, 10, 1);
    // Entries are found by key here, so this part does not depend on their order. The two keys
    // pushed below are not in the list that stillEmitter returned.
    for (auto& [key, value] : e) {
        if (key == "speed") value = "<real>inf</real>";
        if (key == "startParticleSize") value = "<real>nan</real>";
        if (key == "emitterType") value = "<real>1e300</real>";
    }
    e.push_back({"positionType", "<real>-1e300</real>"});
    e.push_back({"gravityx", "<real>1e300</real>"});
    ParticleSystemQuad* ps = fromFile("odd.plist", e);
    EXPECT_EQ(ps->getEmitterMode(), ParticleSystemQuad::EmitterMode::Gravity);
    EXPECT_EQ(ps->getPositionType(), ParticleSystemQuad::PositionType::Free);
    advance(0.5);
    ASSERT_GT(ps->getParticleCount(), 0u);
    for (const Particle& p : ps->particles()) {
        // An angle of 90 throws along y, so an infinite speed would show there first. The velocity
        // in x is left unchecked.
        EXPECT_EQ(p.velocity.y, 0.f) << "no speed";
        EXPECT_EQ(p.size, 0.f) << "no size";
    }
    // A particle count that is not a number is no count: no emitter, the default burst.
    Entries noCount = stillEmitter(2, 10, 1);
    noCount[1].second = "<real>nan</real>";
    ParticleSystemQuad* burst = fromFile("nan_count.plist", noCount);
    EXPECT_EQ(burst->getTotalParticles(), ParticleSystemQuad::create()->getTotalParticles());
    EXPECT_EQ(logLinesNaming("nan_count.plist"), 1u);
}

TEST_F(ParticleTest, StoppedBeforeItStartsEmitsNothing) {
    ParticleSystemQuad* ps = ParticleSystemQuad::create();
    // The stop comes before the system enters the scene. Being added afterwards must not switch it
    // on again.
    ps->stopSystem();
    layer->addChild(ps);
    advance(1.0);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_FALSE(ps->isActive());
}

TEST_F(ParticleTest, FrozenWhileTheSceneIsCovered) {
    // 60 particles over 2 s is 30 a second, so after half a second about 15 are alive, far below
    // the limit. The count is still climbing, which makes a freeze visible.
    ParticleSystemQuad* ps = fromFile("cover.plist", stillEmitter(-1, 60, 2.0));
    advance(0.5);
    director()->pushScene(Scene::create());
    step();  // the push is made at the end of this frame
    // Read after the frame in which the push is made, as the emitter may still run during that
    // frame.
    const std::size_t count = ps->getParticleCount();
    const double elapsed = ps->getElapsed();
    // Three seconds is longer than a particle's life of 2 s. If only the throwing stopped while
    // lives went on counting, the count would fall to zero here.
    advance(3.0);
    EXPECT_EQ(ps->getParticleCount(), count);
    EXPECT_EQ(ps->getElapsed(), elapsed);
    director()->popScene();
    step();
    // The oldest particles are only about one second old by now, so none has died and any new one
    // raises the count.
    advance(0.5);
    EXPECT_GT(ps->getParticleCount(), count);
}

TEST_F(ParticleTest, AutoRemoveTakesAFinishedSystemOutOnlyWhenAsked) {
    ParticleSystemQuad* kept = ParticleSystemQuad::create();
    ParticleSystemQuad* removed = ParticleSystemQuad::create();
    removed->setAutoRemoveOnFinish(true);
    layer->addChild(kept);
    layer->addChild(removed);
    advance(3.0);
    EXPECT_EQ(kept->getParent(), layer);
    // The removed system is checked by counting children, since its pointer may be dangling once
    // the layer has let go of it.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(ParticleTest, FreeParticlesStayWhereThrownOthersFollowTheEmitter) {
    struct Case {
        int positionType;
        bool follows;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        ParticleSystemQuad* ps =
            fromFile("follow" + std::to_string(c.positionType) + ".plist", stillEmitter(-1, 1, 100.0, c.positionType));
        // One particle over 100 s would be 0.01 a second, far too slow for the test. At 60 a
        // second the first appears almost at once, and the limit of 1 keeps it the only one.
        ps->setEmissionRate(60.f);
        ps->setPosition(200, 300);
        step(2);
        ASSERT_EQ(ps->getParticleCount(), 1u) << c.positionType;
        // Moved only after the particle exists, so its later place shows whether it belongs to the
        // emitter or to the world.
        ps->setPosition(500, 300);
        step();
        const Vec2 p = ps->particles().front().position;
        // A free particle's position is already in world coordinates. The others are kept in the
        // emitter's own space and have to be converted before they can be compared.
        const Vec2 world = c.follows ? ps->convertToWorldSpace(p) : p;
        EXPECT_EQ(world, c.follows ? Vec2(500, 300) : Vec2(200, 300)) << c.positionType;

        const Image img = rendered();
        // The picture is checked at both places: the dot must show at one and be gone from the
        // other. Dots of size 10 cannot reach across the 300 between them.
        EXPECT_EQ(img.atUp(500, 300) == kRed, c.follows) << c.positionType;
        EXPECT_EQ(img.atUp(200, 300) == kRed, !c.follows) << c.positionType;
        ps->setOpacity(0);
        EXPECT_EQ(rendered().atUp(c.follows ? 500 : 200, 300), kBlack) << c.positionType << ": opacity 0 hides the dots";
        ps->removeFromParent();
    }
}

TEST_F(ParticleTest, SameSeedThrowsTheSameParticles) {
    auto run = [&] {
        // Seeded before the system is created, so random numbers drawn at any stage of its life
        // repeat as well.
        Random::seed(77);
        ParticleSystemQuad* ps = ParticleSystemQuad::create();
        ps->setDuration(ParticleSystemQuad::kDurationInfinity);
        layer->addChild(ps);
        advance(0.7);
        std::vector<Vec2> where;
        // Positions are copied out because the system is removed before they are returned.
        // Removing it also keeps the first run's emitter from drawing random numbers during the
        // second.
        for (const Particle& p : ps->particles()) where.push_back(p.position);
        ps->removeFromParent();
        return where;
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), 30u);
    EXPECT_EQ(a, b);
    // Guards the comparison above: if all particles sat on one spot, two runs would agree whatever
    // the seed did.
    EXPECT_NE(a[0], a[1]) << "the burst is spread out";
}

}  // namespace

namespace {

// Particles that move every way a file can make them: thrown with gravity and fading, or
// circling while their radius shrinks, free of the emitter or following it.
Entries movingEmitter(int emitterType, int positionType) {
    // Keys for both kinds of motion are present in each file, and emitterType chooses between
    // them. 40 particles over 0.6 s is about 67 a second, slightly more than one a frame, so some
    // frames throw two.
    return {{"duration", real(-1)},
            {"maxParticles", "<integer>40</integer>"},
            {"particleLifespan", real(0.6)},
            {"particleLifespanVariance", real(0.3)},
            {"speed", real(90)},
            {"speedVariance", real(30)},
            {"angle", real(60)},
            {"angleVariance", real(50)},
            {"gravityx", real(-20)},
            {"gravityy", real(-150)},
            {"startParticleSize", real(12)},
            {"finishParticleSize", real(3)},
            {"startColorRed", real(1)},
            {"startColorAlpha", real(1)},
            {"finishColorBlue", real(1)},
            {"finishColorAlpha", real(0.2)},
            {"maxRadius", real(80)},
            {"maxRadiusVariance", real(10)},
            {"minRadius", real(5)},
            {"rotatePerSecond", real(200)},
            {"rotatePerSecondVariance", real(40)},
            {"emitterType", real(emitterType)},
            {"positionType", "<integer>" + std::to_string(positionType) + "</integer>"}};
}

}  // namespace

// Runs the same emitter twice from the same seed and differs only in when particles() is called.
// The number of particles is compared frame by frame, and their state once at the end.
void ParticleTest::expectLookedAtLateAsEveryFrame(const std::string& name, const Entries& entries, int frames,
                                                  const std::function<void(ParticleSystemQuad*, int)>& atFrame) {
    auto run = [&](bool lookEveryFrame) {
        Random::seed(5);
        ParticleSystemQuad* ps = fromFile(name, entries);
        ps->setPosition(300, 400);
        std::vector<std::size_t> counts;
        for (int frame = 1; frame <= frames; ++frame) {
            // Set before the step, so each frame throws from a new transform. The scale runs from
            // 1.0 to 1.6 and starts over every seventh frame. An emitter that used only its latest
            // transform when finally looked at would place free particles wrongly.
            ps->setRotation(float(frame) * 3.f);
            ps->setScale(1.f + float(frame % 7) * 0.1f);
            ps->setPosition(300.f + float(frame), 400.f);
            atFrame(ps, frame);
            step();
            // The result is dropped on purpose: the call itself brings the particles up to date.
            if (lookEveryFrame) ps->particles();
            // The count is read in both runs, so it must be right without the particles having
            // been moved.
            counts.push_back(ps->getParticleCount());
        }
        // A copy, taken before removeFromParent may destroy the system that owns the particles.
        const std::vector<Particle> seen = ps->particles();
        ps->removeFromParent();
        return std::pair{counts, seen};
    };
    const auto [countsEager, eager] = run(true);
    const auto [countsLate, late] = run(false);
    // Comparing the whole history catches a birth or death on the wrong frame even when the final
    // counts agree.
    EXPECT_EQ(countsEager, countsLate) << name;
    ASSERT_EQ(eager.size(), late.size()) << name;
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(eager.size(), 10u) << name;
    for (std::size_t i = 0; i < eager.size(); ++i) {
        EXPECT_EQ(eager[i].position, late[i].position) << name << ", particle " << i;
        EXPECT_EQ(eager[i].color, late[i].color) << name << ", particle " << i;
        EXPECT_EQ(eager[i].size, late[i].size) << name << ", particle " << i;
        EXPECT_EQ(eager[i].radius, late[i].radius) << name << ", particle " << i;
    }
}

// Lives count down every frame, but particles move only when someone looks at them: looked at
// every frame or only at the end, while the emitter moves, turns and scales, they are the same.
TEST_F(ParticleTest, ParticlesLookedAtLateAreWhereParticlesLookedAtEveryFrameAre) {
    for (int emitterType : {0, 1})
        for (int positionType : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << (emitterType ? "radius" : "gravity") << ", "
                                              << (positionType ? "relative" : "free"));
            const std::string name = "moving" + std::to_string(emitterType) + std::to_string(positionType) + ".plist";
            // 90 frames are 1.5 s, two and a half mean lifespans, so the list has had many deaths
            // and replacements by the time the late run first looks.
            expectLookedAtLateAsEveryFrame(name, movingEmitter(emitterType, positionType), 90,
                                           [](ParticleSystemQuad*, int) {});
        }
}

// The same across a spell with no particle at all: stopped, emptied, then started again.
TEST_F(ParticleTest, ParticlesThrownAfterTheEmitterRanEmptyAreWhereEveryFrameLooksPutThem) {
    for (int emitterType : {0, 1}) {
        SCOPED_TRACE(emitterType ? "radius" : "gravity");
        const std::string name = "emptied" + std::to_string(emitterType) + ".plist";
        // Stopped before frame 20 and restarted before frame 80, which leaves about a second for
        // the longest lives to end. The remaining 50 frames fill the emitter again. The late run
        // looks at nothing in between, so motion left over from before the gap must not reach the
        // new particles.
        expectLookedAtLateAsEveryFrame(name, movingEmitter(emitterType, 0), 130,
                                       [](ParticleSystemQuad* ps, int frame) {
                                           if (frame == 20) ps->stopSystem();
                                           if (frame == 80) {
                                               EXPECT_EQ(ps->getParticleCount(), 0u) << "the spell is empty";
                                               ps->resetSystem();
                                           }
                                       });
    }
}
