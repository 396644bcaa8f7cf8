package org.makeover.game.platform;

import java.util.ArrayList;
import java.util.List;
import java.util.PriorityQueue;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The threads on which the Java side answers the game, as a phone's SDKs do: never on the caller's
 * thread, and after a pause when asked for one. Daemon threads, so they never keep the VM from ending.
 *
 * <p>A test that replays a run switches to a stepped clock ({@link #useSteppedClock()}): pauses are then
 * counted on that clock, and an answer runs, still on an answer thread, only when {@link #advance(long)}
 * moves the clock past it, so that answers come at the same frame in every run.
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

    /** An answer waiting for the stepped clock; answers due at the same time run in the order asked. */
    private record Pending(long dueMillis, long order, Runnable answer) {}

    private static final Object steppedLock = new Object();
    private static boolean stepped;
    private static long steppedNow;
    private static long steppedOrder;
    private static final PriorityQueue<Pending> pending = new PriorityQueue<>((a, b) -> a.dueMillis != b.dueMillis
            ? Long.compare(a.dueMillis, b.dueMillis)
            : Long.compare(a.order, b.order));

    private Answers() {}

    /** Runs the answer on an answer thread after the pause; an answer that throws is logged. */
    public static void later(long delayMillis, Runnable answer) {
        synchronized (steppedLock) {
            if (stepped) {
                pending.add(new Pending(steppedNow + Math.max(0, delayMillis), steppedOrder++, answer));
                return;
            }
        }
        executor.schedule(() -> run(answer), Math.max(0, delayMillis), TimeUnit.MILLISECONDS);
    }

    /** From now on pauses are counted on the stepped clock, which starts at 0. */
    public static void useSteppedClock() {
        synchronized (steppedLock) {
            stepped = true;
            steppedNow = 0;
        }
    }

    /**
     * Moves the stepped clock on and runs the answers that fall due, one after the other on an answer
     * thread, before returning. An answer that asks for another answer already due runs it too.
     */
    public static void advance(long millis) throws InterruptedException {
        synchronized (steppedLock) {
            steppedNow += Math.max(0, millis);
        }
        while (true) {
            List<Runnable> due = new ArrayList<>();
            synchronized (steppedLock) {
                while (!pending.isEmpty() && pending.peek().dueMillis <= steppedNow) {
                    due.add(pending.poll().answer);
                }
            }
            if (due.isEmpty()) {
                return;
            }
            for (Runnable answer : due) {
                try {
                    executor.submit(() -> run(answer)).get();
                } catch (ExecutionException e) {
                    PlatformLog.line("an answer failed: " + e.getCause());
                }
            }
        }
    }

    /** Answers waiting for the stepped clock. */
    public static int pendingCount() {
        synchronized (steppedLock) {
            return pending.size();
        }
    }

    private static void run(Runnable answer) {
        try {
            answer.run();
        } catch (RuntimeException | Error e) {
            PlatformLog.line("an answer failed: " + e);
        }
    }
}
