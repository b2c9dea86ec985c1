#include "tests/kitchen/kitchen_fixture.h"

#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "shell/ActivitySwitch.h"

using namespace engine;

void KitchenTest::SetUp() {
    EngineTest::SetUp();
    resetGameGlobals();
    resetActivityFactoriesForTests();
}

void KitchenTest::TearDown() {
    resetActivityFactoriesForTests();
    EngineTest::TearDown();
}

Eating_View* KitchenTest::openKitchen(int puppy) {
    which_selected = puppy;
    runScene(Eating_View::createScene());
    return kitchen();
}

Eating_View* KitchenTest::kitchen() const {
    return scene() ? dynamic_cast<Eating_View*>(screenLayerOf(scene())) : nullptr;
}

std::string KitchenTest::screenName() const {
    Layer* layer = scene() ? screenLayerOf(scene()) : nullptr;
    return layer ? layer->typeName() : "";
}

Vec2 KitchenTest::centreOf(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

Vec2 KitchenTest::onWindow(Vec2 layerPoint) const { return kitchen()->convertToWorldSpace(layerPoint); }

bool KitchenTest::waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds) {
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int frame = 0; frame < limit; ++frame) {
        if (ready()) return true;
        step();
    }
    if (ready()) return true;
    ADD_FAILURE() << "waited " << maxSeconds << " s for " << what;
    return false;
}

bool KitchenTest::waitForPick(int state, const Node* item, const std::string& what) {
    return waitFor(
        [&] {
            Eating_View* k = kitchen();
            return k && k->touchState == state && k->touchLock == 0 && !item->isMoving();
        },
        what);
}

bool KitchenTest::tapAskedDish() {
    Eating_View* k = kitchen();
    if (!waitFor([k] { return k->touchState == 0 && k->touchLock == 0; }, "the dish to be asked")) return false;
    tapAt(centreOf(k->dishButtons[k->currentDish]));
    return k->touchLock == 1;
}

bool KitchenTest::playPlatePieces(bool pastries) {
    Eating_View* k = kitchen();
    auto& thumbs = pastries ? k->pastryThumbs : k->cookieThumbs;
    const int pickState = pastries ? 16 : 1;
    for (int n = 1; n <= 5; ++n) {
        int free = 0;
        for (int i = 1; i <= 5 && !free; ++i)
            if (thumbs[i]->getTag() == -1) free = i;
        if (free == 0) return false;
        if (!waitForPick(pickState, thumbs[free], "piece " + std::to_string(free))) return false;
        down(centreOf(thumbs[free]));
        if (k->touchState != pickState + 1) return false;
        // The piece rides 50 above the finger; a unit either side so no move is zero-length.
        const Vec2 mouth = k->mouthTarget->getPosition();
        const Vec2 finger = onWindow({mouth.x + (n % 2 ? 1.f : -1.f), mouth.y - 50});
        move(finger);
        up(finger);
        if (thumbs[free]->getTag() != 100) return false;
    }
    return k->touchState == 1000;
}

int KitchenTest::plays(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Engine && c.operation == "play" && c.file == file) ++n;
    return n;
}

void KitchenTest::scriptDraws(const std::vector<int>& dishes) { Random::script(1, 6, dishes); }

bool KitchenTest::startDish(int dish, int puppy) {
    scriptDraws({dish});
    if (!openKitchen(puppy) || !tapAskedDish()) return false;
    Eating_View* k = kitchen();
    return waitFor([k] { return k->touchLock == 0; }, "the dish's first pick");
}

namespace {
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
