package org.makeover.game;

/**
 * The Java side's entry point. The host starts the Java VM, then calls {@link #start()}, which loads the
 * native game library as an app on a phone does; the library's JNI_OnLoad then receives the VM.
 */
public final class GameLibrary {
    /** The name the library is loaded by: libgame.so on the library path. */
    public static final String LIBRARY_NAME = "game";

    private static boolean loaded;

    private GameLibrary() {}

    /** Loads the game library once; later calls do nothing. */
    public static synchronized void start() {
        if (loaded) {
            return;
        }
        System.loadLibrary(LIBRARY_NAME);
        loaded = true;
    }
}
