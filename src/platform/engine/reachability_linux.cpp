/*
 * Reports the network reachable once one non-loopback interface that is up has an IPv4 or IPv6
 * address.
 */
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/engine/app_services.h"

namespace rf {

Reachability probe_network_interfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs can list an interface with a null address, so that is ruled out before the
        // family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

}  // namespace rf
