#pragma once
// The bridge tests' Java VM: one per process, started by main() with -Xcheck:jni, the game's jar and the
// test scripts on the class path. The Java side loads the game library (the one this test links) and its
// services hand themselves to the bridges, as on the desktop. The test's own thread is the engine thread.
#include <jni.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bridgetest {

JNIEnv* env();
/// Where the Java side puts saved pictures in this run.
std::string picturesDir();

/// Calls a static method of org.makeover.game.testing.BridgeScript; fails the test when it throws.
void script(const char* method, const char* signature, ...);
bool scriptBool(const char* method, const char* signature, ...);
std::string scriptString(const char* method, const char* signature, ...);
bool javaLogContains(const std::string& text);

/// Rewarded videos as a player who watches them meets them: the game's ads prepared, the Java side online
/// with a video ready, no request refused, and each video ending REWARDED pauseMillis after it is asked for.
void readyRewardedVideos(jlong pauseMillis);
/// What the Java side's next videos end with ("REWARDED", "SKIPPED", "DOUBLED", "NONE" ...).
void setVideoOutcome(const char* outcome);

/// Calls frame() (one stepped engine frame) every 10 ms, so that the Java side's threads can answer, until
/// done() or 500 frames (about 5 s) have passed; whether done() held at the end.
bool frameUntil(const std::function<void()>& frame, const std::function<bool()>& done);

/// Runs engine frames (and lets the Java side's threads answer) until done() or the time is up.
bool pumpUntil(const std::function<bool()>& done, double timeoutSeconds = 10);
/// Runs engine frames for a while, for answers that must not come.
void pumpFor(double seconds);

/// Checks after each test that the VM reported no misuse of JNI (-Xcheck:jni warnings, such as a call
/// with an exception pending or local references piling up) and that no exception is left pending.
class JvmTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace bridgetest
