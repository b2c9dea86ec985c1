#include "app/AppEntry.h"

#include "app/GameApplication.h"
#include "engine/log.h"
#include "services/Velmora.h"

#include <memory>

namespace {

// Destroyed with the library; the engine only ever sees the raw application.
std::unique_ptr<GameApplication>& holder() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

}  // namespace

extern "C" JNIEXPORT void puppycare_android_app_init(JNIEnv*) {
    engine::log("main", "%s", __func__);
    // A restart of the native side keeps the globals, but no screen of the old run may be
    // called back by a rewarded video.
    Velmora::removeVelmoraRewardListener();
    holder() = std::make_unique<GameApplication>();
}

