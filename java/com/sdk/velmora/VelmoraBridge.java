// Stands in for the ad SDK's bridge class: every static method the game calls, answering
// from the game's virtual clock and from what a test or the runner set. No timers.
package com.sdk.velmora;

import com.fenwyth.puppycare.StandIns;

public final class VelmoraBridge {
    private static final double DEFAULT_INTERSTITIAL_READY_AT = 2.0;

    private static volatile String iconAnswer;
    private static volatile String alertAnswer;
    private static volatile String bannerHeight;
    private static volatile double interstitialReadyAt;
    private static volatile boolean interstitialAnswerSet;
    private static volatile String interstitialAnswer;

    static {
        reset();
    }

    private VelmoraBridge() {}

    public static void setIconAnswer(String answer) {
        iconAnswer = answer;
    }

    public static void setAlertAnswer(String answer) {
        alertAnswer = answer;
    }

    /** The text bannerHeight answers, null included. */
    public static void setBannerHeight(String text) {
        bannerHeight = text;
    }

    /** From this game time on (seconds) an interstitial is ready. */
    public static void setInterstitialReadyAt(double seconds) {
        interstitialReadyAt = seconds;
    }

    /** isLoadinterstitialAd answers this text (null included), whatever the time. */
    public static void setInterstitialAnswer(String answer) {
        interstitialAnswer = answer;
        interstitialAnswerSet = true;
    }

    public static void reset() {
        iconAnswer = "NO";
        alertAnswer = "NO";
        bannerHeight = "96";
        interstitialReadyAt = DEFAULT_INTERSTITIAL_READY_AT;
        interstitialAnswerSet = false;
        interstitialAnswer = null;
    }

    private static void enter(String method, Object... args) {
        StandIns.enter("VelmoraBridge", method, args);
    }

    public static String isIconLoaded() {
        enter("isIconLoaded");
        return iconAnswer;
    }

    public static String isLoadinterstitialAd() {
        enter("isLoadinterstitialAd");
        if (interstitialAnswerSet) return interstitialAnswer;
        // Game time is a frame count over 60; the tolerance keeps 2 s exactly on frame 120.
        return StandIns.gameTime() + 1e-6 >= interstitialReadyAt ? "YES" : "NO";
    }

    public static String isAlertLoaded() {
        enter("isAlertLoaded");
        return alertAnswer;
    }

    public static String bannerHeight() {
        enter("bannerHeight");
        return bannerHeight;
    }

    public static void ShowAlertAD() {
        enter("ShowAlertAD");
    }

    public static void moreApps() {
        enter("moreApps");
    }

    public static void RewardVideoAD() {
        enter("RewardVideoAD");
    }

    public static void AppOpenAD() {
        enter("AppOpenAD");
    }

    public static void bannerAdTop() {
        enter("bannerAdTop");
    }

    public static void bannerAdBottom() {
        enter("bannerAdBottom");
    }

    public static void hideBanner() {
        enter("hideBanner");
    }

    public static void interstitialAd() {
        enter("interstitialAd");
    }

    public static void rectangleBannerHide() {
        enter("rectangleBannerHide");
    }

    public static void showRectangleBanner(int position) {
        enter("showRectangleBanner", position);
    }

    public static void showIconAd(int left, int top, int width, int height) {
        enter("showIconAd", left, top, width, height);
    }
}
