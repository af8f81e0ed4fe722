package android.os;

import hostprobe.Probe;

public class Vibrator {
    public void vibrate(long milliseconds) { Probe.called("vibrate " + milliseconds); }
    public void vibrate(long[] pattern, int repeat) { Probe.called("vibrate " + java.util.Arrays.toString(pattern) + " " + repeat); }
    public void cancel() { Probe.called("cancel"); }
    public boolean hasVibrator() { return true; }
}
