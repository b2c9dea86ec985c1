// The dentist's sounds and praise drawn at random, and the end of the activity: the Next
// button's arrival and sparkle, the mouth shrinking away, the waiting-view puppy's return, and a
// screen that takes no further touch and keeps no tool sound going.
#include "tests/dentist/dentist_fixture.h"

#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <functional>
#include <set>

using namespace engine;

namespace {

// A call that draws at random, with the inclusive range of numbers its file names may carry.
struct Draw {
    const char* name;
    std::function<void(Dentist_dorvel*)> call;
    const char* prefix;  // the family whose numbers the call plays or creates
    int lo, hi;
    friend void PrintTo(const Draw& d, std::ostream* os) { *os << d.name; }
};

// The number after `prefix` in the newest file of that family the screen played or created.
int lastNumber(Dentist_dorvel* d, const std::string& prefix) {
    // Each match overwrites the one before, so the last one found stays; the prefix keeps apart
    // the different sounds and bursts that a single call sets off.
    std::string file;
    for (const AudioCall& c : AudioLog::entries())
        if (c.operation == "play" && c.file.rfind(prefix, 0) == 0) file = c.file;
    for (Node* n : d->getChildren())
        if (auto* p = dynamic_cast<ParticleSystemQuad*>(n); p && p->getFile().rfind(prefix, 0) == 0) file = p->getFile();
    // stoi stops at the first character that is no digit, so "pain_sound_3.mp3" gives 3. With no
    // match the -1 lies below every family's range and fails the check of the lowest number.
    return file.empty() ? -1 : std::stoi(file.substr(prefix.size()));
}

}  // namespace

// Draws 300 times per family from a fixed seed, so the result is repeatable. The largest family
// has 12 files, so a number that can be drawn is all but certain to turn up.
TEST_F(DentistTest, RandomSoundsAndBurstsStayWithinTheirFamilies) {
    const Draw draws[] = {
        {"catSound", [](Dentist_dorvel* d) { d->catSound(); }, "Dog_Animation_Sound_", 1, 5},
        {"painSound", [](Dentist_dorvel* d) { d->painSound(); }, "pain_sound_", 1, 6},
        {"appriciationSound", [](Dentist_dorvel* d) { d->appriciationSound(); }, "appreciation_sound_", 1, 11},
        {"toolEndParticle", [](Dentist_dorvel* d) { d->toolEndParticle({300, 300}); }, "tool_end_ezu_", 1, 12},
        {"fullScreenPartical", [](Dentist_dorvel* d) { d->fullScreenPartical({384, 512}); }, "tool_end_Dorvel_", 1, 8},
    };
    Dentist_dorvel* d = openDentist();
    Random::seed(7);
    for (const Draw& draw : draws) {
        std::set<int> seen;
        for (int n = 0; n < 300; ++n) {
            draw.call(d);
            seen.insert(lastNumber(d, draw.prefix));
        }
        EXPECT_EQ(*seen.begin(), draw.lo) << draw.name;
        EXPECT_EQ(*seen.rbegin(), draw.hi) << draw.name;
        // With the lowest and highest number right, a full count proves that no number between
        // them is left out.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(draw.hi - draw.lo + 1)) << draw.name;
    }
}

// Draws the three numbers itself, then seeds again and lets the screen draw. Equal seeds give
// equal sequences, so the names match only if the screen asks for the same ranges in the same
// order.
TEST_F(DentistTest, ThePraiseBurstDrawsVoiceThenBurstThenMagicInThatOrder) {
    Dentist_dorvel* d = openDentist();
    Random::seed(11);
    const int voice = Random::randomInt(1, 11);
    const int burst = Random::randomInt(1, 12);
    const int magic = Random::randomInt(1, 10);
    // Rewinds the sequence; without this the screen would go on from the fourth draw.
    Random::seed(11);
    AudioLog::clear();
    d->toolEndParticle({250, 400});
    ASSERT_NE(d->toolEndBurst, nullptr);
    EXPECT_EQ(d->toolEndBurst->getFile(), "tool_end_ezu_" + std::to_string(burst) + ".plist");
    EXPECT_EQ(d->toolEndBurst->getPosition(), (Vec2{250, 400}));
    EXPECT_EQ(d->toolEndBurst->getLocalZOrder(), 10);
    EXPECT_EQ(d->toolEndBurst->getGlobalZOrder(), 20.f);
    EXPECT_EQ(played(), (std::vector<std::string>{"appreciation_sound_" + std::to_string(voice) + ".mp3",
                                                  "magical_sound_" + std::to_string(magic) + ".mp3"}));
}

// Follows the ending along one timeline: the waits add up to 1.0, 2.2, 2.45 and 2.55 s after step
// 26 is reached, so changing one shifts all the later checks.
TEST_F(DentistTest, TheEndBringsNextAndThePuppyBackAndTakesNoMoreTouches) {
    Dentist_dorvel* d = waitingAt(25, 3);
    ASSERT_FALSE(HasFailure());
    // This finger stays down through the whole ending and is lifted only after the sparkle has
    // been watched.
    down(centreOf(d->waterSucker));
    const Vec2 at = fingerFor(d->mouthWater, {-80, 120});
    int frames = 0;
    AudioLog::clear();
    while (d->step != 26 && frames++ < 200) move({at.x + (frames % 2 ? 1.f : -1.f), at.y});
    // The loop above also ends after 200 moves, so this tells a finished rinse from one that never
    // filled its count.
    ASSERT_EQ(d->step, 26);
    EXPECT_EQ(plays("cheer.mp3"), 1);
    ASSERT_NE(d->endParticle, nullptr);
    EXPECT_EQ(d->endParticle->getGlobalZOrder(), 200.f);
    EXPECT_EQ(d->endParticle->getDuration(), 1.f);
    Sprite* next = coin_Dentist->nextButton;
    advance(1.0);
    EXPECT_EQ(next->getPosition(), (Vec2{152, 972}));
    EXPECT_TRUE(d->mouthLayer->getScale() == 1.f) << "the mouth stays until 2.1 s";
    // Now 2.2 s in, just after the mouth starts to shrink and while the zoomed puppy is still
    // shown.
    advance(1.2);
    EXPECT_LT(d->mouthLayer->getScale(), 1.f);
    EXPECT_TRUE(d->zoomPuppy->isVisible());
    // Drops the earlier sounds so that exactly one bark can be counted at the swap of the puppies.
    AudioLog::clear();
    advance(0.25);
    EXPECT_FALSE(d->zoomPuppy->isVisible());
    EXPECT_TRUE(d->normalPuppy->isVisible());
    EXPECT_EQ(started("Dog_Animation_Sound_").size(), 1u) << "the puppy barks as it comes back";
    advance(0.1);
    EXPECT_EQ(d->mouthLayer->getScale(), 0.f);
    // The sparkle restarts every second for the rest of the screen's life.
    ParticleSystemQuad* sparkle = coin_Dentist->nextParticle;
    int restarts = 0;
    double lastElapsed = sparkle->getElapsed();
    for (int f = 0; f < 180; ++f) {
        step();
        // Elapsed time only falls when the system starts over, so each drop is one restart; 180
        // frames are three seconds and give three.
        if (sparkle->getElapsed() < lastElapsed) ++restarts;
        lastElapsed = sparkle->getElapsed();
    }
    EXPECT_EQ(restarts, 3);
    up(at);
    // The last point is no tool's centre, so a touch on the open screen is tried as well.
    for (Vec2 p : {centreOf(d->normalPuppy), centreOf(d->waterPipe), centreOf(d->rollerThumb), Vec2{384, 512}}) {
        tapAt(p);
        EXPECT_EQ(d->step, 26);
    }
    EXPECT_EQ(d->touchLock, 1) << "never cleared again";
    for (const LiveSound& s : AudioEngine::sounds()) EXPECT_FALSE(s.loop && s.file != "new_bg_sound.mp3") << s.file;
}
