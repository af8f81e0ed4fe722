package com.corvane.player;

import hostprobe.Probe;

public class NativeAdFeed {
    // A fresh object each time, so the test sees each handle released.
    public static NativeAdFeed getInstance() { return Probe.handOut(new NativeAdFeed()); }
    public void ShowAd() { Probe.called("NativeAdFeed.ShowAd"); }
}
