#pragma once
// The page around the canvas (src/app/web/site and web_shell.js): what the game tells it and
// what it hands the game. Every call is safe when the page lacks the hook (node, a bare page).
#include <string>

namespace rf {
class DesktopShell;
class Engine;
struct DeviceInfo;

namespace page {

/// Mounts the persistent folder, reads it back from the browser's storage and asks for the
/// profile's lock; then calls rally_web_start.
void prepare_storage(const std::string& folder);
/// Whether the persistent folder was read back (false: private mode, storage blocked).
bool storage_ready();
/// Copies the persistent folder to the browser's storage soon (after every save).
void persist_soon();
/// Says once on the page that progress cannot be saved.
void storage_blocked();
/// Says on the page that the game is open in another tab.
void profile_in_use();
/// Says on the page that the game has quit and how to play again.
void game_ended();
/// Shows a failure in the page instead of a blank canvas.
void show_failure(const std::string& text);
void open_url(const std::string& url);
/// The page's own origin ("http://127.0.0.1:8090"), which serves the date too.
std::string origin();
/// The browser's renderer, memory and screen.
void read_device_facts(DeviceInfo& device);

/// The game the page's calls (text field, back key, test state) reach from now on.
void attach(Engine& engine, DesktopShell& shell);
/// Before each frame: the text the page's field holds and the back key it was given.
void before_frame(Engine& engine);
/// After each frame: the first picture, each scene's first picture, the text field's place.
void after_frame(Engine& engine);

}  // namespace page
}  // namespace rf
