/*
 * Fills in processor and memory facts by scanning the kernel's /proc text files for known keys. A
 * file that cannot be opened reads as empty, so the model ends as "unknown" and the memory as 0.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

#include "platform/engine/app_services.h"

namespace rf {
namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    // Text of blanks alone has no first character to keep, so it becomes empty.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

/// The processor's model as the kernel names it: "model name" on x86, "Hardware" or
/// "Processor" on some ARM kernels.
std::string processor_model() {
    std::ifstream cpu("/proc/cpuinfo");
    std::string fallback;
    for (std::string line; std::getline(cpu, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // The kernel pads keys with tabs before the colon; untrimmed, "model name\t" would match
        // nothing.
        const std::string key = trimmed(line.substr(0, colon));
        const std::string value = trimmed(line.substr(colon + 1));
        if (value.empty()) continue;
        if (key == "model name") return value;
        // Kept only as second choice, since a "model name" may still follow; the first such value
        // wins.
        if ((key == "Hardware" || key == "Processor") && fallback.empty()) fallback = value;
    }
    return fallback.empty() ? "unknown" : fallback;
}

int system_memory_mb() {
    std::ifstream mem("/proc/meminfo");
    for (std::string key; mem >> key;) {
        long long kb = 0;
        if (key == "MemTotal:" && mem >> kb) return int(std::clamp(kb / 1024, 0LL, 2147483647LL));
        // Skips the rest of the line so that the next read lands on a key, not on a number or
        // "kB".
        mem.ignore(1 << 12, '\n');
    }
    return 0;
}

}  // namespace

DeviceInfo read_device_info() {
    DeviceInfo info;
    info.processor_type = processor_model();
    // hardware_concurrency() may return 0 when the count is unknown.
    info.processor_count = int(std::max(1u, std::thread::hardware_concurrency()));
    info.system_memory_mb = system_memory_mb();
    return info;
}

}  // namespace rf
