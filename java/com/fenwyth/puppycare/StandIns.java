// What the Java stand-ins share: one log of the calls they receive, a switch that makes a
// chosen method throw, and the game's virtual clock, which tests set and the runner shares.
package com.fenwyth.puppycare;

import com.sdk.velmora.VelmoraBridge;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

public final class StandIns {
    private static final StringBuilder log = new StringBuilder();
    private static final Set<String> throwing = ConcurrentHashMap.newKeySet();
    private static volatile double gameTime;
    // The runner's own clock, a double it writes every frame: telling the time through a
    // call every frame would cost more than most frames do.
    private static volatile ByteBuffer sharedClock;

    private StandIns() {}

    /** Records "Class.method(arg,arg)" and throws when that method was switched to throwing. */
    public static void enter(String cls, String method, Object... args) {
        StringBuilder line = new StringBuilder(cls).append('.').append(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(',');
            line.append(args[i]);
        }
        line.append(")\n");
        synchronized (log) {
            log.append(line);
        }
        if (throwing.contains(cls + "." + method)) {
            throw new IllegalStateException(cls + "." + method + " was told to throw");
        }
    }

    /** Every call received since the last clear, one "Class.method(args)" a line. */
    public static String log() {
        synchronized (log) {
            return log.toString();
        }
    }

    public static void clearLog() {
        synchronized (log) {
            log.setLength(0);
        }
    }

    /** The method named "Class.method" (for example "VelmoraBridge.isIconLoaded") throws from now on. */
    public static void throwFrom(String qualifiedMethod) {
        throwing.add(qualifiedMethod);
    }

    public static void setGameTime(double seconds) {
        gameTime = seconds;
    }

    /** From now on the game time is the native-order double at the start of CLOCK (null: the time set). */
    public static void shareClock(ByteBuffer clock) {
        sharedClock = clock == null ? null : clock.order(ByteOrder.nativeOrder());
    }

    public static double gameTime() {
        ByteBuffer clock = sharedClock;
        return clock != null ? clock.getDouble(0) : gameTime;
    }

    /** Back to the state of a fresh JVM: empty log, nothing throws, time 0 and not shared, default answers. */
    public static void reset() {
        clearLog();
        throwing.clear();
        gameTime = 0;
        sharedClock = null;
        HostActivity.reset();
        VelmoraBridge.reset();
    }
}
