#pragma once
// What the game asks of the application around it: the platform, reachability, the data
// folder, store pages, the frame-rate target, quitting, and the device it runs on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rally_settings.h"

namespace rf {

enum class Platform { Desktop, Android, Headless };
enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

/// Facts about the machine, for the diagnostics overlay. Numbers that the system does not
/// report are 0; names it does not report are "unknown". A run without a window has no
/// graphics device or display: "headless", 0 MB, a 0 x 0 display at 0 Hz.
struct DeviceInfo {
    std::string processor_type = "unknown";
    int processor_count = 1;
    int system_memory_mb = 0;
    std::string graphics_device = "headless";
    int graphics_memory_mb = 0;
    std::vector<std::string> quality_levels{"Low", "Medium", "High"};
    int quality_level = 2;
    // The game's screen: the 1280 x 720 canvas that pointer positions are given in.
    int screen_width = 1280;
    int screen_height = 720;
    // The display the window is on: its current mode.
    int display_width = 0;
    int display_height = 0;
    int display_refresh_hz = 0;
    // The player's pointer is a finger: a phone's or a tablet's touch screen, where the browser
    // says its main pointer is coarse. A desktop's mouse is not.
    bool touch_screen = false;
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
    /// How the shell opens an address (the desktop: the system's URL handler); unset: logged only.
    std::function<void(const std::string&)> url_opener;
    /// Asks the machine whether a network is up (the desktop looks at its interfaces); unset:
    /// `reachability` as the run set it (headless: --offline).
    std::function<Reachability()> reachability_probe;

    /// The device's own clock in seconds since 1970-01-01 UTC; unset: the system's clock.
    std::function<std::int64_t()> clock_seconds;

    /// What the device's clock says now.
    std::int64_t utc_seconds_now() const;
    /// Logs the address and hands it to the shell's opener.
    void open_url(const std::string& url);
    /// Whether the player plays with a finger (a phone, a touch screen) rather than a mouse,
    /// which decides how the game's texts name what to do: "tap", "drag your finger".
    bool played_by_finger() const { return platform != Platform::Desktop || device.touch_screen; }
    /// The internet reachability at this moment.
    Reachability internet_reachability() const { return reachability_probe ? reachability_probe() : reachability; }
    void quit() { quit_requested = true; }
    /// The phone's process-exit call; on other platforms the same as quit().
    void exit_process() { quit_requested = true; }
};

// What the machine says about itself. Each platform has its own file for these (the build
// picks one: device_info_linux.cpp, reachability_linux.cpp, data_folder_xdg.cpp on a desktop).

/// Reads the processor's model and logical core count and the system memory from the
/// operating system; the graphics and display facts are left for the window to fill.
DeviceInfo read_device_info();
/// Local-area reachability when a network interface other than loopback is up and has an
/// address; otherwise not reachable. Nothing goes over the network.
Reachability probe_network_interfaces();
/// Where the player's profile lives when a run names no folder: on a desktop
/// $XDG_DATA_HOME/rallyfield, else ~/.local/share/rallyfield.
std::filesystem::path player_data_folder();

}  // namespace rf
