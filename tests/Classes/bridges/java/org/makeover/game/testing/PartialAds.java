package org.makeover.game.testing;

/** An ads object that has only some of the methods the bridge looks for, and one that throws. */
public final class PartialAds {
    private int preloads;

    public void preloadAllAds() {
        ++preloads;
        throw new IllegalStateException("preload fails on purpose");
    }

    public int preloads() {
        return preloads;
    }
}
