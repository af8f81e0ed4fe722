package com.norvik;

import hostprobe.Probe;

// The advert proxy: each call starts its advert, whose results come back as messages.
public class MainProxy {
    public static MainProxy instance = new MainProxy();

    public void InitBannerAd() { Probe.called("InitBannerAd"); Probe.sendFromThread("_BannerLoad", "_BannerFilled", "_BannerShow"); }
    public void ShowBannerAd() { Probe.called("ShowBannerAd"); Probe.sendFromThread("_BannerShow"); }
    public void CloseBannerAd() { Probe.called("CloseBannerAd"); Probe.sendFromThread("_BannerClose"); }
    public void ShowInterstial() {
        Probe.called("ShowInterstial");
        Probe.sendFromThread("_InterstitialLoad", "_InterstitialFilled", "_InterstitialShow", "_InterstitialClose");
    }
    public void ShowHalfInterstial() {
        Probe.called("ShowHalfInterstial");
        Probe.sendFromThread("_HalfInterstitialLoad", "_HalfInterstitialFilled", "_HalfInterstitialClose");
    }
    public void ShowRewardedVideo() {
        Probe.called("ShowRewardedVideo");
        Probe.sendFromThread("_RewardLoad", "_RewardFilled", "_RewardShow", "_rewardVideoComplete", "_RewardClose");
    }
    public void ShowTemplateAd() { Probe.called("ShowTemplateAd"); Probe.sendFromThread("_NativeLoad", "_NativeFilled", "_NativeShow"); }
    public void CloseTemplateAd() { Probe.called("CloseTemplateAd"); Probe.sendFromThread("_NativeClose"); }
}
