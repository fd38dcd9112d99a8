/*
 * Finds a window by title, copies its pixels off the screen and sends it pointer and button events
 * over one X connection. find_window must succeed first: it sets the window and the screen origin
 * that grab reads from and move_pointer adds to its coordinates. The origin is measured only
 * there, so a window that has moved needs another find_window call.
 */
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>
#include <stdexcept>

namespace mouse_player {
namespace {

// A window that goes away mid-read must not end the program: its grab just fails.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

bool window_named(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    if (!XFetchName(d, w, &name) || !name) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

}  // namespace

XScreen::XScreen() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error("the X server has no test extension to move the pointer with");
    }
    // The handler is process-wide and replaces Xlib's default one, which prints the error and
    // exits.
    XSetErrorHandler(ignore_x_errors);
}

XScreen::~XScreen() {
    // A button still held is let up first, because release needs the open display.
    if (pressed_) release();
    XCloseDisplay(display_);
}

bool XScreen::find_window(const std::string& title) {
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return false;
    window_ = 0;
    // Only direct children of the root are tried. X lists them from bottom to top, so of two
    // windows with the same title the lower one wins.
    for (unsigned i = 0; i < count && !window_; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
            window_named(display_, children[i], title))
            window_ = children[i];
    }
    if (children) XFree(children);
    if (!window_) return false;
    Window child = 0;
    XTranslateCoordinates(display_, window_, root, 0, 0, &origin_x_, &origin_y_, &child);
    return true;
}

bool XScreen::grab(Frame& frame) {
    if (!window_) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window_, &a) || a.map_state != IsViewable) return false;
    // The screen's pixels where the window is, as they are shown (whatever draws into it).
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), origin_x_, origin_y_, unsigned(a.width),
                              unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    frame.width = image->width;
    frame.height = image->height;
    frame.pixels.resize(std::size_t(frame.width) * std::size_t(frame.height));
    // In this layout a pixel's bytes already form 0xRRGGBB on a little-endian machine, so rows can
    // be copied whole.
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                       image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int y = 0; y < frame.height; ++y) {
        std::uint32_t* row = frame.pixels.data() + std::size_t(y) * std::size_t(frame.width);
        if (plain) {
            // Rows are copied one by one because bytes_per_line may include padding.
            std::memcpy(row, image->data + std::size_t(y) * std::size_t(image->bytes_per_line),
                        std::size_t(frame.width) * 4);
            // The unused top byte may hold anything; clearing it gives the same form as the slow
            // path.
            for (int x = 0; x < frame.width; ++x) row[x] &= 0xffffff;
        } else {
            for (int x = 0; x < frame.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                auto channel = [p](unsigned long mask) {
                    if (!mask) return 0u;
                    unsigned long m = mask, v = p & mask;
                    while (!(m & 1)) m >>= 1, v >>= 1;
                    // Scales a channel of any width to 0..255: with mask 0xf800, m ends as 31, and
                    // a v of 16 gives 16 * 255 / 31 = 131.
                    return unsigned(v * 255 / m);
                };
                row[x] = (channel(image->red_mask) << 16) | (channel(image->green_mask) << 8) | channel(image->blue_mask);
            }
        }
    }
    XDestroyImage(image);
    return true;
}

void XScreen::move_pointer(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), origin_x_ + x, origin_y_ + y, CurrentTime);
    // Without the flush the event could wait in Xlib's buffer until a later call.
    XFlush(display_);
}

void XScreen::press() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XFlush(display_);
    pressed_ = true;
}

void XScreen::release() {
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
    pressed_ = false;
}

}  // namespace mouse_player
