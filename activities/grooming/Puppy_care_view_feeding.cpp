// Grooming tasks 9 and 10: catching falling food in a bowl until the bar is full, then carrying
// the filled bowls to the puppy, and the ending with the top bar's Next button.
#include "activities/grooming/Puppy_care_view.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <string>

using namespace engine;
using kit::boxesOverlap;
using kit::pause;
using kit::play;

namespace {

// Both the start of the hand's path and the place it returns to in every round, so the repeated
// gesture doesn't drift.
constexpr Vec2 kHandFrom{466.7f, 157.2f};
// Lowest tag the catch scan looks at. The high start keeps the pieces' tags apart from small tag
// numbers on other children.
constexpr int kFirstPiece = 100001;

// Each food type fills its own row of bowl pictures, then starts the row again.
struct Row {
    int pictures[5];
    int length;
    int praiseAfter;  // cursor of the picture after which a praise voice follows
};
// Indexed by food type 1 to 3, with cursors counted from 0. For type 1, the first catch shows
// picture 1 and the fourth, at cursor 3, shows picture 11 and brings praise. The fifth shows
// picture 12, and the sixth starts again with picture 1. The three rows together use each of the
// pictures 1 to 12 once.
constexpr Row kRows[4] = {{}, {{1, 4, 7, 11, 12}, 5, 3}, {{2, 5, 8, 10}, 4, 2}, {{3, 6, 9}, 3, 1}};

}  // namespace

void Puppy_care_view::pressPlay() {
    // State 3 is what lets progress_check end the game later; without it a full bar would have no
    // effect.
    hair_feed_state = 3;
    kit::later(this, 0.5f, [this] { zero_progress(); });
    bowl_back->stopAllActions();
    bowl_back->setPosition(316, 168);
    AudioEngine::play2d("category_change3.mp3");
    feed_popup->setVisible(false);
    feed_play_button->setPosition(2000, 2000);
    // The game needs an empty bar, since at 5 percent a catch it takes twenty catches to reach
    // exactly 100.
    progress_bar->setPercentage(0);
    progress_back->stopAllActions();
    progress_back->runAction(MoveTo::create(0.5f, {381, 873}));
    schedule(&Puppy_care_view::run_time_generator, 0.5f);
}

// Only x follows the finger; y stays at 168, where pressPlay put the bowl. A finger at 400 puts
// the bowl at 400, one at 700 puts it at 628.999, and one at 100 puts it at 139.9993.
void Puppy_care_view::bowlFollows() {
    // The band is discontinuous on the left, as the game has always had it.
    float x = touch_point.x;
    if (x > 630.999f) x = 628.999f;
    if (x < 137.f) x = 139.9993f;
    bowl_back->setPosition(x, 168);
}

void Puppy_care_view::run_time_generator(float) {
    fall_x = Random::randomInt(30, 750);
    ++fall_count;
    loop_index = static_cast<int>(Random::arc4random() % 3) + 1;
    Sprite* piece = Sprite::create("bowl_food_" + std::to_string(loop_index) + ".png");
    piece->setPosition(static_cast<float>(fall_x), 1000);
    // The tag is the only link to the piece: no pointer is kept, and intersection_check finds it
    // again by number.
    addChild(piece, 0, fall_count);
    // The opacity carries the food type, in a difference too small to see: 254 is type 1, 253 is
    // type 2 and 252 is type 3.
    piece->setOpacity(static_cast<std::uint8_t>(255 - loop_index));
    // 1500 units in 2 s is 750 a second, so a piece reaches the bowl's height of 168 about 1.1 s
    // after it appears. With a new piece every half second, several are in the air at once.
    piece->runAction(MoveTo::create(2, {static_cast<float>(fall_x), -500}));
    schedule(&Puppy_care_view::intersection_check);
}

void Puppy_care_view::intersection_check(float) {
    // Newest pieces are tested first, and the scan ends at the first catch, so one call counts one
    // piece at most.
    for (loop_index = fall_count; loop_index >= kFirstPiece; --loop_index) {
        Node* piece = getChildByTag(loop_index);
        if (!piece || !boxesOverlap(bowl_back, piece)) continue;
        piece->runAction(Sequence::create(Hide::create(), MoveTo::create(0.01f, {2000, 2000})));
        const int opacity = piece->getOpacity();
        // A piece already caught has opacity 250 and is passed over here, even if it still
        // overlaps the bowl before its move to the parking place is finished.
        if (opacity < 252 || opacity > 254) continue;
        catchPiece(piece, 255 - opacity);
        return;
    }
}

// Marks the piece as used, shows the next picture of its type in the bowl and raises the bar at
// once. The check for the end is put last in the picture's action, so the final piece is seen
// landing before the bowl is put away.
void Puppy_care_view::catchPiece(Node* piece, int type) {
    static void (Puppy_care_view::*const counts[4])() = {nullptr, &Puppy_care_view::plus_count_fall_first,
                                                         &Puppy_care_view::plus_count_fall_second,
                                                         &Puppy_care_view::plus_count_fall_third};
    piece->setOpacity(250);
    // A reference, so the assignment at the end of the method advances the counter of this type
    // and leaves the other two alone.
    int& cursor = type == 1 ? catch_count_1 : type == 2 ? catch_count_2 : catch_count_3;
    const Row& row = kRows[type];
    Sprite* picture = bowl_food[row.pictures[cursor]];
    const bool last = cursor == row.length - 1;
    // The jump ends where the picture already stands, so the food hops 50 units and lands in its
    // own place.
    std::vector<FiniteTimeAction*> steps = {Show::create(), JumpTo::create(0.5f, picture->getPosition(), 50, 1),
                                            kit::call([this] { all_sd(7); })};
    if (!last) steps.push_back(kit::call([this, count = counts[type]] { (this->*count)(); }));
    steps.push_back(kit::call([this] { progress_check(); }));
    picture->runAction(Sequence::create(steps));
    addToBar(5);
    if (cursor == row.praiseAfter) scheduleOnce(&Puppy_care_view::random, 0.5f);
    cursor = last ? 0 : cursor + 1;
}

// The test for exactly 100 works because the bar rises from 0 in whole steps of 5, which a float
// holds without rounding.
void Puppy_care_view::progress_check() {
    // Only the catching game ends here: a late piece must not run the end a second time, nor set
    // the state back while the bowls are carried or after they were fed.
    if (progress_bar->getPercentage() != 100.f || hair_feed_state != 3) return;
    hair_feed_state = 4;
    kit::later(this, 2, [this] { hair_feed_state = 5; });
    progress_back->runAction(MoveBy::create(0.5f, {0, 1000}));
    unschedule(&Puppy_care_view::run_time_generator);
    unschedule(&Puppy_care_view::intersection_check);
    bowl_back->runAction(Sequence::create(pause(0.5f), Hide::create()));
    // Pictures 1 and 12 are handled outside the loop because each carries a callback. Inside the
    // loop, the sound and the cheer would run once for every picture.
    bowl_food[1]->runAction(Sequence::create(pause(0.5f), kit::call([this] { start_sd(); }), Hide::create()));
    for (int n = 2; n <= 11; ++n) bowl_food[n]->runAction(Sequence::create(pause(0.5f), Hide::create()));
    bowl_food[12]->runAction(
        Sequence::create(pause(0.5f), Hide::create(), kit::call([this] { end_check(); })));
    for (Sprite* bowl : {bowl_2, bowl_1, bowl_3}) bowl->runAction(Sequence::create(pause(0.5f), Show::create()));
    pointing_hand->stopAllActions();
    pointing_hand->setScale(1);
    pointing_hand->setPosition(kHandFrom);
    // One round takes 2 s: half a second of waiting, 1 s moving up 350 units, and half a second
    // returning while hidden.
    pointing_hand->runAction(RepeatForever::create(
        Sequence::create(pause(0.5f), Show::create(), MoveTo::create(1, {466.7f, 507.2f}), Hide::create(),
                         MoveTo::create(0.5f, kHandFrom), Show::create())));
}

void Puppy_care_view::end_check() {
    AudioEngine::play2d("cheer.mp3");
    end_particle = ParticleSystemQuad::create("end_part.plist");
    end_particle->setPosition(384, 512);
    addChild(end_particle, 50);
    end_particle->setDuration(3);
}

void Puppy_care_view::eat_sound() { AudioEngine::play2d("eating.mp3"); }

// Nothing assigns feed_sound_id, and the audio engine never names a sound 0: this resumes nothing.
void Puppy_care_view::start_sd() { AudioEngine::resume(feed_sound_id); }

// The three bowls and the grip share the finger's position, but only the grip is tested against
// the target, so the size of the bowl pictures doesn't affect when the puppy is fed.
void Puppy_care_view::bowlsCarried() {
    for (Sprite* s : {bowl_1, bowl_2, bowl_3, bowl_grip}) s->setPosition(touch_point);
    if (boxesOverlap(bowl_grip, bowl_target)) bowlsFed();
}

// The calls are timed from the moment of feeding: eating and the fade of bowl_3 start at 0.5 s,
// the bowls slide out from 2 s to 3 s, confetti follows at 3 s and the Next button at 3.5 s.
void Puppy_care_view::bowlsFed() {
    hair_feed_state = 7;
    for (Sprite* bowl : {bowl_1, bowl_2, bowl_3}) bowl->setPosition(424.5f, 378.1f);
    bowl_3->runAction(Sequence::create(pause(0.5f), FadeTo::create(1, 0)));
    kit::later(this, 0.5f, [this] { eat_sound(); });
    for (Sprite* bowl : {bowl_1, bowl_2, bowl_3}) bowl->runAction(Sequence::create(pause(2), MoveBy::create(1, {1000, 1})));
    kit::later(this, 3, [this] {
        ParticleSystemQuad* confetti = ParticleSystemQuad::create("paperparticle.plist");
        confetti->setPosition(384, 1000);
        confetti->setScale(1);
        addChild(confetti, 20);
    });
    kit::later(this, 3.5f, [] {
        // The top bar's coin panel is a global and may be null; in that case the scene ends
        // without revealing the button.
        if (Puppycare_Coin) NextButtonReveal(Puppycare_Coin, {452, 972});
    });
}
