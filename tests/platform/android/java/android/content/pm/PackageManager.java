package android.content.pm;

import hostprobe.Probe;

public class PackageManager {
    public static class NameNotFoundException extends Exception {
        private static final long serialVersionUID = 1L;
        public NameNotFoundException(String name) { super(name); }
    }

    public PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException {
        if (!"com.deepisle.game".equals(packageName)) throw new NameNotFoundException(packageName);
        PackageInfo info = Probe.handOut(new PackageInfo());
        info.versionCode = 10203;
        info.versionName = "1.2.3";
        return info;
    }
}
