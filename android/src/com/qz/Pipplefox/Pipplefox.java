// The host side of the game's bridge: the static methods the native game calls, and its gold reward.
package com.qz.Pipplefox;

/**
 * The native game calls these static methods by name through JNI; their names and signatures are
 * fixed by the game. Each one hands the request to the services the activity installed at start-up
 * (ads, leaderboards, sharing, rating, the offer wall, other apps). Until then a request is dropped.
 */
public final class Pipplefox {
    /** What the activity provides. Calls may arrive on the game's thread: post UI work to the UI thread. */
    public interface Services {
        void showBanner();

        void dismissBanner();

        /** placement is "map", "pause" or "pass". */
        void showInterstitial(String placement);

        void showLeaderboards();

        void updateLeaderboards(int totalStars);

        void exitWithRate();

        void comment();

        void share();

        void showOfferWall();

        boolean isAppInstalled(String packageName);

        void openApp(String packageName);
    }

    private static volatile Services services;

    private Pipplefox() {}

    public static void setServices(Services s) {
        services = s;
    }

    /** Credits gold the player earned on the offer wall; any thread may call it. */
    public static native void freeCoin(int amount);

    public static void onOfferWallReward(int amount) {
        if (amount > 0) freeCoin(amount);
    }

    public static void ShowBanner() {
        Services s = services;
        if (s != null) s.showBanner();
    }

    public static void DismissBanner() {
        Services s = services;
        if (s != null) s.dismissBanner();
    }

    public static void ShowInterstitialMap() {
        Services s = services;
        if (s != null) s.showInterstitial("map");
    }

    public static void ShowInterstitialPause() {
        Services s = services;
        if (s != null) s.showInterstitial("pause");
    }

    public static void ShowInterstitialPass() {
        Services s = services;
        if (s != null) s.showInterstitial("pass");
    }

    public static void ShowLeaderboards() {
        Services s = services;
        if (s != null) s.showLeaderboards();
    }

    public static void UpdateLeaderboards(int totalStars) {
        Services s = services;
        if (s != null) s.updateLeaderboards(totalStars);
    }

    public static void ExitWithRate() {
        Services s = services;
        if (s != null) s.exitWithRate();
    }

    public static void comment() {
        Services s = services;
        if (s != null) s.comment();
    }

    public static void share() {
        Services s = services;
        if (s != null) s.share();
    }

    public static void getIconFree() {
        Services s = services;
        if (s != null) s.showOfferWall();
    }

    public static boolean isExistApp(String packageName) {
        Services s = services;
        return s != null && packageName != null && s.isAppInstalled(packageName);
    }

    public static void openApp(String packageName) {
        Services s = services;
        if (s != null && packageName != null) s.openApp(packageName);
    }
}
