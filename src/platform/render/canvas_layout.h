#pragma once
// Where the game's 1280 x 720 canvas sits in a window of any size: scaled uniformly to fit and
// centred, with bars on the longer side. The 3D view and the UI both fill exactly this
// rectangle, so a pointer that maps onto the canvas hits what the player sees.
namespace rf {

struct CanvasLayout {
    float window_width = 1280, window_height = 720;   // window coordinates (what SDL events use)
    float x = 0, y = 0;                              // the canvas' top-left corner in the window
    float scale = 1;                                 // window units per canvas pixel

    /// The layout for a window of this size.
    static CanvasLayout fit(float window_width, float window_height);

    float width() const;
    float height() const;
    /// A window point on the canvas, kept within it (a drag can leave the window).
    void window_to_canvas(float wx, float wy, float& cx, float& cy) const;
    void canvas_to_window(float cx, float cy, float& wx, float& wy) const;
};

}  // namespace rf
