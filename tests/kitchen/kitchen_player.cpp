#include "tests/kitchen/kitchen_player.h"

#include "app/GameGlobals.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"

using namespace engine;

namespace {

bool arrivedOnScreen(const Sprite* s) {
    const Vec2 at = s->getPosition();
    return s->isVisible() && at.x > 0 && at.x < 768 && at.y > 0 && at.y < 1024 && !s->isMoving();
}

}  // namespace

template <std::size_t N>
int KitchenPlayer::firstOffered(const std::array<Sprite*, N>& table) {
    for (std::size_t i = 1; i < N; ++i)
        if (table[i]->getOpacity() == 255 && arrivedOnScreen(table[i])) return static_cast<int>(i);
    return 0;
}

bool KitchenPlayer::tapKitchenIcon() {
    auto* list = game_.screen<LevelScreenScroll>();
    if (!list) return false;
    ui::ScrollView* scroll = list->levelScroll;
    game_.waitFor([scroll] { return ActivityTest::idle(scroll) && !scroll->isAutoScrolling(); },
                  "the list to scroll to its top");
    game_.tap(503, 561.5f);
    EXPECT_EQ(LEVELNO, 2);
    return game_.waitFor([this] { return kitchen() != nullptr; }, "the kitchen");
}

bool KitchenPlayer::waitForPick(int state, const Node* item, const std::string& what) {
    return game_.waitFor(
        [&] {
            Eating_View* k = kitchen();
            return k && k->touchState == state && k->touchLock == 0 && !item->isMoving();
        },
        what);
}

bool KitchenPlayer::tapAskedDish() {
    Eating_View* k = kitchen();
    if (!k || !game_.waitFor([k] { return k->touchState == 0 && k->touchLock == 0; }, "the dish to be asked"))
        return false;
    game_.tapAt(ActivityTest::centreOf(k->dishButtons[k->currentDish]));
    return k->touchLock == 1;
}

void KitchenPlayer::dragFromTo(const Node* item, Vec2 to) {
    game_.down(ActivityTest::centreOf(item));
    game_.move(to);
    game_.up(to);
}

bool KitchenPlayer::pickAndDrag(int state, const Node* item, Vec2 toLayer, const std::string& what) {
    if (!waitForPick(state, item, what)) return false;
    dragFromTo(item, game_.onWindow(toLayer));
    return kitchen()->touchState != state;
}

bool KitchenPlayer::pickAndDrag(int state, const Node* item, const Node* onto, const std::string& what) {
    if (!waitForPick(state, item, what)) return false;
    dragFromTo(item, game_.onWindow(onto->getPosition()));
    return kitchen()->touchState != state;
}

bool KitchenPlayer::playDish(int dish, const KitchenChoices& choices, KitchenPlay& record) {
    switch (dish) {
        case 1: return playPlatePieces(false);
        case 2: return playMilk(choices, record);
        case 3: return playPlatePieces(true);
        case 4: return playBurger();
        case 5: return playBarbeque();
        case 6: return playSandwich(record);
        default: return false;
    }
}

bool KitchenPlayer::playPlatePieces(bool pastries) {
    Eating_View* k = kitchen();
    if (!k) return false;
    auto& thumbs = pastries ? k->pastryThumbs : k->cookieThumbs;
    const int pickState = pastries ? 16 : 1;
    for (int n = 1; n <= 5; ++n) {
        int free = 0;
        for (int i = 1; i <= 5 && !free; ++i)
            if (thumbs[i]->getTag() == -1) free = i;
        if (free == 0) return false;
        if (!waitForPick(pickState, thumbs[free], "piece " + std::to_string(free))) return false;
        game_.down(ActivityTest::centreOf(thumbs[free]));
        if (k->touchState != pickState + 1) return false;
        // The piece rides 50 above the finger; a unit either side so no move is zero-length.
        const Vec2 mouth = k->mouthTarget->getPosition();
        const Vec2 finger = game_.onWindow({mouth.x + (n % 2 ? 1.f : -1.f), mouth.y - 50});
        game_.move(finger);
        game_.up(finger);
        if (thumbs[free]->getTag() != 100) return false;
    }
    return k->touchState == 1000;
}

bool KitchenPlayer::playMilk(const KitchenChoices& choices, KitchenPlay& record) {
    Eating_View* k = kitchen();
    if (!k) return false;
    if (!waitForPick(3, k->milkPowderLid, "the lid")) return false;
    game_.tapAt(ActivityTest::centreOf(k->milkPowderLid));
    if (!pickAndDrag(4, k->spoon, {605, 338}, "the spoon")) return false;
    if (!pickAndDrag(6, k->spoon, k->bowlFront, "the filled spoon")) return false;

    const int f = choices.flavour >= 1 && choices.flavour <= 5 ? choices.flavour : 1;
    Sprite* flavour = k->flavourThumbs[f];
    if (!waitForPick(8, flavour, "the flavour panel")) return false;
    if (k->flavourLocks[f]->isVisible()) {
        game_.tapAt(ActivityTest::centreOf(flavour));
        if (!game_.waitFor([k] { return k->popupLayer->getScale() == 1 && !k->popupLayer->isMoving() &&
                                        ActivityTest::idle(k->popupLayer); },
                           "the unlock pop-up", 2))
            return false;
        game_.tapAt(ActivityTest::centreOf(k->watchButton));
        if (choices.afterWatch) choices.afterWatch();
        if (!game_.waitFor([k, f] { return !k->flavourLocks[f]->isVisible(); }, "the reward", 2)) return false;
        if (!game_.waitFor([k] { return k->popupLayer->getScale() == 0 && ActivityTest::idle(k->popupDim); },
                           "the pop-up to close", 2))
            return false;
    }
    game_.tapAt(ActivityTest::centreOf(flavour));
    if (k->pickedItem != f) return false;
    // The pour leaves the machine in state 8, ready for another flavour.
    if (!waitForPick(8, k->flavourMilkThumb, "the flavour milk")) return false;
    dragFromTo(k->flavourMilkThumb, game_.onWindow(k->bowlFront->getPosition()));
    if (k->flavourChosenUnpoured) return false;
    if (!game_.waitFor([k] { return k->doneButton->isVisible(); }, "Done")) return false;
    game_.tapAt(ActivityTest::centreOf(k->doneButton));
    if (k->touchState != 10) return false;
    if (!pickAndDrag(10, k->waterJug, k->bowlFront, "the jug")) return false;

    if (!waitForPick(12, k->spoon, "the stirring spoon")) return false;
    game_.down(ActivityTest::centreOf(k->spoon));
    // The stir box rides 10 left of and 40 below the finger.
    const Vec2 surface = ActivityTest::centreOf(k->bowlFillLayers[5]);
    const Vec2 stirAt = game_.onWindow(k->convertToNodeSpace(surface) + Vec2{10, 40});
    record.stirMoves = game_.rubUntil(stirAt, [k] { return k->touchState != 13; }, 400);
    game_.up(stirAt);
    if (k->touchState != 14) return false;
    if (!pickAndDrag(14, k->bowlBack, {303, 414}, "the bowl")) return false;
    return k->touchState == 1000;
}

bool KitchenPlayer::playBurger() {
    Eating_View* k = kitchen();
    if (!k) return false;
    while (k->touchState == 18 || k->touchState == 7 || k->placedCount < 12) {
        int offered = 0;
        if (!game_.waitFor([&] { return k->touchState == 18 && k->touchLock == 0 && (offered = firstOffered(k->burgerThumbs)); },
                           "the next ingredient"))
            return false;
        game_.down(ActivityTest::centreOf(k->burgerThumbs[offered]));
        // Ingredients ride 50 above the finger onto the plate; the two bottles are poured at the finger.
        const Vec2 to = k->touchState == 19 ? k->burgerPlate->getPosition() - Vec2{0, 50} : k->burgerStack->getPosition();
        game_.move(game_.onWindow(to));
        game_.up(game_.onWindow(to));
        if (k->touchState == 22) break;
        if (k->touchState != 18) return false;
    }
    return pickAndDrag(22, k->burgerStack, {313, 493}, "the burger") && k->touchState == 1000;
}

bool KitchenPlayer::playBarbeque() {
    Eating_View* k = kitchen();
    if (!k) return false;
    for (int turn = 1; turn <= 9; ++turn) {
        int offered = 0;
        if (!game_.waitFor([&] { return k->touchState == 24 && k->touchLock == 0 && (offered = firstOffered(k->barbequePieces)); },
                           "turn " + std::to_string(turn)))
            return false;
        dragFromTo(k->barbequePieces[offered], game_.onWindow(k->skewer->getPosition()));
        if (k->placedCount != turn) return false;
    }
    if (!pickAndDrag(26, k->skewer, {655, 150}, "the full skewer")) return false;
    if (!pickAndDrag(28, k->skewer, {319, 341}, "the skewer on the stove")) return false;
    return pickAndDrag(30, k->skewer, {308, 494}, "the cooked skewer") && k->touchState == 1000;
}

bool KitchenPlayer::playSandwich(KitchenPlay& record) {
    Eating_View* k = kitchen();
    if (!k) return false;
    if (!pickAndDrag(32, k->eggs[1], k->burgerPlate, "the egg")) return false;
    if (!pickAndDrag(34, k->knife, k->eggCut, "the knife")) return false;
    while (k->touchState != 43) {
        int offered = 0;
        if (!game_.waitFor(
                [&] {
                    if (k->touchState == 38) return k->touchLock == 0;
                    return k->touchState == 36 && k->touchLock == 0 && (offered = firstOffered(k->sandwichThumbs));
                },
                "the next sandwich item"))
            return false;
        if (k->touchState == 38) {
            game_.down(ActivityTest::centreOf(k->sandwichThumbs[8]));
            const Vec2 grater = game_.onWindow({199, 322});
            record.grateMoves = game_.rubUntil(grater, [k] { return k->touchState != 39; }, 400);
            game_.up(grater);
            if (k->touchState != 36) return false;
            continue;
        }
        game_.down(ActivityTest::centreOf(k->sandwichThumbs[offered]));
        const Vec2 to = k->touchState == 37 ? k->burgerPlate->getPosition() : k->sandwichBase->getPosition();
        game_.move(game_.onWindow(to));
        game_.up(game_.onWindow(to));
        if (k->touchState != 36 && k->touchState != 38 && k->touchState != 43) return false;
    }
    return pickAndDrag(43, k->sandwichBase, {311, 492}, "the sandwich") && k->touchState == 1000;
}

void KitchenPlayer::tapNext() {
    if (!coinpanel_Eating_view) return;
    Sprite* next = coinpanel_Eating_view->nextButton;
    for (int attempt = 0; attempt < 5 && game_.screenName() == "Eating_View"; ++attempt) {
        if (!game_.waitFor([next] { return next->getPosition() == Vec2{452, 972} && ActivityTest::idle(next); },
                           "the Next button"))
            return;
        game_.tapAt(ActivityTest::centreOf(next));
        game_.waitFor([this, next] { return game_.screenName() != "Eating_View" || ActivityTest::idle(next); },
                      "the Next tap", 2);
    }
}

KitchenPlay playKitchen(ActivityTest& game, const KitchenChoices& choices) {
    KitchenPlayer player(game);
    KitchenPlay record;
    if (game.screen<LevelScreenScroll>() && !player.tapKitchenIcon()) return record;
    if (!game.waitFor([&] { return player.kitchen() != nullptr; }, "the kitchen", 20)) return record;
    Eating_View* k = player.kitchen();
    for (int n = 1; n <= 6; ++n) {
        if (!player.tapAskedDish()) return record;
        record.dishes.push_back(k->currentDish);
        if (!player.playDish(k->currentDish, choices, record)) {
            ADD_FAILURE() << "dish " << k->currentDish << " stopped in state " << k->touchState;
            return record;
        }
    }
    if (!game.waitFor([] { return coinpanel_Eating_view && coinpanel_Eating_view->nextButton->getPosition() == Vec2{452, 972}; },
                      "the end of the activity"))
        return record;
    player.tapNext();
    game.waitFor([&game] { return game.screenName() == "loading_screen_complete"; }, "the between-activities screen");
    return record;
}
