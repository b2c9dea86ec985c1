// The library's start-up entry: the engine's Java glue calls it once the library is loaded,
// and the desktop runner calls it the same way before it drives the launch.
#pragma once

#include <jni.h>

extern "C" JNIEXPORT void puppycare_android_app_init(JNIEnv* env);

