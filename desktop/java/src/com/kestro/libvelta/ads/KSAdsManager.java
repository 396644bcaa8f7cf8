package com.kestro.libvelta.ads;

import org.makeover.game.platform.Answers;
import org.makeover.game.platform.DesktopAds;
import org.makeover.game.platform.PlatformLog;

/**
 * The partner edition's ads class: the desktop's ads stand-in with the game's natives and the exit
 * dialog, which on the desktop answers "stay" after a short pause.
 */
public final class KSAdsManager extends DesktopAds {
    private static final long EXIT_ANSWER_MILLIS = 200;

    private volatile boolean exitAnswer;

    @Override
    protected native void navtiveInit();

    @Override
    protected native void onAdsLoaded(int kind);

    @Override
    protected native void onAdsClicked(int kind);

    @Override
    protected native void onAdsFailed(int kind, String message);

    @Override
    protected native void onAdsExpanded(int kind);

    @Override
    protected native void onAdsCollapsed(int kind);

    @Override
    protected native void onAdsRewarded(String name, int value, boolean skipped);

    private native void onExitCallback(boolean confirmed);

    public void showExit() {
        PlatformLog.line("ads: exit dialog");
        final boolean answer = exitAnswer;
        Answers.later(EXIT_ANSWER_MILLIS, () -> onExitCallback(answer));
    }

    /** What the exit dialog answers: true to leave the game. */
    public void setExitAnswer(boolean confirmed) {
        exitAnswer = confirmed;
    }
}
