#include "app/web/web_page.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "app/desktop/desktop_shell.h"
#include "platform/render/canvas_layout.h"
#include "app/host/json_writer.h"
#include "app/host/state_dump.h"
#include "platform/engine/app_services.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_rect.h"

namespace rf::page {
namespace {

struct Bridge {
    Engine* engine = nullptr;
    DesktopShell* shell = nullptr;
    // From the page's text field, waiting for the next frame.
    bool text_waiting = false;
    std::string text;
    bool text_done = false;
    int back_presses = 0;
    bool back_held = false;
    // What the page was last told.
    bool field_shown = false;
    bool first_frame_told = false;
    int scene_told = -1;
    std::string state;   // the last answer to rally_page_state, alive until the next call
};

Bridge& bridge() {
    static Bridge b;
    return b;
}

std::string take_page_string(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

EM_JS(void, js_prepare_storage, (const char* folder), { Module.rallyWeb.prepare(UTF8ToString(folder)); });
EM_JS(int, js_storage_ready, (), { return (Module.rallyWeb && Module.rallyWeb.storageOk) ? 1 : 0; });
EM_JS(void, js_persist_soon, (), { if (Module.rallyWeb) Module.rallyWeb.persistSoon(); });
EM_JS(void, js_page_call, (const char* name), {
    var hook = UTF8ToString(name);
    if (typeof window !== 'undefined' && window.rallyPage && window.rallyPage[hook]) window.rallyPage[hook]();
});
EM_JS(void, js_scene_shown, (int index), {
    if (typeof window !== 'undefined' && window.rallyPage && window.rallyPage.sceneShown) window.rallyPage.sceneShown(index);
});
EM_JS(void, js_show_failure, (const char* text), {
    var message = UTF8ToString(text);
    if (typeof window !== 'undefined' && window.rallyPage && window.rallyPage.showFailure) window.rallyPage.showFailure(message);
    else console.error(message);
});
EM_JS(void, js_show_text_field, (const char* text, int limit, const char* placeholder), {
    if (typeof window !== 'undefined' && window.rallyPage && window.rallyPage.showTextField)
        window.rallyPage.showTextField(UTF8ToString(text), limit, UTF8ToString(placeholder));
});
EM_JS(void, js_open_url, (const char* url), {
    if (typeof window !== 'undefined') window.open(UTF8ToString(url), '_blank', 'noopener');
});
EM_JS(char*, js_origin, (), {
    function rallyCString(value) { var size = lengthBytesUTF8(value) + 1, text = _malloc(size); stringToUTF8(value, text, size); return text; }
    var origin = (typeof location !== 'undefined' && location.origin && location.origin !== 'null') ? location.origin
                                                                                                  : 'http://127.0.0.1';
    return rallyCString(origin);
});
// The real renderer's name where the browser tells it (WEBGL_debug_renderer_info), else WebGL's.
EM_JS(char*, js_renderer, (), {
    function rallyCString(value) { var size = lengthBytesUTF8(value) + 1, text = _malloc(size); stringToUTF8(value, text, size); return text; }
    var gl = (typeof GL !== 'undefined' && GL.currentContext) ? GL.currentContext.GLctx : null;
    if (!gl) return rallyCString('unknown');
    var ext = gl.getExtension('WEBGL_debug_renderer_info');
    return rallyCString(String(ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)));
});
EM_JS(int, js_screen, (int which), {
    if (typeof screen === 'undefined') return 0;
    var ratio = (typeof devicePixelRatio !== 'undefined' && devicePixelRatio) ? devicePixelRatio : 1;
    return Math.round((which ? screen.height : screen.width) * ratio);
});

int utf8_characters(const std::string& text) {
    int count = 0;
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

/// The page's field replaces what the game's field holds: as many backspaces as it has
/// characters, then the page's text, then Enter when the page is done.
void apply_page_text(Engine& engine, Bridge& b) {
    if (!b.text_waiting) return;
    b.text_waiting = false;
    if (!engine.ui().typing()) return;
    const int old = utf8_characters(engine.ui().edit_text());
    for (int i = 0; i < old; ++i) engine.input().type_key(TextEdit::Kind::Backspace);
    if (!b.text.empty()) engine.input().type_text(b.text);
    if (b.text_done) engine.input().type_key(TextEdit::Kind::Commit);
}

/// Where an object is on the page: [x, y, width, height] of a UI object's rectangle, [x, y]
/// of a 3D object's position seen by the main camera, in CSS pixels from the canvas's top left.
void write_screen(JsonWriter& j, const GameObject& o, const Camera* camera, const CanvasLayout& layout) {
    float x = 0, y = 0;
    if (const auto& r = o.ui_rect()) {
        layout.canvas_to_window(r->x, r->y, x, y);
        j.key("screen").begin_array().value(x).value(y).value(r->width * layout.scale).value(r->height * layout.scale).end_array();
    } else if (camera) {
        const Vec3 p = camera->world_to_screen_point(o.position(), kCanvasWidth, kCanvasHeight);
        layout.canvas_to_window(p.x, p.y, x, y);
        j.key("screen").begin_array().value(x).value(y).end_array();
    }
}

}  // namespace

void prepare_storage(const std::string& folder) { js_prepare_storage(folder.c_str()); }
bool storage_ready() { return js_storage_ready() != 0; }
void persist_soon() { js_persist_soon(); }
void storage_blocked() { js_page_call("storageBlocked"); }
void profile_in_use() { js_page_call("profileInUse"); }
void game_ended() { js_page_call("gameEnded"); }
void show_failure(const std::string& text) { js_show_failure(text.c_str()); }
void open_url(const std::string& url) { js_open_url(url.c_str()); }
std::string origin() { return take_page_string(js_origin()); }

void read_device_facts(DeviceInfo& device) {
    device.graphics_device = take_page_string(js_renderer());
    device.display_width = js_screen(0);
    device.display_height = js_screen(1);
    device.display_refresh_hz = 0;   // a page is not told
}

void attach(Engine& engine, DesktopShell& shell) {
    bridge().engine = &engine;
    bridge().shell = &shell;
}

void before_frame(Engine& engine) {
    Bridge& b = bridge();
    apply_page_text(engine, b);
    // The browser's back: one press and release of the game's back key, a frame each.
    if (b.back_held) {
        engine.input().release_key("Escape");
        b.back_held = false;
    } else if (b.back_presses > 0) {
        --b.back_presses;
        engine.input().press_key("Escape");
        b.back_held = true;
    }
}

void after_frame(Engine& engine) {
    Bridge& b = bridge();
    if (!b.first_frame_told) {
        b.first_frame_told = true;
        js_page_call("firstFrame");
    }
    if (engine.scene_index() != b.scene_told) {
        b.scene_told = engine.scene_index();
        js_scene_shown(b.scene_told);
    }
    // The page's own text field stands in for the game's while it has the keyboard, so a
    // phone shows its keyboard.
    const InputField* field = engine.ui().focused_field(engine);
    if (field && !b.field_shown) {
        js_show_text_field(engine.ui().edit_text().c_str(), field->character_limit, field->placeholder.c_str());
    } else if (!field && b.field_shown) {
        js_page_call("hideTextField");
    }
    b.field_shown = field != nullptr;
}

}  // namespace rf::page

extern "C" {
/// The page's text field changed (done 0) or was confirmed (done 1).
EMSCRIPTEN_KEEPALIVE void rally_page_text(const char* utf8, int done) {
    auto& b = rf::page::bridge();
    b.text_waiting = true;
    b.text = utf8 ? utf8 : "";
    b.text_done = done != 0;
}
/// The browser's back button.
EMSCRIPTEN_KEEPALIVE void rally_page_back() { ++rf::page::bridge().back_presses; }
/// The game's state for tests: the driver's dump, each object with its place on the page
/// ("screen", see write_screen).
EMSCRIPTEN_KEEPALIVE const char* rally_page_state() {
    auto& b = rf::page::bridge();
    if (!b.engine || !b.shell) return "{}";
    const rf::Camera* camera = b.engine->main_camera();
    const rf::CanvasLayout layout = b.shell->layout();
    b.state = rf::dump_state(*b.engine, [&](rf::JsonWriter& j, const rf::GameObject& o) {
        rf::page::write_screen(j, o, camera, layout);
    });
    return b.state.c_str();
}
}
