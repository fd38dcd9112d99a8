#include "scenes/content/chat_pictures.h"

#include <cmath>
#include <string>

#include "scenes/content/content_cache.h"
#include "scenes/content/paint.h"

namespace rf::content {
namespace {

// The faces are laid out on a 64-unit square, drawn 8 times finer and averaged down 4 times:
// a 128-pixel picture with smooth edges that stays crisp at the size the match shows it.
constexpr float kSize = 64;
constexpr float kMid = kSize / 2.f;
constexpr int kPixels = 128;
constexpr int kSamples = 4;   // per pixel along each axis
constexpr float kScale = float(kPixels * kSamples) / kSize;

/// Draws in layout units onto the fine texture.
struct Canvas {
    Texture fine{"chat", kPixels * kSamples, kPixels * kSamples};

    void circle(float cx, float cy, float r, Color c, float inner = 0) {
        fill_circle(fine, cx * kScale, cy * kScale, r * kScale, c, inner * kScale);
    }
    void rect(float x, float y, float w, float h, Color c) {
        fill_rect(fine, int(x * kScale), int(y * kScale), int(w * kScale), int(h * kScale), c);
    }
    /// A round-ended stroke along a parabola from (cx - width, base) through (cx, base + bend).
    void arc(float cx, float base, float bend, float width, float thickness, Color c) {
        for (float x = -width; x <= width; x += 0.1f)
            circle(cx + x, base + bend * (1 - (x * x) / (width * width)), thickness, c);
    }
};

/// A curved mouth: `bend` > 0 smiles (the middle sags), < 0 frowns (the middle rises).
void mouth(Canvas& t, float bend, Color c, float width = 14) {
    t.arc(kMid, bend > 0 ? 40 : 48, bend, width, 1.8f, c);
}

void eyes(Canvas& t, Color c, float r = 4) {
    t.circle(kMid - 10, 24, r, c);
    t.circle(kMid + 10, 24, r, c);
}

Texture face(int n) {
    Canvas t;
    const Color ink = rgb(0x3e2723);
    switch (n) {
        case 0:
            t.circle(kMid, kMid, 30, rgb(0xffd54f));
            eyes(t, ink);
            mouth(t, 8, ink);
            break;
        case 1:   // an open laughing mouth
            t.circle(kMid, kMid, 30, rgb(0xffb300));
            eyes(t, ink, 3);
            t.circle(kMid, 40, 12, ink);
            t.rect(kMid - 13, 27, 26, 13, rgb(0xffb300));
            t.circle(kMid, 46, 5, rgb(0xef5350));
            break;
        case 2: {   // a red heart on green: two lobes over a point
            t.circle(kMid, kMid, 30, rgb(0x66bb6a));
            const Color red = rgb(0xe53935);
            t.circle(kMid - 9, 27, 10, red);
            t.circle(kMid + 9, 27, 10, red);
            for (float y = 27; y <= 50; y += 1 / kScale) {
                const float half = 19 * (50 - y) / 23;
                t.rect(kMid - half, y, 2 * half, 1 / kScale + 1e-3f, red);
            }
            break;
        }
        case 3:
            t.circle(kMid, kMid, 30, rgb(0x64b5f6));
            eyes(t, ink);
            mouth(t, -7, ink);
            t.circle(kMid + 12, 33, 3, rgb(0xe3f2fd));   // a tear
            break;
        case 4:   // red, with slanted brows
            t.circle(kMid, kMid, 30, rgb(0xe53935));
            eyes(t, ink, 3.5f);
            for (float i = 0; i < 10; i += 0.1f) {
                t.circle(kMid - 16 + i, 14 + i * 0.6f, 1.5f, ink);
                t.circle(kMid + 16 - i, 14 + i * 0.6f, 1.5f, ink);
            }
            mouth(t, -5, ink, 10);
            break;
        default:   // round eyes and a round mouth
            t.circle(kMid, kMid, 30, rgb(0xce93d8));
            t.circle(kMid - 10, 24, 6, rgb(0xffffff));
            t.circle(kMid + 10, 24, 6, rgb(0xffffff));
            eyes(t, ink, 3);
            t.circle(kMid, 44, 7, ink, 4);
            break;
    }
    return downsample(t.fine, kSamples);
}

constexpr const char* kLooks[kChatPictureCount] = {"happy", "laughing", "heart", "sad", "angry", "surprised"};

std::vector<std::shared_ptr<const Sprite>> make_pictures() {
    std::vector<std::shared_ptr<const Sprite>> out;
    for (int n = 0; n < kChatPictureCount; ++n) {
        const std::string name = std::string("chat_") + kLooks[n];
        // Drawn finely and averaged down, they take a while: a run keeps them for the next.
        auto texture = std::make_shared<Texture>(cached_picture(name, [n] { return face(n); }));
        texture->name = name;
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
