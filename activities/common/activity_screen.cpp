/*
 * Runs the shared opening of an activity: openActivityScreen makes its start-up calls and hands
 * over to layTopBar, which creates the bar and places its buttons.
 */
#include "activities/common/activity_screen.h"

#include "engine/analytics.h"
#include "engine/layer.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "services/viewScale.h"

namespace kit {

void layTopBar(engine::Layer* screen, coin_panal*& bar, const TopBarLayout& layout) {
    bar = coin_panal::create();
    // The null stays in the caller's pointer, which is how a screen such as the dentist's init
    // finds out that it has no bar.
    if (!bar) return;
    screen->addChild(bar, layout.z);
    bar->levelButton->setPosition(layout.level);
    bar->moreGamesButton->setPosition(layout.moreGames);
    bar->playButton->setPosition(layout.play);
    bar->youtubeButton->setPosition(layout.youtube);
    bar->nextButton->setPosition(layout.next);
}

void openActivityScreen(engine::Layer* screen, const char* analyticsName, coin_panal*& bar,
                        const TopBarLayout& layout) {
    engine::Analytics::setCurrentScreen(analyticsName, analyticsName);
    viewScale(screen);
    Velmora::removeVelmoraRewardListener();
    layTopBar(screen, bar, layout);
}

}  // namespace kit
