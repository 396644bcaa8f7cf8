package org.makeover.game.platform;

import java.io.File;

/**
 * Starts the Java side's services and hands each to the game library, as a phone's app does when it
 * starts: the ads, the system functions, analytics, sharing and more games. The host calls
 * {@link #start(String, String)} once the library is loaded and before the game launches.
 */
public final class PlatformServices {
    private static final String PICTURES_FOLDER = "MakeoverGame";

    private static com.kestro.library.orin.ads.KSAdsManager ads;
    private static com.common.android.systemfunction.ZQSystemFunction systemFunction;
    private static com.kestro.library.analyticssdk.ZQAnalytics analytics;
    private static com.common.android.social_network.SocialNetworkCenter share;
    private static com.kestro.libvelta.moregame.KSMoreGame moreGames;

    private PlatformServices() {}

    /**
     * @param picturesDir where saved photos go; empty for the user's pictures folder
     * @param assetsDir the asset pack, or empty
     */
    public static synchronized void start(String picturesDir, String assetsDir) {
        if (ads != null) {
            return;
        }
        File pictures = picturesDir.isEmpty() ? defaultPicturesDir() : new File(picturesDir);
        File assets = assetsDir.isEmpty() ? null : new File(assetsDir);
        ads = new com.kestro.library.orin.ads.KSAdsManager();
        systemFunction = new com.common.android.systemfunction.ZQSystemFunction(pictures, assets);
        analytics = new com.kestro.library.analyticssdk.ZQAnalytics();
        share = new com.common.android.social_network.SocialNetworkCenter();
        moreGames = new com.kestro.libvelta.moregame.KSMoreGame();
        systemFunction.start();
        ads.start();
        analytics.start();
        share.start();
        moreGames.start();
        PlatformLog.line("services started; pictures go to " + pictures);
    }

    /** The user's pictures folder ($XDG_PICTURES_DIR or ~/Pictures), with a folder for the game. */
    static File defaultPicturesDir() {
        String xdg = System.getenv("XDG_PICTURES_DIR");
        File base = xdg != null && !xdg.isEmpty() ? new File(xdg) : new File(System.getProperty("user.home"), "Pictures");
        return new File(base, PICTURES_FOLDER);
    }

    public static com.kestro.library.orin.ads.KSAdsManager ads() {
        return ads;
    }

    public static com.common.android.systemfunction.ZQSystemFunction systemFunction() {
        return systemFunction;
    }

    public static com.kestro.library.analyticssdk.ZQAnalytics analytics() {
        return analytics;
    }

    public static com.common.android.social_network.SocialNetworkCenter share() {
        return share;
    }

    public static com.kestro.libvelta.moregame.KSMoreGame moreGames() {
        return moreGames;
    }
}
