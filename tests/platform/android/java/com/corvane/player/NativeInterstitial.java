package com.corvane.player;

import hostprobe.Probe;

public class NativeInterstitial {
    public static NativeInterstitial getInstance() { return Probe.handOut(new NativeInterstitial()); }
    public void ShowAd() { Probe.called("NativeInterstitial.ShowAd"); }
}
