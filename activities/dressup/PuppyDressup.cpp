// The dress-up screen: its build, the touch dispatcher, the categories, page turns, flights,
// the unlock pop-up and its reward, the done check and the end.
#include "activities/dressup/PuppyDressup.h"

#include "activities/common/action_cooldown.h"
#include "activities/common/action_shorthands.h"
#include "activities/common/activity_screen.h"
#include "activities/common/box_hit.h"
#include "activities/common/puppy_skeleton.h"
#include "activities/common/reward_count.h"
#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/touch.h"
#include "engine/ui_button.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "services/viewScale.h"
#include "shell/ButtonAttention.h"

using namespace engine;
using kit::addSpriteAt;
using kit::boxContains;
using kit::play;
using kit::soundCue;

namespace {

constexpr Vec2 kPanelIn{681, 516};
// The slide is level: both places share y 516, and 700 separates them in x, so the panel leaves to
// the right.
constexpr Vec2 kPanelOut{1381, 516};
// Ten times the centre (384, 512), far outside the view, so the full-screen button covers nothing
// while the pop-up is closed.
constexpr Vec2 kDimParked{3840, 5120};
constexpr Vec2 kDoneIn{524, 980};
// 500 above kDoneIn and past the top edge of a view centred on (384, 512), so the button drops in
// from above.
constexpr Vec2 kDoneOut{524, 1480};

// Indexed by category. buildItems and applyItem both append the item number to these prefixes, so
// the flying copy shows the same picture as the tapped thumbnail.
const char* const kThumbPictures[7] = {"",
                                       "Zub_Panel_Dress_0",
                                       "Zub_Panel_Belt_0",
                                       "Zub_Panel_Cap_0",
                                       "Zub_Panel_Carpet_0",
                                       "Zub_Panel_goggles_0",
                                       "Zub_Panel_Bowl_0"};

// Where the flying thumbnail lands and where the praise bursts, per category; the bowls land
// on the bowl itself.
constexpr Vec2 kLanding[7] = {{}, {338, 323}, {314, 385}, {320, 779}, {404, 234}, {321, 602}, {}};
// Differs from kLanding for categories 1 and 2 alone. Entry 6 stays empty because wear takes the
// bowl's own position instead.
constexpr Vec2 kBurst[7] = {{}, {369, 288}, {326, 332}, {320, 779}, {404, 234}, {321, 602}, {}};

// Appends n without padding, so a prefix ending in 0 keeps that zero before two digits: bowl 10
// asks for "Zub_Bowl_Use_010.png". slotName below drops the zero at 10, so the two are not
// interchangeable.
std::string numbered(const std::string& prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

}  // namespace

Scene* PuppyDressup::createScene() { return kit::sceneHolding(createAutoreleased<PuppyDressup>()); }

PuppyDressup::~PuppyDressup() = default;

std::string PuppyDressup::unlockKey(int category) { return "Zub_ThumbButtons" + std::to_string(category); }

std::string PuppyDressup::slotName(const char* family, int item) {
    return std::string(family) + (item < 10 ? "_0" : "_") + std::to_string(item);
}

const char* PuppyDressup::slotFamily(int category) {
    // A null result is what sends wear to the sprite tables. A further category worn on slots
    // needs a case here and its slots hidden in buildPuppy.
    switch (category) {
        case 1: return "Dress";
        case 2: return "Belt";
        case 3: return "Cap";
        case 5: return "Goggles";
        default: return nullptr;
    }
}

// The touch lock is closed before any node exists and opened by the touchmanage scheduled at the
// end, so no tap can act on a half-arrived screen. A false return leaves the build unfinished.
bool PuppyDressup::init() {
    if (!Layer::init()) return false;
    Analytics::setCurrentScreen("PuppyDressupViewScreen", "PuppyDressupViewScreen");
    touchLock = 1;
    puppyNumber = which_selected;

    // Without its bar the screen would have no way out at its end.
    kit::layTopBar(this, PuppyDessup_Coin);
    if (!PuppyDessup_Coin) return false;

    viewScale(this);
    // Drops whatever listener is registered on entry; this screen registers itself only when the
    // watch button is pressed.
    Velmora::removeVelmoraRewardListener();

    // Nodes of equal z are drawn in the order they are added, so background, carpets, puppy and
    // thumbnails layer by this sequence. Moving the carpet loop after buildPuppy would put the
    // carpets over the puppy.
    background = addSpriteAt(this, "Zub_PuppyDressup_bg.png", {384, 512});
    for (int i = 1; i <= 10; ++i) {
        carpets[i] = addSpriteAt(this, numbered("Zub_carpet_use_0", i, ".png"), {385, 225});
        carpets[i]->setVisible(false);
    }
    buildPuppy();

    for (int c = 1; c <= 6; ++c)
        categoryButtons[c] = addSpriteAt(this, numbered("Zub_ButtonThumb_0", c, ".png"),
                                       {68.f + 126.f * static_cast<float>(c - 1), -439});
    itemPanel = addSpriteAt(this, "Zub_panel.png", kPanelOut);
    nextPageButton = addSpriteAt(this, "Zub_next_button.png", {679, 188});
    nextPageButton->setVisible(false);
    previousPageButton = addSpriteAt(this, "Zub_previous_button.png", {679, 843});
    previousPageButton->setVisible(false);

    buildItems();
    buildPopup();
    doneButton = addSpriteAt(this, "Zub_done_btn.png", kDoneOut, 100);

    flyCategoryButtons(0, 500);
    // Two seconds matches the entrance below: button 6 waits 0.25 * 6 = 1.5 s and then turns for
    // 0.5 s.
    scheduleOnce(&PuppyDressup::touchmanage, 2.0f);
    kit::listenForTouches(this, true, false);
    return true;
}

// Every wearable slot starts transparent, so the puppy enters undressed; wear later sets the alpha
// of one slot per family back to 1.
void PuppyDressup::buildPuppy() {
    puppy = kit::createPuppySkeleton(puppyNumber, "puppy_0");
    puppy->setScale(1);
    puppy->setTimeScale(0.4f);
    puppy->setAnimation(1, "normal_animation", true);
    puppy->setPosition(398, 198);
    addChild(puppy);

    auto hide = [this](const std::string& slot) {
        // A name the skeleton lacks is skipped, so a puppy with fewer slots still builds.
        if (SkeletonSlot* s = puppy->findSlot(slot)) s->color.a = 0;
    };
    for (int i = 1; i <= 10; ++i) hide(slotName("Dress", i));
    // Outside the 1..10 numbering, so wear never touches it and it stays hidden for the whole
    // activity.
    hide("Belt 00");
    for (const char* family : {"Belt", "Cap", "Goggles"})
        for (int i = 1; i <= 10; ++i) hide(slotName(family, i));

    kit::SlotDumpLog(puppy, "PuppyDressup", "CharacterPuppy->findSlot(\"", "\")->color.a=0;");
    for (const std::string& animation : puppy->animationNames())
        engine::log("PuppyDressup", "CharacterPuppy->setAnimation(0,%s,true);", animation.c_str());
}

void PuppyDressup::buildItems() {
    // Two pages of five share the same places: items 3 and 8 both get step 3 and so y = 845 - 324
    // = 521. Only scale tells the pages apart.
    for (int i = 1; i <= 10; ++i) thumbPositions[i] = {687, 845.f - 108.f * static_cast<float>((i - 1) % 5 + 1)};
    for (int i = 1; i <= 10; ++i)
        for (int c = 1; c <= 6; ++c) {
            itemThumbs[c][i] = addSpriteAt(this, numbered(kThumbPictures[c], i, ".png"), thumbPositions[i]);
            // Scale 0 is the hidden state of a thumbnail; visibility is left alone, and popPage
            // brings it out by scaling.
            itemThumbs[c][i]->setScale(0);
        }
    for (int i = 1; i <= 10; ++i) {
        bowls[i] = addSpriteAt(this, numbered("Zub_Bowl_Use_0", i, ".png"), {127, 344});
        bowls[i]->setVisible(false);
    }
    trailParticle = ParticleSystemQuad::create("doneParticles.plist");
    trailParticle->setPosition(208, 49);
    trailParticle->setVisible(false);
    addChild(trailParticle);
    // One sprite serves every flight; applyItem gives it the tapped item's picture, so it starts
    // without one.
    flyingThumb = Sprite::create();
    flyingThumb->setPosition(698, 687);
    flyingThumb->setVisible(false);
    addChild(flyingThumb);

    for (int i = 1; i <= 10; ++i) badgePositions[i] = {699, 826.f - 105.f * static_cast<float>((i - 1) % 5 + 1)};
    // Ten badges serve all six categories. Their visibility therefore describes only the open
    // category and is worked out again at each categoryTap.
    for (int i = 1; i <= 10; ++i) {
        lockBadges[i] = addSpriteAt(this, "Zub_video_ad.png", badgePositions[i]);
        lockBadges[i]->setScale(0);
        // Items 1 and 2 are free in every category, so their badges are parked away from the strip
        // as well as hidden on each category tap.
        if (i <= 2) lockBadges[i]->setPosition(2000, 2000);
        // With LockManage at zero the badges are hidden here and categoryTap does not show them
        // again, so every item can be worn at once.
        if (!LockManage) lockBadges[i]->setVisible(false);
    }
}

void PuppyDressup::buildPopup() {
    dimButton = ui::Button::create("Zub_transperant_Bg.png");
    dimButton->setPosition(kDimParked);
    dimButton->setOpacity(0);
    addChild(dimButton, 1000);

    popupLayer = Layer::create();
    popupLayer->setPosition(0, 0);
    popupLayer->setScale(0);
    addChild(popupLayer, 1000);
    popupPicture = addSpriteAt(popupLayer, "Zub_item_pop_up.png", {384, 512});

    // Both pop-up buttons share one handler, which tells them apart by tag: 1 watches, 2 closes.
    auto onButton = [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); };
    watchButton = ui::Button::create("Zub_watch.png");
    watchButton->setPosition({384, 345});
    watchButton->setTag(1);
    watchButton->addTouchEventListener(onButton);
    popupLayer->addChild(watchButton);
    watchButton->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f))));
    closeButton = ui::Button::create("Zub_close_btn.png");
    closeButton->setPosition({570, 675});
    closeButton->setTag(2);
    closeButton->addTouchEventListener(onButton);
    popupLayer->addChild(closeButton);
}

// Button c starts 0.25 s after button c - 1. The move is relative: init raises the row by 500 from
// y -439 to 61, and ToolOut passes -500 to send it back.
void PuppyDressup::flyCategoryButtons(float firstDelay, float rise) {
    for (int c = 1; c <= 6; ++c)
        categoryButtons[c]->runAction(Sequence::create(
            DelayTime::create(firstDelay + 0.25f * static_cast<float>(c)), soundCue("woosh.mp3"),
            Spawn::create(MoveBy::create(0.25f, {0, rise}), RotateTo::create(0.5f, 720))));
}

// Opens the lock whoever closed it. Each action that locks must therefore schedule this no earlier
// than its own animation ends.
void PuppyDressup::touchmanage(float) { touchLock = 0; }

// Returns true even while locked, so the later moves and the end of the touch still arrive and
// keep touchPoint current. The checks below run in turn on the same touch; a category tap or page
// turn first sets all thumbnails to scale 0, so the item loop then finds nothing.
bool PuppyDressup::onTouchBegan(Touch* touch, Event*) {
    touchPoint = convertTouchToNodeSpace(touch);
    if (touchLock != 0) return true;
    for (int c = 1; c <= 6; ++c)
        if (boxContains(categoryButtons[c], touchPoint)) categoryTap(c);
    if (boxContains(nextPageButton, touchPoint) && nextPageButton->isVisible()) {
        touchLock = 1;
        NextBtnMethod();
    }
    if (boxContains(previousPageButton, touchPoint) && previousPageButton->isVisible()) {
        touchLock = 1;
        BackBtnMethod();
    }
    bool itemTapped = false;
    for (int i = 1; i <= 10 && !itemTapped; ++i)
        for (int c = 1; c <= 6 && !itemTapped; ++c) {
            // The exact scale test also picks the page: items 3 and 8 lie on the same spot, but
            // the one on the closed page has scale 0.
            Sprite* thumb = itemThumbs[c][i];
            // Only a thumbnail whose pop-in has ended is offered.
            if (!boxContains(thumb, touchPoint) || thumb->getScaleX() != 1.0f || thumb->getScaleY() != 1.0f) continue;
            itemTapped = true;
            selectedItem = i;
            // A visible badge is the lock itself: no saved key is read here, so badge visibility
            // must be right before the strip opens.
            if (lockBadges[i]->isVisible()) openUnlockPopup();
            else applyItem(c, i);
        }
    if (doneState == 1 && boxContains(doneButton, touchPoint) && doneButton->isVisible()) {
        // State 2 keeps a second tap from running the exit again, and this path schedules no
        // touchmanage, so the lock stays closed.
        doneState = 2;
        touchLock = 1;
        ToolOut(1);
    }
    return true;
}

void PuppyDressup::onTouchMoved(Touch* touch, Event*) { touchPoint = convertTouchToNodeSpace(touch); }

void PuppyDressup::onTouchEnded(Touch* touch, Event*) { touchPoint = convertTouchToNodeSpace(touch); }

void PuppyDressup::categoryTap(int c) {
    // Set before popPage, which reads it to choose the thumbnails.
    currentCategory = c;
    touchLock = 1;
    Next_Move();
    categoryButtons[c]->runAction(RotateTo::create(0.5f, Vec3{0, 720, 0}));
    play("starTouch.mp3");
    // panelShown is not cleared again, so the panel slides in on the first category tap alone and
    // later taps only change its contents.
    if (panelShown == 0) {
        itemPanel->runAction(MoveTo::create(0.5f, kPanelIn));
        play("panel_come.mp3");
    }
    nextPageButton->runAction(Sequence::create(DelayTime::create(1.2f), Show::create()));
    previousPageButton->setVisible(false);
    panelShown = 1;
    scheduleOnce(&PuppyDressup::touchmanage, 2.0f);

    // Any count above zero opens the whole category. With a count of 0 in category 3 and
    // LockManage on, all ten badges are shown and the two lines after this block hide 1 and 2
    // again, leaving 3..10 locked.
    if (UserDefault::getInstance()->getIntegerForKey(unlockKey(c)) != 0) {
        for (int i = 1; i <= 10; ++i) lockBadges[i]->setVisible(false);
    } else if (LockManage) {
        for (int i = 1; i <= 10; ++i) lockBadges[i]->setVisible(true);
    }
    lockBadges[1]->setVisible(false);
    lockBadges[2]->setVisible(false);

    popPage(1, 0.5f, 0.2f);
}

void PuppyDressup::popPage(int first, float firstDelay, float spacing) {
    for (int k = 0; k < 5; ++k) {
        const float delay = firstDelay + spacing * static_cast<float>(k);
        lockBadges[first + k]->runAction(
            Sequence::create(DelayTime::create(delay), EaseBackOut::create(ScaleTo::create(0.3f, 0.8f))));
        itemThumbs[currentCategory][first + k]->runAction(Sequence::create(
            DelayTime::create(delay), soundCue("Entry_SFX.mp3"), EaseBackOut::create(ScaleTo::create(0.3f, 1.0f))));
    }
}

// Sets the scales directly without stopping actions. A pop-in still running would overwrite the 0,
// which is why callers come here only when the lock had been open.
void PuppyDressup::Next_Move() {
    for (int c = 1; c <= 6; ++c)
        for (int i = 1; i <= 10; ++i) itemThumbs[c][i]->setScale(0);
    for (int i = 1; i <= 10; ++i) lockBadges[i]->setScale(0);
}

// The caller has already closed the lock; this only schedules its release. The last pop-in ends at
// 0.2 + 4 * 0.2 + 0.3 = 1.3 s, just when touches return.
void PuppyDressup::NextBtnMethod() {
    Next_Move();
    nextPageButton->runAction(Sequence::create(FadeTo::create(0.2f, 150), FadeTo::create(0.2f, 255), Hide::create()));
    previousPageButton->setVisible(true);
    scheduleOnce(&PuppyDressup::touchmanage, 1.3f);
    popPage(6, 0.2f, 0.2f);
}

void PuppyDressup::BackBtnMethod() {
    Next_Move();
    // The arrow blinks for 0.4 s before it hides. That is shorter than the lock, so it cannot be
    // tapped again on page 1.
    previousPageButton->runAction(
        Sequence::create(FadeTo::create(0.2f, 150), FadeTo::create(0.2f, 255), Hide::create()));
    nextPageButton->setVisible(true);
    scheduleOnce(&PuppyDressup::touchmanage, 1.3f);
    popPage(1, 0.2f, 0.2f);
}

// Sends a copy of the thumbnail to the puppy, leaving the real one in the strip, and lets wear
// make the change on arrival. The category counts as used at once, but checkdone looks only after
// the landing.
void PuppyDressup::applyItem(int c, int i) {
    touchLock = 1;
    play("starTouch.mp3");
    categoryUsed[c] = 1;
    const Vec2 from = itemThumbs[c][i]->getPosition();
    const Vec2 landing = c == 6 ? bowls[i]->getPosition() : kLanding[c];

    trailParticle->setPosition(from);
    trailParticle->setVisible(true);
    // Parked away after hiding, so the next flight begins from the position set above and not from
    // the last landing.
    trailParticle->runAction(
        Sequence::create(MoveTo::create(0.5f, landing), Hide::create(), MoveTo::create(0.01f, {1000, 1000})));

    flyingThumb->setTexture(numbered(kThumbPictures[c], i, ".png"));
    flyingThumb->setPosition(from);
    flyingThumb->setVisible(true);
    flyingThumb->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5f, landing), ScaleTo::create(0.5f, 1.8f)),
                                            Hide::create(), CallFunc::create([this, c] { wear(c); })));

    // 0.84 s leaves the 0.5 s flight and the change of clothes time to finish before the done
    // check and the next tap.
    scheduleOnce(&PuppyDressup::checkdone, 0.84f);
    scheduleOnce(&PuppyDressup::touchmanage, 0.84f);
}

void PuppyDressup::wear(int c) {
    // The item comes from selectedItem, not from the flight. That holds because the lock stays
    // closed past the landing, so no other tap can change it in between.
    const int i = selectedItem;
    if (i < 1 || i > 10) return;
    toolEndParticle(c == 6 ? bowls[i]->getPosition() : kBurst[c]);
    if (const char* family = slotFamily(c)) {
        // All ten are cleared first, so one item per family is worn and a new cap replaces the old
        // one.
        for (int k = 1; k <= 10; ++k)
            if (SkeletonSlot* s = puppy->findSlot(slotName(family, k))) s->color.a = 0;
        if (SkeletonSlot* s = puppy->findSlot(slotName(family, i))) s->color.a = 1;
        return;
    }
    // Only categories without a slot family get here: 4 shows a carpet, 6 a bowl, one of ten at a
    // time.
    std::array<Sprite*, 11>& shown = c == 4 ? carpets : bowls;
    for (int k = 1; k <= 10; ++k) shown[k]->setVisible(false);
    shown[i]->setVisible(true);
    shown[i]->runAction(jellyScaleSequence());
}

void PuppyDressup::toolEndParticle(Vec2 point) {
    // The bounds are the numbers of the asset files, so raising one needs the matching file: a
    // family of 3 loads "toolsParticle_3.plist".
    const int voice = RandomHelper::random_int(1, 11);
    const int family = RandomHelper::random_int(1, 5);
    const int magic = RandomHelper::random_int(1, 10);
    rewardParticle = ParticleSystemQuad::create(numbered("toolsParticle_", family, ".plist"));
    rewardParticle->setPosition(point);
    rewardParticle->setScale(1);
    addChild(rewardParticle, 10);
    rewardParticle->setGlobalZOrder(20);
    AudioEngine::play2d(numbered("appreciation_sound_", voice, ".mp3"));
    AudioEngine::play2d(numbered("magical_sound_", magic, ".mp3"));
}

void PuppyDressup::openUnlockPopup() {
    // Moved into place while still transparent, then faded in, so the dimming does not jump.
    dimButton->setPosition(384, 512);
    dimButton->runAction(FadeTo::create(0.2f, 255));
    // The jump has no offset, so the layer returns to where it began while it grows.
    popupLayer->runAction(Sequence::create(
        DelayTime::create(0.2f), Spawn::create(ScaleTo::create(0.3f, 1.0f), JumpBy::create(0.3f, {0, 0}, 100, 1))));
}

void PuppyDressup::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    popupButtonTag = static_cast<Node*>(sender)->getTag();
    // While the cooldown refuses, a release changes popupButtonTag and nothing else, so a double
    // tap cannot ask for two videos.
    if (!kit::ActionCooldown(background, 1.0f)) return;
    if (popupButtonTag != 1 && popupButtonTag != 2) return;
    play("button_sound.mp3");
    // Waits for the pop-up's 0.2 s shrink, fades, and parks the button only once it is
    // transparent.
    dimButton->runAction(
        Sequence::create(DelayTime::create(0.2f), FadeTo::create(0.1f, 0), Place::create(kDimParked)));
    popupLayer->runAction(Spawn::create(ScaleTo::create(0.2f, 0), JumpBy::create(0.2f, {0, 0}, 100, 1)));
    if (popupButtonTag == 1) {
        // Registered before the ad is shown, so the reward finds this screen listening.
        Velmora::setVelmoraRewardListener(this);
        Velmora::showRewardAds();
    }
}

// Books the video under currentCategory as it stands when the reward arrives. The tapped item is
// not put on; with the badges gone, the player's next tap on it wears it.
void PuppyDressup::onUserEarnedReward() {
    UserDefault* settings = UserDefault::getInstance();
    const std::string key = unlockKey(currentCategory);
    settings->setIntegerForKey(key, kit::oneMoreRewardedVideo(settings->getIntegerForKey(key)));
    for (int i = 1; i <= 10; ++i) lockBadges[i]->setVisible(false);
    Velmora::removeVelmoraRewardListener();
}

// categoryUsed goes from 0 to 1 when an item is applied and to 2 once counted here. After that, a
// new cap alone sets category 3 back to 1 while the others stay 2, so the entrance runs again only
// when all six have been used anew.
void PuppyDressup::checkdone(float) {
    for (int c = 1; c <= 6; ++c)
        if (categoryUsed[c] != 1) return;
    for (int c = 1; c <= 6; ++c) categoryUsed[c] = 2;
    doneButton->runAction(Sequence::create(DelayTime::create(0.5f), soundCue("woosh.mp3"),
                                           EaseBackOut::create(MoveTo::create(0.5f, kDoneIn)),
                                           CallFunc::create([this] { doneState = 1; })));
    Sprite* done = doneButton;
    // Starts at 1.3 s, after the entrance has ended at 1.0 s. The endless pulse is launched from a
    // callback because it has no end for a sequence to wait on.
    doneButton->runAction(Sequence::create(DelayTime::create(1.3f), CallFunc::create([done] {
                                               done->runAction(RepeatForever::create(Sequence::create(
                                                   ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 1.0f))));
                                           })));
}

void PuppyDressup::ToolOut(int n) {
    if (n != 1) return;
    // A re-run entrance still under way must neither bring the button back nor make it ready.
    doneButton->stopAllActions();
    NextButtonReveal(PuppyDessup_Coin, {452, 972});
    // Has to come after the stop above, which would otherwise cancel this exit as well.
    doneButton->runAction(EaseBackIn::create(MoveTo::create(0.3f, kDoneOut)));
    itemPanel->runAction(MoveTo::create(0.5f, kPanelOut));
    play("panel_come.mp3");
    nextPageButton->setVisible(false);
    previousPageButton->setVisible(false);
    flyCategoryButtons(0.3f, -500);
    for (int c = 1; c <= 6; ++c)
        for (int i = 1; i <= 10; ++i) itemThumbs[c][i]->runAction(ScaleTo::create(0.2f, 0));
    for (int i = 1; i <= 10; ++i) lockBadges[i]->runAction(ScaleTo::create(0.2f, 0));
}

void PuppyDressup::ToolCome(int) {}

void PuppyDressup::viewComplete_Particle() {
    viewEndParticle = ParticleSystemQuad::create("View_End.plist");
    viewEndParticle->setPosition(384, 512);
    viewEndParticle->setScale(1);
    // Limits the emission to two seconds, whatever duration the plist gives.
    viewEndParticle->setDuration(2);
    addChild(viewEndParticle, 101);
    play("cheer.mp3");
}

void PuppyDressup::tool_Come_Sound(float) { play("tool_comes in-1.mp3"); }

void PuppyDressup::tool_back_place_sound(float) { play("general_tools_back_to_place.mp3"); }

void PuppyDressup::PopupSound(float) { play("open_the_popup.mp3"); }
