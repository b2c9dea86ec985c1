// The grooming as it is built: its nodes in the order of its table, the per-puppy files, the
// sounds it preloads, its top bar, its analytics name and its first seconds.
#include "tests/grooming/grooming_fixture.h"

#include "engine/analytics.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"
#include "shell/ActivitySwitch.h"

#include <vector>

using namespace engine;

namespace {

// Gives an empty string for null and for a node that is not a sprite, so a wrong node shows up as
// a failed comparison and not as a crash.
std::string pictureOf(const Node* n) {
    const auto* s = dynamic_cast<const Sprite*>(n);
    return s ? s->getPictureName() : "";
}

}  // namespace

// The scene's own children in adding order: what is drawn over what among equal z.
TEST_F(GroomingTest, TheSceneHoldsItsNodesInTheOrderOfItsTable) {
    // Builds the expected list by hand and compares it by pointer, so a missing, extra or swapped
    // child fails. Nodes that hang under another node, such as hint_nail under hint_frame, do not
    // belong in it.
    Puppy_care_view* s = openGrooming(1);
    std::vector<Node*> expected = {Puppycare_Coin, s->background, s->offscreen_level, s->offscreen_more,
                                   s->offscreen_play, s->offscreen_next, s->puppy_skeleton, s->wound_cut, s->wound_drop,
                                   s->bandage_on, s->hint_frame};
    // The numbered arrays are used from index 1, here as in the loops below.
    for (int n = 1; n <= 5; ++n) expected.push_back(s->frame_hands[n]);
    expected.push_back(s->trim_popup_layer);
    for (int n = 1; n <= 6; ++n) expected.push_back(s->trim_hairs[n]);
    expected.push_back(s->teeth_popup_layer);
    expected.push_back(s->hair_popup_layer);
    for (int n = 1; n <= 11; ++n) expected.push_back(s->brush_hairs[n]);
    expected.push_back(s->nail_popup_layer);
    for (int n = 1; n <= 8; ++n) expected.push_back(s->nails[n]);
    for (int n = 1; n <= 8; ++n) expected.push_back(s->nails_cut[n]);
    for (Node* n : std::initializer_list<Node*>{
             s->falling_clip, s->ear_dirt_left, s->ear_dirt_left_faint, s->ear_dirt_right, s->ear_dirt_right_faint,
             s->germs[1], s->germs[2], s->germs[3], s->cutter_closed, s->cutter_open, s->cutter_tip, s->ear_bud,
             s->ear_bud_tip, s->progress_back, s->trimmer, s->trimmer_tip, s->paste_bubbles[1], s->paste_bubbles[2],
             s->teeth_particle, s->tooth_brush, s->tooth_brush_tip, s->hair_brush, s->hair_brush_tip,
             s->feed_popup_layer, s->feed_play_button, s->bowl_back, s->bowl_1, s->bowl_2, s->bowl_3,
             s->pointing_hand, s->bowl_target, s->bowl_grip, s->thumb_cutter, s->thumb_bud, s->thumb_spray,
             s->spray_tool, s->thumb_cream, s->cream_tool, s->thumb_bandage, s->bandage_tool, s->thumb_trimmer,
             s->thumb_tooth_brush, s->thumb_hair_brush, s->spray_tip, s->bandage_arrow})
        expected.push_back(n);
    // A sorted copy, so the result does not depend on the order in which getChildren holds the
    // nodes. getOrderOfArrival gives back the order of adding even where z differs, as with
    // cutter_closed at 21.
    std::vector<Node*> children(s->getChildren().begin(), s->getChildren().end());
    std::sort(children.begin(), children.end(),
              [](Node* a, Node* b) { return a->getOrderOfArrival() < b->getOrderOfArrival(); });
    EXPECT_EQ(children, expected);
}

// Checks a choice of nodes against literal values right after the screen opens, before time is
// advanced in the test. Of the numbered arrays it takes samples, such as hairs 3 and 11.
TEST_F(GroomingTest, TheNodesStartWhereTheirTableSays) {
    Puppy_care_view* s = openGrooming(1);
    // Position is relative to the parent given in the same row, so hint_nail's {116, 116} is a
    // place within hint_frame. One scale stands for both axes.
    struct Row {
        const char* name;
        Node* node;
        Node* parent;
        int z;
        Vec2 at;
        bool visible;
        float scale;
        int opacity;
    };
    // The shared place of tools and marks that are not in use. Some of them are visible there, so
    // being out of sight does not rest on the visible flag alone.
    const Vec2 aside = Puppy_care_view::kAside;
    const Vec2 park{10000, 10000};
    const Row rows[] = {
        {"background", s->background, s, 0, {384, 512}, true, 1, 255},
        {"offscreen_next", s->offscreen_next, s, 0, {355000, 970}, false, 1, 255},
        {"wound_drop", s->wound_drop, s, 0, {358.4f, 699.3f}, true, 1, 0},
        {"bandage_on", s->bandage_on, s, 0, {358.4f, 699.3f}, false, 1, 255},
        {"hint_frame", s->hint_frame, s, 0, {653, 103}, false, 0.7f, 255},
        {"frame_hands 1", s->frame_hands[1], s, 0, {655, 120}, false, 0.7f, 255},
        {"frame_hands 5", s->frame_hands[5], s, 0, aside, false, 0.7f, 255},
        {"hint_nail", s->hint_nail, s->hint_frame, 0, {116, 116}, false, 1, 255},
        {"trim_popup", s->trim_popup, s->trim_popup_layer, 0, {468, 472}, true, 0, 255},
        {"trim_popup_puppy", s->trim_popup_puppy, s->trim_popup, 0, {367.6f, 310.9f}, true, 1, 255},
        {"trim_hairs 3", s->trim_hairs[3], s, 0, {265.2f, 662.5f}, false, 1, 255},
        {"teeth_popup", s->teeth_popup, s->teeth_popup_layer, 0, {468, 472}, true, 1, 255},
        {"dirty_mouth", s->dirty_mouth, s->teeth_popup_layer, 0, {458.8f, 433.7f}, true, 1, 255},
        {"brush_hairs 11", s->brush_hairs[11], s, 0, {478.2f, 411.4f}, false, 1, 255},
        {"nails 1", s->nails[1], s, 0, {702.5f, 348.5f}, false, 1, 255},
        {"nails_cut 8", s->nails_cut[8], s, 0, aside, true, 1, 255},
        {"ear_popup", s->ear_popup, s->nail_popup_layer, 0, {468, 472}, true, 0, 255},
        {"ear_dirt_right_faint", s->ear_dirt_right_faint, s, 0, {669, 579}, true, 0, 255},
        {"germs 2", s->germs[2], s, 0, {506, 668}, true, 0, 255},
        {"tool_panel", s->tool_panel, s->nail_popup_layer, 0, {-200, 479}, true, 1, 255},
        {"cutter_closed", s->cutter_closed, s, 21, aside, true, 1, 255},
        {"cutter_open", s->cutter_open, s, 0, aside, false, 1, 255},
        {"cutter_tip", s->cutter_tip, s, 0, aside, false, 0.3f, 255},
        {"ear_bud_tip", s->ear_bud_tip, s, 0, aside, false, 0.7f, 255},
        {"progress_back", s->progress_back, s, 15, {426, 1500}, true, 1, 255},
        {"progress_bar", s->progress_bar, s->progress_back, 15, {3.1f, 69.9f}, true, 1, 255},
        {"progress_front", s->progress_front, s->progress_back, 15, {214, 37}, false, 1, 0},
        {"trim_particle", s->trim_particle, s->trimmer, 50, {247.8f, 154.3f}, false, 1, 255},
        {"paste_bubbles 1", s->paste_bubbles[1], s, 0, {470, 363}, true, 1, 0},
        {"tooth_brush_tip", s->tooth_brush_tip, s, 0, aside, false, 1, 255},
        {"feed_popup", s->feed_popup, s->feed_popup_layer, 0, {384, 512}, true, 0, 255},
        {"feed_text", s->feed_text, s->feed_popup, 0, {301, 376}, true, 1, 255},
        {"feed_play_button", s->feed_play_button, s, 0, {369, -200}, true, 1, 255},
        {"bowl_back", s->bowl_back, s, 10, {-200, 168}, true, 1, 255},
        {"bowl_food 7", s->bowl_food[7], s->bowl_back, 11, {66, 104}, false, 1, 255},
        {"bowl_front", s->bowl_front, s->bowl_back, 12, {132.1f, 85.2f}, true, 1, 255},
        {"bowl_2", s->bowl_2, s, 10, {416.7f, 107.2f}, false, 1, 255},
        {"bowl_target", s->bowl_target, s, 10, {424.5f, 440}, false, 0.4f, 255},
        {"thumb_cutter", s->thumb_cutter, s, 20, {74, 150}, true, 0, 255},
        {"thumb_bud", s->thumb_bud, s, 20, {74, 150}, true, 0, 100},
        {"spray_tool", s->spray_tool, s, 20, park, true, 1, 255},
        {"spray_particle", s->spray_particle, s->spray_tool, 0, {116.7f, 240.3f}, false, 1.3f, 255},
        {"spray_tip", s->spray_tip, s, 1000, {523, 563}, false, 1.5f, 255},
        {"bandage_arrow", s->bandage_arrow, s, 10, {360.4f, 760.7f}, false, 1, 255},
    };
    for (const Row& r : rows) {
        // Stops the test at a missing node, since the lines below read through the pointer.
        ASSERT_NE(r.node, nullptr) << r.name;
        EXPECT_EQ(r.node->getParent(), r.parent) << r.name;
        EXPECT_EQ(r.node->getLocalZOrder(), r.z) << r.name;
        // An exact comparison: a position nudged by a fraction in the screen has to be changed in
        // the table as well.
        EXPECT_EQ(r.node->getPosition(), r.at) << r.name;
        EXPECT_EQ(r.node->isVisible(), r.visible) << r.name;
        EXPECT_EQ(r.node->getScaleX(), r.scale) << r.name;
        EXPECT_EQ(r.node->getScaleY(), r.scale) << r.name;
        EXPECT_EQ(r.node->getOpacity(), r.opacity) << r.name;
    }
    // The other close-ups start with their own sprite at scale 0. This one's sprite is at scale 1
    // in the table, and the layer above it holds the 0, so code that waits for the zoom has to
    // read the layer.
    EXPECT_EQ(s->teeth_popup_layer->getScale(), 0.f) << "the teeth close-up zooms its layer";
    EXPECT_TRUE(s->falling_clip->isFlippedY());
    EXPECT_EQ(s->bowl_food[12]->getRotation(), 240.f);
    EXPECT_EQ(s->pointing_hand->getRotation(), 40.f);
    EXPECT_EQ(s->spray_particle->getRotation(), -180.f);
    EXPECT_EQ(s->progress_bar->getRotation(), 90.f);
    EXPECT_EQ(s->progress_bar->getMidpoint(), (Vec2{1, 0}));
    EXPECT_EQ(s->progress_bar->getBarChangeRate(), (Vec2{0, 1}));
    EXPECT_EQ(s->progress_bar->getPercentage(), 0.f);
    // The three effects run without end once started, so stopping them is up to the screen.
    for (ParticleSystemQuad* p : {s->trim_particle, s->teeth_particle, s->spray_particle})
        EXPECT_EQ(p->getDuration(), ParticleSystemQuad::kDurationInfinity) << p->getFile();
    // The automated player takes only children with a tag above this same number for falling food,
    // so the two numbers have to change together.
    EXPECT_EQ(s->fall_count, 100000);
    // 5 is neither free nor in hand for these four tools. The player waits for 0 before it presses
    // any of them, so they stay out of use until the screen sets that.
    EXPECT_EQ((std::vector<int>{s->bud_state, s->trimmer_state, s->tooth_brush_state, s->hair_feed_state}),
              (std::vector<int>{5, 5, 5, 5}));
    // For spray, cream and bandage 0 is not yet free, as they rest at 1. For the cutter 0 is the
    // free state, and nail_enable is what holds it back.
    EXPECT_EQ((std::vector<int>{s->nail_state, s->spray_state, s->cream_state, s->bandage_state, s->touch_lock,
                                s->nail_enable}),
              (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

namespace {

// The files expected for one puppy number. Puppy 3 has the skeleton "view_2_kitty2_spine.json",
// one less than its number, but pictures with a 3; by the same rule puppy 0 gives "kitty-1".
struct PuppyFiles {
    int puppy;
    const char* skeleton;
    const char* hintNail;
    const char* hintHair;
    const char* trimPuppy;
    const char* strayHair;
    friend void PrintTo(const PuppyFiles& p, std::ostream* os) { *os << "puppy " << p.puppy; }
};

class GroomingPuppyTest : public GroomingTest, public ::testing::WithParamInterface<PuppyFiles> {};

}  // namespace

// The skeleton counts from the unnumbered file; the pictures use the puppy's own number. The
// numbers no picker writes (0 from the legacy picker, 5) still build, on missing files.
TEST_P(GroomingPuppyTest, EachPuppyHasItsOwnFiles) {
    const PuppyFiles& p = GetParam();
    Puppy_care_view* s = openGrooming(p.puppy);
    // The numbers with missing files must still produce a screen, and the checks below read
    // through this pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->puppy_skeleton->getFile(), p.skeleton);
    EXPECT_EQ(pictureOf(s->hint_nail), p.hintNail);
    EXPECT_EQ(pictureOf(s->hint_hair), p.hintHair);
    EXPECT_EQ(pictureOf(s->trim_popup_puppy), p.trimPuppy);
    // Trimming and brushing share one hair picture, so one hair of each set is compared with the
    // same name.
    EXPECT_EQ(pictureOf(s->trim_hairs[1]), p.strayHair);
    EXPECT_EQ(pictureOf(s->brush_hairs[11]), p.strayHair);
    EXPECT_EQ(s->puppy_skeleton->getCurrent(0)->animation, "view_start_spine");
    EXPECT_TRUE(s->puppy_skeleton->getCurrent(0)->loop);
    // The opening animation runs at 15 percent of its speed, so one second of it lasts about 6.7 s
    // on screen.
    EXPECT_EQ(s->puppy_skeleton->getTimeScale(), 0.15f);
    // Past the first hint at 5.5 s. nail_enable 1 shows that the opening ran through to a usable
    // cutter, for the numbers without files too.
    advance(6);
    EXPECT_EQ(s->nail_enable, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Puppies, GroomingPuppyTest,
    ::testing::Values(
        PuppyFiles{1, "view_2_kitty_spine.json", "hint_frame_1nail_cut.png", "hint_frame_hair_1brushing.png",
                   "popup_hair_cut_1cheractor.png", "dog_1_extra_hair.png"},
        PuppyFiles{2, "view_2_kitty1_spine.json", "hint_frame_2nail_cut.png", "hint_frame_hair_2brushing.png",
                   "popup_hair_cut_2cheractor.png", "dog_2_extra_hair.png"},
        PuppyFiles{3, "view_2_kitty2_spine.json", "hint_frame_3nail_cut.png", "hint_frame_hair_3brushing.png",
                   "popup_hair_cut_3cheractor.png", "dog_3_extra_hair.png"},
        PuppyFiles{4, "view_2_kitty3_spine.json", "hint_frame_4nail_cut.png", "hint_frame_hair_4brushing.png",
                   "popup_hair_cut_4cheractor.png", "dog_4_extra_hair.png"},
        PuppyFiles{0, "view_2_kitty-1_spine.json", "hint_frame_0nail_cut.png", "hint_frame_hair_0brushing.png",
                   "popup_hair_cut_0cheractor.png", "dog_0_extra_hair.png"},
        PuppyFiles{5, "view_2_kitty4_spine.json", "hint_frame_5nail_cut.png", "hint_frame_hair_5brushing.png",
                   "popup_hair_cut_5cheractor.png", "dog_5_extra_hair.png"}),
    [](const auto& info) { return "puppy" + std::to_string(info.param.puppy); });

TEST_F(GroomingTest, ItPreloadsItsSoundsNamesItselfAndLaysItsTopBar) {
    // Both records are emptied before the screen opens, so what they hold afterwards comes from
    // this one opening.
    AudioLog::clear();
    Analytics::reset();
    openGrooming(3);
    std::vector<std::string> preloaded;
    for (const AudioCall& c : AudioLog::entries())
        if (c.operation == "preload") preloaded.push_back(c.file);
    // Comparing whole lists checks the order and catches a sound that is missing, added or loaded
    // twice.
    EXPECT_EQ(preloaded,
              (std::vector<std::string>{"eating.mp3", "particle_Sd.mp3", "button_touch.mp3", "particals_sound2_FINAL.mp3",
                                        "bubble.mp3", "tool_pick_up.mp3", "clean_floor.mp3", "hair_dryer_on.mp3",
                                        "teeth_clean.mp3", "brush_brushing_hair.mp3", "category_change3.mp3",
                                        "cheer.mp3", "amazing_app.mp3", "awesome_app.mp3", "cool_app.mp3",
                                        "excellent_app.mp3", "great_app.mp3", "perfect_app.mp3", "well_done_app.mp3",
                                        "No_sd.mp3", "cat-sd.mp3", "cutter.mp3", "popup_open.mp3", "item_jump.mp3",
                                        "pop_up_close.mp3", "add.mp3", "p38_jump4.mp3", "tool_fly_back.mp3"}));
    // A separate pass over the results: a preload that was asked for but did not succeed fails
    // here under its file name.
    for (const AudioCall& c : AudioLog::entries()) {
        if (c.operation != "preload") continue;
        EXPECT_EQ(c.result, 1) << c.file << " is in the catalogue";
    }
    // The list has one entry, so reporting the screen twice would fail as well.
    EXPECT_EQ(Analytics::screens(), (std::vector<AnalyticsCall>{{"screen", "PuppyCareViewScreen", "PuppyCareViewScreen"}}));
    ASSERT_NE(Puppycare_Coin, nullptr);
    EXPECT_EQ(Puppycare_Coin->getParent(), g());
    EXPECT_EQ(Puppycare_Coin->getLocalZOrder(), 10);
    // The buttons stand 100 apart, at x 52, 152, 252 and 352, all at y 972.
    EXPECT_EQ(Puppycare_Coin->levelButton->getPosition(), (Vec2{52, 972}));
    EXPECT_EQ(Puppycare_Coin->moreGamesButton->getPosition(), (Vec2{152, 972}));
    EXPECT_EQ(Puppycare_Coin->playButton->getPosition(), (Vec2{252, 972}));
    EXPECT_EQ(Puppycare_Coin->youtubeButton->getPosition(), (Vec2{352, 972}));
    // Next has the following place in the row, x 452, but is kept far below the window. The player
    // expects it at y 972 once the tasks are done.
    EXPECT_EQ(Puppycare_Coin->nextButton->getPosition(), (Vec2{452, -9720}));
}

TEST_F(GroomingTest, TheSwitchOpensTheGroomingForActivitySeven) {
    // Starting from an empty scene means the grooming found at the end can only come from the
    // switch.
    runScene(Scene::create());
    // OpenLevel takes no argument; the activity to open is passed through this global.
    LEVELNO = 7;
    EXPECT_TRUE(OpenLevel());
    // The game gets one step for the change of scene before the name is read.
    step();
    EXPECT_EQ(screenName(), "Puppy_care_view");
}

// The opening: the panel comes at 1.2 s, the four thumbnails 0.4 s apart, each ending with one
// full turn; the hint frame and the first hint at 5.5 s. The back key does nothing.
TEST_F(GroomingTest, TheFirstPageOfThumbnailsFliesInAndTheFirstHintShows) {
    // Time is advanced in three parts that add up: 1.9 s for the panel, 4.7 s for the thumbnails
    // and 5.6 s for the hint.
    Puppy_care_view* s = openGrooming(1);
    struct Slot {
        Sprite* thumb;
        Vec2 slot;
        float arrives;  // fly-in start + 1 s
        int opacity;
    };
    // Only the cutter arrives at full opacity. The other three come in at 100, as their tasks are
    // still to follow.
    const Slot slots[] = {{s->thumb_cutter, {70, 669}, 2.9f, 255}, {s->thumb_bud, {70, 531}, 3.3f, 100},
                          {s->thumb_spray, {70, 425}, 3.7f, 100}, {s->thumb_trimmer, {70, 299}, 4.1f, 100}};
    AudioLog::clear();
    // The panel sets out at 1.2 s from x -200, so at 1.9 s it has had 0.7 s to reach x 71.
    advance(1.9);
    EXPECT_EQ(s->tool_panel->getPosition(), (Vec2{71, 479}));
    // Now at 4.7 s. The last thumbnail lands at 4.1 s, which leaves 0.6 s for its turn.
    advance(2.8);
    // One jump sound for each of the four thumbnails.
    EXPECT_EQ(plays("item_jump.mp3"), 4);
    for (const Slot& sl : slots) {
        EXPECT_EQ(sl.thumb->getPosition(), sl.slot);
        EXPECT_EQ(sl.thumb->getScale(), 1.f);
        EXPECT_EQ(sl.thumb->getOpacity(), sl.opacity);
        // The rotation stays at 360 after the turn and is not set back to 0. The tolerance allows
        // for rounding along the way.
        EXPECT_NEAR(sl.thumb->getRotation(), 360.f, 0.001f) << "one full turn";
    }
    // Still 0.8 s before the hint is due, so a hint that comes too early is caught.
    EXPECT_FALSE(s->hint_frame->isVisible());
    // Brings the time to 5.6 s, just past the 5.5 s of the first hint.
    advance(0.9);
    EXPECT_TRUE(s->hint_frame->isVisible());
    EXPECT_TRUE(s->hint_nail->isVisible());
    EXPECT_FALSE(s->frame_hands[1]->isVisible()) << "the frame hands stay hidden for good";
    // The handler is called directly with a null event, and the grooming must still be the running
    // screen afterwards.
    s->onKeyReleased(KeyCode::Back, nullptr);
    EXPECT_EQ(screenName(), "Puppy_care_view");
}
