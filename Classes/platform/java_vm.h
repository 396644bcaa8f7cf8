#pragma once
/// The Java VM that hosts the game, as handed to the library when the Java side loads it
/// (System.loadLibrary calls JNI_OnLoad). The VM belongs to the host process; the game only borrows it.
/// The bridges to the Java side attach through it.
#include <jni.h>

/// The VM that loaded the game library, or null before the Java side has loaded it.
JavaVM* gameJavaVM();

/// The JNI environment of the calling thread, or null when the VM is missing or the thread is not attached.
JNIEnv* gameJniEnv();
