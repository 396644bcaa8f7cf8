#pragma once
/// The ad listener interface: what the Java side reports about ads, handed to every registered listener on
/// the engine thread. Every operation has an empty default, so a listener overrides only what it needs.
#include <string>

/// Ad kinds, exchanged with the Java side as plain integers.
enum ADS_TYPE {
    ADS_TYPE_BANNER = 3568,
    ADS_TYPE_INTERSTITIAL = 3569,
    ADS_TYPE_CROSSPROMO = 3570,
    ADS_TYPE_REWARDED = 3571,
};

class KSAdsDelegate {
public:
    virtual void onAdsLoaded(int /*adKind*/) {}
    virtual void onAdsLoadFailed(int /*adKind*/, std::string /*message*/) {}
    virtual void onAdsClicked(int /*adKind*/) {}
    virtual void onAdsExpanded(int /*adKind*/) {}
    virtual void onAdsCollapsed(int /*adKind*/) {}
    /// A rewarded video ended; adKind is always 3571, skipped is the Java side's flag.
    virtual void onAdsRewarded(int /*adKind*/, std::string /*name*/, int /*value*/, bool /*skipped*/) {}

protected:
    ~KSAdsDelegate() = default;
};
