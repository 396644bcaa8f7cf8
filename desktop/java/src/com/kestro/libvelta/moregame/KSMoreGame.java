package com.kestro.libvelta.moregame;

import org.makeover.game.platform.PlatformLog;

/** The partner edition's more-games page on the desktop: it goes to the log; there is no offer wall. */
public final class KSMoreGame {
    private native void nativeInit();

    private native void integralWallReward(int points);

    /** Hands this object to the game. */
    public void start() {
        nativeInit();
    }

    /** Reports offer-wall points now, on the calling thread. */
    public void reportReward(int points) {
        integralWallReward(points);
    }

    public void showMoreGameIcon(int width, int height, int x, int y) {
        PlatformLog.line("more games: icon width=" + width + " height=" + height + " x=" + x + " y=" + y);
    }

    public boolean hasMoreGameIcon() {
        return false;
    }

    public void hideMoreGameIcon() {
        PlatformLog.line("more games: icon hidden");
    }

    public void showMoreGame() {
        PlatformLog.line("page: more games");
    }

    public boolean hasMoreGame() {
        return true;
    }

    public void showIntegralWall() {
        PlatformLog.line("more games: offer wall");
    }

    public boolean hasIntegralWall() {
        return false;
    }
}
