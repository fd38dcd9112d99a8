#include "app/gl/ui_fonts.h"

#include <cfloat>
#include <filesystem>

#include <imgui.h>

#include "platform/base/log.h"

namespace rf {
namespace {
// Latin with its accents, typographic punctuation, arrows and the euro sign.
const ImWchar kGlyphs[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x2190, 0x2193, 0x20AC, 0x20AC, 0};
constexpr float kSizes[] = {18, 36, 72};
constexpr float kMonoSize = 18;
}  // namespace

UiFonts::UiFonts() {
    ImGuiIO& io = ImGui::GetIO();
    const char* path = RALLY_FONT_PATH;
    if (!std::filesystem::exists(path)) {
        log_error(std::string("UI font ") + path + " is missing; texts use the small built-in font");
        fonts_.push_back(io.Fonts->AddFontDefault());
        return;
    }
    for (float size : kSizes) {
        ImFontConfig config;
        config.OversampleH = size < 30 ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        if (ImFont* font = io.Fonts->AddFontFromFileTTF(path, size, &config, kGlyphs)) fonts_.push_back(font);
    }
    if (fonts_.empty()) fonts_.push_back(io.Fonts->AddFontDefault());
    if (std::filesystem::exists(RALLY_MONO_FONT_PATH)) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.PixelSnapH = true;
        mono_ = io.Fonts->AddFontFromFileTTF(RALLY_MONO_FONT_PATH, kMonoSize, &config, kGlyphs);
    }
}

ImFont* UiFonts::for_size(float pixels, bool monospace) const {
    if (monospace && mono_) return mono_;
    for (ImFont* font : fonts_)
        if (font->FontSize >= pixels * 0.95f) return font;
    return fonts_.back();
}

float UiFonts::width(std::string_view text, float pixels, bool monospace) const {
    return for_size(pixels, monospace)->CalcTextSizeA(pixels, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

}  // namespace rf
