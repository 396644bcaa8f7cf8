package com.common.android.systemfunction;

import java.awt.GraphicsEnvironment;
import java.io.File;
import org.makeover.game.platform.AlertDialogs;
import org.makeover.game.platform.Answers;
import org.makeover.game.platform.DesktopHost;
import org.makeover.game.platform.PlatformLog;

/**
 * The phone's own services on the desktop. Alerts are shown in a dialog when there is a display (and
 * always logged); an alert with a question and a second text asks whether to quit, and quitting ends the
 * game as closing its window does (see {@link AlertDialogs}). Store pages, web pages, mail, toasts and
 * the gallery go to the log. Photos are saved by the game into the pictures folder that this class
 * reports as the storage path. The network is online unless set otherwise (also with
 * -Dmakeover.offline=true).
 */
public final class ZQSystemFunction {
    private static final long RATING_ANSWER_MILLIS = 500;
    private static final String VERSION = "1.0";

    private final File picturesDir;
    private final File assetsDir;
    private volatile boolean online = !Boolean.getBoolean("makeover.offline");
    private volatile boolean multipleTouch;
    private volatile boolean alertDialogs;

    /**
     * @param picturesDir where saved photos go (created when missing)
     * @param assetsDir the asset pack that listAssetFiles counts in, or null
     */
    public ZQSystemFunction(File picturesDir, File assetsDir) {
        this.picturesDir = picturesDir;
        this.assetsDir = assetsDir;
        this.alertDialogs = !GraphicsEnvironment.isHeadless()
                && !"false".equals(System.getProperty("makeover.alertDialogs"));
        if (alertDialogs) {
            AlertDialogs.warmUp();
        }
    }

    private native void nativeInit();

    private native void nativeDestroy();

    private native void nativeOnRatingResult();

    /** Hands this object to the game. */
    public void start() {
        nativeInit();
    }

    /** Takes this object from the game again. */
    public void destroy() {
        nativeDestroy();
    }

    /** Tells the game that the player came back from the store page, now. */
    public void reportRatingResult() {
        nativeOnRatingResult();
    }

    public void setOnline(boolean value) {
        online = value;
    }

    public void setAlertDialogs(boolean show) {
        alertDialogs = show;
    }

    // ---- what the game calls -------------------------------------------------------------------------
    public void sendMailByIntent(String subject, String body) {
        PlatformLog.line("mail: \"" + subject + "\" \"" + body + "\"");
    }

    public void popAlertDialog(String title, String message) {
        PlatformLog.line("alert: \"" + title + "\" \"" + message + "\"");
        if (!alertDialogs) {
            return;
        }
        if (!title.isEmpty() && !message.isEmpty()) {
            AlertDialogs.askToQuit(title, message, () -> {
                PlatformLog.line("alert: quit");
                DesktopHost.quit();
            });
        } else {
            AlertDialogs.showNotice(title, message);
        }
    }

    public void makeToast(String text) {
        PlatformLog.line("toast: \"" + text + "\"");
    }

    public void showMoreGame() {
        PlatformLog.line("page: more games");
    }

    public void showPrivacy() {
        PlatformLog.line("page: privacy");
    }

    public void showOfficalWebsite() {
        PlatformLog.line("page: web site");
    }

    /** Opens the store page; the player is back, as far as the game knows, after a short pause. */
    public void go2MarketDetail() {
        PlatformLog.line("page: store");
        Answers.later(RATING_ANSWER_MILLIS, this::nativeOnRatingResult);
    }

    public void rating() {
        PlatformLog.line("page: rating");
    }

    public void contactUs() {
        PlatformLog.line("page: contact");
    }

    public void sendEmailAndAssetPic(String subject, String body, String assetPath) {
        PlatformLog.line("mail: \"" + subject + "\" with asset " + assetPath);
    }

    public void sendEmailAndFilePic(String subject, String body, String filePath) {
        PlatformLog.line("mail: \"" + subject + "\" with file " + filePath);
    }

    /** The pictures folder, made when missing; null when it cannot be made. */
    public String getSdCardPath() {
        if (!picturesDir.isDirectory() && !picturesDir.mkdirs() && !picturesDir.isDirectory()) {
            PlatformLog.line("storage: cannot make " + picturesDir);
            return null;
        }
        return picturesDir.getAbsolutePath();
    }

    public boolean checkNetworkAvailable() {
        return online;
    }

    public boolean isTabletAvailable() {
        return false;
    }

    public float densityScale() {
        return 1.0f;
    }

    public void newsBlast() {
        PlatformLog.line("page: news");
    }

    public void refreshDCIM(String path) {
        PlatformLog.line("gallery: " + path);
    }

    /** The number of files in the asset folder; 0 when it is not there. */
    public int listAssetFiles(String folder) {
        if (assetsDir == null) {
            return 0;
        }
        File[] files = new File(assetsDir, folder).listFiles(File::isFile);
        return files == null ? 0 : files.length;
    }

    public void setMultipleTouchEnabled(boolean enabled) {
        multipleTouch = enabled;
    }

    public boolean isMultipleTouchEnabled() {
        return multipleTouch;
    }

    public String getAppVersionString() {
        return VERSION;
    }
}
