/*
 * Brings the kitchen to a chosen point for a test and gathers its dish nodes. A start scripts the
 * dish draw, opens the scene, taps the asked dish and waits for the lock to clear. Reaching a
 * later state builds on that start and lets the automated player make one step at a time until
 * touchState matches. Failures come back as false, so the calling test has to check the result.
 */
#include "tests/kitchen/kitchen_fixture.h"

#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"

using namespace engine;

Eating_View* KitchenTest::openKitchen(int puppy) {
    // Set before the scene is created, so that the build already finds the chosen puppy.
    which_selected = puppy;
    runScene(Eating_View::createScene());
    return kitchen();
}

void KitchenTest::scriptDraws(const std::vector<int>& dishes) { Random::script(1, 6, dishes); }

bool KitchenTest::startDish(int dish, int puppy) {
    // The script must be in place before the kitchen opens, or the first draw could ask for
    // another dish.
    scriptDraws({dish});
    if (!openKitchen(puppy) || !tapAskedDish()) return false;
    Eating_View* k = kitchen();
    return waitFor([k] { return k->touchLock == 0; }, "the dish's first pick");
}

namespace {
// Entry 0 is skipped because these tables count from 1: an array of six gives entries 1 to 5.
template <std::size_t N>
void addAll(std::vector<Node*>& out, const std::array<Sprite*, N>& table) {
    for (std::size_t i = 1; i < N; ++i) out.push_back(table[i]);
}
}  // namespace

std::vector<Node*> KitchenTest::dishNodes(const Eating_View* k) {
    std::vector<Node*> v{k->servingPlate,     k->servingPlateShadow, k->bowlBack,         k->bowlShadow,
                         k->bowlFront,        k->bowlPowder,         k->flavourPanel,     k->flavourMilkThumb,
                         k->flavourPowderBowl, k->milkPowderPack,    k->milkPowderLid,    k->spoon,
                         k->spoonMixing,      k->waterJugShadow,     k->waterJug,         k->waterJugPour,
                         k->doneButton,       k->milkInBowl,         k->flourParticle,    k->burgerPlateShadow,
                         k->burgerPlate,      k->burgerTrayShadow,   k->burgerTray,       k->burgerStack,
                         k->stove1,           k->stove2,             k->skewer,           k->bluePlate,
                         k->steamParticle,    k->sandwichBase,       k->cheeseGrater,     k->cheeseParticle,
                         k->eggs[1],          k->eggs[2],            k->eggCut,           k->knife};
    // A braced list of pointers needs one common type, so the tables of equal size share this loop
    // and the others are added one by one.
    for (const auto* table : {&k->cookieThumbs, &k->cookieUses, &k->pastryThumbs, &k->pastryUses, &k->flavourThumbs,
                              &k->bowlFillLayers, &k->flavourLocks})
        addAll(v, *table);
    addAll(v, k->burgerThumbs);
    addAll(v, k->burgerHeld);
    addAll(v, k->burgerLayers);
    addAll(v, k->barbequePieces);
    addAll(v, k->skewerSticks);
    addAll(v, k->skewerShows);
    addAll(v, k->sandwichLayers);
    addAll(v, k->sandwichThumbs);
    addAll(v, k->sandwichHeld);
    return v;
}

bool KitchenTest::reachState(int dish, int state, const Node* (*item)(const Eating_View*), const KitchenChoices& choices) {
    if (!startDish(dish)) return false;
    Eating_View* k = kitchen();
    KitchenPlay ignored;
    // State 1000 means the dish is over, so unless it was the target, the target was missed. The
    // limit of 300 steps ends a run that never gets there.
    for (int steps = 0; steps < 300 && k->touchState != state; ++steps)
        if (k->touchState == 1000 || !player().playStep(choices, ignored)) return false;
    // The state is compared again because the loop also ends when its steps run out.
    return k->touchState == state &&
           waitFor([&] { return k->touchLock == 0 && (!item || (!item(k)->isMoving() && KitchenPlayer::onWindow(item(k)))); }, "state " + std::to_string(state));
}
