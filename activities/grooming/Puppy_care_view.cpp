// The grooming screen's build in the order of its node table, its opening actions, and the
// small routines every task shares.
#include "activities/grooming/Puppy_care_view.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/activity_screen.h"
#include "activities/common/opacity_state.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/analytics.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/Velmora.h"
#include "services/viewScale.h"

#include <string>

using namespace engine;
using kit::addEndlessParticle;
using kit::addHiddenAt;
using kit::addSpriteAt;
using kit::pause;
using kit::play;

namespace {

// Every tool thumb is built at this one point with scale 0, and flyIn carries those of the opening
// from here to their slots.
constexpr Vec2 kPanelSpot{74, 150};
constexpr Vec2 kCloseUpPlace{468, 472};
// Measured inside the close-up frame, not on the screen, because the puppy picture is the frame's
// child.
constexpr Vec2 kCloseUpPuppy{367.6f, 310.9f};
constexpr Vec2 kHintPicture{116, 116};

// Holds every sound that all_sd, all_part, anim_change and random play. A sound added to one of
// those but not here would be loaded at its first play, which can delay it.
constexpr const char* kPreloaded[] = {
    "eating.mp3",          "particle_Sd.mp3",  "button_touch.mp3", "particals_sound2_FINAL.mp3",
    "bubble.mp3",          "tool_pick_up.mp3", "clean_floor.mp3",  "hair_dryer_on.mp3",
    "teeth_clean.mp3",     "brush_brushing_hair.mp3", "category_change3.mp3", "cheer.mp3",
    "amazing_app.mp3",     "awesome_app.mp3",  "cool_app.mp3",     "excellent_app.mp3",
    "great_app.mp3",       "perfect_app.mp3",  "well_done_app.mp3", "No_sd.mp3",
    "cat-sd.mp3",          "cutter.mp3",       "popup_open.mp3",   "item_jump.mp3",
    "pop_up_close.mp3",    "add.mp3",          "p38_jump4.mp3",    "tool_fly_back.mp3",
};

// Puts the plain number between the two parts without padding, so "nail_", 3 and "_cut.png" give
// nail_3_cut.png.
std::string numbered(const char* before, int n, const char* after) { return before + std::to_string(n) + after; }

// Scale 0 is used to keep a sprite out of sight until a ScaleTo grows it. That differs from
// addHiddenAt, whose sprites need a Show.
Sprite* addScaled(Node* parent, const std::string& picture, Vec2 position, float scale, int z = 0) {
    Sprite* s = addSpriteAt(parent, picture, position, z);
    s->setScale(scale);
    return s;
}

// A close-up frame with its puppy picture at the frame's centre.
Sprite* addCloseUp(Node* layer, const std::string& puppy, Sprite*& frame, float scale) {
    // The frame goes back through the reference and the puppy as the result. Since the puppy is
    // the frame's child, a frame at scale 0 hides both, and growing the frame with openCloseUp
    // brings both in.
    frame = addScaled(layer, "popup_frame.png", kCloseUpPlace, scale);
    return addSpriteAt(frame, puppy, kCloseUpPuppy);
}

}  // namespace

Scene* Puppy_care_view::createScene() { return kit::sceneHolding(create()); }

Puppy_care_view* Puppy_care_view::create() { return createAutoreleased<Puppy_care_view>(); }

bool Puppy_care_view::init() {
    if (!Layer::init()) return false;
    // The banner squeeze and the listener come before the analytics name here.
    viewScale(this);
    Velmora::removeVelmoraRewardListener();
    Analytics::setCurrentScreen("PuppyCareViewScreen", "PuppyCareViewScreen");
    kit::layTopBar(this, Puppycare_Coin);
    for (const char* sound : kPreloaded) AudioEngine::preload(sound);
    fall_count = 100000;

    // startOpening must come last, as it moves sprites made by three of the builders: the hint
    // from buildScene, tool_panel from buildCloseUps and the thumbs from buildPanel. The order
    // also settles drawing, because siblings of equal z are drawn in the order they were added.
    buildScene();
    buildCloseUps();
    buildTools();
    buildFeeding();
    buildPanel();
    startOpening();

    bud_state = trimmer_state = tooth_brush_state = hair_feed_state = 5;
    // Touches are connected after the whole tree and the starting states exist, so no handler can
    // meet a member that is not yet set.
    kit::listenForTouches(this, true, true);
    return true;
}

void Puppy_care_view::buildScene() {
    background = addSpriteAt(this, "puppy_Care_View_bg.png", {384, 512});
    // The four buttons stand far to the right of the background, 100000 apart, at a common height
    // of 970.
    offscreen_level = addSpriteAt(this, "NewUIKwy_Level_UI.png", {55000, 970});
    offscreen_more = addSpriteAt(this, "NewUIKwy_More_Games_UI.png", {155000, 970});
    offscreen_play = addSpriteAt(this, "NewUIKwy_Play_Button.png", {255000, 970});
    offscreen_next = addHiddenAt(this, "NEWKwyUI_NA_Next_Btn.png", {355000, 970});

    // Puppy 1 has the unnumbered skeleton; the others count from 1, one below their number.
    const std::string skeleton =
        which_selected == 1 ? "view_2_kitty_spine" : numbered("view_2_kitty", which_selected - 1, "_spine");
    puppy_skeleton = SkeletonAnimation::createWithJsonFile(skeleton + ".json", skeleton + ".atlas", 1);
    puppy_skeleton->setScale(1);
    puppy_skeleton->setPosition(407, 227);
    puppy_skeleton->setAnimation(0, "view_start_spine", true);
    // Slows the whole skeleton to 15 percent, including the animations anim_change adds later on
    // other tracks.
    puppy_skeleton->setTimeScale(0.15f);
    addChild(puppy_skeleton);

    wound_cut = addSpriteAt(this, "QVD_cut.png", {358.4f, 692.4f});
    wound_drop = addSpriteAt(this, "QVD_drop.png", {358.4f, 699.3f});
    // Kept visible but fully transparent, so it has to be brought in by its opacity; a Show would
    // change nothing.
    wound_drop->setOpacity(0);
    bandage_on = addHiddenAt(this, "QVD_bended_use.png", {358.4f, 699.3f});

    hint_frame = addHiddenAt(this, "hint_frame.png", {653, 103});
    hint_frame->setScale(0.7f);
    // A steady pulse between 0.7 and 0.6, one second per round. It already runs while the frame is
    // hidden, and the hint pictures, being children, pulse with it.
    hint_frame->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.6f), ScaleTo::create(0.5f, 0.7f))));
    for (int n = 1; n <= 5; ++n) {
        // The first hand stands at the hint frame and the others wait at kAside. These arrays
        // count from 1, and slot 0 stays unused.
        frame_hands[n] = addHiddenAt(this, "hand.png", n == 1 ? Vec2{655, 120} : kAside);
        frame_hands[n]->setScale(0.7f);
    }
    const int puppy = which_selected;
    // All eight pictures share one spot in the frame, so just one should be shown at a time. The
    // two ear pictures are the same for every puppy; the others are chosen by its number.
    hint_nail = addHiddenAt(hint_frame, numbered("hint_frame_", puppy, "nail_cut.png"), kHintPicture);
    hint_ear = addHiddenAt(hint_frame, "hint_frame_ear_clean.png", kHintPicture);
    hint_trim = addHiddenAt(hint_frame, numbered("hint_frame_", puppy, "hair_cut.png"), kHintPicture);
    hint_germs = addHiddenAt(hint_frame, "hint_frame_ear_germs_clean.png", kHintPicture);
    hint_teeth = addHiddenAt(hint_frame, numbered("hint_frame_", puppy, "brushing.png"), kHintPicture);
    hint_hair = addHiddenAt(hint_frame, numbered("hint_frame_hair_", puppy, "brushing.png"), kHintPicture);
    hint_cream = addHiddenAt(hint_frame, numbered("hint_frame_cream_cut_skin_", puppy, ".png"), kHintPicture);
    hint_bandage = addHiddenAt(hint_frame, numbered("hint_frame_Bended_cut_skin_", puppy, ".png"), kHintPicture);
}

void Puppy_care_view::buildCloseUps() {
    const int puppy = which_selected;
    const std::string strayHair = numbered("dog_", puppy, "_extra_hair.png");

    // The close-ups sit in layers of their own, but the hairs, nails, dirt and germs over them are
    // children of the screen. Those use screen positions and do not grow with a frame, so each has
    // to be shown or scaled separately.
    trim_popup_layer = Layer::create();
    addChild(trim_popup_layer);
    trim_popup_puppy = addCloseUp(trim_popup_layer, numbered("popup_hair_cut_", puppy, "cheractor.png"), trim_popup, 0);
    // The empty entry fills slot 0 so that the table and the sprite array can share an index that
    // starts at 1. The other position tables in these builders do the same.
    constexpr Vec2 trimAt[7] = {{},           {469.0f, 315.5f}, {575.5f, 300.1f}, {265.2f, 662.5f},
                                {262.1f, 639.4f}, {590.8f, 666.3f}, {592.9f, 634.1f}};
    for (int n = 1; n <= 6; ++n) trim_hairs[n] = addHiddenAt(this, strayHair, trimAt[n]);

    // The teeth close-up alone zooms its layer; its frame stands at scale 1 from the start.
    teeth_popup_layer = Layer::create();
    teeth_popup_layer->setScale(0);
    addChild(teeth_popup_layer);
    teeth_popup_puppy = addCloseUp(teeth_popup_layer, numbered("popup_brushing_", puppy, "cheractor.png"), teeth_popup, 1);
    clean_mouth = addSpriteAt(teeth_popup_layer, "popup_brushing_cheractor_clean_mouth.png", {458.8f, 433.7f});
    // Added after the clean mouth at the same spot, so it covers it; taking the dirty picture away
    // reveals the clean one below.
    dirty_mouth = addSpriteAt(teeth_popup_layer, "popup_brushing_cheractor_dirty_mouth.png", {458.8f, 433.7f});

    hair_popup_layer = Layer::create();
    addChild(hair_popup_layer);
    hair_popup_puppy = addCloseUp(hair_popup_layer, numbered("popup_hair_cut_", puppy, "cheractor.png"), hair_popup, 0);
    constexpr Vec2 brushAt[12] = {{},
                                  {507.9f, 383.8f}, {532.5f, 389.9f}, {556.0f, 369.2f}, {575.5f, 337.8f},
                                  {627.7f, 299.4f}, {650.2f, 297.8f}, {671.7f, 304.7f}, {593.9f, 353.9f},
                                  {572.4f, 380.0f}, {516.1f, 423.7f}, {478.2f, 411.4f}};
    for (int n = 1; n <= 11; ++n) brush_hairs[n] = addHiddenAt(this, strayHair, brushAt[n]);

    nail_popup_layer = Layer::create();
    addChild(nail_popup_layer);
    nail_popup_puppy = addCloseUp(nail_popup_layer, numbered("popup_nail_cut_", puppy, "cheractor.png"), nail_popup, 0);
    constexpr Vec2 nailAt[9] = {{},           {702.5f, 348.5f}, {635.9f, 352.3f}, {582.7f, 368.5f}, {477.2f, 332.4f},
                                {390.1f, 335.4f}, {295.9f, 347.0f}, {231.4f, 358.5f}, {166.9f, 370.8f}};
    for (int n = 1; n <= 8; ++n) nails[n] = addHiddenAt(this, numbered("nail_", n, ".png"), nailAt[n]);
    // The cut nails and the falling clip are parked at kAside, not hidden, so placing them is
    // enough to make them appear.
    for (int n = 1; n <= 8; ++n) nails_cut[n] = addSpriteAt(this, numbered("nail_", n, "_cut.png"), kAside);
    falling_clip = addSpriteAt(this, "nail_1_cut.png", kAside);
    falling_clip->setFlippedY(true);

    // The ear close-up shares the nail close-up's layer, so moving, scaling or hiding that layer
    // affects both, as well as tool_panel.
    ear_popup_puppy = addCloseUp(nail_popup_layer, "popup_ear_cleaning_cheractor.png", ear_popup, 0);
    ear_dirt_left = addScaled(this, "ear_durt_left.png", {451, 488}, 0);
    // Each ear has a full and a faint picture at exactly the same point, so one can take the place
    // of the other without a jump. All four start at scale 0.
    ear_dirt_left_faint = addScaled(this, "ear_durt_left_law_opacity.png", {451, 488}, 0);
    ear_dirt_right = addScaled(this, "ear_durt_right.png", {669, 579}, 0);
    ear_dirt_right_faint = addScaled(this, "ear_durt_right_law_opacity.png", {669, 579}, 0);
    constexpr Vec2 germAt[4] = {{}, {252, 595}, {506, 668}, {634, 557}};
    for (int n = 1; n <= 3; ++n) germs[n] = addScaled(this, numbered("QVD_germs_", n, ".png"), germAt[n], 0);

    // Waits beyond the left edge until startOpening slides it in. It comes after both frames in
    // this layer and is therefore drawn over them.
    tool_panel = addSpriteAt(nail_popup_layer, "panel_LTR.png", {-200, 479});
}

void Puppy_care_view::buildTools() {
    // The tips are the tools' hit boxes and are never shown.
    cutter_closed = addSpriteAt(this, "cutter_close.png", kAside, 21);
    cutter_open = addHiddenAt(this, "cutter_open.png", kAside);
    cutter_tip = addHiddenAt(this, "hand.png", kAside);
    cutter_tip->setScale(0.3f);
    ear_bud = addSpriteAt(this, "ear_burn.png", kAside, 21);
    ear_bud_tip = addHiddenAt(this, "hand.png", kAside);
    ear_bud_tip->setScale(0.7f);

    // Waits above the background, whose centre is at height 512. The bar and the front picture are
    // its children, so moving this one sprite moves the whole gauge.
    progress_back = addSpriteAt(this, "progress_back51.png", {426, 1500}, 15);
    progress_bar = ProgressTimer::create(Sprite::create("progress_front.png"));
    progress_bar->setType(ProgressTimer::Type::Bar);
    progress_bar->setPosition(3.1f, 69.9f);
    // The rate {0, 1} lets the height alone change, and the midpoint's y of 0 makes it grow from
    // the bottom edge. The quarter turn clockwise below lays that growth from left to right, so
    // changing one of these settings means rechecking the others.
    progress_bar->setMidpoint({1, 0});
    progress_bar->setBarChangeRate({0, 1});
    progress_bar->setAnchorPoint({0.1f, 0});
    progress_bar->setRotation(90);
    progress_bar->setPercentage(0);
    progress_back->addChild(progress_bar, 15);
    progress_front = addHiddenAt(progress_back, "progress_front.png", {214, 37}, 15);
    progress_front->setOpacity(0);

    trimmer = addSpriteAt(this, "trimber.png", kAside, 21);
    // A child of the trimmer, so it follows the tool by itself. teeth_particle below belongs to
    // the screen and has to be moved along with its brush.
    trim_particle = addEndlessParticle(trimmer, "hairCuttingwhite.plist", {247.8f, 154.3f}, 50);
    trim_particle->setVisible(false);
    trimmer_tip = addHiddenAt(this, "hand.png", kAside);
    trimmer_tip->setScale(0.7f);

    // The numbers cross over here: slot 1 holds the picture ending in 2, and slot 2 the one ending
    // in 1.
    paste_bubbles[1] = addSpriteAt(this, "popup_brushing_paste_bubble_2.png", {470, 363});
    paste_bubbles[1]->setOpacity(0);
    paste_bubbles[2] = addSpriteAt(this, "popup_brushing_paste_bubble_1.png", {467, 323});
    paste_bubbles[2]->setOpacity(0);
    teeth_particle = addEndlessParticle(this, "teeth_particle_2.plist", kAside);
    tooth_brush = addSpriteAt(this, "tooth_brush.png", kAside, 21);
    tooth_brush_tip = addHiddenAt(this, "hand.png", kAside);

    hair_brush = addSpriteAt(this, "hair_brush.png", kAside, 21);
    hair_brush_tip = addHiddenAt(this, "hand.png", kAside);
    hair_brush_tip->setScale(0.7f);
}

void Puppy_care_view::buildFeeding() {
    feed_popup_layer = Layer::create();
    addChild(feed_popup_layer);
    feed_popup = addScaled(feed_popup_layer, "popup_frame.png", {384, 512}, 0);
    feed_text = addSpriteAt(feed_popup, "morvinet_part_text.png", {301, 376});
    // A child of the screen, not of the feeding frame, so it does not grow with the frame and
    // needs a move of its own from below the bottom edge.
    feed_play_button = addSpriteAt(this, "morvinet_part_play_button.png", {369, -200});

    bowl_back = addSpriteAt(this, "bowl_back.png", {-200, 168}, 10);
    struct Place {
        Vec2 at;
        float rotation;
    };
    constexpr Place food[13] = {{},
                                {{137, 97}, 0},   {{79, 115}, -50}, {{54, 135}, 0},   {{201, 113}, -50},
                                {{166, 119}, 30}, {{221, 128}, 0},  {{66, 104}, 50},  {{56, 116}, 0},
                                {{126, 145}, 0},  {{136, 132}, 0},  {{118, 112}, 100}, {{138, 102}, 240}};
    for (int n = 1; n <= 12; ++n) {
        // Food and bowl front are children of the bowl's back, at z 11 and 12, so the front covers
        // the food and the whole bowl moves as one. Food positions are therefore measured inside
        // the bowl, with rotations in degrees.
        bowl_food[n] = addHiddenAt(bowl_back, numbered("bowl_food_", n, ".png"), food[n].at, 11);
        bowl_food[n]->setRotation(food[n].rotation);
    }
    bowl_front = addSpriteAt(bowl_back, "bowl_front.png", {132.1f, 85.2f}, 12);

    // The three bowls stand at the same spot so that showing one and hiding another reads as a
    // single bowl changing.
    bowl_1 = addHiddenAt(this, "BOWL1.png", {416.7f, 107.2f}, 10);
    bowl_2 = addHiddenAt(this, "BOWL2.png", {416.7f, 107.2f}, 10);
    bowl_3 = addHiddenAt(this, "BOWL3.png", {416.7f, 107.2f}, 10);
    pointing_hand = addHiddenAt(this, "pointing_hand.png", {466.7f, 157.2f}, 10);
    pointing_hand->setRotation(40);
    bowl_target = addHiddenAt(this, "BOWL2.png", {424.5f, 440}, 10);
    bowl_target->setScale(0.4f);
    bowl_grip = addHiddenAt(this, "BOWL2.png", {424.5f, 440}, 10);
    bowl_grip->setScale(0.4f);
}

void Puppy_care_view::buildPanel() {
    thumb_cutter = addScaled(this, "thum_nail_cutter.png", kPanelSpot, 0, 20);
    thumb_bud = addScaled(this, "thum_earburn.png", kPanelSpot, 0, 20);
    // Spray, cream and bandage each have a small panel picture and a separate working sprite at
    // ParkSpot. The thumb grows from scale 0, while the working sprite is full size from the
    // start.
    thumb_spray = addScaled(this, "QVD_spray_panel.png", kPanelSpot, 0, 20);
    spray_tool = addSpriteAt(this, "QVD_spray_use.png", ParkSpot, 20);
    thumb_cream = addScaled(this, "QVD_cream_panel.png", kPanelSpot, 0, 20);
    cream_tool = addSpriteAt(this, "QVD_cream_use.png", ParkSpot, 20);
    thumb_bandage = addScaled(this, "QVD_bended_panel.png", kPanelSpot, 0, 20);
    bandage_tool = addSpriteAt(this, "QVD_bended_use.png", ParkSpot, 20);
    // Attached to the working sprite, so the jet follows the spray. It stays hidden until the
    // spray is in use, since an endless emitter would otherwise show all the time.
    spray_particle = addEndlessParticle(spray_tool, "Yorsa_spray.plist", {116.7f, 240.3f});
    spray_particle->setScale(1.3f);
    spray_particle->setRotation(-180);
    spray_particle->setVisible(false);
    thumb_trimmer = addScaled(this, "thum_hair_cutter.png", kPanelSpot, 0, 20);
    thumb_tooth_brush = addScaled(this, "thum_brush.png", kPanelSpot, 0, 20);
    thumb_hair_brush = addScaled(this, "thum_hair_brush.png", kPanelSpot, 0, 20);
    spray_tip = addHiddenAt(this, "CloseNormal.png", {523, 563}, 1000);
    spray_tip->setScale(1.5f);
    bandage_arrow = addHiddenAt(this, "QVD_arrow.png", {360.4f, 760.7f}, 10);
    bandage_arrow->setRotation(90);
    // A jump in place, so that parking the arrow later keeps it parked.
    bandage_arrow->runAction(RepeatForever::create(JumpBy::create(1, {0, 0}, 10, 1)));
}

void Puppy_care_view::startOpening() {
    // The waits add up to 1.2 s and the slide takes 0.7 s, so the panel arrives at 1.9 s, exactly
    // when the first thumb takes off. Change either and the first flyIn time must follow.
    tool_panel->runAction(Sequence::create(pause(0.5f), pause(0.7f),
                                           MoveTo::create(0.7f, {71, 479})));
    // Three thumbs are dimmed and the cutter is left bright, which marks it as the first task.
    // fadeThumbs uses the same value of 100 later.
    thumb_bud->setOpacity(100);
    thumb_spray->setOpacity(100);
    thumb_trimmer->setOpacity(100);
    flyIn(thumb_cutter, 1.9f, {70, 669});
    flyIn(thumb_bud, 2.3f, {70, 531});
    flyIn(thumb_spray, 2.7f, {70, 425});
    // The last flight starts at 3.1 s and takes 1 s plus 0.5 s of spin, so it ends at 4.6 s. The
    // cutter itself is at rest by 3.4 s, before nail_enable is set at 4.5 s.
    flyIn(thumb_trimmer, 3.1f, {70, 299});
    kit::later(this, 4.5f, [this] { nail_enable = 1; });
    // Both need their own Show, because the frame and the picture inside it were hidden separately
    // and a child of a hidden node is not drawn.
    hint_frame->runAction(Sequence::create(pause(5.5f), Show::create()));
    hint_nail->runAction(Sequence::create(pause(5.5f), Show::create()));
}

// The thumb grows from 0 to 1 on the way to its slot, with the jump sound at take-off, and then
// makes one full turn that leaves it upright as before.
void Puppy_care_view::flyIn(Sprite* thumb, float after, Vec2 slot) {
    thumb->runAction(Sequence::create(
        pause(after), Show::create(),
        Spawn::create(MoveTo::create(1, slot), ScaleTo::create(1, 1), kit::call([this] { all_sd(3); })),
        RotateBy::create(0.5f, 360)));
}

void Puppy_care_view::onKeyReleased(KeyCode, Event*) {}

// Codes 1 to 7 pick a sound, and any other code is silent. The check also keeps the null in slot 0
// from reaching the player.
void Puppy_care_view::all_sd(int code) {
    static constexpr const char* sounds[8] = {nullptr,          "cutter.mp3", "popup_open.mp3", "item_jump.mp3",
                                              "cat-sd.mp3",     "pop_up_close.mp3", "add.mp3",  "p38_jump4.mp3"};
    if (code >= 1 && code <= 7) AudioEngine::play2d(sounds[code]);
}

// Codes 1, 9 and 10 make a burst with its sound, 8 plays the sound alone, and other codes do
// nothing. The members keep just the latest burst of their kind; the screen, as parent, holds the
// particle nodes themselves.
void Puppy_care_view::all_part(int code) {
    auto burst = [this](const char* file, Vec2 at) {
        ParticleSystemQuad* p = ParticleSystemQuad::create(file);
        p->setPosition(at);
        addChild(p, 50);
        // Sets how long the emitter runs, overriding the file, so each burst stops emitting after
        // one second.
        p->setDuration(1);
        AudioEngine::play2d("particle_Sd.mp3");
        return p;
    };
    if (code == 1) cutter_particle = burst("oven_part_cutter.plist", {483, 279});
    if (code == 8) AudioEngine::play2d("particle_Sd.mp3");
    if (code == 9) face_particle_left = burst("face_part.plist", {233, 576});
    if (code == 10) face_particle_right = burst("face_part.plist", {685, 578});
}

void Puppy_care_view::anim_change(int n) {
    static constexpr const char* animations[6] = {nullptr,
                                                  "after_nail_cut_spine",
                                                  "after_ear_clean_spine",
                                                  "after_extra_hair_remone_spine",
                                                  "after_teeth_clean_spine",
                                                  "after_hair_brushing_part"};
    if (n < 1 || n > 5) return;
    // The number is both the table slot and the animation track. Track 0 keeps looping the
    // starting animation while each finished task adds its own loop on a higher track, so earlier
    // changes stay in force. An n outside 1 to 5 returns above without a sound.
    puppy_skeleton->addAnimation(n, animations[n], true, 0);
    AudioEngine::play2d("cat-sd.mp3");
}

void Puppy_care_view::random(float) {
    // Six and seven both give "well done", so that voice comes twice as often.
    static constexpr const char* voices[8] = {"amazing_app.mp3", "awesome_app.mp3", "cool_app.mp3",
                                              "excellent_app.mp3", "great_app.mp3", "perfect_app.mp3",
                                              "well_done_app.mp3", "well_done_app.mp3"};
    // The mask keeps the lowest three bits, a value from 0 to 7, so the table must hold exactly
    // eight entries. A draw of 13, for example, gives 5, the "perfect" voice.
    AudioEngine::play2d(voices[Random::arc4random() & 7]);
}

// Takes the unused float so that it can be handed to the scheduler as a timed callback.
void Puppy_care_view::touch_manage(float) { touch_lock = 0; }

void Puppy_care_view::zero_progress() { progress_bar->setPercentage(0); }

// Moves the highlight from the finished task's thumb to the next one. Both wait 2 s and fade in
// 0.1 s, so they change together; 100 is dimmed and 255 is full.
void Puppy_care_view::fadeThumbs(Sprite* done, Sprite* next) {
    done->runAction(Sequence::create(pause(2), FadeTo::create(0.1f, 100)));
    next->runAction(Sequence::create(pause(2), FadeTo::create(0.1f, 255)));
}

// The frame returns to 0.7, the scale buildScene gave it, while the picture inside grows to 1. The
// picture is shown where it stands and is not moved, so one that hintOut has parked would appear
// at kAside.
void Puppy_care_view::hintIn(float after, Sprite* picture) {
    hint_frame->runAction(Sequence::create(pause(after), Show::create(), ScaleTo::create(0.7f, 0.7f)));
    picture->runAction(Sequence::create(
        pause(after), Show::create(),
        Spawn::create(ScaleTo::create(0.7f, 1), kit::call([this] { all_sd(6); })),
        kit::call([this] { pointing_method(1); })));
}

// Hides the picture but not the frame. Parking also moves it to kAside, which suits a hint that is
// finished; without parking it keeps its place and hintIn can use it again.
void Puppy_care_view::hintOut(float after, Sprite* picture, bool park) {
    if (park) picture->runAction(Sequence::create(pause(after), Hide::create(), Place::create(kAside)));
    else picture->runAction(Sequence::create(pause(after), Hide::create()));
}

// Both targets are absolute, so this works from any place or scale. The teeth close-up is the
// exception: its frame already has scale 1 and its layer is at 0, so the layer has to be scaled
// instead.
void Puppy_care_view::openCloseUp(Sprite* frame) {
    frame->runAction(Spawn::create(MoveTo::create(0.7f, kCloseUpPlace), kit::call([this] { all_sd(2); }),
                                   ScaleTo::create(0.7f, 1)));
}

void Puppy_care_view::barComes() {
    // The wait of 0.7 s equals the opening time of openCloseUp, so when both are called together
    // the bar starts down as the close-up is fully open.
    progress_back->runAction(Sequence::create(pause(0.7f), MoveTo::create(0.5f, {401, 828})));
}

// A relative move, unlike barComes: from height 828 it ends at 1828, and a second call would lift
// it another 1000. The next barComes still lands correctly because its target is absolute.
void Puppy_care_view::barLeaves() { progress_back->runAction(MoveBy::create(0.5f, {0, 1000})); }

// Each step is added in double and stored back in the bar's 32-bit float, so the ears first
// reach 95 at their 476th counted move.
void Puppy_care_view::addToBar(double step) {
    // Rounding back to float at every step is part of the result. Summing in another type could
    // change how many moves it takes to reach a limit, so compare the bar with at least, not with
    // equality.
    progress_bar->setPercentage(static_cast<float>(static_cast<double>(progress_bar->getPercentage()) + step));
}

// hintIn calls this with 1 as its closing step, and with the empty body that step has no effect.
void Puppy_care_view::pointing_method(int) {}
void Puppy_care_view::plus_count_fall_first() {}
void Puppy_care_view::plus_count_fall_second() {}
void Puppy_care_view::plus_count_fall_third() {}
void Puppy_care_view::start_send() {}
void Puppy_care_view::brush_hair_one() {}
void Puppy_care_view::nail_one() {}
void Puppy_care_view::bud_one() {}
void Puppy_care_view::trim_one() {}
void Puppy_care_view::tooh_b_one() {}
