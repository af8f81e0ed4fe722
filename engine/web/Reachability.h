// Reachability: whether the device has a network, asked of the system without sending traffic,
// and the offline switch (--offline) that makes the game behave as a device without one.
// Process-wide; read on the main loop by the web layer, the compliance checks and the watch.
#pragma once

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

enum class ReachabilityMode {
    System,   // a network interface other than loopback is up with an address
    Offline,  // the offline switch: no network, whatever the system says
    Online,   // reachable whatever the system says (a run against services on this machine, tests)
};

class Reachability {
public:
    static NetworkReachability Current();
    static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }
    static void SetMode(ReachabilityMode mode);
    static ReachabilityMode Mode();
    static bool IsOffline() { return Mode() == ReachabilityMode::Offline; }
};

}  // namespace engine
