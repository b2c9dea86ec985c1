/*
 * Builds short scale animations and starts one on a randomly drawn node. The two jelly variants
 * share a helper and differ only in its fourth and fifth steps. Each sequence sets absolute scales
 * and ends at 1, whatever scale the node had before.
 */
#include "shell/ButtonAttention.h"

#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/node.h"
#include "engine/random.h"

using engine::ScaleTo;
using engine::Sequence;

namespace {

Sequence* sixStepJelly(float fourthX, float fourthY, float fifthX, float fifthY) {
    return Sequence::create(ScaleTo::create(0.1f, 0.8f, 1.0f), ScaleTo::create(0.1f, 1.0f, 0.8f),
                            ScaleTo::create(0.1f, 1.0f, 1.0f), ScaleTo::create(0.1f, fourthX, fourthY),
                            ScaleTo::create(0.1f, fifthX, fifthY), ScaleTo::create(0.1f, 1.0f, 1.0f));
}

}  // namespace

Sequence* jellyScaleSequence() { return sixStepJelly(1.1f, 0.9f, 0.9f, 1.0f); }

Sequence* tapJellySequence() { return sixStepJelly(1.2f, 0.8f, 0.8f, 1.0f); }

Sequence* pulseScaleSequence() {
    return Sequence::create(ScaleTo::create(0.25f, 0.9f), ScaleTo::create(0.25f, 1.0f), ScaleTo::create(0.25f, 0.9f),
                            ScaleTo::create(0.25f, 1.0f));
}

void playRandomAttention(std::initializer_list<AttentionCandidate> candidates) {
    if (candidates.size() == 0) return;
    const int pick = engine::RandomHelper::random_int(1, static_cast<int>(candidates.size()));
    // The draw counts from 1, so with three candidates a pick of 3 reads entry 2.
    const AttentionCandidate& chosen = candidates.begin()[pick - 1];
    // A null node uses up the draw; no other candidate plays instead.
    if (chosen.node) chosen.node->runAction(chosen.pulse ? pulseScaleSequence() : jellyScaleSequence());
}
