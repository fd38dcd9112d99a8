#pragma once
// What the window system and the GL driver tell about the graphics device and the display,
// for the device facts the game shows. Needs the window's context current.
namespace rf {

class DesktopWindow;
struct DeviceInfo;

/// Fills the graphics device's name and memory (0 when the driver does not say) and the
/// current mode of the display the window is on.
void read_window_device_facts(const DesktopWindow& window, DeviceInfo& device);

}  // namespace rf
