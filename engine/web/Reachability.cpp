/*
 * Answers whether there is a network from one atomic mode shared by the whole process. Offline and
 * Online settle the answer at once; only System walks the kernel's interface list, and it does so
 * afresh on each call, with nothing cached.
 */
#include "engine/web/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<ReachabilityMode> g_mode{ReachabilityMode::System};

// The interface list comes from the kernel; nothing is sent on the network.
bool SystemHasNetwork() {
    ifaddrs* list = nullptr;
    // A failed query counts as having no network.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // An interface may come without an address, so this check must precede the read of
        // sa_family.
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) found = true;
    }
    // The loop leaves through its condition rather than a return, so the list is freed whether or
    // not a match was found.
    freeifaddrs(list);
    return found;
}

}  // namespace

NetworkReachability Reachability::Current() {
    switch (g_mode.load()) {
        case ReachabilityMode::Offline: return NetworkReachability::NotReachable;
        case ReachabilityMode::Online: return NetworkReachability::ReachableViaLocalAreaNetwork;
        case ReachabilityMode::System: break;
    }
    return SystemHasNetwork() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::SetMode(ReachabilityMode mode) { g_mode = mode; }

ReachabilityMode Reachability::Mode() { return g_mode.load(); }

}  // namespace engine
