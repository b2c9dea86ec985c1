/*
 * Checks the scale animations that draw the eye to a button, and the random choice of which node
 * plays one. Sprites are added to a running empty scene, an action is started, and time is
 * advanced in steps as long as one stage of the sequence, so each reading falls on the end of a
 * stage. Random draws are scripted to make the choice predictable.
 */
#include "tests/shell/shell_fixture.h"

#include "engine/action_composite.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "shell/ButtonAttention.h"

using namespace engine;

namespace {

struct Scale {
    float x, y;
    // Compares exactly, with no tolerance, which is what the final check at scale 1 needs.
    bool operator==(const Scale&) const = default;
};

// Lets a failed comparison print the two scales as numbers.
std::ostream& operator<<(std::ostream& out, const Scale& s) { return out << "(" << s.x << ", " << s.y << ")"; }

}  // namespace

class AttentionTest : public ShellTest {
protected:
    // The scale at the end of every step of `stepSeconds`, for `steps` steps.
    std::vector<Scale> scalesAfterEachStep(Node* node, double stepSeconds, int steps) {
        std::vector<Scale> out;
        for (int i = 0; i < steps; ++i) {
            advance(stepSeconds);
            out.push_back({node->getScaleX(), node->getScaleY()});
        }
        return out;
    }
    Node* addSprite() {
        auto* s = Sprite::create("Frame.png");
        scene()->addChild(s);
        return s;
    }
    void SetUp() override {
        ShellTest::SetUp();
        // The empty scene must be running before addSprite() is called, because the sprites are
        // added to it.
        runScene(Scene::create());
    }
};

TEST_F(AttentionTest, TheSequencesStepThroughTheirScalesAndLandOnOne) {
    struct Case {
        const char* name;
        Sequence* (*make)();
        double stepSeconds;
        std::vector<Scale> scales;
    };
    // Each list holds the x and y scale at the end of each stage. Jelly takes 6 x 0.1 = 0.6 s and
    // pulse 4 x 0.25 = 1 s.
    const std::vector<Case> cases = {
        {"jelly", jellyScaleSequence, 0.1, {{0.8f, 1}, {1, 0.8f}, {1, 1}, {1.1f, 0.9f}, {0.9f, 1}, {1, 1}}},
        {"tap jelly", tapJellySequence, 0.1, {{0.8f, 1}, {1, 0.8f}, {1, 1}, {1.2f, 0.8f}, {0.8f, 1}, {1, 1}}},
        {"pulse", pulseScaleSequence, 0.25, {{0.9f, 0.9f}, {1, 1}, {0.9f, 0.9f}, {1, 1}}},
    };
    for (const auto& c : cases) {
        Node* node = addSprite();
        node->runAction(c.make());
        auto got = scalesAfterEachStep(node, c.stepSeconds, static_cast<int>(c.scales.size()));
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Stages in between may carry rounding from the interpolation, so they get a small
            // tolerance.
            EXPECT_NEAR(got[i].x, c.scales[i].x, 1e-5) << c.name << " step " << i;
            EXPECT_NEAR(got[i].y, c.scales[i].y, 1e-5) << c.name << " step " << i;
        }
        // The end must be exactly 1, or a button that repeats the animation would slowly drift in
        // size.
        EXPECT_EQ(got.back(), (Scale{1, 1})) << c.name << " ends exactly at 1";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(AttentionTest, TheDrawnCandidatePlaysItsOwnSequence) {
    Node* a = addSprite();
    Node* b = addSprite();
    Node* frame = addSprite();
    // A draw picks the candidate by its place in the list, counted from 1, so 2, 3, 1 choose b,
    // frame and a.
    ASSERT_TRUE(Random::script(1, 3, {2, 3, 1}));
    for (Node* expected : {b, frame, a}) {
        playRandomAttention({{a}, {b}, {frame, true}});
        for (Node* n : {a, b, frame}) EXPECT_EQ(n->getNumberOfRunningActions(), n == expected ? 1u : 0u);
        // Stops at the end of the first stage, which is 0.25 s for the pulse and 0.1 s for the
        // jelly.
        advance(expected == frame ? 0.25 : 0.1);
        if (expected == frame)
            EXPECT_FLOAT_EQ(frame->getScaleX(), 0.9f) << "the frame pulses";
        else
            EXPECT_EQ((Scale{expected->getScaleX(), expected->getScaleY()}), (Scale{0.8f, 1})) << "a button jellies";
        // One more second outlasts both sequences, so no action from this round is counted in the
        // next.
        advance(1);
    }
    // An empty list and a null candidate leave nothing to animate, and the calls only have to
    // return.
    playRandomAttention({});
    playRandomAttention({{nullptr}});
}
