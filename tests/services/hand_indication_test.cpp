/*
 * Checks the hint layer's hands, arrows, circles, particle bursts and praise voices by running it
 * in a small scene and reading its sprites, action counts and sound log as time advances. The
 * fixture builds the scene and keeps the current layer in hints; tests start an operation and look
 * just before and just after each expected change. Tables of lambdas let one test body cover many
 * operations. Several hints share a sprite, so one has to be hidden before the next borrows it.
 */
#include "services/Hand_Indication.h"
#include "tests/support/bar_activity.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// Idle hint sprites stand here, far from the coordinates the tests use, so a position equal to
// kPark means that the hint is put away.
const Vec2 kPark{10000, 10000};

class HintLayerTest : public GameTest {
protected:
    // The step lets the started scene take effect. The log is cleared last, so sounds from
    // start-up cannot be taken for a test's own.
    void SetUp() override {
        GameTest::SetUp();
        runScene(hintScene());
        step();
        AudioLog::clear();
    }
    // Points hints at the new layer as a side effect. A second call therefore moves the fixture to
    // the newer layer, which the praise cycle test relies on after it replaces the scene.
    Scene* hintScene() {
        Scene* s = Scene::create();
        Layer* activity = Layer::create();
        s->addChild(activity);
        hints = Hand_Indication::create();
        activity->addChild(hints, 10);
        return s;
    }
    std::vector<std::string> voices() {
        std::vector<std::string> out;
        // Burst and cheer sounds are dropped, leaving the praise voices in playing order. A
        // further effect sound would have to be excluded here too, or it would count as a voice.
        for (const auto& f : played())
            if (f != "tool_complete.mp3" && f != "NB_Full_Screen.mp3" && f != "cheer.mp3") out.push_back(f);
        return out;
    }

    Hand_Indication* hints = nullptr;
};

// Allows less than half a unit on each axis: (200, 300) matches (200.4, 300) but not (200.5, 300).
bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

TEST_F(HintLayerTest, StockIsParkedAndInvisible) {
    struct Kind {
        const char* name;
        std::vector<Sprite*> sprites;
        const char* picture;
        float scale;
        // Hands and circles are hidden by opacity 0, arrows by visibility. A hint that shows a
        // sprite has to undo the one that applies, so only that one is checked.
        bool hiddenByOpacity;
        Vec2 anchor;
        float rotation;
    };
    // Element 0 of each table is left out because the sprites are numbered from 1: hintCircles has
    // 21 elements for 20 circles. Likewise 15 is the last arrow and 19 the last garden hand.
    std::vector<Sprite*> circles(hints->hintCircles.begin() + 1, hints->hintCircles.end());
    std::vector<Sprite*> garden(hints->gardenHintHands.begin() + 1, hints->gardenHintHands.end());
    std::vector<Sprite*> arrows(hints->hintArrows.begin() + 1, hints->hintArrows.end());
    const Kind kinds[] = {
        {"hands", {hints->hintHand, hints->secondHintHand}, "hand.png", 0.f, true, {0.5f, 0.9f}, 0.f},
        {"circles", circles, "vaj_circle.png", 0.f, true, {0.5f, 0.5f}, 0.f},
        {"garden hands", garden, "hand.png", 0.f, true, {0.5f, 0.5f}, 0.f},
        {"arrow", {hints->hintArrow}, "arrow.png", 1.f, false, {0.5f, 0.9f}, 90.f},
        {"arrows", arrows, "arrow.png", 1.f, false, {0.5f, 0.f}, 90.f},
    };
    EXPECT_EQ(circles.size(), 20u);
    EXPECT_EQ(garden.size(), 19u);
    EXPECT_EQ(arrows.size(), 15u);
    for (const Kind& k : kinds) {
        for (Sprite* s : k.sprites) {
            ASSERT_NE(s, nullptr) << k.name;
            EXPECT_EQ(s->getPictureName(), k.picture) << k.name;
            EXPECT_EQ(s->getScale(), k.scale) << k.name;
            EXPECT_EQ(s->getPosition(), kPark) << k.name;
            EXPECT_EQ(s->getAnchorPoint(), k.anchor) << k.name;
            EXPECT_EQ(s->getRotation(), k.rotation) << k.name;
            if (k.hiddenByOpacity)
                EXPECT_EQ(s->getOpacity(), 0) << k.name;
            else
                EXPECT_FALSE(s->isVisible()) << k.name;
        }
    }
    // praiseTimer does not follow the sprites' rule: it rests at the origin with scale 0. No
    // particle system exists until a burst is asked for.
    EXPECT_EQ(hints->praiseTimer->getScale(), 0.f);
    EXPECT_EQ(hints->praiseTimer->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(hints->particleNode, nullptr);

    RefPtr<Scene> alone(Hand_Indication::createScene());
    ASSERT_EQ(alone->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Hand_Indication*>(alone->getChildren().front()), nullptr);
}

// One hint operation run once (repeat 1) with a 0.5 s delay.
struct Hint {
    const char* name;
    std::function<void(Hand_Indication*)> run;
    std::function<Sprite*(Hand_Indication*)> sprite;
    Vec2 start;
    // For OneWayMove it is 1.5 s: a slide of 1 s, then a fade of 0.5 s.
    float round;   // length of one round after the delay
    // False for the two tap hints, which end their round still at the start point and need a hide
    // call to go away.
    bool parksAtEnd;
};

bool showing(Sprite* s) { return s->isVisible() && s->getOpacity() > 0; }

const Vec2 A{200, 300}, B{500, 600}, C{100, 700};

const std::vector<Hint>& hintTable() {
    static const std::vector<Hint> table = {
        {"OneWayMove", [](Hand_Indication* h) { h->OneWayMove(A, B, 100, 0.5f, 1.f, 1); },
         [](Hand_Indication* h) { return h->hintHand; }, A, 1.5f, true},
        {"TowWayMove", [](Hand_Indication* h) { h->TowWayMove(A, B, 100, 0.5f, 1.f, 1); },
         [](Hand_Indication* h) { return h->hintHand; }, A, 2.0f, true},
        {"TwoMove", [](Hand_Indication* h) { h->TwoMove(A, B, C, 100, 0.5f, 1.f, 1); },
         [](Hand_Indication* h) { return h->hintHand; }, A, 2.5f, true},
        {"Blink", [](Hand_Indication* h) { h->Blink(A, 100, 0.5f, 1.f, 1); },
         [](Hand_Indication* h) { return h->hintHand; }, A, 2.0f, true},
        {"OneWayMove_MoveTool", [](Hand_Indication* h) { h->OneWayMove_MoveTool(A, B, 100, 0.5f, 1.f, 1); },
         [](Hand_Indication* h) { return h->secondHintHand; }, A, 2.3f, true},
        {"OneWayMove_Blink", [](Hand_Indication* h) { h->OneWayMove_Blink(A, B, 100, 0.5f, 1.f, 1); },
         [](Hand_Indication* h) { return h->secondHintHand; }, A, 1.5f, true},
        {"OneWayMove_Rotate", [](Hand_Indication* h) { h->OneWayMove_Rotate(A, B, 100, 0.5f, 1.f, 1); },
         [](Hand_Indication* h) { return h->secondHintHand; }, A, 2.7f, true},
        {"Arrow1Indi", [](Hand_Indication* h) { h->Arrow1Indi(A, 0.5f, 1.f, 1); },
         [](Hand_Indication* h) { return h->hintArrow; }, A, 0.4f, true},
        {"Arrow2Indi", [](Hand_Indication* h) { h->Arrow2Indi(A, 0.5f, 1.f, 1, 15); },
         [](Hand_Indication* h) { return h->hintArrows[15]; }, A, 0.7f, true},
        {"Round1Indi1", [](Hand_Indication* h) { h->Round1Indi1(A, 0.5f, 1.f, 1, 20, 7); },
         [](Hand_Indication* h) { return h->hintCircles[20]; }, A, 5.1f, true},
        {"RoundGarden", [](Hand_Indication* h) { h->RoundGarden(A, 0.5f, 1.f, 1, 19, 7); },
         [](Hand_Indication* h) { return h->gardenHintHands[19]; }, A, 0.9f, true},
        {"TapEffect", [](Hand_Indication* h) { h->TapEffect(A, 0.5f, 1.f, 1, 100); },
         [](Hand_Indication* h) { return h->hintHand; }, A, 0.6f, false},
        {"MultiTapEffect", [](Hand_Indication* h) { h->MultiTapEffect(A, 0.5f, 1.f, 1, 1); },
         [](Hand_Indication* h) { return h->hintArrows[1]; }, A, 0.4f, false},
    };
    return table;
}

TEST_F(HintLayerTest, EachHintWaitsShowsForOneRoundAndParks) {
    for (const Hint& hint : hintTable()) {
        SCOPED_TRACE(hint.name);
        Sprite* s = hint.sprite(hints);
        hint.run(hints);
        EXPECT_TRUE(near(s->getPosition(), hint.start));
        advance(0.4);
        EXPECT_TRUE(near(s->getPosition(), hint.start));
        // MultiTapEffect shows its arrow at once; every other hint waits out its delay.
        if (std::string(hint.name) != "MultiTapEffect") {
            EXPECT_FALSE(showing(s));
        }
        advance(0.2);
        EXPECT_TRUE(showing(s));
        advance(hint.round);
        if (hint.parksAtEnd) {
            EXPECT_EQ(s->getPosition(), kPark);
            EXPECT_FALSE(showing(s));
        } else {
            EXPECT_TRUE(near(s->getPosition(), hint.start));
        }
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
        // The tap hints are still in place here, and hands and arrows serve several rows, so these
        // calls let the next row start from parked sprites.
        hints->HideHand();
        hints->HideAllArrow2(15);
        hints->HideArrow1();
    }
}

TEST_F(HintLayerTest, DragHintSlidesFadesAndRepeatsUntilHidden) {
    Sprite* hand = hints->hintHand;
    hints->OneWayMove(A, B, 140, 1.0f, 1.f, -1);
    EXPECT_EQ(hand->getRotation(), 140.f);
    EXPECT_EQ(hand->getScale(), 1.f);
    advance(0.9);
    EXPECT_EQ(hand->getOpacity(), 0);
    advance(0.2);
    EXPECT_EQ(hand->getOpacity(), 255);
    advance(0.4);
    EXPECT_LT(hand->getPosition().distance(A + (B - A) * 0.5f), 6.f);
    advance(0.5);
    EXPECT_TRUE(near(hand->getPosition(), B));
    advance(0.25);
    // A quarter second into the half-second fade leaves half of 255; a tolerance of 10 allows
    // about 0.02 s of timing error.
    EXPECT_NEAR(hand->getOpacity(), 127, 10);
    advance(100);
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    hints->HideHand();
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hand->getPosition(), kPark);
    EXPECT_EQ(hand->getOpacity(), 0);
}

// The rotation argument is applied at once in all four hints, but two of them set it to 0 when
// their round begins. Opacity differs too: 255 for the drag on hintHand, 150 for the three on
// secondHintHand.
TEST_F(HintLayerTest, HandHintsShowAtTheirOpacityAndTilt) {
    struct Case {
        const char* name;
        std::function<void(Hand_Indication*)> run;
        std::function<Sprite*(Hand_Indication*)> sprite;
        int opacity;     // right after the delay
        float rotation;  // while the round runs: the move-tool and rotate hints turn the hand upright
    } cases[] = {
        {"OneWayMove", [](Hand_Indication* h) { h->OneWayMove(A, B, 100, 0.5f, 1.f, -1); },
         [](Hand_Indication* h) { return h->hintHand; }, 255, 100.f},
        {"OneWayMove_Blink", [](Hand_Indication* h) { h->OneWayMove_Blink(A, B, 100, 0.5f, 1.f, -1); },
         [](Hand_Indication* h) { return h->secondHintHand; }, 150, 100.f},
        {"OneWayMove_MoveTool", [](Hand_Indication* h) { h->OneWayMove_MoveTool(A, B, 100, 0.5f, 1.f, -1); },
         [](Hand_Indication* h) { return h->secondHintHand; }, 150, 0.f},
        {"OneWayMove_Rotate", [](Hand_Indication* h) { h->OneWayMove_Rotate(A, B, 100, 0.5f, 1.f, -1); },
         [](Hand_Indication* h) { return h->secondHintHand; }, 150, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* hand = c.sprite(hints);
        c.run(hints);
        EXPECT_EQ(hand->getRotation(), 100.f);
        advance(0.6);
        EXPECT_EQ(hand->getOpacity(), c.opacity);
        EXPECT_NEAR(hand->getRotation(), c.rotation, 0.01f);
        hints->HideHand();
    }
}

// Starting a hint does not stop the one before it, so two calls leave two actions moving the same
// hand. A caller that wants only the latest has to call HideHand first.
TEST_F(HintLayerTest, TwoDragHintsWithoutHideRunTogetherOnOneHand) {
    hints->OneWayMove(A, B, 0, 0.f, 1.f, -1);
    hints->OneWayMove(A, B, 0, 0.f, 1.f, -1);
    step();
    EXPECT_EQ(hints->hintHand->getNumberOfRunningActions(), 2u);
}

// Each row shows an endless hint, hides it and shows it again. The second show matters because it
// has to recover from the opacity or visibility that the hide left behind.
TEST_F(HintLayerTest, HideOperationsStopAndPark) {
    struct Hide {
        const char* name;
        std::function<void(Hand_Indication*)> show;
        std::function<void(Hand_Indication*)> hide;
        std::function<Sprite*(Hand_Indication*)> sprite;
        // HideArrow2 leaves the arrow visible with opacity 0, while HideAllArrow2 turns visibility
        // off, so Arrow2Indi has to bring an arrow back from both states.
        bool staysVisible;  // parked by opacity, visibility left as it was
    };
    const Hide table[] = {
        {"HideHand/second", [](Hand_Indication* h) { h->OneWayMove_Blink(A, B, 0, 0, 1, -1); },
         [](Hand_Indication* h) { h->HideHand(); }, [](Hand_Indication* h) { return h->secondHintHand; }, true},
        {"HideArrow1", [](Hand_Indication* h) { h->Arrow1Indi(A, 0, 1, -1); }, [](Hand_Indication* h) { h->HideArrow1(); },
         [](Hand_Indication* h) { return h->hintArrow; }, false},
        {"HideArrow2", [](Hand_Indication* h) { h->Arrow2Indi(A, 0, 1, -1, 3); },
         [](Hand_Indication* h) { h->HideArrow2(3); }, [](Hand_Indication* h) { return h->hintArrows[3]; }, true},
        {"HideAllArrow2", [](Hand_Indication* h) { h->Arrow2Indi(A, 0, 1, -1, 15); },
         [](Hand_Indication* h) { h->HideAllArrow2(15); }, [](Hand_Indication* h) { return h->hintArrows[15]; }, false},
        {"HideRound1", [](Hand_Indication* h) { h->Round1Indi1(A, 0, 1, -1, 1, 0); },
         [](Hand_Indication* h) { h->HideRound1(1); }, [](Hand_Indication* h) { return h->hintCircles[1]; }, true},
        {"HideAllRound1", [](Hand_Indication* h) { h->Round1Indi1(A, 0, 1, -1, 20, 0); },
         [](Hand_Indication* h) { h->HideAllRound1(20); }, [](Hand_Indication* h) { return h->hintCircles[20]; }, true},
        {"GardenHideRound", [](Hand_Indication* h) { h->RoundGarden(A, 0, 1, -1, 19, 0); },
         [](Hand_Indication* h) { h->GardenHideRound(19); }, [](Hand_Indication* h) { return h->gardenHintHands[19]; },
         true},
    };
    for (const Hide& c : table) {
        SCOPED_TRACE(c.name);
        Sprite* s = c.sprite(hints);
        c.show(hints);
        advance(0.5);
        ASSERT_TRUE(showing(s));
        c.hide(hints);
        EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(s->getPosition(), kPark);
        EXPECT_FALSE(showing(s));
        EXPECT_EQ(s->isVisible(), c.staysVisible);
        // The next call shows it again.
        c.show(hints);
        advance(0.5);
        EXPECT_TRUE(showing(s));
        c.hide(hints);
    }
}

TEST_F(HintLayerTest, IndexesOutsideTheTablesAreIgnored) {
    // 16 is out of range for the arrows only; circles go up to 20 and garden hands to 19, so those
    // two accept it and the matching call hides them again. The other values lie outside all three
    // tables. The loop has no checks of its own: getting through it is the test.
    for (int bad : {-1, 0, 16, 21, 1000}) {
        hints->Arrow2Indi(A, 0, 1, -1, bad);
        hints->HideArrow2(bad);
        hints->MultiTapEffect(A, 0, 1, -1, bad);
        hints->Round1Indi1(A, 0, 1, -1, bad, 0);
        hints->HideRound1(bad);
        hints->RoundGarden(A, 0, 1, -1, bad, 0);
        hints->GardenHideRound(bad);
    }
    hints->Arrow2Indi(A, 0, 1, -1, 15);
    hints->Round1Indi1(A, 0, 1, -1, 20, 0);
    advance(0.5);
    // A last index of 0 or less covers no sprite, so both hints stay. The later calls with 100
    // reach past the end and stop at the last sprite.
    hints->HideAllArrow2(0);
    hints->HideAllRound1(-5);
    EXPECT_TRUE(showing(hints->hintArrows[15]));
    EXPECT_TRUE(showing(hints->hintCircles[20]));
    hints->HideAllArrow2(100);
    hints->HideAllRound1(100);
    EXPECT_FALSE(showing(hints->hintArrows[15]));
    EXPECT_FALSE(showing(hints->hintCircles[20]));
}

// The voices follow a fixed order. Accepted calls are 1.7 s apart, just over the limit of 1.6 s,
// and the call between them comes only 1.0 s after a voice.
TEST_F(HintLayerTest, PraiseVoicesComeInTurnAtMostOncePerOnePointSixSeconds) {
    const std::vector<std::string> all = {"amazing.mp3",   "awesome.mp3",   "perfect.mp3",
                                          "fantastic.mp3", "great.mp3",     "welldone.mp3",
                                          "wonderful.mp3", "you_are_very_telented.mp3",
                                          "you_have_got_skills.mp3", "excellent.mp3"};
    std::vector<std::string> expected = all;
    expected.push_back("amazing.mp3");
    for (int i = 0; i < 11; ++i) {
        hints->Appriciation();
        advance(1.0);
        hints->Appriciation();  // 1 s after a voice: refused
        advance(0.7);
    }
    EXPECT_EQ(voices(), expected);
    // Refused calls do not move the count, and it starts over after ten, so 11 voices leave it at
    // 1.
    EXPECT_EQ(app_cnt, 1);
}

// The place in the cycle outlives the layer: after seven voices on the first screen, the next
// screen begins with the eighth. Waits of 2 s keep each call clear of the 1.6 s limit.
TEST_F(HintLayerTest, PraiseCycleGoesOnOnTheNextScreen) {
    for (int i = 0; i < 7; ++i) {
        hints->Appriciation();
        advance(2.0);
    }
    director()->replaceScene(hintScene());
    step();
    AudioLog::clear();
    hints->Appriciation();
    EXPECT_EQ(voices(), std::vector<std::string>{"you_are_very_telented.mp3"});
    advance(2.0);
    for (int i = 0; i < 3; ++i) {
        hints->Appriciation();
        advance(2.0);
    }
    EXPECT_EQ(voices(), (std::vector<std::string>{"you_are_very_telented.mp3", "you_have_got_skills.mp3",
                                                  "excellent.mp3", "amazing.mp3"}));
}

// The three bursts start within 1 s, inside the limit that follows the first voice. Each plays its
// own sound, but the later ones add no voice, and Particle1 shares the limit with Particle.
TEST_F(HintLayerTest, BurstsSoundEachTimeButPraiseOnce) {
    hints->Particle(A, 1.f, 0.2f, "tool.plist");
    advance(0.5);
    hints->Particle(B, 1.f, 0.2f, "tool.plist");
    advance(0.5);
    hints->Particle1(C, 1.f, 0.2f, "tool.plist");
    advance(0.5);
    int completes = 0;
    for (const auto& f : played()) completes += f == "tool_complete.mp3";
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(voices(), std::vector<std::string>{"amazing.mp3"});
}

// With a delay of 0.5 s, sound and voice come at 0.5 s and the cheer at 1.5 s; the checks stand at
// 0.4, 0.6, 1.4 and 1.6 s.
TEST_F(HintLayerTest, FullScreenBurstCheersOneSecondAfterItsSound) {
    hints->Full_Screen_Particle(A, 1.f, 0.5f, "full.plist");
    advance(0.4);
    EXPECT_TRUE(played().empty());
    advance(0.2);
    EXPECT_EQ(played(), (std::vector<std::string>{"NB_Full_Screen.mp3", "amazing.mp3"}));
    advance(0.8);
    EXPECT_EQ(played().size(), 2u);
    advance(0.2);
    EXPECT_EQ(played().back(), "cheer.mp3");
}

}  // namespace

namespace {

TEST_F(HintLayerTest, BurstIsPlacedStoppedAndRestartedAfterItsDelay) {
    hints->Particle(A, 0.5f, 0.5f, "tool.plist");
    ParticleSystemQuad* burst = hints->particleNode;
    ASSERT_NE(burst, nullptr);
    // Without an end of its own the system cannot run out during the test, so isActive depends
    // only on the stop and the restart.
    burst->setDuration(ParticleSystemQuad::kDurationInfinity);
    EXPECT_EQ(burst->getParent(), hints);
    EXPECT_EQ(burst->getLocalZOrder(), 0);
    EXPECT_EQ(burst->getPosition(), A);
    EXPECT_EQ(burst->getScale(), 0.5f);
    advance(0.4);
    EXPECT_FALSE(burst->isActive());
    advance(0.2);
    EXPECT_TRUE(burst->isActive());
}

// When a delay ends, the restart goes to whatever particleNode holds then, not to the system its
// own call made. Calls at 0 and 0.2 s give restarts at 0.5 and 0.7 s, both on the second system.
TEST_F(HintLayerTest, TwoBurstsWithinOneDelayBothRestartTheLatest) {
    hints->Particle(A, 1.f, 0.5f, "tool.plist");
    ParticleSystemQuad* first = hints->particleNode;
    first->setDuration(ParticleSystemQuad::kDurationInfinity);
    advance(0.2);
    hints->Particle(B, 1.f, 0.5f, "tool.plist");
    ParticleSystemQuad* second = hints->particleNode;
    second->setDuration(ParticleSystemQuad::kDurationInfinity);
    ASSERT_NE(first, second);
    advance(0.4);  // the first call's restart
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(second->isActive());
    EXPECT_LT(second->getElapsed(), 0.2);
    advance(0.2);  // the second call's restart
    EXPECT_FALSE(first->isActive());
    // At 0.8 s an elapsed time under 0.2 s shows the restart at 0.7 s; without it the value would
    // be about 0.3 s.
    EXPECT_LT(second->getElapsed(), 0.2);
    EXPECT_EQ(first->getParent(), hints);
}

TEST_F(HintLayerTest, BurstTakenAwayBeforeItsDelayIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<ParticleSystemQuad*()> start;  // starts the burst, answers its system
    };
    const std::vector<Case> cases = {
        {"Particle", [this] { hints->Particle(A, 1.f, 0.3f, "tool.plist"); return hints->particleNode; }},
        {"Particle1", [this] { hints->Particle1(A, 1.f, 0.3f, "tool.plist"); return hints->particle1Node; }},
        {"Full_Screen_Particle",
         [this] { hints->Full_Screen_Particle(A, 1.f, 0.3f, "tool.plist"); return hints->fullScreenParticleNode; }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* burst = c.start();
        ASSERT_NE(burst, nullptr);
        // Keeps the system alive after it leaves the tree, so isActive can still be read.
        RefPtr<ParticleSystemQuad> watch(burst);
        burst->removeFromParent();
        AudioLog::clear();
        advance(0.4);
        EXPECT_FALSE(burst->isActive());
        EXPECT_FALSE(played().empty());  // the sound still comes
        // Brings the row to 1.9 s, past the praise limit and past the full-screen cheer at 1.3 s,
        // so nothing from it lands in the next row's log.
        advance(1.5);
    }
    hints->Particle(A, 1.f, 0.3f, "tool.plist");
    // No RefPtr holds the system this time, so the step that runs at 0.3 s has to do without it.
    hints->particleNode->removeFromParent();  // freed at the end of this frame
    advance(0.5);
    SUCCEED();
}

}  // namespace
