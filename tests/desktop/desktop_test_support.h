#pragma once
// Helpers of the desktop tests: pictures decoded from PNG or read back from the shell, colour
// checks on them, an offscreen window with a small scene of its own, and runs of the game
// executable.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/desktop_shell.h"
#include "platform/engine/engine.h"
#include "platform/engine/texture.h"

namespace rf::test {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float luminance() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

/// A picture, row 0 at the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    Rgb at(int x, int y) const;
    /// The mean colour of the block [x0, x1) x [y0, y1).
    Rgb mean(int x0, int y0, int x1, int y1) const;
    /// How many pixels of the block pass `test`.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
    /// How many different colours it has (a blank or failed picture has one or two).
    std::size_t distinct_colors() const;
};

Picture from_texture(const Texture& texture);
std::optional<Picture> load_png(const std::filesystem::path& path);

/// Whether `c` has the hue of `hue`: their colours, less their grey parts, point the same way
/// (light scales a surface's colour and highlights and haze add grey; neither turns it).
bool same_hue(Rgb c, Rgb hue, float min_cosine = 0.97f);

/// Makes SDL use its offscreen driver and silent sound unless the run chose others.
void use_offscreen_video();

/// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// An engine showing one scene built by `build`, and a hidden window that draws it.
class ShellFixture {
public:
    explicit ShellFixture(int width = 1280, int height = 720);
    /// Builds the scene and runs one frame.
    void load(const std::function<void(Engine&)>& build);
    /// Draws the engine's state and reads the picture back.
    Picture draw();
    Engine& engine() { return *engine_; }
    DesktopShell& shell() { return *shell_; }

private:
    std::unique_ptr<DesktopShell> shell_;
    std::unique_ptr<Engine> engine_;
};

/// A camera at `position` looking along `forward` (tagged as the scene's main camera).
GameObject& add_camera(Engine& e, Vec3 position, float pitch_down_degrees = 0, float fov = 50);

/// The game executable of this build.
std::filesystem::path game_executable();

struct GameRun {
    int exit_code = -1;
    std::string output;   // standard output and standard error together
};
/// Runs the game executable with `arguments` (already quoted for the shell); `prefix` goes
/// before the executable (an environment or a wrapper such as xvfb-run).
GameRun run_game(const std::string& arguments, const std::string& prefix = {});

}  // namespace rf::test
