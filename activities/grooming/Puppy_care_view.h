// Activity 7, grooming: ten care tasks in a fixed order (nails, ears, germs, extra hair, teeth,
// hair brushing, wound cream, bandage, the food-catching game, the filled bowls to the puppy).
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"

#include <array>

namespace engine {
class FiniteTimeAction;
class ParticleSystemQuad;
class ProgressTimer;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

// No step counter: each tool keeps its own state field, and the tasks unlock one another through
// delayed call actions run on the scene. The fields stay public so that tests and the automated
// player can wait on them. Tables are addressed 1..n; entry 0 is never used.
class Puppy_care_view : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Puppy_care_view* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    const char* typeName() const override { return "Puppy_care_view"; }

    // The scene's second parking place, beside the ParkSpot.
    static constexpr engine::Vec2 kAside{2000, 2000};

    // Shared routines.
    void all_sd(int code);
    // The task ends pass fixed codes: 1 after the last nail, 9 and 10 for the left and right ear,
    // and 8 when the ears, trimming, teeth or hair brushing are finished.
    void all_part(int code);
    // Called with 1 to 5 at the ends of nails, ears, trimming, teeth and hair brushing, so the
    // number follows the order of those five tasks and not the task number.
    void anim_change(int n);
    // Run through scheduleOnce as a one-shot timer, for example 0.5 s after an ear is clean. The
    // float parameter is what the scheduler passes, so the signature has to stay as it is.
    void random(float dt);
    void touch_manage(float dt);
    void zero_progress();

    // Nails.
    void start_nail();
    void texture_change();
    void falling_nail_method();
    // Called after every cut, but it acts only when nails_cut_count is exactly 8. It then moves
    // the count to 9, so a repeated call does nothing.
    void end_nail();

    // Feeding.
    void run_time_generator(float dt);
    void intersection_check(float dt);
    // Runs each time a caught piece's picture has finished its jump in the bowl, not from a timer.
    // The bar is therefore read half a second after the catch that filled it.
    void progress_check();
    void end_check();
    void eat_sound();
    void start_sd();

    // Members that do nothing, kept with their names.
    void pointing_method(int n);
    // catchPiece reaches this and the next two through a table of member pointers indexed by food
    // type, so all three must keep the same signature.
    void plus_count_fall_first();
    void plus_count_fall_second();
    void plus_count_fall_third();
    void start_send();
    void brush_hair_one();
    void nail_one();
    void bud_one();
    void trim_one();
    void tooh_b_one();

    // Task states.
    int nail_enable = 0;
    // 1 is set when the cutter may cut again, 2 for the second a cut takes, and 4 once all eight
    // nails are done.
    int nail_state = 0;
    int nail_popup_done = 0;
    int ear_enable = 0;
    int bud_state = 0;
    int ear_popup_done = 0;
    int spray_state = 0;
    int trim_enable = 0;
    int trimmer_state = 0;
    int trim_popup_done = 0;
    int teeth_enable = 0;
    int tooth_brush_state = 0;
    int teeth_popup_done = 0;
    int hair_enable = 0;
    // Shared by hair brushing and feeding. teethDone sets 0 after two seconds, hairDone 2,
    // pressPlay 3, progress_check 4 and two seconds later 5, bowlsFed 7. The catching game can end
    // only from 3, so a renumbering must cover both source files.
    int hair_feed_state = 0;
    int hair_popup_done = 0;
    int cream_state = 0;
    // 1 follows two and a half seconds after the cream lands, 3 covers the bandage's jump onto the
    // wound, 4 goes with the arrow being shown, and 5 is set when the bandage is tapped off.
    int bandage_state = 0;

    // 0 is set when a hand-over is finished. The other values mark why it is held: 2 while the
    // cream or bandage is being applied, 10 after the germs, 1 once the bandage has been tapped
    // off.
    int touch_lock = 0;
    engine::Vec2 tool_home;
    engine::Vec2 touch_point;
    // A member used as the loop counter by several touch and timer methods, and as the random food
    // type in run_time_generator. Its value means nothing between calls, and code called from
    // inside one of those loops must not change it.
    int loop_index = 0;
    int spray_sound_id = 0;
    int bud_sound_id = 0;
    int trimmer_sound_id = 0;
    int teeth_sound_id = 0;
    int brush_sound_id = 0;
    int nails_cut_count = 0;
    // Written when a cut starts and read a second later by texture_change, so no second cut may
    // start in between.
    int current_nail = 0;
    // Counts to 3 and is then set to 4, so that the end of the germ task can't be reached again by
    // the same test.
    int germs_out = 0;
    int left_ear_done = 0;
    int right_ear_done = 0;
    // Counts touches of hairs, not finger moves: a brush lying over three hairs adds 3 in one
    // move. Every fifth touch has an effect.
    int brush_moves = 0;
    int brush_steps = 0;
    // Doubles as the tag of the newest falling piece. The catch scan runs from here down to
    // 100001, so pieces with lower tags are never found.
    int fall_count = 0;
    int fall_x = 0;
    // Position in the row of bowl pictures for food type 1; the next two do the same for types 2
    // and 3. Each returns to 0 after the last picture of its row.
    int catch_count_1 = 0;
    int catch_count_2 = 0;
    int catch_count_3 = 0;
    int feed_sound_id = 0;

    // Scene.
    engine::Sprite* background = nullptr;
    engine::SkeletonAnimation* puppy_skeleton = nullptr;
    engine::Sprite* offscreen_level = nullptr;
    engine::Sprite* offscreen_more = nullptr;
    engine::Sprite* offscreen_play = nullptr;
    engine::Sprite* offscreen_next = nullptr;
    engine::Sprite* wound_cut = nullptr;
    engine::Sprite* wound_drop = nullptr;
    engine::Sprite* bandage_on = nullptr;
    engine::Sprite* bandage_arrow = nullptr;

    // Hints.
    engine::Sprite* hint_frame = nullptr;
    engine::Sprite* hint_nail = nullptr;
    engine::Sprite* hint_ear = nullptr;
    engine::Sprite* hint_trim = nullptr;
    engine::Sprite* hint_germs = nullptr;
    engine::Sprite* hint_teeth = nullptr;
    engine::Sprite* hint_hair = nullptr;
    engine::Sprite* hint_cream = nullptr;
    engine::Sprite* hint_bandage = nullptr;
    std::array<engine::Sprite*, 6> frame_hands{};

    // Close-ups.
    engine::Layer* nail_popup_layer = nullptr;
    engine::Layer* trim_popup_layer = nullptr;
    engine::Layer* teeth_popup_layer = nullptr;
    engine::Layer* hair_popup_layer = nullptr;
    engine::Layer* feed_popup_layer = nullptr;
    engine::Sprite* nail_popup = nullptr;
    engine::Sprite* ear_popup = nullptr;
    engine::Sprite* trim_popup = nullptr;
    engine::Sprite* teeth_popup = nullptr;
    engine::Sprite* hair_popup = nullptr;
    engine::Sprite* feed_popup = nullptr;
    engine::Sprite* nail_popup_puppy = nullptr;
    engine::Sprite* ear_popup_puppy = nullptr;
    engine::Sprite* trim_popup_puppy = nullptr;
    engine::Sprite* teeth_popup_puppy = nullptr;
    engine::Sprite* hair_popup_puppy = nullptr;

    // Task objects.
    std::array<engine::Sprite*, 9> nails{};
    std::array<engine::Sprite*, 9> nails_cut{};
    engine::Sprite* falling_clip = nullptr;
    engine::Sprite* cutter_closed = nullptr;
    engine::Sprite* cutter_open = nullptr;
    engine::Sprite* cutter_tip = nullptr;
    engine::Sprite* ear_dirt_left = nullptr;
    engine::Sprite* ear_dirt_left_faint = nullptr;
    engine::Sprite* ear_dirt_right = nullptr;
    engine::Sprite* ear_dirt_right_faint = nullptr;
    engine::Sprite* ear_bud = nullptr;
    engine::Sprite* ear_bud_tip = nullptr;
    // The tag tells whether a germ is still there: -1 while it can be sprayed, 0 once it is gone.
    std::array<engine::Sprite*, 4> germs{};
    // Opacity is also the state: 255 is untouched, 254 is touched and waiting to fade, and 0 is
    // gone.
    std::array<engine::Sprite*, 7> trim_hairs{};
    engine::Sprite* trimmer = nullptr;
    engine::ParticleSystemQuad* trim_particle = nullptr;
    engine::Sprite* trimmer_tip = nullptr;
    engine::Sprite* dirty_mouth = nullptr;
    engine::Sprite* clean_mouth = nullptr;
    std::array<engine::Sprite*, 3> paste_bubbles{};
    engine::ParticleSystemQuad* teeth_particle = nullptr;
    engine::Sprite* tooth_brush = nullptr;
    engine::Sprite* tooth_brush_tip = nullptr;
    std::array<engine::Sprite*, 12> brush_hairs{};
    engine::Sprite* hair_brush = nullptr;
    engine::Sprite* hair_brush_tip = nullptr;

    // Tool panel and the panel tools in hand.
    engine::Sprite* tool_panel = nullptr;
    engine::Sprite* thumb_cutter = nullptr;
    engine::Sprite* thumb_bud = nullptr;
    engine::Sprite* thumb_spray = nullptr;
    engine::Sprite* thumb_trimmer = nullptr;
    engine::Sprite* thumb_tooth_brush = nullptr;
    engine::Sprite* thumb_hair_brush = nullptr;
    engine::Sprite* thumb_cream = nullptr;
    engine::Sprite* thumb_bandage = nullptr;
    engine::Sprite* spray_tool = nullptr;
    engine::ParticleSystemQuad* spray_particle = nullptr;
    // Shared hit point: the spray uses it first, then the cream and the bandage borrow it to test
    // against the wound. Its size therefore affects all three tasks.
    engine::Sprite* spray_tip = nullptr;
    engine::Sprite* cream_tool = nullptr;
    engine::Sprite* bandage_tool = nullptr;

    // The progress bar.
    engine::Sprite* progress_back = nullptr;
    engine::ProgressTimer* progress_bar = nullptr;
    engine::Sprite* progress_front = nullptr;

    // Feeding.
    engine::Sprite* feed_text = nullptr;
    engine::Sprite* feed_play_button = nullptr;
    engine::Sprite* bowl_back = nullptr;
    // Entries 1 to 12 are split among the three food types by kRows, with no picture used by two
    // types.
    std::array<engine::Sprite*, 13> bowl_food{};
    engine::Sprite* bowl_front = nullptr;
    engine::Sprite* bowl_1 = nullptr;
    engine::Sprite* bowl_2 = nullptr;
    engine::Sprite* bowl_3 = nullptr;
    engine::Sprite* pointing_hand = nullptr;
    engine::Sprite* bowl_target = nullptr;
    engine::Sprite* bowl_grip = nullptr;

    // The latest bursts.
    engine::ParticleSystemQuad* cutter_particle = nullptr;
    engine::ParticleSystemQuad* face_particle_left = nullptr;
    engine::ParticleSystemQuad* face_particle_right = nullptr;
    engine::ParticleSystemQuad* end_particle = nullptr;

private:
    void buildScene();
    void buildCloseUps();
    void buildTools();
    void buildFeeding();
    void buildPanel();
    void startOpening();

    // Picks and their close-ups.
    void pickCutter();
    void pickBud();
    void pickTrimmer();
    void pickToothBrush();
    void pickHairBrush();
    void pickPanelTool(engine::Sprite* thumb, engine::Sprite* tool, int& state);
    void tapBandageOff();
    void pressPlay();

    // Moves.
    bool cutterMoved();
    void budMoved();
    void sprayMoved();
    void trimmerMoved();
    void toothBrushMoved();
    void hairBrushMoved();
    void creamMoved();
    void bandageMoved();
    void bowlsCarried();
    void bowlFollows();

    // Ends of tasks.
    void cutNail(int k);
    void earsDone();
    void germsDone();
    void trimDone();
    void teethDone();
    void hairDone();
    void creamPlaced();
    void bandagePlaced();
    void bowlsFed();
    void catchPiece(engine::Node* piece, int type);

    // Releases.
    void panelToolReturns(engine::Sprite* tool, engine::Sprite* thumb, int& state);
    static void ownToolReturns(engine::Sprite* tool, engine::Vec2 spot);

    // The gestures of the hand-overs.
    void fadeThumbs(engine::Sprite* done, engine::Sprite* next);
    // The hint frame re-zooms while the next task's picture comes in with "add.mp3".
    void hintIn(float after, engine::Sprite* picture);
    // The picture is parked by default; trimDone is the one hand-over that passes false.
    void hintOut(float after, engine::Sprite* picture, bool park = true);
    void openCloseUp(engine::Sprite* frame);
    void barComes();
    void barLeaves();
    void flyIn(engine::Sprite* thumb, float after, engine::Vec2 slot);
    // The step is in percent of the bar and sets the length of each task: 0.2 for ear dirt, 16.6
    // per trimmed hair, 0.5 for teeth, 1 for brushing and 5 per caught piece.
    void addToBar(double step);
};
