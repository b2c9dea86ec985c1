/*
 * Opens the salon for a chosen puppy by setting the globals before the scene is created, and picks
 * a tool by waiting out the lock and then reading StepState after the touch.
 */
#include "tests/nailsalon/nailsalon_fixture.h"

#include "engine/files.h"
#include "engine/sprite.h"

Nail_Salon* NailSalonTest::openSalon(int puppy) {
    which_selected = puppy;
    LEVELNO = 8;
    runScene(Nail_Salon::createScene());
    return n();
}

std::string NailSalonTest::snapshotFile() {
    return engine::FileUtils::getInstance().getWritablePath() + Nail_Salon::kSnapshotName;
}

bool NailSalonTest::pickThumb(int pickValue, engine::Sprite* thumb) {
    Nail_Salon* s = n();
    if (!s || !waitFor([=] { return s->StepState == pickValue && s->TouchLock == 0 && idle(thumb); },
                       "pick " + std::to_string(pickValue)))
        return false;
    down(centreOf(thumb));
    return s->StepState != pickValue;
}
