/*
 * Brings the dentist screen to a chosen point of the treatment and reads back what it did.
 * waitingAt opens the screen if none is showing, lets the automated player work stage by stage,
 * and asks pickNode which node must come to rest before a test may touch it. The sound helpers
 * read the shared audio log, so a test that wants only new sounds clears it first.
 */
#include "tests/dentist/dentist_fixture.h"

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

#include <cctype>

using namespace engine;

Dentist_dorvel* DentistTest::openDentist(int puppy) {
    which_selected = puppy;
    LEVELNO = 5;
    runScene(Dentist_dorvel::createScene());
    return dentist();
}

Node* DentistTest::pickNode(Dentist_dorvel* d) {
    switch (d->step) {
        case 0: return d->normalPuppy;
        // Until the tray has slid to x 0 the tray itself is returned, so a wait for rest covers
        // its arrival before the tweezers.
        case 1: return d->trayLayerA->getPositionX() == 0 ? static_cast<Node*>(d->tweezersOpen) : d->trayLayerA;
        case 3: return d->tweezersOpen;
        case 5: return d->freshenerThumb;
        case 7: return d->tongueCleanerThumb;
        case 9: return d->drillThumb;
        case 11: return d->scalerThumb;
        case 13: return d->toothbrushThumb;
        case 15: return d->waterPipe;
        case 17: return d->waterSucker;
        case 19: return d->hammerThumb;
        case 21: return d->trayLayerC;
        case 23: return d->trayLayerB;
        default: break;
    }
    // Reached by steps without a case of their own, such as the rinses at 100 and 25, where the
    // sub-state names the tool.
    if (d->rinseSubState == 1) return d->waterPipe;
    if (d->rinseSubState == 3) return d->waterSucker;
    return nullptr;
}

Dentist_dorvel* DentistTest::waitingAt(int stopStep, int sub) {
    Dentist_dorvel* d = dentist();
    if (!d) d = openDentist();
    auto there = [&] { return d->step == stopStep && (sub < 0 || d->rinseSubState == sub); };
    // Stops at step 26 too, since no stage follows the end, and after 20 stages, so a step that
    // never comes fails instead of hanging.
    for (int guard = 0; guard < 20 && !there() && d->step != 26 && !HasFailure(); ++guard)
        if (!player.playStage()) return d;
    EXPECT_TRUE(there()) << "the walk never waited at step " << stopStep;
    // After the end the lock is never cleared again.
    if (d->step == 26) return d;
    waitFor([d] {
        Node* n = pickNode(d);
        // A free lock is not enough: a tool still moving would be gone from the point a test aims
        // at.
        return d->touchLock == 0 && (!n || idle(n));
    }, "the tool at rest");
    return d;
}

std::string caseName(const char* rowName) {
    std::string n = rowName;
    // The cast matters because isalnum is undefined for negative char values.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

void DentistTest::gripBit(Dentist_dorvel* d) {
    // Takes the first box at full opacity, and falls back on box 4 when the first three are not.
    int lowest = 1;
    while (lowest < 4 && d->foodHitBoxes[lowest]->getOpacity() != 255) ++lowest;
    down(centreOf(d->tweezersOpen));
    const Vec2 zone = centreOf(d->foodHitBoxes[lowest]);
    move(zone);
    up(zone);
    waitFor([d] { return d->step == 3 && d->touchLock == 0 && idle(d->tweezersOpen); }, "the gripped bit");
}

std::vector<std::string> DentistTest::started(const std::string& prefix) {
    std::vector<std::string> files;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Engine && c.operation == "play" && c.file.rfind(prefix, 0) == 0)
            files.push_back(c.file);
    return files;
}

bool DentistTest::loopPlaying(int id) {
    return AudioEngine::getState(id) == AudioState::Playing && AudioEngine::isLoop(id);
}
