#include "platform/desktop/DesktopNetwork.h"

#include <cstring>
#include <filesystem>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace tw::platform {

namespace {

bool IsWireless(const std::string& interfaceName) {
    // The kernel gives wireless interfaces these entries; wired ones have neither.
    const std::filesystem::path folder = std::filesystem::path("/sys/class/net") / interfaceName;
    std::error_code error;
    return std::filesystem::exists(folder / "wireless", error) || std::filesystem::exists(folder / "phy80211", error);
}

bool IsIpv6LinkLocal(const sockaddr* generic) {
    sockaddr_in6 address{};
    std::memcpy(&address, generic, sizeof address);
    const unsigned char* bytes = address.sin6_addr.s6_addr;
    return bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80;
}

}  // namespace

Reachability ReachabilityOf(std::span<const InterfaceAddress> addresses) {
    Reachability reachability;
    for (const InterfaceAddress& address : addresses) {
        if (!address.up || !address.running || address.loopback) continue;
        const bool routable = address.family == InterfaceAddress::Family::IPv4 ||
                              (address.family == InterfaceAddress::Family::IPv6 && !address.linkLocal);
        if (!routable) continue;
        reachability.network = true;
        if (address.wireless) reachability.wifi = true;
    }
    return reachability;
}

std::vector<InterfaceAddress> SystemInterfaceAddresses() {
    std::vector<InterfaceAddress> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        InterfaceAddress address;
        address.name = entry->ifa_name;
        address.up = (entry->ifa_flags & IFF_UP) != 0;
        address.running = (entry->ifa_flags & IFF_RUNNING) != 0;
        address.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
            address.family = InterfaceAddress::Family::IPv4;
        } else if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET6) {
            address.family = InterfaceAddress::Family::IPv6;
            address.linkLocal = IsIpv6LinkLocal(entry->ifa_addr);
        }
        if (address.family == InterfaceAddress::Family::Other) continue;
        address.wireless = IsWireless(address.name);
        addresses.push_back(std::move(address));
    }
    ::freeifaddrs(list);
    return addresses;
}

}  // namespace tw::platform
