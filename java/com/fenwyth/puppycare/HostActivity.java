// Stands in for the app's host activity: the static methods the game calls, answering
// what a test or the runner set.
package com.fenwyth.puppycare;

public final class HostActivity {
    private static volatile int startMode;
    private static volatile boolean levelTextSet;
    private static volatile String levelText;

    private HostActivity() {}

    public static void setStartMode(int mode) {
        startMode = mode;
    }

    /** Show_Level_call answers this text (null included) instead of "Level n". */
    public static void setLevelText(String text) {
        levelText = text;
        levelTextSet = true;
    }

    static void reset() {
        startMode = 0;
        levelTextSet = false;
        levelText = null;
    }

    private static void enter(String method, Object... args) {
        StandIns.enter("HostActivity", method, args);
    }

    public static int isOpenFromList() {
        enter("isOpenFromList");
        return startMode;
    }

    public static void shareLink() {
        enter("shareLink");
    }

    public static void Review_Popup() {
        enter("Review_Popup");
    }

    public static void AppOpenMethod() {
        enter("AppOpenMethod");
    }

    public static void firebaseEvent(String name) {
        enter("firebaseEvent", name);
    }

    public static void showSponsorAdsMethod() {
        enter("showSponsorAdsMethod");
    }

    public static void showVideoSponsorAdsMethod() {
        enter("showVideoSponsorAdsMethod");
    }

    public static String Show_Level_call(int number) {
        enter("Show_Level_call", number);
        return levelTextSet ? levelText : "Level " + number;
    }
}
