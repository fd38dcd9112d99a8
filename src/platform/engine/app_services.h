#pragma once
// What the game asks of the application around it: the platform, reachability, the data
// folder, store pages, the frame-rate target, quitting, and the device it runs on.
#include <filesystem>
#include <string>
#include <vector>

#include "rally_settings.h"

namespace rf {

enum class Platform { Desktop, Android, Headless };
enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

struct DeviceInfo {
    std::string processor_type = "unknown";
    int processor_count = 1;
    int system_memory_mb = 0;
    std::string graphics_device = "none";
    int graphics_memory_mb = 0;
    std::vector<std::string> quality_levels{"Low", "Medium", "High"};
    int quality_level = 2;
    int screen_width = 1280;
    int screen_height = 720;
};

struct AppServices {
    Platform platform = Platform::Headless;
    Reachability reachability = Reachability::ViaLocalArea;
    std::filesystem::path data_folder;
    int target_frame_rate = -1;   // -1: the platform's default
    /// Base address of the web date service; the build's setting unless a run names another.
    std::string date_service = settings::kDateServiceUrl;
    bool quit_requested = false;
    DeviceInfo device;
    std::vector<std::string> opened_urls;   // what open_url was asked, for the shell and tests

    void open_url(const std::string& url) { opened_urls.push_back(url); }
    void quit() { quit_requested = true; }
    /// The phone's process-exit call; on other platforms the same as quit().
    void exit_process() { quit_requested = true; }
};

/// Reads processor, memory and graphics facts of this machine.
DeviceInfo read_device_info();

}  // namespace rf
