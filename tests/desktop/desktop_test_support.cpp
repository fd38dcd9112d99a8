/*
 * Measures colours in pictures, draws a small scene through a hidden window, and runs the game
 * executable through a shell. A decoded PNG and a read-back of the window both become a Picture,
 * whose tightly packed RGBA bytes the sampling, counting and colour checks share. ShellFixture
 * owns a shell and an engine: load gives the engine one scene and steps it once, then draw renders
 * that state and copies it out. Failures to decode or to launch come back as an empty optional or
 * an exit code of -1, so the calling test decides what they mean.
 */
#include "desktop_test_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>

#include <stb/stb_image.h>
#include <sys/wait.h>

#include "platform/engine/camera.h"

namespace rf::test {

// Coordinates outside the picture give the nearest edge pixel, so the picture needs at least one
// pixel.
Rgb Picture::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Widened before multiplying; in a picture 1280 wide, pixel (2, 1) starts at byte (1280 + 2) *
    // 4 = 5128.
    const auto* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
}

Rgb Picture::mean(int x0, int y0, int x1, int y1) const {
    Rgb sum;
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
            const Rgb c = at(x, y);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    // A block wholly outside the picture has no pixels and stays black instead of dividing by
    // zero.
    if (n) sum = {sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

int Picture::count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) n += test(at(x, y));
    return n;
}

std::size_t Picture::distinct_colors() const {
    std::set<std::uint32_t> seen;
    // Alpha is left out of the key, so pixels differing only in alpha count as one colour.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        seen.insert(std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
    return seen.size();
}

Picture from_texture(const Texture& texture) { return {texture.width, texture.height, texture.rgba}; }

std::optional<Picture> load_png(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also reads as no bytes.
    if (bytes.empty()) return std::nullopt;
    int w = 0, h = 0, n = 0;
    // The final 4 forces four channels whatever the file holds, which the size of the copy below
    // relies on.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    if (!pixels) return std::nullopt;
    Picture p{w, h, std::vector<std::uint8_t>(pixels, pixels + std::size_t(w) * h * 4)};
    stbi_image_free(pixels);
    return p;
}

bool same_hue(Rgb c, Rgb hue, float min_cosine) {
    // Compare what is left of each colour once its grey part is taken away: light, highlights
    // and haze add grey, they do not turn a colour.
    auto chroma = [](Rgb x) {
        // For example (0.8, 0.5, 0.5) leaves (0.3, 0, 0), a pure red.
        const float grey = std::min({x.r, x.g, x.b});
        return Rgb{x.r - grey, x.g - grey, x.b - grey};
    };
    const Rgb a = chroma(c), b = chroma(hue);
    const float la = std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b), lb = std::sqrt(b.r * b.r + b.g * b.g + b.b * b.b);
    if (la < 0.04f || lb < 0.04f) return false;   // too grey to have a hue
    // The cosine ignores length, so brightness does not matter; the default 0.97 allows about 14
    // degrees between the two.
    return (a.r * b.r + a.g * b.g + a.b * b.b) / (la * lb) >= min_cosine;
}

void use_offscreen_video() {
    // The video driver is overwritten: a developer's own choice would open windows on their display.
    // A test that records sound sets its audio driver first.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

TempFolder::TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("rallyfield-desktop-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ShellFixture::ShellFixture(int width, int height) {
    // Must precede the shell, because SDL picks its driver when video starts.
    use_offscreen_video();
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.visible = false;
    shell_ = std::make_unique<DesktopShell>(options);
    engine_ = std::make_unique<Engine>();
}

void ShellFixture::load(const std::function<void(Engine&)>& build) {
    engine_->register_scene({0, "Test", {}, build});
    engine_->load_scene_now(0);
    engine_->frame(1.0 / 60);
}

Picture ShellFixture::draw() {
    shell_->render(*engine_);
    Picture p = from_texture(shell_->read_back());
    shell_->present();
    return p;
}

GameObject& add_camera(Engine& e, Vec3 position, float pitch_down_degrees, float fov) {
    auto& o = e.create("Main Camera");
    o.set_tag("MainCamera");
    o.set_position(position);
    o.set_rotation(Quat::euler_deg(pitch_down_degrees, 0, 0));
    o.add<Camera>().vertical_fov_degrees = fov;
    return o;
}

std::filesystem::path game_executable() { return std::filesystem::path(RALLY_BINARY_DIR) / "src" / "app" / "rallyfield"; }

GameRun run_game(const std::string& arguments, const std::string& prefix) {
    // The date service's own address may be answered by a game the developer is playing.
    const std::string command = prefix + " '" + game_executable().string() + "' --date-service http://127.0.0.1:9/ " +
                                arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A shell that cannot find the executable exits with 127, while -1 means it never started or
    // was ended by a signal.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace rf::test
