#include "platform/render/panel_shadow.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rf {

float PanelShadow::opacity(float distance, float radius, float scale) {
    float clear = 1;   // how much of what lies below still shows
    for (int i = 1; i <= kLayers; ++i) {
        const float edge = radius + float(i) * kStep * scale;   // the plate's rim
        const float cover = std::clamp(edge - distance + 0.5f, 0.f, 1.f);
        const float alpha = kDarkest * float(kLayers + 1 - i) / float(kLayers);
        clear *= 1 - alpha * cover;
    }
    return 1 - clear;
}

Texture PanelShadow::corner(float radius, float scale, int size) {
    size = std::max(size, 1);
    Texture t("panel_shadow_" + std::to_string(int(radius)) + "_" + std::to_string(int(scale * 100)), size, size);
    const float span = radius + reach(scale) + 1;   // pixels across the corner
    const float texel = span / float(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // From the texel's centre to the corner centre at (size, size).
            const float dx = (float(size) - (float(x) + 0.5f)) * texel, dy = (float(size) - (float(y) + 0.5f)) * texel;
            const float a = opacity(std::hypot(dx, dy), radius, scale);
            t.rgba[(std::size_t(y) * size + x) * 4 + 3] = std::uint8_t(std::lround(std::clamp(a, 0.f, 1.f) * 255));
        }
    return t;
}

}  // namespace rf
