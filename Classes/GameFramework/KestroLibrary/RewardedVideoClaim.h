#pragma once
/// A requester's claim on the answer to the rewarded video that it asked for. An answer of the Java side
/// (onAdsRewarded, or the interstitial click that stands for a finished video) does not say who asked,
/// and one video plays at a time, so an answer belongs to the newest request that the ads facade
/// accepted: a claim is current from its accepted request until it takes its answer or a later request
/// is accepted. A listener that acts only on its current claim leaves other requesters' answers alone.
/// Engine thread only.
class RewardedVideoClaim {
public:
    /// Asks the ads facade for a video; true, and the claim starts, when the facade took the request.
    bool ask();
    /// Whether an answer arriving now is this claim's.
    bool isCurrent() const;
    /// Takes an answer arriving now: true when it is this claim's, which then ends.
    bool take();
    /// Ends the claim without an answer.
    void drop() { _request = 0; }
    /// Whether the claim has started and not ended (another request may have taken over since).
    bool isPending() const { return _request != 0; }

private:
    unsigned long _request = 0; // the facade's number of the accepted request; 0 for none
};
