/*
 * Answers connectivity questions from local interface and routing state, and hands links to the
 * desktop's opener. Vibration and screen wake requests are forwarded to handlers held in static
 * members, so they need no Device object and do nothing to the hardware until a handler is
 * installed.
 */
#include "engine/services/device.h"

#include "engine/core/log.h"

#include <arpa/inet.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace eng {

namespace {

bool globalIPv4(uint32_t hostOrder) {
    // Compares the leading bits only: 0xAC1F0001 shifted right by 20 is 0xAC1, the same as
    // 0xAC100000, so it falls in that /12 block. The bit count must be from 1 to 32, as shifting
    // by 32 is undefined.
    const auto in = [&](uint32_t net, int bits) { return (hostOrder >> (32 - bits)) == (net >> (32 - bits)); };
    return !(in(0x0A000000, 8) || in(0x7F000000, 8) || in(0xAC100000, 12) || in(0xC0A80000, 16) ||
             in(0xA9FE0000, 16) || in(0x64400000, 10) || in(0xC0000200, 24) || in(0xC6336400, 24) ||
             in(0xCB007100, 24) || in(0xC6120000, 15) || in(0x00000000, 8) || in(0xE0000000, 4) ||
             in(0xF0000000, 4));
}

bool globalIPv6(const in6_addr& a) {
    // Global unicast is 2000::/3, less the documentation block 2001:db8::/32.
    if ((a.s6_addr[0] & 0xE0) != 0x20) return false;
    return !(a.s6_addr[0] == 0x20 && a.s6_addr[1] == 0x01 && a.s6_addr[2] == 0x0D && a.s6_addr[3] == 0xB8);
}

bool hasDefaultRoute() {
    // If a routing table cannot be opened, its loop simply does not run and it counts as having no
    // default route.
    std::ifstream v4("/proc/net/route");
    std::string line;
    std::getline(v4, line);  // header
    while (std::getline(v4, line)) {
        std::istringstream in(line);
        std::string iface, dest;
        in >> iface >> dest;
        if (dest == "00000000") return true;
    }
    std::ifstream v6("/proc/net/ipv6_route");
    // A default route here has an all-zero destination with prefix length 00; entries on the
    // loopback device do not count.
    while (std::getline(v6, line))
        if (line.rfind("00000000000000000000000000000000 00", 0) == 0 && line.find(" lo") == std::string::npos)
            return true;
    return false;
}

}  // namespace

bool Device::isInternetReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool global = false;
    for (ifaddrs* i = list; i && !global; i = i->ifa_next) {
        // Some interfaces carry no address, so the null test must come before the family is read.
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        if (i->ifa_addr->sa_family == AF_INET)
            global = globalIPv4(ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr));
        else if (i->ifa_addr->sa_family == AF_INET6)
            global = globalIPv6(reinterpret_cast<sockaddr_in6*>(i->ifa_addr)->sin6_addr);
    }
    freeifaddrs(list);
    return global && hasDefaultRoute();
}

bool Device::isSafeWebLink(std::string_view url) {
    // The match is case-sensitive, so a scheme in capitals is refused.
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
    if (url.size() > 2048) return false;
    // Unsigned bytes matter: as negative values, non-ASCII characters would fall below 0x20 and be
    // refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool Device::openUrl(std::string_view url) {
    if (!isSafeWebLink(url)) {
        logWarning("refusing to open a link that is not a plain web address");
        return false;
    }
    std::string program = "xdg-open";
    std::string arg(url);
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH and passes the link as one argument. It returns an error number directly, so
    // any nonzero result is a failure.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        logWarning("no browser could be started for the link");
        return false;
    }
    int status = 0;
    // Blocks the caller until the opener exits, which also reaps the child process.
    waitpid(pid, &status, 0);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) logWarning("the browser could not open the link");
    return ok;
}

void Device::vibrate(int milliseconds) {
    if (vibrate_) vibrate_(milliseconds);
}

void Device::keepScreenAwake(bool awake) {
    // Recorded even without a handler, so the query reflects the last request.
    awake_ = awake;
    if (keepAwake_) keepAwake_(awake);
}

}  // namespace eng
