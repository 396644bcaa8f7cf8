#pragma once
/// The more-games bridge of the partner edition: holds the Java more-games object (the more-games page,
/// its floating icon and the offer wall), seven method ids and the offer-wall reward callback. Owns its
/// two global references; the single instance lives until the process ends.
#include <jni.h>

#include <functional>

class KSMoreGameVeltaJNI {
public:
    static KSMoreGameVeltaJNI* getInstance();

    bool init(JNIEnv* env, jobject object);

    void showMoreGameIcon(int width, int height, int x, int y);
    bool hasMoreGameIcon();
    void hideMoreGameIcon();
    void showMoreGame();
    bool hasMoreGame();
    /// onReward is kept (also when the call fails) and receives every later reward.
    void showIntegralWall(std::function<void(int)> onReward);
    bool hasIntegralWall();
    /// Called on a Java thread: the reward callback runs on the engine thread.
    void onIntegralWallReward(int points);

    static KSMoreGameVeltaJNI* m_pInstance;

private:
    KSMoreGameVeltaJNI() = default;
    JNIEnv* callEnv(jmethodID method, const char* failLine) const;

    jclass _javaClass = nullptr;
    jobject _javaObject = nullptr;
    jmethodID _showMoreGameIcon = nullptr;
    jmethodID _hasMoreGameIcon = nullptr;
    jmethodID _hideMoreGameIcon = nullptr;
    jmethodID _showMoreGame = nullptr;
    jmethodID _hasMoreGame = nullptr;
    jmethodID _showIntegralWall = nullptr;
    jmethodID _hasIntegralWall = nullptr;
    std::function<void(int)> _onReward;
};
