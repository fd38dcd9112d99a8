#include "scenes/content/chat_pictures.h"

#include <cmath>
#include <string>

#include "scenes/content/paint.h"

namespace rf::content {
namespace {

constexpr int kSize = 64;
constexpr float kMid = kSize / 2.f;

/// A curved mouth: `bend` > 0 smiles (the middle sags), < 0 frowns (the middle rises).
void mouth(Texture& t, float bend, Color c, float width = 14) {
    const float base = bend > 0 ? 40 : 48;
    for (float x = -width; x <= width; x += 0.5f)
        fill_circle(t, kMid + x, base + bend * (1 - (x * x) / (width * width)), 1.8f, c);
}

void eyes(Texture& t, Color c, float r = 4) {
    fill_circle(t, kMid - 10, 24, r, c);
    fill_circle(t, kMid + 10, 24, r, c);
}

Texture face(int n, std::string& look) {
    Texture t("chat", kSize, kSize);
    const Color ink = rgb(0x3e2723);
    switch (n) {
        case 0:
            fill_circle(t, kMid, kMid, 30, rgb(0xffd54f));
            eyes(t, ink);
            mouth(t, 8, ink);
            look = "happy";
            break;
        case 1:   // an open laughing mouth
            fill_circle(t, kMid, kMid, 30, rgb(0xffb300));
            eyes(t, ink, 3);
            fill_circle(t, kMid, 40, 12, ink);
            fill_rect(t, int(kMid) - 13, 27, 26, 13, rgb(0xffb300));
            fill_circle(t, kMid, 46, 5, rgb(0xef5350));
            look = "laughing";
            break;
        case 2:   // a red heart on green
            fill_circle(t, kMid, kMid, 30, rgb(0x66bb6a));
            fill_circle(t, kMid - 9, 27, 10, rgb(0xe53935));
            fill_circle(t, kMid + 9, 27, 10, rgb(0xe53935));
            for (int y = 27; y <= 50; ++y) {
                const int half = 19 * (50 - y) / 23;
                fill_rect(t, int(kMid) - half, y, 2 * half, 1, rgb(0xe53935));
            }
            look = "heart";
            break;
        case 3:
            fill_circle(t, kMid, kMid, 30, rgb(0x64b5f6));
            eyes(t, ink);
            mouth(t, -7, ink);
            fill_circle(t, kMid + 12, 33, 3, rgb(0xe3f2fd));   // a tear
            look = "sad";
            break;
        case 4:   // red, with slanted brows
            fill_circle(t, kMid, kMid, 30, rgb(0xe53935));
            eyes(t, ink, 3.5f);
            for (int i = 0; i < 10; ++i) {
                fill_circle(t, kMid - 16 + float(i), 14 + float(i) * 0.6f, 1.5f, ink);
                fill_circle(t, kMid + 16 - float(i), 14 + float(i) * 0.6f, 1.5f, ink);
            }
            mouth(t, -5, ink, 10);
            look = "angry";
            break;
        default:   // round eyes and a round mouth
            fill_circle(t, kMid, kMid, 30, rgb(0xce93d8));
            fill_circle(t, kMid - 10, 24, 6, rgb(0xffffff));
            fill_circle(t, kMid + 10, 24, 6, rgb(0xffffff));
            eyes(t, ink, 3);
            fill_circle(t, kMid, 44, 7, ink, 4);
            look = "surprised";
            break;
    }
    return t;
}

std::vector<std::shared_ptr<const Sprite>> make_pictures() {
    std::vector<std::shared_ptr<const Sprite>> out;
    for (int n = 0; n < kChatPictureCount; ++n) {
        std::string look;
        auto texture = std::make_shared<Texture>(face(n, look));
        texture->name = "chat_" + look;
        out.push_back(std::make_shared<const Sprite>(Sprite{texture->name, texture}));
    }
    return out;
}

}  // namespace

const std::vector<std::shared_ptr<const Sprite>>& chat_picture_sprites() {
    static const auto pictures = make_pictures();
    return pictures;
}

}  // namespace rf::content
