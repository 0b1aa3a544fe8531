#pragma once
// Whether the device can reach a network, as the start-up check asks before it calls the server.
// On the desktop: a local network while a non-loopback interface is up; $QUOR_NETWORK ("none",
// "carrier", "lan") forces an answer.
namespace Vantrel {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

NetworkReachability CurrentReachability();

}  // namespace Vantrel
