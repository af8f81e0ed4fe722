package android.net;

import hostprobe.Probe;

public class Uri {
    private final String text;
    private Uri(String text) { this.text = text; }
    public static Uri parse(String text) { return Probe.handOut(new Uri(text)); }
    @Override public String toString() { return text; }
}
