package org.makeover.game.platform;

/**
 * The desktop's stand-in for the advertising SDK. It has no ad network and shows nothing: banners,
 * interstitials and the rest go to the log; a rewarded video is ready once the ads were preloaded, and a
 * video that the game starts ends, rewarded, after a short pause, answered from an answer thread as a
 * phone's SDK would. How a video ends can be changed (skipped, never answered, answered twice, refused),
 * which is how a developer tries the game's other paths.
 *
 * The two ads classes of the game's Java side derive from this one and declare its natives.
 */
public abstract class DesktopAds {
    public static final int KIND_BANNER = 3568;
    public static final int KIND_INTERSTITIAL = 3569;
    public static final int KIND_CROSSPROMO = 3570;
    public static final int KIND_REWARDED = 3571;

    /** How a rewarded video that was started ends. */
    public enum Outcome {
        /** Played to its reward. */
        REWARDED,
        /** Closed early: the reward arrives with the skipped flag. */
        SKIPPED,
        /** No answer ever comes. */
        NONE,
        /** The reward is reported twice, as a faulty SDK may. */
        DOUBLED
    }

    private static final long DEFAULT_PAUSE_MILLIS = 1500;

    private volatile boolean videoReady;
    private volatile boolean refuseRequests;
    private volatile Outcome outcome = Outcome.REWARDED;
    private volatile long pauseMillis = DEFAULT_PAUSE_MILLIS;
    private volatile String rewardName = "desktop-video";
    private volatile int rewardValue = 1;
    private volatile boolean debugMode;
    private volatile boolean bannerVisible;

    // ---- natives of the concrete ads class -------------------------------------------------------------
    protected abstract void navtiveInit();

    protected abstract void onAdsLoaded(int kind);

    protected abstract void onAdsClicked(int kind);

    protected abstract void onAdsFailed(int kind, String message);

    protected abstract void onAdsExpanded(int kind);

    protected abstract void onAdsCollapsed(int kind);

    protected abstract void onAdsRewarded(String name, int value, boolean skipped);

    /** Hands this object to the game. */
    public void start() {
        navtiveInit();
    }

    // ---- what the game calls -------------------------------------------------------------------------
    public void preloadAllAds() {
        PlatformLog.line("ads: preload");
        Answers.later(pauseMillis, () -> {
            videoReady = true;
            onAdsLoaded(KIND_BANNER);
            onAdsLoaded(KIND_REWARDED);
        });
    }

    public void show(int kind) {
        PlatformLog.line("ads: show kind " + kind);
    }

    public void showBannerAds() {
        PlatformLog.line("ads: show banner");
    }

    public void showNative(int x, int y, int width, int height) {
        PlatformLog.line("ads: show native " + x + " " + y + " " + width + " " + height);
    }

    public void hideNative() {
        PlatformLog.line("ads: hide native");
    }

    public void showInterstitialAds(String placement) {
        PlatformLog.line("ads: interstitial \"" + placement + "\"");
    }

    public void showCrosspromoAds() {
        PlatformLog.line("ads: cross-promotion");
    }

    /** Whether the video starts; its end is reported later from an answer thread. */
    public boolean showRewardedAds() {
        if (!videoReady || refuseRequests) {
            PlatformLog.line("ads: rewarded video refused");
            return false;
        }
        PlatformLog.line("ads: rewarded video starts");
        final Outcome end = outcome;
        final String name = rewardName;
        final int value = rewardValue;
        switch (end) {
            case REWARDED -> Answers.later(pauseMillis, () -> onAdsRewarded(name, value, false));
            case SKIPPED -> Answers.later(pauseMillis, () -> onAdsRewarded(name, value, true));
            case DOUBLED -> {
                Answers.later(pauseMillis, () -> onAdsRewarded(name, value, false));
                Answers.later(pauseMillis, () -> onAdsRewarded(name, value, false));
            }
            case NONE -> PlatformLog.line("ads: this video never ends");
        }
        return true;
    }

    public void setBannerAdsVisibility(boolean visible) {
        bannerVisible = visible;
        PlatformLog.line("ads: banner " + (visible ? "visible" : "hidden"));
    }

    public void removeBannerAds() {
        PlatformLog.line("ads: banner removed");
    }

    public void setLayout(int layout) {
        PlatformLog.line("ads: layout " + layout);
    }

    public void setDebugMode(boolean debug) {
        debugMode = debug;
        PlatformLog.line("ads: debug mode " + debug);
    }

    public void setAdsActive(boolean active) {
        PlatformLog.line("ads: active " + active);
    }

    public boolean isRewardAdsAvailable() {
        return videoReady;
    }

    /** This build shows ads. */
    public boolean isAdsVersionPack() {
        return true;
    }

    /** Every remote switch of the desktop is on. */
    public boolean getSwitchState(String name) {
        return true;
    }

    public boolean showRatingntrance() {
        return true;
    }

    // ---- changing the behaviour; the report methods answer at once, on the calling thread ---------------
    public void setVideoReady(boolean ready) {
        videoReady = ready;
    }

    public void setRefuseRequests(boolean refuse) {
        refuseRequests = refuse;
    }

    public void setOutcome(Outcome end) {
        outcome = end;
    }

    public void setPauseMillis(long millis) {
        pauseMillis = millis;
    }

    public void setReward(String name, int value) {
        rewardName = name;
        rewardValue = value;
    }

    public boolean isDebugMode() {
        return debugMode;
    }

    public boolean isBannerVisible() {
        return bannerVisible;
    }

    public void reportLoaded(int kind) {
        onAdsLoaded(kind);
    }

    public void reportFailed(int kind, String message) {
        onAdsFailed(kind, message);
    }

    public void reportClicked(int kind) {
        onAdsClicked(kind);
    }

    public void reportExpanded(int kind) {
        onAdsExpanded(kind);
    }

    public void reportCollapsed(int kind) {
        onAdsCollapsed(kind);
    }

    public void reportRewarded(String name, int value, boolean skipped) {
        onAdsRewarded(name, value, skipped);
    }
}
