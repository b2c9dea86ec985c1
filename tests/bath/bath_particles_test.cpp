// The tools' own particles: shown by a move that counts, hidden by the soap's, the brush's
// and the dryer's every move, and hidden when the tool is let go.
#include "tests/bath/bath_fixture.h"

#include "engine/particle_system.h"

using namespace engine;

namespace {

using Step = BathTest::Step;

// One row per tool step. The particle is reached through a function because the view is there only
// once openBath has run. The shower and rinse rows read the same showerParticle, so only the step
// tells them apart.
struct ToolParticle {
    const char* name;
    Step step;
    ParticleSystemQuad* (*particle)(bath_view*);
    // True when a move to {650, 900}, off the target with the finger still down, already hides the
    // particles; false when they stay until the finger lifts.
    bool hiddenByEveryMove;
};

const ToolParticle kParticles[] = {
    {"trimmer", Step::Trimmer, [](bath_view* b) { return b->hairParticle; }, false},
    {"brushing", Step::Brushing, [](bath_view* b) { return b->brushParticle; }, true},
    {"shower", Step::Shower, [](bath_view* b) { return b->showerParticle; }, false},
    {"soap", Step::Soap, [](bath_view* b) { return b->soapParticle; }, true},
    {"rinse", Step::Rinse, [](bath_view* b) { return b->showerParticle; }, false},
    {"dryer", Step::Dryer, [](bath_view* b) { return b->dryerParticle; }, true},
};

class BathParticleTest : public BathTest, public ::testing::WithParamInterface<ToolParticle> {};

}  // namespace

TEST_P(BathParticleTest, ShownByACountedMoveHiddenWhenTheToolIsLetGo) {
    const ToolParticle& p = GetParam();
    const Tool& tool = BathTest::tool(p.step);
    openBath();
    playUpTo(p.step);
    pick(tool);
    bath_view* b = bath();
    ParticleSystemQuad* particle = p.particle(b);
    EXPECT_FALSE(particle->isVisible());
    rubTimes(tool.workAt(*this, bath()), 3);
    EXPECT_TRUE(particle->isVisible());
    advance(0.5);
    EXPECT_TRUE(particle->isActive()) << "it emits for as long as the tool works";
    EXPECT_GT(particle->getParticleCount(), 0u);
    // The finger is still down, so this move separates the two kinds: the soap's particles are
    // gone here, while the trimmer's stay visible until the up below.
    move({650, 900});
    EXPECT_EQ(particle->isVisible(), !p.hiddenByEveryMove);
    up({650, 900});
    EXPECT_FALSE(particle->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Tools, BathParticleTest, ::testing::ValuesIn(kParticles),
                         [](const auto& info) { return std::string(info.param.name); });
