#pragma once
// Rectangles of UI objects on the 1280 x 720 reference canvas (origin top-left, pixels).
namespace rf {

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

}  // namespace rf
