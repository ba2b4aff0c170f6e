// The Android host: calls become JNI static calls on the host class, replies come back through
// a native method on the same class. Built only with the GAME_ANDROID_JNI CMake option; the
// class's path is the GAME_HOST_CLASS build setting (default "com/example/carservice/ADManager").
//
// The Java side declares, on the host class:
//   public static void GetCountry() { ... }            // one per call without a text
//   public static void onApp(String link) { ... }      // one per call with a text
//   public static native void nativeReply(String method, String text);  // any thread
//
// `InstallJniHost` must run on a thread the Java VM knows, with the app's class loader (say from
// a native method the activity calls at start), after the world exists: it finds the class,
// registers `nativeReply` and installs the host as this world's host. Calls then run on the main
// thread (attached to the VM on first use); a missing static method or a Java exception is
// logged and cleared. Texts cross as UTF-16, so every Unicode character passes unchanged.
#pragma once

#ifdef GAME_ANDROID_JNI

#include <jni.h>

namespace platform {
bool InstallJniHost(JNIEnv* env);
}  // namespace platform

#endif
