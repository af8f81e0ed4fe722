package hostprobe;

import java.lang.management.ManagementFactory;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import javax.management.ObjectName;

// What the test's host classes saw, and the JVM's own count of JNI global references.
public final class Probe {
    private static final List<String> calls = new ArrayList<>();
    private static final List<WeakReference<Object>> handedOut = new ArrayList<>();
    private static final List<Thread> senders = new ArrayList<>();

    public static synchronized void called(String what) { calls.add(what); }

    public static synchronized String calls() {
        String all = String.join(",", calls);
        calls.clear();
        return all;
    }

    // Every object the host classes hand out from a call (not the ones their static fields hold) is watched: it can only be collected once the
    // native side has deleted every global reference to it.
    public static synchronized <T> T handOut(T object) {
        handedOut.add(new WeakReference<>(object));
        return object;
    }

    public static int handedOutAlive() throws InterruptedException {
        for (int round = 0; round < 20; ++round) {
            System.gc();
            int alive = 0;
            synchronized (Probe.class) {
                for (WeakReference<Object> r : handedOut) if (r.get() != null) ++alive;
            }
            if (alive == 0) return 0;
            Thread.sleep(10);
            if (round == 19) return alive;
        }
        return -1;
    }

    // Messages back to the game, from a thread of the host's own, the way an advert SDK calls back.
    public static void sendFromThread(String... messages) {
        Thread t = new Thread(() -> {
            for (String m : messages) com.corvane.player.CorvanePlayer.nativeSendMessage("MiProxy", m, "");
        });
        synchronized (Probe.class) { senders.add(t); }
        t.start();
    }

    public static void send(String receiver, String method, String argument) {
        com.corvane.player.CorvanePlayer.nativeSendMessage(receiver, method, argument);
    }

    public static void awaitSenders() throws InterruptedException {
        List<Thread> all;
        synchronized (Probe.class) {
            all = new ArrayList<>(senders);
            senders.clear();
        }
        for (Thread t : all) t.join();
    }

    // "JNI global refs: N, weak refs: M", the last line of the JVM's thread dump.
    public static int globalRefs() throws Exception {
        String dump = (String) ManagementFactory.getPlatformMBeanServer().invoke(
            new ObjectName("com.sun.management:type=DiagnosticCommand"), "threadPrint",
            new Object[] {new String[0]}, new String[] {String[].class.getName()});
        String tail = dump.substring(dump.lastIndexOf("JNI global refs: ") + "JNI global refs: ".length());
        return Integer.parseInt(tail.substring(0, tail.indexOf(',')).trim());
    }
}
