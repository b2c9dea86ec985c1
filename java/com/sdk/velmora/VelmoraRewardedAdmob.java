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

    /** Why the game library could not be loaded, or null. */
    public static String loadFailure() {
        return loadFailure == null ? null : loadFailure.toString();
    }

    /** Reports one event ("loaded", "failed" or "earned") from a new thread and waits for it. */
    public static boolean fireReward(String kind) {
        String letter = switch (kind == null ? "" : kind) {
            case "loaded" -> "L";
            case "failed" -> "F";
            case "earned" -> "E";
            default -> null;
        };
        return letter != null && fireConcurrently(new String[] {letter});
    }

    /**
     * Each pattern is one thread's events in its order, a letter each: L loaded, F failed,
     * E earned. The threads start together; this waits for all of them. False when a letter
     * is unknown or a callback could not be called.
     */
    public static boolean fireConcurrently(String[] patterns) {
        if (loadFailure != null || patterns == null) return false;
        for (String p : patterns) {
            if (p == null || !p.matches("[LFE]*")) return false;
        }
        CountDownLatch start = new CountDownLatch(1);
        boolean[] ok = new boolean[patterns.length];
        Thread[] threads = new Thread[patterns.length];
        for (int i = 0; i < patterns.length; ++i) {
            final int index = i;
            final String pattern = patterns[i];
            threads[i] = new Thread(() -> {
                try {
                    start.await();
                    for (int k = 0; k < pattern.length(); ++k) report(pattern.charAt(k));
                    ok[index] = true;
                } catch (InterruptedException | UnsatisfiedLinkError e) {
                    ok[index] = false;
                }
            }, "velmora-reward-" + i);
            threads[i].start();
        }
        start.countDown();
        boolean all = true;
        for (int i = 0; i < threads.length; ++i) {
            try {
                threads[i].join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return false;
            }
            all &= ok[i];
        }
        return all;
    }

    private static void report(char letter) {
        switch (letter) {
            case 'L' -> VelmoraOnRewardADLoaded();
            case 'F' -> VelmoraOnRewardAdFailedToLoad();
            default -> VelmoraOnUserEarnedReward();
        }
    }
}
