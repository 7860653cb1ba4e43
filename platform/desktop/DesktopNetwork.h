#pragma once
#include <filesystem>

namespace tw::platform {

struct Reachability {
    bool network = false;
    bool wifi = false;

    friend bool operator==(const Reachability&, const Reachability&) = default;
};

/// Where the kernel's views of the network are read; a test points them at fixture
/// trees holding net/route, net/ipv6_route and class/net/<interface>/….
struct NetworkRoots {
    std::filesystem::path proc = "/proc";
    std::filesystem::path sys = "/sys";
};

/// The machine counts as connected when an IPv4 or IPv6 default route goes out
/// through an interface that is up; a network with routes to its own subnet only
/// reaches nothing beyond it. Wi-Fi means one such interface is wireless. Only files
/// are read: nothing is sent.
Reachability ReachabilityAt(const NetworkRoots& roots = {});

}  // namespace tw::platform
