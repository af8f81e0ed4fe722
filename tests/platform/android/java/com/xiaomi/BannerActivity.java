package com.xiaomi;

import hostprobe.Probe;

public class BannerActivity {
    public static BannerActivity GetInstance() { return Probe.handOut(new BannerActivity()); }
    public void ShowBanner() { Probe.called("ShowBanner"); }
    public void CloseBanner() { Probe.called("CloseBanner"); }
}
