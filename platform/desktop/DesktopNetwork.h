#pragma once
#include <span>
#include <string>
#include <vector>

namespace tw::platform {

/// What the system says about one address of one network interface.
struct InterfaceAddress {
    enum class Family { IPv4, IPv6, Other };

    std::string name;
    bool up = false;
    bool running = false;  ///< the link has a carrier
    bool loopback = false;
    Family family = Family::Other;
    bool linkLocal = false;  ///< an IPv6 fe80::/10 address, which reaches no further than the cable
    bool wireless = false;
};

struct Reachability {
    bool network = false;
    bool wifi = false;

    friend bool operator==(const Reachability&, const Reachability&) = default;
};

/// A network counts as reachable when an interface other than the loopback is up,
/// has a carrier and holds an IPv4 address or a routable IPv6 address. Only the
/// machine's own state is looked at: nothing is sent.
Reachability ReachabilityOf(std::span<const InterfaceAddress> addresses);

/// The interfaces of this machine (getifaddrs), with whether each is wireless.
std::vector<InterfaceAddress> SystemInterfaceAddresses();

}  // namespace tw::platform
