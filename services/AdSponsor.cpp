/*
 * Passes requests from the game to static methods of the Java host activity through JNI. Each
 * operation is a single call that keeps no state here, so the layer need not exist.
 */
#include "services/AdSponsor.h"

#include "engine/jni.h"
#include "engine/scene.h"

namespace {
// The signature ()V means no arguments and no result, so the named Java method must match it
// exactly.
void order(const char* method) { engine::Jni::callStaticVoid(HostActivityClass, method, "()V"); }
}  // namespace

engine::Scene* AdSponsor::createScene() {
    auto* scene = engine::Scene::create();
    if (auto* layer = create(); scene && layer) scene->addChild(layer);
    return scene;
}

AdSponsor* AdSponsor::create() { return engine::createAutoreleased<AdSponsor>(); }

bool AdSponsor::init() { return Layer::init(); }

void AdSponsor::shareGame() { order("shareLink"); }
void AdSponsor::RateGame() { order("Review_Popup"); }
void AdSponsor::AppOpenMethod() { order("AppOpenMethod"); }
void AdSponsor::showSponsorAds() { order("showSponsorAdsMethod"); }
void AdSponsor::showVideoSponsorAds() { order("showVideoSponsorAdsMethod"); }

void AdSponsor::setFirebaseEvent(std::string text) {
    engine::Jni::callStaticVoid(HostActivityClass, "firebaseEvent", "(Ljava/lang/String;)V", std::move(text));
}

std::string AdSponsor::Show_Level_No(int number) {
    // The int goes out and a string comes back; a call that yields no value becomes an empty
    // string.
    return engine::Jni::callStaticString(HostActivityClass, "Show_Level_call", "(I)Ljava/lang/String;", number).value_or("");
}
