package org.makeover.game.platform;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The threads on which the Java side answers the game, as a phone's SDKs do: never on the caller's
 * thread, and after a pause when asked for one. Daemon threads, so they never keep the VM from ending.
 */
public final class Answers {
    private static final int THREADS = 2;
    private static final AtomicInteger counter = new AtomicInteger();
    private static final ScheduledExecutorService executor =
            Executors.newScheduledThreadPool(THREADS, task -> {
                Thread thread = new Thread(task, "platform-answers-" + counter.incrementAndGet());
                thread.setDaemon(true);
                return thread;
            });

    private Answers() {}

    /** Runs the answer on an answer thread after the pause; an answer that throws is logged. */
    public static void later(long delayMillis, Runnable answer) {
        executor.schedule(() -> {
            try {
                answer.run();
            } catch (RuntimeException | Error e) {
                PlatformLog.line("an answer failed: " + e);
            }
        }, Math.max(0, delayMillis), TimeUnit.MILLISECONDS);
    }
}
