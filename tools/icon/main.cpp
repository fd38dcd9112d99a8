// Writes the game's icon with the game's own content code:
//
//   rallyfield-icon DIR        for the desktop's application menu, at the sizes the icon theme
//                              looks for and as a scalable drawing:
//                              DIR/hicolor/NxN/apps/rallyfield.png, DIR/hicolor/scalable/apps/rallyfield.svg
//   rallyfield-icon --web DIR  for the browser's home screen and the web app manifest:
//                              DIR/icon-192.png, DIR/icon-512.png (transparent),
//                              DIR/icon-maskable-512.png and DIR/apple-touch-icon.png (opaque)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/texture.h"
#include "scenes/content/app_icon.h"

namespace {

// The page's own background, so an opaque icon matches the screen the game starts on.
constexpr rf::Color kBackground{0x14 / 255.0f, 0x32 / 255.0f, 0x4a / 255.0f, 1};

// The icon drawn `inner` pixels wide in the middle of an opaque size x size square. A home
// screen cuts a maskable icon to its own shape, keeping only a circle of 80 % of the width, and
// fills the transparency of an apple-touch icon with black: both need a background of ours.
rf::Texture on_background(int size, int inner) {
    rf::Texture out("icon", size, size);
    out.fill(kBackground);
    const rf::Texture icon = rf::content::app_icon(inner);
    const int offset = (size - inner) / 2;
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
            const rf::Color c = icon.pixel(x, y);
            const rf::Color under = out.pixel(x + offset, y + offset);
            out.set_pixel(x + offset, y + offset,
                          {c.r * c.a + under.r * (1 - c.a), c.g * c.a + under.g * (1 - c.a),
                           c.b * c.a + under.b * (1 - c.a), 1});
        }
    }
    return out;
}

int write_web_icons(const std::filesystem::path& dir) {
    for (int size : {192, 512}) {
        if (!rf::write_png(rf::content::app_icon(size), dir / ("icon-" + std::to_string(size) + ".png"))) return 1;
    }
    // At 0.62 of the width the icon's rounded corners just touch the circle of 80 % of the
    // width that every home-screen mask keeps.
    if (!rf::write_png(on_background(512, 318), dir / "icon-maskable-512.png")) return 1;
    if (!rf::write_png(on_background(180, 150), dir / "apple-touch-icon.png")) return 1;
    return 0;
}

int write_desktop_icons(const std::filesystem::path& dir) {
    const std::filesystem::path root = dir / "hicolor";
    for (int size : {48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        if (!rf::write_png(rf::content::app_icon(size), root / folder / "apps" / "rallyfield.png")) return 1;
    }
    const auto svg = root / "scalable" / "apps" / "rallyfield.svg";
    std::error_code ec;
    std::filesystem::create_directories(svg.parent_path(), ec);
    std::ofstream out(svg, std::ios::binary);
    out << rf::content::app_icon_svg();
    out.close();
    if (!out) {
        std::fprintf(stderr, "rallyfield-icon: cannot write %s\n", svg.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--web") return write_web_icons(argv[2]);
    if (argc == 2 && std::string_view(argv[1]).substr(0, 1) != "-") return write_desktop_icons(argv[1]);
    std::fprintf(stderr, "usage: rallyfield-icon DIR | rallyfield-icon --web DIR\n");
    return 2;
}
