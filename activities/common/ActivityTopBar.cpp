/*
 * Creates a screen's top bar and lays out its buttons; the layout step stands alone, so a bar that
 * already exists can be rearranged.
 */
#include "activities/common/ActivityTopBar.h"

#include "engine/layer.h"
#include "services/coin_panal.h"

coin_panal* addActivityTopBar(engine::Layer* screen, coin_panal*& bar, const TopBarPlaces& places) {
    bar = coin_panal::create();
    // By now the caller's pointer is null too.
    if (!bar) return nullptr;
    screen->addChild(bar, 10);
    placeTopBarButtons(bar, places);
    return bar;
}

void placeTopBarButtons(coin_panal* bar, const TopBarPlaces& places) {
    bar->levelButton->setPosition(places.level);
    bar->moreGamesButton->setPosition(places.moreGames);
    bar->playButton->setPosition(places.play);
    bar->youtubeButton->setPosition(places.youtube);
    bar->nextButton->setPosition(places.next);
}
