/*
 * Scans the rows in order and, at an accepted pixel not yet seen, grows a patch through its
 * neighbours with an explicit stack, so a big patch cannot overflow the call stack. The scan and
 * the fill share one map of seen pixels, which keeps a pixel from landing in two patches. Patches
 * come out in the order their first pixel is met.
 */
#pragma once
// The flood fill behind find_blobs (a template, so each colour test is inlined).
#include <algorithm>
#include <cstdint>
#include <vector>

namespace mouse_player {

template <class Keep>
std::vector<Blob> find_blobs(const Frame& frame, int top, int bottom, int min_count, Keep keep) {
    std::vector<Blob> blobs;
    top = std::max(0, top);
    bottom = std::min(frame.height, bottom);
    if (top >= bottom || frame.width <= 0) return blobs;
    const int w = frame.width;
    // Covers only the searched rows, so index() subtracts top, while stack entries count from the
    // frame's row 0: with w = 10 and top = 2, pixel (3, 4) is 23 here and 43 on the stack.
    std::vector<std::uint8_t> seen(std::size_t(w) * std::size_t(bottom - top), 0);
    std::vector<int> stack;
    auto index = [&](int x, int y) { return std::size_t(y - top) * std::size_t(w) + std::size_t(x); };
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[index(x, y)] || !keep(frame.at(x, y))) continue;
            Blob b{0, 0, x, y, x, y, 0};
            double sx = 0, sy = 0;
            stack.assign(1, y * w + x);
            seen[index(x, y)] = 1;
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                const int px = p % w, py = p / w;
                sx += px;
                sy += py;
                b.count += 1;
                b.left = std::min(b.left, px);
                b.right = std::max(b.right, px);
                b.top = std::min(b.top, py);
                b.bottom = std::max(b.bottom, py);
                const int nx[4] = {px - 1, px + 1, px, px};
                const int ny[4] = {py, py, py - 1, py + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || nx[k] >= w || ny[k] < top || ny[k] >= bottom) continue;
                    std::uint8_t& s = seen[index(nx[k], ny[k])];
                    if (s || !keep(frame.at(nx[k], ny[k]))) continue;
                    // Marked when pushed, not when popped: otherwise two neighbours could both
                    // push this pixel and it would be counted twice.
                    s = 1;
                    stack.push_back(ny[k] * w + nx[k]);
                }
            }
            if (b.count < min_count) continue;
            b.x = float(sx / b.count);
            b.y = float(sy / b.count);
            blobs.push_back(b);
        }
    }
    return blobs;
}

}  // namespace mouse_player
