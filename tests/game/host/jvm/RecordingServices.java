// Host services for the bridge test: record every call with its argument; hammer the gold reward.
import com.qz.Pipplefox.Pipplefox;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

public final class RecordingServices implements Pipplefox.Services {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Thread> rewarders = new ArrayList<>();

    public static void install() {
        Pipplefox.setServices(new RecordingServices());
    }

    /** Every call since the last drain, one per line ("method" or "method:argument"), in UTF-8. */
    public static synchronized byte[] drain() {
        String all = String.join("\n", calls);
        calls.clear();
        return all.getBytes(StandardCharsets.UTF_8);
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    /** Starts threads that each credit one nut `times` times through the native reward. */
    public static void startRewarders(int threads, final int times) {
        for (int t = 0; t < threads; t++) {
            Thread thread = new Thread(() -> {
                for (int i = 0; i < times; i++) Pipplefox.onOfferWallReward(1);
            });
            rewarders.add(thread);
            thread.start();
        }
    }

    public static void joinRewarders() throws InterruptedException {
        for (Thread t : rewarders) t.join();
        rewarders.clear();
    }

    public void showBanner() { record("showBanner"); }
    public void dismissBanner() { record("dismissBanner"); }
    public void showInterstitial(String placement) { record("showInterstitial:" + placement); }
    public void showLeaderboards() { record("showLeaderboards"); }
    public void updateLeaderboards(int totalStars) { record("updateLeaderboards:" + totalStars); }
    public void exitWithRate() { record("exitWithRate"); }
    public void comment() { record("comment"); }
    public void share() { record("share"); }
    public void showOfferWall() { record("showOfferWall"); }

    public boolean isAppInstalled(String packageName) {
        record("isAppInstalled:" + packageName);
        if (packageName.equals("boom")) throw new IllegalStateException("package manager unavailable");
        return packageName.equals("com.vartemo.fox") || packageName.equals("com.\u72d0\u72f8.\ud83e\udd8a");
    }

    public void openApp(String packageName) { record("openApp:" + packageName); }
}
