package org.makeover.game.testing;

/** Entry points for the host's Java VM tests. */
public final class Entries {
    private Entries() {}

    /** Fails the way a Java entry that cannot start does. */
    public static void fail() {
        throw new IllegalStateException("entry failed on purpose");
    }
}
