package com.kestro.library.analyticssdk;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.TreeMap;
import org.makeover.game.platform.PlatformLog;

/** The analytics service on the desktop: events go to the log and nowhere else. */
public final class ZQAnalytics {
    private static final int KEPT_EVENTS = 256;

    private final List<String> events = new ArrayList<>();
    private volatile boolean debugMode;

    private native void nativeInit();

    /** Hands this object to the game. */
    public void start() {
        nativeInit();
    }

    public void sendEvent(String name, String value, String extra) {
        record(name + "=" + value);
    }

    public void sendEvent(String name, String value, HashMap<String, String> params) {
        record(name + "=" + value + " " + new TreeMap<>(params));
    }

    public void endSession() {
        PlatformLog.line("analytics: session ends");
    }

    public void setDebugMode(boolean debug) {
        debugMode = debug;
    }

    public boolean getDebugMode() {
        return debugMode;
    }

    /** The events received, oldest first, as "name=value" with the parameters sorted by key. */
    public synchronized List<String> events() {
        return new ArrayList<>(events);
    }

    private synchronized void record(String event) {
        if (events.size() == KEPT_EVENTS) {
            events.remove(0);
        }
        events.add(event);
        PlatformLog.line("analytics: " + event);
    }
}
