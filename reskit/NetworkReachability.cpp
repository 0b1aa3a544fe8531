/*
 * Answers from QUOR_NETWORK if it is set and not empty, otherwise from the system's interface
 * list, which it frees before returning.
 */
#include "reskit/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cstdlib>
#include <string_view>

namespace Vantrel {

NetworkReachability CurrentReachability() {
  if (const char* forced = std::getenv("QUOR_NETWORK"); forced && *forced) {
    const std::string_view value = forced;
    if (value == "none") return NetworkReachability::NotReachable;
    if (value == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    // Any other value, not just "lan", counts as a local network.
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  // Stops at the first match; ifa_addr can be null for an interface without an address.
  for (const ifaddrs* i = interfaces; i && !up; i = i->ifa_next)
    up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) &&
         !(i->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(interfaces);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace Vantrel
