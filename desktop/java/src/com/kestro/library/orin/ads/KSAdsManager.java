package com.kestro.library.orin.ads;

import org.makeover.game.platform.DesktopAds;

/** The sub-library's ads class: the desktop's ads stand-in with the game's natives. */
public final class KSAdsManager extends DesktopAds {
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
}
