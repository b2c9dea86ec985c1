#include "tests/nailsalon/nailsalon_fixture.h"

#include "engine/files.h"

Nail_Salon* NailSalonTest::openSalon(int puppy) {
    which_selected = puppy;
    LEVELNO = 8;
    runScene(Nail_Salon::createScene());
    return n();
}

std::string NailSalonTest::snapshotFile() {
    return engine::FileUtils::getInstance().getWritablePath() + Nail_Salon::kSnapshotName;
}
