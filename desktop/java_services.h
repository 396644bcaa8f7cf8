#pragma once
/// Starts the Java side's services (ads, system functions, analytics, sharing, more games), which hand
/// themselves to the game library's bridges. Runs on the engine thread after the Java side has loaded the
/// library and before the game's launch.
#include <jni.h>

#include <string>

namespace desktop {

/// Binds what the Java side may ask of the host (DesktopHost): quitting, which posts SDL's quit event.
/// startJavaServices does it first. False, with the reason in error, when the class is missing.
bool bindHostNatives(JNIEnv* env, std::string& error);

/// picturesDir: where saved photos go ("" for the user's pictures folder); assetsDir: the asset pack.
/// False, with the reason in error, when the services cannot start.
bool startJavaServices(JNIEnv* env, const std::string& picturesDir, const std::string& assetsDir,
                       std::string& error);

} // namespace desktop
