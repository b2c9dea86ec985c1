/*
 * Plays the kitchen by reading the screen's state number and answering with the touch that state
 * waits for. playKitchen goes from the activity list through six dishes to the next screen, and
 * playDish repeats playStep until the state is parked at 1000. A step first waits for the expected
 * state, an open lock and an item at rest, then taps or drags. Nothing is remembered between
 * steps, so a dish can be taken up from any state that playStep handles. Targets are written in
 * layer units and converted to the window just before the move, which keeps them right when the
 * layer is squeezed.
 */
#include "tests/kitchen/kitchen_player.h"

#include "app/GameGlobals.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "services/coin_panal.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_list.h"

using namespace engine;

// Needs the activity list to be running and returns false otherwise. Icon 2 is the kitchen, and
// the list records the choice in LEVELNO.
bool KitchenPlayer::tapKitchenIcon() {
    if (!game_.screen<LevelScreenScroll>()) return false;
    testsupport::tapActivityIcon(game_, 2);
    EXPECT_EQ(LEVELNO, 2);
    return game_.waitFor([this] { return kitchen() != nullptr; }, "the kitchen");
}

// The kitchen is looked up again on each check, so a missing screen counts as not ready. The item
// is a plain pointer and must stay alive for the whole wait.
bool KitchenPlayer::waitForPick(int state, const Node* item, const std::string& what) {
    return game_.waitFor(
        [&] {
            Eating_View* k = kitchen();
            return k && k->touchState == state && k->touchLock == 0 && !item->isMoving() && onWindow(item);
        },
        what);
}

// Only the centre counts, because that is where the finger comes down. Both edges are included, so
// x = 768 passes and x = 769 does not.
bool KitchenPlayer::onWindow(const Node* item) {
    const Vec2 at = ActivityTest::centreOf(item);
    return at.x >= 0 && at.x <= 768 && at.y >= 0 && at.y <= 1024;
}

// The lock turning on straight after the tap is the proof that the kitchen accepted it. The button
// is found through currentDish, which is why the wait for state 0 has to come first.
bool KitchenPlayer::tapAskedDish() {
    Eating_View* k = kitchen();
    if (!k || !game_.waitFor([k] { return k->touchState == 0 && k->touchLock == 0; }, "the dish to be asked"))
        return false;
    game_.tapAt(ActivityTest::centreOf(k->dishButtons[k->currentDish]));
    return k->touchLock == 1;
}

// Takes a window point as it is, unlike the dragOnto helper in playStep, which converts from layer
// units.
void KitchenPlayer::dragFromTo(const Node* item, Vec2 to) {
    game_.down(ActivityTest::centreOf(item));
    game_.move(to);
    game_.up(to);
}

// The dish number is only checked for range; the steps follow touchState. The cap of 400 ends a
// dish that keeps accepting steps without ever reaching 1000.
bool KitchenPlayer::playDish(int dish, const KitchenChoices& choices, KitchenPlay& record) {
    Eating_View* k = kitchen();
    if (!k || dish < 1 || dish > 6) return false;
    for (int steps = 0; steps < 400; ++steps) {
        if (k->touchState == 1000) return true;
        if (!playStep(choices, record)) return false;
    }
    return false;
}

// The dish must already have been tapped, as no step here leads from the dish question to a
// particular dish. The record is thrown away because plates count no moves.
bool KitchenPlayer::playPlatePieces(bool pastries) {
    KitchenPlay ignored;
    return playDish(pastries ? 3 : 1, {}, ignored);
}

bool KitchenPlayer::playStep(const KitchenChoices& choices, KitchenPlay& record) {
    Eating_View* k = kitchen();
    if (!k) return false;
    // The state is copied once and the waits below compare against this copy, so a machine that
    // moves on by itself makes the wait run out instead of drawing a wrong touch.
    const int state = k->touchState;
    auto ready = [&](const Node* item, const std::string& what) { return waitForPick(state, item, what); };
    // Returns true so that it can follow a wait after &&. It means the gesture was made, not that
    // the kitchen accepted it; a refused drag leaves the state as it was and the next step tries
    // again.
    auto dragOnto = [&](const Node* item, Vec2 toLayer) {
        game_.down(ActivityTest::centreOf(item));
        const Vec2 to = game_.onWindow(toLayer);
        game_.move(to);
        game_.up(to);
        return true;
    };
    // The offered item of a tray or plate that has arrived, waited for with the lock.
    auto offered = [&](auto& table, const std::string& what) {
        int n = 0;
        // The choice is made inside the condition, and only once state and lock are right. n is
        // still 0 if the wait runs out with nothing on offer.
        game_.waitFor([&] { return k->touchState == state && k->touchLock == 0 && (n = firstOffered(table)); }, what);
        return n;
    };
    const Vec2 mouth{313, 493};
    switch (state) {
        case 0:
            return tapAskedDish();
        case 1:
        case 16: {
            auto& thumbs = state == 16 ? k->pastryThumbs : k->cookieThumbs;
            int free = 0;
            // Stops at the first piece whose tag is still -1: with 1 and 2 eaten, free becomes 3.
            // It stays 0 when none is left, and the step fails.
            for (int i = 1; i <= 5 && !free; ++i)
                if (thumbs[i]->getTag() == -1) free = i;
            if (!free || !ready(thumbs[free], "piece " + std::to_string(free))) return false;
            // The piece rides 50 above the finger; a unit aside so no move is zero-length.
            return dragOnto(thumbs[free], mouth + Vec2{free % 2 ? 1.f : -1.f, -50});
        }
        case 3:
            if (!ready(k->milkPowderLid, "the lid")) return false;
            game_.tapAt(ActivityTest::centreOf(k->milkPowderLid));
            return true;
        case 4:
            return ready(k->spoon, "the spoon") && dragOnto(k->spoon, {605, 338});
        case 6:
            return ready(k->spoon, "the filled spoon") && dragOnto(k->spoon, k->bowlFront->getPosition());
        case 8:
        case 9: {
            // Done can be showing while the lock is on, so either one ends this wait.
            if (!game_.waitFor([&] { return k->touchState == state && (k->touchLock == 0 || k->doneButton->isVisible()); },
                               "the flavours"))
                return false;
            // Done is tapped only when the bowl has a flavour and no chosen flavour is still
            // waiting to be poured.
            if (k->doneButton->isVisible() && k->bowlFlavour != 0 && !k->flavourChosenUnpoured) {
                game_.tapAt(ActivityTest::centreOf(k->doneButton));
                return true;
            }
            if (k->flavourChosenUnpoured || state == 9) {
                return ready(k->flavourMilkThumb, "the flavour milk") &&
                       dragOnto(k->flavourMilkThumb, k->bowlFront->getPosition());
            }
            // Choices outside 1 to 5 fall back to flavour 1, which also keeps the index inside the
            // arrays.
            const int f = choices.flavour >= 1 && choices.flavour <= 5 ? choices.flavour : 1;
            Sprite* flavour = k->flavourThumbs[f];
            if (!ready(flavour, "the flavour panel")) return false;
            if (k->flavourLocks[f]->isVisible()) {
                game_.tapAt(ActivityTest::centreOf(flavour));
                if (!game_.waitFor([k] { return k->popupLayer->getScale() == 1 && ActivityTest::idle(k->popupLayer); },
                                   "the unlock pop-up", 2))
                    return false;
                game_.tapAt(ActivityTest::centreOf(k->watchButton));
                if (choices.afterWatch) choices.afterWatch();
                if (!game_.waitFor([k, f] { return !k->flavourLocks[f]->isVisible(); }, "the reward", 2)) return false;
                // The step ends with the flavour unlocked but not taken. The next call finds the
                // badge gone and taps the flavour itself.
                return game_.waitFor([k] { return k->popupLayer->getScale() == 0 && ActivityTest::idle(k->popupDim); },
                                     "the pop-up to close", 2);
            }
            game_.tapAt(ActivityTest::centreOf(flavour));
            return true;
        }
        case 10:
            return ready(k->waterJug, "the jug") && dragOnto(k->waterJug, k->bowlFront->getPosition());
        case 12: {
            if (!ready(k->spoon, "the stirring spoon")) return false;
            game_.down(ActivityTest::centreOf(k->spoon));
            // The stir box rides 10 left of and 40 below the finger.
            const Vec2 surface = k->convertToNodeSpace(ActivityTest::centreOf(k->bowlFillLayers[5]));
            // The offset cancels the one in the stir box: for a surface at (300, 200) the finger
            // goes to (310, 240), and the box lands on (300, 200). It is added in layer units,
            // before the conversion to the window.
            const Vec2 stirAt = game_.onWindow(surface + Vec2{10, 40});
            // Rubs until the state leaves 13, the stirring state. A negative result means that it
            // never did within the 400 moves, and the step reports failure.
            const int moves = game_.rubUntil(stirAt, [k] { return k->touchState != 13; }, 400);
            game_.up(stirAt);
            record.stirMoves = moves;
            return moves >= 0;
        }
        case 14:
            return ready(k->bowlBack, "the bowl") && dragOnto(k->bowlBack, {303, 414});
        case 18: {
            const int n = offered(k->burgerThumbs, "the next ingredient");
            if (!n) return false;
            // Ingredients ride 50 above the finger onto the plate; the bottles pour at the finger.
            const bool bottle = k->itemIndex == 1 || k->itemIndex == 11;
            // Ingredients are aimed 50 below the plate so that the piece itself, riding above the
            // finger, arrives on it.
            return dragOnto(k->burgerThumbs[n], bottle ? k->burgerStack->getPosition()
                                                        : k->burgerPlate->getPosition() - Vec2{0, 50});
        }
        case 22:
            return ready(k->burgerStack, "the burger") && dragOnto(k->burgerStack, mouth);
        case 24: {
            const int n = offered(k->barbequePieces, "the next barbeque piece");
            // The && also protects the table: with n at 0 nothing is dragged.
            return n && dragOnto(k->barbequePieces[n], k->skewer->getPosition());
        }
        case 26:
            return ready(k->skewer, "the full skewer") && dragOnto(k->skewer, {655, 150});
        case 28:
            return ready(k->skewer, "the skewer on the stove") && dragOnto(k->skewer, {319, 341});
        case 30:
            return ready(k->skewer, "the cooked skewer") && dragOnto(k->skewer, {308, 494});
        case 32: {
            // Egg 1 goes first, and once it is hidden the same state serves egg 2.
            Sprite* egg = k->eggs[1]->isVisible() ? k->eggs[1] : k->eggs[2];
            return ready(egg, "an egg") && dragOnto(egg, k->burgerPlate->getPosition());
        }
        case 34:
            return ready(k->knife, "the knife") && dragOnto(k->knife, k->eggCut->getPosition());
        case 36: {
            const int n = offered(k->sandwichThumbs, "the next sandwich item");
            if (!n) return false;
            const bool sauce = n >= 9 && n <= 11;
            return dragOnto(k->sandwichThumbs[n], sauce ? k->sandwichBase->getPosition() : k->burgerPlate->getPosition());
        }
        case 38: {
            if (!ready(k->sandwichThumbs[8], "the cheese block")) return false;
            game_.down(ActivityTest::centreOf(k->sandwichThumbs[8]));
            const Vec2 grater = game_.onWindow({199, 322});
            // The same pattern as the stirring, with 39 as the state while the cheese is held.
            const int moves = game_.rubUntil(grater, [k] { return k->touchState != 39; }, 400);
            game_.up(grater);
            record.grateMoves = moves;
            return moves >= 0;
        }
        case 43:
            return ready(k->sandwichBase, "the sandwich") && dragOnto(k->sandwichBase, {311, 492});
        default:
            // States in which something is held, such as 2 or 17, end up here, because every step
            // is meant to leave no finger down.
            ADD_FAILURE() << "the kitchen waits in state " << state << " with no finger down";
            return false;
    }
}

void KitchenPlayer::tapNext() {
    if (!coinpanel_Eating_view) return;
    Sprite* next = coinpanel_Eating_view->nextButton;
    // A tap may fail to register, so up to five are made, each with the button in place and at
    // rest.
    for (int attempt = 0; attempt < 5 && game_.screenName() == "Eating_View"; ++attempt) {
        if (!game_.waitFor([next] { return next->getPosition() == Vec2{452, 972} && ActivityTest::idle(next); },
                           "the Next button"))
            return;
        game_.tapAt(ActivityTest::centreOf(next));
        // Ends as soon as the screen changes or the button settles again, which decides whether
        // another attempt is needed.
        game_.waitFor([this, next] { return game_.screenName() != "Eating_View" || ActivityTest::idle(next); },
                      "the Next tap", 2);
    }
}

KitchenPlay playKitchen(ActivityTest& game, const KitchenChoices& choices) {
    KitchenPlayer player(game);
    KitchenPlay record;
    // When the kitchen is already running, the icon is skipped and play starts at the first dish.
    if (game.screen<LevelScreenScroll>() && !player.tapKitchenIcon()) return record;
    if (!game.waitFor([&] { return player.kitchen() != nullptr; }, "the kitchen", 20)) return record;
    Eating_View* k = player.kitchen();
    for (int n = 1; n <= 6; ++n) {
        if (!player.tapAskedDish()) return record;
        // Recorded before the dish is played, so a walk that breaks off still lists the dish it
        // stopped in.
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
