package android.content;

import android.net.Uri;
import hostprobe.Probe;

public class Intent {
    private final String action;
    private final Uri data;
    public Intent(String action, Uri data) { this.action = action; this.data = data; Probe.handOut(this); }
    public String getAction() { return action; }
    public Uri getData() { return data; }
}
