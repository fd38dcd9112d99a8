/*
 * Fills in processor and memory facts from /proc and the thread library, leaving a field's default
 * where a read fails.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

#include "platform/engine/app_services.h"

namespace rf {

DeviceInfo read_device_info() {
    DeviceInfo info;
    info.processor_count = int(std::max(1u, std::thread::hardware_concurrency()));
    std::ifstream cpu("/proc/cpuinfo");
    for (std::string line; std::getline(cpu, line);) {
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) info.processor_type = line.substr(colon + 2);
            break;
        }
    }
    std::ifstream mem("/proc/meminfo");
    std::string key;
    long kb = 0;
    // Relies on MemTotal being the first entry: 16384000 kB gives 16000 MB.
    if (mem >> key >> kb && key == "MemTotal:") info.system_memory_mb = int(kb / 1024);
    return info;
}

}  // namespace rf
