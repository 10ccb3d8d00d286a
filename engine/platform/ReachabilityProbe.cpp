/*
 * Decides how the machine is connected by reading the kernel's text tables afresh on each call,
 * unless an ask function was given, which then answers alone. The IPv4 and IPv6 readers append
 * usable default routes to one list; the probe sorts it by metric and walks it until an interface
 * proves to be up, and the kind of that interface is the answer. The helpers signal trouble
 * through empty results, so an unreadable file or a malformed line just contributes no route.
 */
#include "engine/platform/ReachabilityProbe.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {
constexpr std::uint32_t routeUp = 0x0001;          // RTF_UP
constexpr std::uint32_t routeReject = 0x0200;      // RTF_REJECT: the "unreachable" default route on lo
constexpr std::uint32_t interfaceUp = 0x0001;      // IFF_UP
constexpr std::uint32_t interfaceRunning = 0x0040; // IFF_RUNNING

struct Route {
    std::string interface;
    std::uint32_t metric = std::numeric_limits<std::uint32_t>::max();
};

// The whole text must be a number in the given base: from_chars stops at the first foreign
// character, so the end check refuses "12x", and empty text is an error. It does not accept a "0x"
// itself, hence the removal; "0x1003" in base 16 gives 4099.
std::optional<std::uint64_t> parseNumber(std::string_view text, int base) {
    if (text.starts_with("0x")) text.remove_prefix(2);
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the first line only. A missing file gives an empty string, which isUp takes as not up.
std::string readTrimmed(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Names come from a kernel table, but they become path parts, so anything path-like is refused.
bool plausibleInterfaceName(const std::string& name) {
    return !name.empty() && name.size() < 64 && name != "." && name != ".." &&
           name.find('/') == std::string::npos;
}

// A metric beyond 32 bits is held at the maximum, so it sorts last; a plain cast could wrap it to
// a small number and make the route look preferred.
void add(std::vector<Route>& routes, std::string interface, std::uint64_t metric) {
    const auto clamped = static_cast<std::uint32_t>(std::min<std::uint64_t>(metric, UINT32_MAX));
    routes.push_back(Route{std::move(interface), clamped});
}

// Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...
void readIpv4Routes(const std::filesystem::path& file, std::vector<Route>& routes) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream columns(line);
        std::string interface, destination, gateway, flags, refCount, use, metric, mask;
        // Fails when a line has fewer than eight columns; columns after the mask are ignored.
        if (!(columns >> interface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask))
            continue;
        auto destinationValue = parseNumber(destination, 16);
        auto maskValue = parseNumber(mask, 16);
        auto flagValue = parseNumber(flags, 16);
        // The metric is decimal in this table, while the other three numbers are hexadecimal.
        auto metricValue = parseNumber(metric, 10);
        if (!destinationValue || !maskValue || !flagValue || !metricValue) continue;
        // Destination 0 with mask 0 matches every address, which is what makes a route the default
        // one. Flags 0003 pass, as the lowest bit is set.
        if (*destinationValue != 0 || *maskValue != 0 || !(*flagValue & routeUp)) continue;
        add(routes, std::move(interface), *metricValue);
    }
}

// Columns: destination prefix-length source source-prefix next-hop metric refcount use flags interface
void readIpv6Routes(const std::filesystem::path& file, std::vector<Route>& routes) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream columns(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags,
            interface;
        if (!(columns >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >>
              use >> flags >> interface))
            continue;
        auto flagValue = parseNumber(flags, 16);
        // Unlike in the IPv4 table, the metric is hexadecimal here: 00000400 is 1024. Reading it
        // as decimal would spoil the comparison between the two families.
        auto metricValue = parseNumber(metric, 16);
        if (!flagValue || !metricValue) continue;
        // The address is compared as text, since 128 bits do not fit the number parseNumber
        // returns.
        if (destination != std::string(32, '0') || prefix != "00" || interface == "lo") continue;
        if (!(*flagValue & routeUp) || (*flagValue & routeReject)) continue;
        add(routes, std::move(interface), *metricValue);
    }
}

bool isUp(const std::filesystem::path& folder) {
    const std::string state = readTrimmed(folder / "operstate");
    if (state == "up") return true;
    // Point-to-point links (ppp, tun) report "unknown"; their flags tell whether they carry traffic.
    if (state != "unknown") return false;
    // Both bits are needed: 0x1043 counts as up, 0x1001 does not because the running bit is clear.
    // Unreadable flags count as down.
    auto flags = parseNumber(readTrimmed(folder / "flags"), 16);
    return flags && (*flags & interfaceUp) && (*flags & interfaceRunning);
}

// The name prefix settles it without opening a file; otherwise the device type line does. A
// missing uevent file means not mobile, so the interface is reported as local.
bool isMobileBroadband(const std::string& interface, const std::filesystem::path& folder) {
    if (interface.starts_with("ww")) return true;
    std::ifstream uevent(folder / "uevent");
    std::string line;
    while (std::getline(uevent, line))
        if (line == "DEVTYPE=wwan") return true;
    return false;
}
} // namespace

NetworkReachability ReachabilityProbe::probe() const {
    if (ask_) return ask_();
    std::vector<Route> routes;
    readIpv4Routes(sources_.ipv4Routes, routes);
    readIpv6Routes(sources_.ipv6Routes, routes);
    // The kernel sends traffic over the usable default route of lowest metric; so do we when asking.
    std::stable_sort(routes.begin(), routes.end(),
                     [](const Route& a, const Route& b) { return a.metric < b.metric; });
    // The sort is stable and IPv4 routes were read first, so at equal metric IPv4 is tried before
    // IPv6. A route whose interface is down is passed over for the next one.
    for (const Route& route : routes) {
        if (!plausibleInterfaceName(route.interface)) continue;
        const auto folder = sources_.interfaces / route.interface;
        if (!isUp(folder)) continue;
        return isMobileBroadband(route.interface, folder)
                   ? NetworkReachability::ReachableViaCarrierDataNetwork
                   : NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

} // namespace engine
