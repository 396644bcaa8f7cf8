#pragma once
/// The monkey's Java side: a real Java VM with the game's jar and the bridge tests' script on the class
/// path, whose Java side loads the game library this program links and hands its services to the bridges,
/// as on the desktop. Its answer threads run on a stepped clock, which the monkey moves with the frames, so
/// that every answer comes at the same frame in every run of a seed. One per process; the VM is destroyed
/// with it.
#include <jni.h>

#include <cstdint>
#include <string>

namespace monkey {

class JavaSide {
public:
    /// Starts the VM and the services; false with the reason in error. picturesDir receives saved photos.
    bool start(const std::string& picturesDir, bool quiet, std::string& error);
    ~JavaSide();

    /// Moves the answer threads' clock on; answers that fall due run (and queue their work for the engine
    /// thread) before this returns.
    void advance(int64_t milliseconds);

    // The scripted side: how the next rewarded video ends (REWARDED, SKIPPED, NONE or DOUBLED) and after
    // how long, whether one is ready or refused, whether the network is up.
    void setOutcome(const char* outcome);
    void setPauseMillis(int64_t milliseconds);
    void setVideoReady(bool ready);
    void setRefuse(bool refuse);
    void setOnline(bool online);
    // Answers nobody asked for, from a thread of their own.
    void strayReward(bool skipped);
    void strayShareResult(int result);
    void strayRatingResult();
    void strayWallReward(int points);
    void strayAdLoaded(int kind);
    void strayAdFailed(int kind);

    /// Text of a Java exception that escaped a call (then cleared), or "".
    std::string takeException();

private:
    void call(const char* method, const char* signature, ...);

    JavaVM* _vm = nullptr;
    JNIEnv* _env = nullptr;
    jclass _script = nullptr;
    jclass _answers = nullptr;
    jmethodID _advance = nullptr;
    std::string _exception;
};

} // namespace monkey
