package android.app;

import android.content.Intent;
import android.content.pm.PackageManager;
import hostprobe.Probe;

// The members of the phone's activity that the game reaches, with their real signatures.
public class Activity {
    public String getPackageName() { return "com.deepisle.game"; }
    public PackageManager getPackageManager() { return Probe.handOut(new PackageManager()); }
    public Object getSystemService(String name) {
        return "vibrator".equals(name) ? Probe.handOut(new android.os.Vibrator()) : null;
    }
    public void startActivity(Intent intent) { Probe.called("startActivity " + intent.getAction() + " " + intent.getData()); }
}
