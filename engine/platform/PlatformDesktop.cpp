// The desktop side of Platform: uname, the firmware's names, the locale variables, the
// routing table and xdg-open.
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformDevice.h"

extern char** environ;

namespace Engine::PlatformDevice {
namespace {

// The first line of a small system file, without surrounding blanks; empty when unreadable.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::string();
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// Reaps the opener so it leaves no zombie; it is not waited for otherwise.
void Reap(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

std::string OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release;
}

std::string DeviceModel() {
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) return vendor.empty() ? product : vendor + " " + product;
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return name.machine;
}

std::string SystemLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}

bool InternetAvailable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Error(std::string("IsInternetAvailable: ") + std::strerror(errno));
        return false;
    }
    std::vector<std::string> upInterfaces;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) upInterfaces.push_back(a->ifa_name);
    }
    freeifaddrs(list);
    auto isUp = [&](const std::string& name) {
        return std::find(upInterfaces.begin(), upInterfaces.end(), name) != upInterfaces.end();
    };
    std::ifstream route("/proc/net/route");
    if (route) {
        std::stringstream text;
        text << route.rdbuf();
        if (Platform::HasDefaultRoute(text.str(), isUp)) return true;
    }
    // An IPv6-only network: a default route ("::/0") on an interface that is up.
    std::ifstream route6("/proc/net/ipv6_route");
    std::string line;
    while (std::getline(route6, line)) {
        std::istringstream fields(line);
        std::string dest, destLen, src, srcLen, next, metric, ref, use, flags, iface;
        if (!(fields >> dest >> destLen >> src >> srcLen >> next >> metric >> ref >> use >> flags >> iface)) continue;
        if (dest == std::string(32, '0') && destLen == "00" && iface != "lo" && isUp(iface)) return true;
    }
    return false;
}

bool Open(const std::string& url) {
    // The address is one argument of the opener; no shell ever sees it.
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Error("OpenUrl: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    Reap(pid);
    return true;
}

bool DeliversNotifications() { return true; }

}  // namespace Engine::PlatformDevice
