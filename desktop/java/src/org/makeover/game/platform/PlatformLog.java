package org.makeover.game.platform;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;

/**
 * The Java side's log: what a phone would show or send (ads, store pages, analytics) goes here instead,
 * as one line on standard error. The most recent lines are kept so that a developer, or a test, can see
 * what the game asked for.
 */
public final class PlatformLog {
    private static final int KEPT_LINES = 512;
    private static final ArrayDeque<String> recent = new ArrayDeque<>();

    private PlatformLog() {}

    public static void line(String text) {
        synchronized (recent) {
            if (recent.size() == KEPT_LINES) {
                recent.removeFirst();
            }
            recent.addLast(text);
        }
        System.err.println("[platform] " + text);
    }

    /** The kept lines, oldest first. */
    public static List<String> recent() {
        synchronized (recent) {
            return new ArrayList<>(recent);
        }
    }

    /** Whether a kept line contains the text. */
    public static boolean contains(String text) {
        for (String line : recent()) {
            if (line.contains(text)) {
                return true;
            }
        }
        return false;
    }

    public static void clear() {
        synchronized (recent) {
            recent.clear();
        }
    }
}
