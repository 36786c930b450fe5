/*
 * Answers questions about the host from Linux sources: the /proc files, sysconf and the interface
 * list. Each function asks the system anew, keeps no state and reports failure through its return
 * value.
 */
#include "platform/system_facts.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace platform {

std::string ExecutableDir() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  // readlink adds no terminating zero, so the returned length sets the end.
  std::string p(buf, static_cast<size_t>(n));
  size_t slash = p.rfind('/');
  // The slash itself is kept: /opt/game/client gives /opt/game/.
  return slash == std::string::npos ? "./" : p.substr(0, slash + 1);
}

std::string ExecutablePath() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<size_t>(n));
}

uint64_t InstalledMemoryBytes() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long size = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

uint64_t SystemAvailableMemoryBytes() {
  std::FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 0;
  uint64_t availableKb = 0, swapFreeKb = 0;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    unsigned long long kb = 0;
    // The blank in the format matches any run of spaces. Both figures are in kB, hence the factor
    // 1024 below.
    if (std::sscanf(line, "MemAvailable: %llu", &kb) == 1) availableKb = kb;
    if (std::sscanf(line, "SwapFree: %llu", &kb) == 1) swapFreeKb = kb;
  }
  std::fclose(f);
  return (availableKb + swapFreeKb) * 1024u;
}

std::string LocalIPv4() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  std::string result, loopback;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN];
    auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
    if (!::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
    if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) {
      if (loopback.empty()) loopback = text;
    } else {
      // Like the host-entry walk, the last address found is kept.
      result = text;
    }
  }
  ::freeifaddrs(list);
  return result.empty() ? loopback : result;
}

}  // namespace platform
