/*
 * Judges reachability from the kernel's route tables and interface folders. The two route readers
 * gather the interfaces that carry a default route into one set, so an interface with both an IPv4
 * and an IPv6 route is looked at once. ReachabilityAt then checks in sysfs whether each of them is
 * up and wireless. A file that cannot be opened reads as empty and adds nothing.
 */
#include "platform/desktop/DesktopNetwork.h"

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace tw::platform {

namespace {

// Route flags of <linux/route.h>.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;
constexpr std::string_view kLoopbackName = "lo";

bool IsUsableDefault(unsigned long flags, std::string_view interfaceName) {
    // Flags are tested bit by bit, as others may be set too: 0003 has the up bit and passes, while
    // 0201 is up but also has the reject bit and fails.
    return (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0 && interfaceName != kLoopbackName;
}

/// Interfaces named by an IPv4 route to 0.0.0.0/0 (hexadecimal columns after a
/// header line: Iface Destination Gateway Flags RefCnt Use Metric Mask …).
void AddIpv4DefaultInterfaces(const std::filesystem::path& file, std::set<std::string>& names) {
    std::ifstream input(file);
    std::string line;
    // Takes the header line away before the loop.
    std::getline(input, line);
    while (std::getline(input, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway, flags, referenceCount, use, metric, mask;
        if (!(fields >> name >> destination >> gateway >> flags >> referenceCount >> use >> metric >> mask)) continue;
        if (destination != "00000000" || mask != "00000000") continue;
        if (IsUsableDefault(std::stoul(flags, nullptr, 16), name)) names.insert(name);
    }
}

/// Interfaces named by an IPv6 route to ::/0 (columns: destination, its prefix
/// length, source, its prefix length, next hop, metric, references, use, flags,
/// interface).
void AddIpv6DefaultInterfaces(const std::filesystem::path& file, std::set<std::string>& names) {
    std::ifstream input(file);
    std::string line;
    while (std::getline(input, line)) {
        std::istringstream fields(line);
        std::string destination, prefixLength, source, sourcePrefix, nextHop, metric, referenceCount, use, flags, name;
        if (!(fields >> destination >> prefixLength >> source >> sourcePrefix >> nextHop >> metric >> referenceCount >>
              use >> flags >> name)) {
            continue;
        }
        // The prefix length is compared for the same reason as the IPv4 mask: ::/1 has an all-zero
        // destination too.
        if (destination != std::string(32, '0') || prefixLength != "00") continue;
        if (IsUsableDefault(std::stoul(flags, nullptr, 16), name)) names.insert(name);
    }
}

std::string FirstLineOf(const std::filesystem::path& file) {
    std::ifstream input(file);
    std::string line;
    std::getline(input, line);
    return line;
}

bool IsUp(const std::filesystem::path& interfaceFolder) {
    // Tunnels and point-to-point links carry traffic while reporting "unknown".
    const std::string state = FirstLineOf(interfaceFolder / "operstate");
    // A missing state file gives an empty line, which counts as down.
    return state == "up" || state == "unknown";
}

bool IsWireless(const std::filesystem::path& interfaceFolder) {
    std::error_code error;
    // Any one of three signs is enough: either of two entries in the interface's folder, or the
    // device type in its uevent file.
    if (std::filesystem::exists(interfaceFolder / "wireless", error) ||
        std::filesystem::exists(interfaceFolder / "phy80211", error)) {
        return true;
    }
    std::ifstream uevent(interfaceFolder / "uevent");
    std::string line;
    while (std::getline(uevent, line)) {
        if (line == "DEVTYPE=wlan") return true;
    }
    return false;
}

bool IsSafeInterfaceName(std::string_view name) {
    // The name becomes one component of a path under the sysfs root, and a slash or a dot name
    // would lead to another folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

Reachability ReachabilityAt(const NetworkRoots& roots) {
    std::set<std::string> names;
    // A malformed flags column is skipped along with its file's remaining lines.
    try {
        AddIpv4DefaultInterfaces(roots.proc / "net" / "route", names);
    } catch (const std::exception&) {
    }
    // Has its own try block, so a failure in the IPv4 table does not keep the IPv6 table from
    // being read. Names added before a failure stay in the set.
    try {
        AddIpv6DefaultInterfaces(roots.proc / "net" / "ipv6_route", names);
    } catch (const std::exception&) {
    }
    Reachability reachability;
    for (const std::string& name : names) {
        if (!IsSafeInterfaceName(name)) continue;
        const std::filesystem::path folder = roots.sys / "class" / "net" / name;
        if (!IsUp(folder)) continue;
        reachability.network = true;
        // Set only after the interface was found to be up, so wifi implies network. The loop goes
        // on after the first match, because a wired interface may come before a wireless one.
        if (IsWireless(folder)) reachability.wifi = true;
    }
    return reachability;
}

}  // namespace tw::platform
