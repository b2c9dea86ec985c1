#include "tests/kitchen/kitchen_player.h"

#include "engine/sprite.h"

using namespace engine;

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
