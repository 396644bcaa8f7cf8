package org.makeover.game.platform;

/**
 * What the Java side asks of the desktop host that runs it. The host binds the native when it starts the
 * services; without a host (a test's own VM) the request is only logged.
 */
public final class DesktopHost {
    private DesktopHost() {}

    private static native void nativeQuit();

    /**
     * Asks the host to end the game as closing its window does: the frame loop stops, the sound ends and
     * the saved settings are flushed. Any thread may ask.
     */
    public static void quit() {
        try {
            nativeQuit();
        } catch (UnsatisfiedLinkError e) {
            PlatformLog.line("quit: no host to end");
        }
    }
}
