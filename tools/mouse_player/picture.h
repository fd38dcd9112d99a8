#pragma once
// What the mouse player finds in one picture of the game's window, by colour and shape only:
// the orange ball, the player's dark red racket, the panels' blue buttons and the score's two
// numbers. Nothing here knows where the game puts anything.
#include <cstdint>
#include <optional>
#include <vector>

namespace mouse_player {

/// One picture: width x height pixels, each 0x00RRGGBB, row after row.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

/// A patch of pixels of one kind: its centre, its extent and how many pixels it has.
struct Blob {
    float x = 0, y = 0;          // centre of its pixels
    int left = 0, top = 0, right = 0, bottom = 0;   // bounding box, inclusive
    int count = 0;

    int box_width() const { return right - left + 1; }
    int box_height() const { return bottom - top + 1; }
    /// Half the larger side: the radius of a round thing even when part of it is covered.
    float radius() const;
};

/// The ball's radius in pixels: from its area, which is steadier than its box, unless part of
/// it is covered (by the net, a racket), when its box says more.
float ball_radius(const Blob& ball);

/// The part of the picture below the score bar, where the table is (the bar is the top 14 %).
int play_area_top(const Frame& frame);

/// The lit orange of the ball: a strong red, a middle green and little blue; skin, wood,
/// the floor and the rackets' reds are all outside it.
bool is_ball_colour(std::uint32_t rgb);
/// The player's racket, opaque or see-through over the table or the floor: a dark red.
bool is_racket_colour(std::uint32_t rgb);
/// The panels' main button, and the quieter grey-blue of their other buttons.
bool is_button_colour(std::uint32_t rgb);
bool is_quiet_button_colour(std::uint32_t rgb);

/// Every connected patch (4-neighbours) of pixels that `keep` accepts in rows [top, bottom)
/// with at least `min_count` pixels.
template <class Keep>
std::vector<Blob> find_blobs(const Frame& frame, int top, int bottom, int min_count, Keep keep);

/// The ball: the roundest orange patch of plausible size under the score bar.
std::optional<Blob> find_ball(const Frame& frame);
/// The player's racket: the largest dark red patch under the score bar.
std::optional<Blob> find_racket(const Frame& frame);

/// Buttons: filled rectangles of a button's colour at least 60 x 30 pixels.
struct Buttons {
    std::vector<Blob> main;      // the blue ones
    std::vector<Blob> quiet;     // the grey-blue ones under the score bar
    /// A level's result panel shows its main button among quiet ones of the same width.
    bool is_result_panel() const;
};
Buttons find_buttons(const Frame& frame);

/// Which pixels of one of the score's numbers are bright, against the bar around it: compared
/// frame to frame, a change is a point; a panel dimming the screen is none. `right`: the computer's number, else the player's.
std::vector<bool> score_marks(const Frame& frame, bool right);

}  // namespace mouse_player

#include "picture_blobs.h"
