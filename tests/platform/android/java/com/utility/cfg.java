package com.utility;

// The channel's configuration as a build of the host carries it.
public class cfg {
    public static String switchChannel = "xiaomi_test";
    public static String appid = "2882303761520000001";
    public static String appKey = "5412000000001";
    public static String mPlacementId_splash_all = "splash-001";
    public static String TopOn_Channel = "TopOn 中文";
    public static String ATMediation_App_id = "a60000000001";
    public static String ATMediation_SlotId = "b60000000001";
    public static String ATMediation_AdSourceId = "c60000000001";
    public static String UM_Key = "um-key-001";
    public static String Adjust_AppToken = "adjust-token-001";
    public static boolean enable_AntiAddiction = true;
}
