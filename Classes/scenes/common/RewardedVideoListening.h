#pragma once
/// A scene's registration as a rewarded-video listener with ZQRewardManager. It ends on stop() or when
/// the registration is destroyed, so a scene that keeps one as a member never hears results after it
/// has gone; stopping twice is harmless.
///
/// Ownership: the listener is borrowed; the registration owns nothing else.
class KSRewardAdsDelegate;

class RewardedVideoListening {
public:
    RewardedVideoListening() = default;
    RewardedVideoListening(const RewardedVideoListening&) = delete;
    RewardedVideoListening& operator=(const RewardedVideoListening&) = delete;
    ~RewardedVideoListening() { stop(); }

    /// Registers the listener, ending an earlier registration first.
    void start(KSRewardAdsDelegate* listener);
    void stop();
    bool isListening() const { return _listener != nullptr; }

private:
    KSRewardAdsDelegate* _listener = nullptr;
};
