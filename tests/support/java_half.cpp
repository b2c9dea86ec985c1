#include "tests/support/java_half.h"

#include "engine/jni.h"
#include "java_paths.h"

#include <vector>

namespace testsupport {

using engine::Jni;
using engine::LocalRef;

bool JavaHalf::start() {
    // The static is initialised once per process, so later calls repeat the first answer, even a
    // failed start.
    static const bool started = Jni::startJvm(engine::paths::javaStandIns,
                                              {std::string("-Dpuppycare.lib=") + engine::paths::gameLibrary,
                                               "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1"});
    return started;
}

void JavaHalf::reset() {
    Jni::setCallLog(nullptr);
    Jni::clearRedirects();
    Jni::callStaticVoid(StandInsClass, "reset", "()V");
}

std::string JavaHalf::log() { return Jni::callStaticString(StandInsClass, "log", "()Ljava/lang/String;").value_or("<no log>"); }

int JavaHalf::calls(const std::string& call) {
    const std::string text = log();
    int n = 0;
    // Moving on by one character finds overlapping matches too, and several on one line all count.
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) ++n;
    return n;
}

void JavaHalf::clearLog() { Jni::callStaticVoid(StandInsClass, "clearLog", "()V"); }

void JavaHalf::throwFrom(const std::string& qualifiedMethod) {
    Jni::callStaticVoid(StandInsClass, "throwFrom", "(Ljava/lang/String;)V", qualifiedMethod);
}

void JavaHalf::setText(const char* cls, const char* setter, std::optional<std::string> text) {
    if (text) {
        Jni::callStaticVoid(cls, setter, "(Ljava/lang/String;)V", std::move(*text));
        return;
    }
    auto method = engine::StaticMethod::find(cls, setter, "(Ljava/lang/String;)V");
    if (!method) return;
    // Jni::callStaticVoid is given a string above, so a Java null goes through the raw JNI call.
    method.env()->CallStaticVoidMethod(method.cls(), method.id(), static_cast<jstring>(nullptr));
    // A setter that throws must not leave its exception pending, as most JNI calls are not allowed
    // until it is cleared.
    method.env()->ExceptionClear();
}

std::string JavaHalf::fireRewards(const std::initializer_list<std::string>& patterns) {
    auto method = engine::StaticMethod::find(RewardedAdmobClass, "fireConcurrently", "([Ljava/lang/String;)Ljava/lang/String;");
    if (!method) return "no fireConcurrently";
    JNIEnv* env = method.env();
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    LocalRef<jobjectArray> array(env, env->NewObjectArray(static_cast<jsize>(patterns.size()), stringClass.get(), nullptr));
    jsize i = 0;
    // The array holds its own reference to each string, so the temporary one is needed only for
    // this statement.
    for (const auto& p : patterns) env->SetObjectArrayElement(array.get(), i++, Jni::newString(env, p).get());
    LocalRef<jstring> why(env, static_cast<jstring>(env->CallStaticObjectMethod(method.cls(), method.id(), array.get())));
    // Checked before the result is read: after a throw the returned reference means nothing.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "fireConcurrently threw";
    }
    return Jni::toString(env, why.get());
}

bool JavaHalf::noPendingException() {
    JNIEnv* env = Jni::env();
    // A thread without a JNI environment counts as having nothing pending.
    return !env || !env->ExceptionCheck();
}

}  // namespace testsupport
