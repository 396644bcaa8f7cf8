package org.makeover.game.testing;

import com.kestro.library.orin.ads.KSAdsManager;
import java.util.ArrayList;
import java.util.List;
import org.makeover.game.platform.DesktopAds;
import org.makeover.game.platform.PlatformLog;
import org.makeover.game.platform.PlatformServices;

/** Scripts the Java side for the bridge tests: its answers, and answers from threads of its own. */
public final class BridgeScript {
    private static Thread churn;

    private BridgeScript() {}

    private static KSAdsManager ads() {
        return PlatformServices.ads();
    }

    public static void setOnline(boolean online) {
        PlatformServices.systemFunction().setOnline(online);
    }

    public static void setVideoReady(boolean ready) {
        ads().setVideoReady(ready);
    }

    public static void setRefuse(boolean refuse) {
        ads().setRefuseRequests(refuse);
    }

    /** outcome: REWARDED, SKIPPED, NONE or DOUBLED. */
    public static void setOutcome(String outcome) {
        ads().setOutcome(DesktopAds.Outcome.valueOf(outcome));
    }

    public static void setPauseMillis(long millis) {
        ads().setPauseMillis(millis);
    }

    public static void setReward(String name, int value) {
        ads().setReward(name, value);
    }

    public static boolean bannerVisible() {
        return ads().isBannerVisible();
    }

    public static boolean logContains(String text) {
        return PlatformLog.contains(text);
    }

    public static void clearLog() {
        PlatformLog.clear();
    }

    /** The last event the analytics service received, or "". */
    public static String lastAnalyticsEvent() {
        List<String> events = PlatformServices.analytics().events();
        return events.isEmpty() ? "" : events.get(events.size() - 1);
    }

    public static String lastSharedPath() {
        String path = PlatformServices.share().lastSharedPath();
        return path == null ? "" : path;
    }

    /** Runs the answer on a new thread and waits for it, so that it comes from a thread that is not the engine's. */
    private static void onThread(Runnable answer) {
        Thread thread = new Thread(answer, "script-answer");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public static void loadedOnThread(int kind) {
        onThread(() -> ads().reportLoaded(kind));
    }

    public static void failedOnThread(int kind, String message) {
        onThread(() -> ads().reportFailed(kind, message));
    }

    public static void clickedOnThread(int kind) {
        onThread(() -> ads().reportClicked(kind));
    }

    public static void rewardedOnThread(String name, int value, boolean skipped) {
        onThread(() -> ads().reportRewarded(name, value, skipped));
    }

    /** threads × perThread rewards, all at once: thread t reports the name "t<t>" with the values 0, 1, .... */
    public static void rewardsFromThreads(int threads, int perThread) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final String name = "t" + t;
            Thread thread = new Thread(() -> {
                for (int i = 0; i < perThread; ++i) {
                    ads().reportRewarded(name, i, false);
                }
            }, "script-rewards-" + t);
            started.add(thread);
        }
        for (Thread thread : started) {
            thread.start();
        }
        for (Thread thread : started) {
            thread.join();
        }
    }

    public static void shareResultOnThread(int result) {
        onThread(() -> PlatformServices.share().reportResult(result));
    }

    public static void ratingResultOnThread() {
        onThread(() -> PlatformServices.systemFunction().reportRatingResult());
    }

    public static void wallRewardOnThread(int points) {
        onThread(() -> PlatformServices.moreGames().reportReward(points));
    }

    /** Takes the system functions from the game and hands them back, rounds times, on a thread of its own. */
    public static void startSystemFunctionChurn(int rounds) {
        churn = new Thread(() -> {
            for (int i = 0; i < rounds; ++i) {
                PlatformServices.systemFunction().destroy();
                PlatformServices.systemFunction().reportRatingResult();
                PlatformServices.systemFunction().start();
            }
        }, "script-churn");
        churn.start();
    }

    public static boolean churnRunning() {
        return churn != null && churn.isAlive();
    }

    private static com.kestro.libvelta.ads.KSAdsManager partnerAds;

    /** Hands the game the partner edition's ads object, whose exit dialog answers exitAnswer. */
    public static void startPartnerAds(boolean exitAnswer) {
        partnerAds = new com.kestro.libvelta.ads.KSAdsManager();
        partnerAds.setExitAnswer(exitAnswer);
        partnerAds.start();
    }

    public static void partnerRewardedOnThread(String name, int value, boolean skipped) {
        onThread(() -> partnerAds.reportRewarded(name, value, skipped));
    }

    /** Hands the desktop ads object to the game again (after a test handed it another). */
    public static void restartAds() {
        ads().start();
    }
}
