// Stands in for the ad SDK's rewarded-ad class: it declares the three callbacks into the game
// library and reports rewarded-video events from threads of its own, as the SDK does.
package com.sdk.velmora;

import java.util.concurrent.CountDownLatch;

public final class VelmoraRewardedAdmob {
    private static final Throwable loadFailure;

    static {
        // As on the device, the game library's exported Java_... functions are bound by name.
        Throwable failure = null;
        String library = System.getProperty("puppycare.lib");
        try {
            if (library == null || library.isEmpty()) {
                throw new UnsatisfiedLinkError("puppycare.lib is not set");
            }
            System.load(library);
        } catch (UnsatisfiedLinkError e) {
            failure = e;
        }
        loadFailure = failure;
    }

    private VelmoraRewardedAdmob() {}

    public static native void VelmoraOnRewardADLoaded();

    public static native void VelmoraOnRewardAdFailedToLoad();

    public static native void VelmoraOnUserEarnedReward();

    /**
     * Reports one event ("loaded", "failed" or "earned") from a new thread and waits for it.
     * Answers "" when it was reported, else why not.
     */
    public static String fireReward(String kind) {
        String letter = switch (kind == null ? "" : kind) {
            case "loaded" -> "L";
            case "failed" -> "F";
            case "earned" -> "E";
            default -> null;
        };
        return letter == null ? "unknown reward kind " + kind : fireConcurrently(new String[] {letter});
    }

    /**
     * Each pattern is one thread's events in its order, a letter each: L loaded, F failed,
     * E earned. The threads start together; this waits for all of them. Answers "" when every
     * event was reported, else why not.
     */
    public static String fireConcurrently(String[] patterns) {
        if (loadFailure != null) return "the game library is not loaded: " + loadFailure;
        if (patterns == null) return "no patterns";
        for (String p : patterns) {
            if (p == null || !p.matches("[LFE]*")) return "bad pattern " + p;
        }
        CountDownLatch start = new CountDownLatch(1);
        String[] failures = new String[patterns.length];
        Thread[] threads = new Thread[patterns.length];
        for (int i = 0; i < patterns.length; ++i) {
            final int index = i;
            final String pattern = patterns[i];
            threads[i] = new Thread(() -> {
                try {
                    start.await();
                    for (int k = 0; k < pattern.length(); ++k) report(pattern.charAt(k));
                } catch (InterruptedException | UnsatisfiedLinkError e) {
                    failures[index] = e.toString();
                }
            }, "velmora-reward-" + i);
            threads[i].start();
        }
        start.countDown();
        for (Thread t : threads) {
            try {
                t.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return "interrupted";
            }
        }
        for (String f : failures) {
            if (f != null) return f;
        }
        return "";
    }

    private static void report(char letter) {
        switch (letter) {
            case 'L' -> VelmoraOnRewardADLoaded();
            case 'F' -> VelmoraOnRewardAdFailedToLoad();
            default -> VelmoraOnUserEarnedReward();
        }
    }
}
