package com.common.android.social_network;

import java.io.File;
import org.makeover.game.platform.Answers;
import org.makeover.game.platform.PlatformLog;

/**
 * The share sheet on the desktop: nothing is sent anywhere. The picture stays where the game saved it,
 * the share goes to the log, and the result comes after a short pause: 0 when the file is there, 1 when
 * it is not.
 */
public final class SocialNetworkCenter {
    public static final int RESULT_SHARED = 0;
    public static final int RESULT_FAILED = 1;
    private static final long ANSWER_MILLIS = 300;

    private volatile String lastPath;

    private native void nativeInit();

    private native void nativeNetworkResult(int result);

    /** Hands this object to the game. */
    public void start() {
        nativeInit();
    }

    public void shareWithImage(String path) {
        lastPath = path;
        PlatformLog.line("share: " + path);
        final int result = new File(path).isFile() ? RESULT_SHARED : RESULT_FAILED;
        Answers.later(ANSWER_MILLIS, () -> nativeNetworkResult(result));
    }

    /** The last picture the game shared, or null. */
    public String lastSharedPath() {
        return lastPath;
    }

    /** Reports a share result now, on the calling thread. */
    public void reportResult(int result) {
        nativeNetworkResult(result);
    }
}
