/*
 * Checks how ReachabilityAt judges a machine's network from Linux's route tables and interface
 * folders. Each case builds a small imitation of /proc and /sys in a temporary folder and passes
 * its roots in, so the real network has no influence. The answer needs two sources to agree: a
 * route table must hold a default route, and the interface it names must be usable. Wi-Fi is then
 * a property of that same interface.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/DesktopNetwork.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::platform {
namespace {

constexpr const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Begins with a tab so that a case can put the interface name in front. A destination and mask of
// all zeros match every address, which makes this the default route.
constexpr const char* kDefaultRoute = "\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
// The non-zero destination and mask limit this route to the local network, so it must not count as
// being online.
constexpr const char* kSubnetRoute = "\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
constexpr const char* kIpv6Zero = "00000000000000000000000000000000";

/// A /proc and /sys pair holding only what the case names.
class NetworkTree {
public:
    NetworkRoots roots() const { return {m_folder.folder() / "proc", m_folder.folder() / "sys"}; }
    void Routes(const std::string& lines) { m_folder.Write("proc/net/route", kRouteHeader + lines); }
    void Ipv6Routes(const std::string& lines) { m_folder.Write("proc/net/ipv6_route", lines); }
    // The uevent written here has no DEVTYPE, which leaves the interface wired. A case that wants
    // a wireless one writes the file again, and must do so after this call.
    void Interface(const std::string& name, const std::string& state) {
        m_folder.Write("sys/class/net/" + name + "/operstate", state + "\n");
        m_folder.Write("sys/class/net/" + name + "/uevent", "INTERFACE=" + name + "\n");
    }
    void File(const std::string& name, const std::string& text) { m_folder.Write(name, text); }

private:
    test::TemporaryFolder m_folder{"tw-network"};
};

// The IPv6 table has no header and puts the interface name last, after the flags. Both prefix
// lengths are 00, so the route covers every address.
std::string Ipv6Default(const std::string& name, const std::string& flags) {
    return std::string(kIpv6Zero) + " 00 " + kIpv6Zero + " 00 fe800000000000000000000000000001 00000400 00000001 " +
           "00000000 " + flags + " " + name + "\n";
}

TEST(ReachabilityTest, OnlyADefaultRouteThroughAnUpInterfaceCounts) {
    struct Case {
        const char* what;
        void (*build)(NetworkTree&);
        Reachability expected;
    };
    const std::vector<Case> cases = {
        {"nothing at all", [](NetworkTree&) {}, {false, false}},
        {"default route on an up cable",
         [](NetworkTree& tree) {
             tree.Routes(std::string("eth0") + kDefaultRoute + "eth0" + kSubnetRoute);
             tree.Interface("eth0", "up");
         },
         {true, false}},
        {"only the local subnet",
         [](NetworkTree& tree) {
             tree.Routes(std::string("eth0") + kSubnetRoute);
             tree.Interface("eth0", "up");
         },
         {false, false}},
        {"default route on an interface that is down",
         [](NetworkTree& tree) {
             tree.Routes(std::string("eth0") + kDefaultRoute);
             tree.Interface("eth0", "down");
         },
         {false, false}},
        {"wireless by its folder",
         [](NetworkTree& tree) {
             tree.Routes(std::string("wlp2s0") + kDefaultRoute);
             tree.Interface("wlp2s0", "up");
             tree.File("sys/class/net/wlp2s0/wireless/.keep", "");
         },
         {true, true}},
        {"wireless by its device type",
         [](NetworkTree& tree) {
             tree.Routes(std::string("wlan0") + kDefaultRoute);
             tree.Interface("wlan0", "up");
             tree.File("sys/class/net/wlan0/uevent", "DEVTYPE=wlan\nINTERFACE=wlan0\n");
         },
         {true, true}},
        {"wireless without the default route",
         [](NetworkTree& tree) {
             // The wireless interface is up but carries just the subnet route. Traffic leaves by
             // the cable, so Wi-Fi is false.
             tree.Routes(std::string("eth0") + kDefaultRoute + "wlan0" + kSubnetRoute);
             tree.Interface("eth0", "up");
             tree.Interface("wlan0", "up");
             tree.File("sys/class/net/wlan0/uevent", "DEVTYPE=wlan\n");
         },
         {true, false}},
        {"IPv6 default route",
         [](NetworkTree& tree) {
             tree.Ipv6Routes(Ipv6Default("eth0", "00000003"));
             tree.Interface("eth0", "up");
         },
         {true, false}},
        {"the loopback's IPv6 reject route",
         [](NetworkTree& tree) {
             // The state "unknown" cannot rule this route out, since the tunnel case below reports
             // the same and counts. The flags differ: they carry the reject bit and lack the up
             // bit, the lowest one.
             tree.Ipv6Routes(Ipv6Default("lo", "00200200"));
             tree.Interface("lo", "unknown");
         },
         {false, false}},
        {"a tunnel that reports no state",
         [](NetworkTree& tree) {
             tree.Routes(std::string("tun0") + kDefaultRoute);
             tree.Interface("tun0", "unknown");
         },
         {true, false}},
        {"a malformed route file",
         [](NetworkTree& tree) {
             // Destination and mask look like a default route, but the flags are not a number. The
             // line has to be passed over without an exception.
             tree.Routes("eth0\t00000000\t0\tnot-hex\t0\t0\t0\t00000000\n");
             tree.Interface("eth0", "up");
         },
         {false, false}},
    };
    for (const Case& test : cases) {
        // A new tree for each case keeps the files of one out of the next.
        NetworkTree tree;
        test.build(tree);
        const Reachability found = ReachabilityAt(tree.roots());
        EXPECT_EQ(found.network, test.expected.network) << test.what;
        EXPECT_EQ(found.wifi, test.expected.wifi) << test.what;
    }
}

}  // namespace
}  // namespace tw::platform
