/*
 * Clears the global registration only while it still names the dying listener, so a screen that
 * registered later keeps its own.
 */
#include "services/VelmoraRewardListener.h"

#include "app/GameGlobals.h"

VelmoraRewardListener::~VelmoraRewardListener() {
    if (velmoraRewardListener == this) velmoraRewardListener = nullptr;
}
