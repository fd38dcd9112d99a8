#include "app/gl/ui_renderer.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "app/gl/frame_key.h"
#include "app/gl/shader_prelude.h"
#include "app/gl/texture_cache.h"
#include "app/gl/ui_fonts.h"

namespace rf {
namespace {

ImU32 to_imgui(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a, 0.f, 1.f)}); }

}  // namespace

UiRenderer::UiRenderer(SDL_Window* window, void* gl_context) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, gl_context);
    ImGui_ImplOpenGL3_Init(glsl_version_line(current_glsl_dialect()));
    fonts_ = std::make_unique<UiFonts>();
}

UiRenderer::~UiRenderer() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void UiRenderer::prepare(const std::vector<std::string_view>& texts) {
    ImGui::SetCurrentContext(context_);
    // A text in a script the atlas lacks brings its block in before anything is measured, so
    // it never shows as replacement glyphs for a frame.
    bool missing = false;
    for (std::string_view text : texts) missing |= fonts_->need(text);
    if (missing && fonts_->rebuild_if_needed()) {
        ++font_builds_;   // the atlas's pictures changed under the same texture
        if (font_uploaded_) {
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
    }
    // Texts are measured before the first frame's set-up would make the atlas.
    if (!ImGui::GetIO().Fonts->IsBuilt()) ImGui::GetIO().Fonts->Build();
}

float UiRenderer::width(std::string_view text, float size, render::UiFace face) {
    return fonts_->width(text, size, face == render::UiFace::Mono);
}

void UiRenderer::append_key(const render::UiDrawList& list, std::size_t begin, std::size_t end, TextureCache& textures,
                            std::vector<std::uint8_t>& key) {
    append_bytes(key, font_builds_);
    append_bytes(key, end - begin);
    // Field by field: a command's padding holds no picture.
    for (std::size_t i = begin; i < end; ++i) {
        const render::UiCommand& c = list.commands[i];
        append_bytes(key, c.kind);
        append_bytes(key, c.clip);
        if (c.kind == render::UiCommand::Kind::Quad) {
            const render::UiQuad& q = c.quad;
            const auto* tex = textures.get(q.texture, TextureCache::Use::Interface);
            for (float v : {q.box.x0, q.box.y0, q.box.x1, q.box.y1, q.color.r, q.color.g, q.color.b, q.color.a, q.radius,
                            q.outline, q.u0, q.v0, q.u1, q.v1})
                append_bytes(key, v);
            append_bytes(key, tex ? tex->id : 0u);
        } else {
            const render::UiTextRun& t = c.text;
            append_bytes(key, t.face);
            for (float v : {t.size, t.x, t.y, t.color.r, t.color.g, t.color.b, t.color.a}) append_bytes(key, v);
            append_bytes(key, t.text.size());
            key.insert(key.end(), t.text.begin(), t.text.end());
        }
    }
}

void UiRenderer::append_backdrop_key(const render::UiDrawList& list, TextureCache& textures, std::vector<std::uint8_t>& key) {
    append_key(list, 0, std::min(list.backdrop_end, list.commands.size()), textures, key);
}

void UiRenderer::append_top_key(const render::UiDrawList& list, TextureCache& textures, std::vector<std::uint8_t>& key) {
    append_key(list, std::min(list.backdrop_end, list.commands.size()), list.commands.size(), textures, key);
}

void UiRenderer::build(const render::UiDrawList& list, TextureCache& textures) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    font_uploaded_ = true;   // the first frame's set-up uploads the atlas
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const render::UiCommand& c = list.commands[i];
        ImDrawList* draw = i < list.backdrop_end ? ImGui::GetBackgroundDrawList() : ImGui::GetForegroundDrawList();
        draw->PushClipRect({c.clip.x0, c.clip.y0}, {c.clip.x1, c.clip.y1}, false);
        if (c.kind == render::UiCommand::Kind::Quad) {
            const render::UiQuad& q = c.quad;
            const ImVec2 p0{q.box.x0, q.box.y0}, p1{q.box.x1, q.box.y1};
            const ImU32 color = to_imgui(q.color);
            if (q.outline > 0) {
                draw->AddRect(p0, p1, color, q.radius, 0, q.outline);
            } else if (const auto* tex = textures.get(q.texture, TextureCache::Use::Interface)) {
                draw->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(tex->id)), p0, p1,
                                      {q.u0, q.v0}, {q.u1, q.v1}, color, q.radius);
            } else {
                draw->AddRectFilled(p0, p1, color, q.radius);
            }
        } else {
            const render::UiTextRun& t = c.text;
            draw->AddText(fonts_->for_size(t.size, t.face == render::UiFace::Mono), t.size, {t.x, t.y}, to_imgui(t.color),
                          t.text.data(), t.text.data() + t.text.size());
        }
        draw->PopClipRect();
    }
    ImGui::Render();
}

void UiRenderer::render_layer(bool backdrop) {
    ImGui::SetCurrentContext(context_);
    const ImDrawData* all = ImGui::GetDrawData();
    if (!all || !all->Valid) return;
    const ImDrawList* under = ImGui::GetBackgroundDrawList();
    std::vector<ImDrawList*> lists;
    ImDrawData part = *all;
    part.TotalIdxCount = part.TotalVtxCount = 0;
    for (int i = 0; i < all->CmdListsCount; ++i)
        if ((all->CmdLists[i] == under) == backdrop) {
            lists.push_back(all->CmdLists[i]);
            part.TotalIdxCount += all->CmdLists[i]->IdxBuffer.Size;
            part.TotalVtxCount += all->CmdLists[i]->VtxBuffer.Size;
        }
    if (lists.empty()) return;
    part.CmdLists = lists.data();
    part.CmdListsCount = int(lists.size());
    ImGui_ImplOpenGL3_RenderDrawData(&part);
}

void UiRenderer::draw_backdrop() { render_layer(true); }
void UiRenderer::draw_top() { render_layer(false); }

}  // namespace rf
