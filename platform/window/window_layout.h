// Where and how the 640 x 400 image of the screen sits in the window: the
// largest picture of the image's 8:5 shape that the window holds, centred
// with black borders. At a whole factor every image pixel is a square block;
// between factors each window pixel takes the colour of the one image pixel
// under its centre, so every font pixel stays a solid block of one colour
// (blocks one pixel wider or narrower than their neighbours), never a blur.
#pragma once

#include <cstdint>

namespace kamix {

// A rectangle of pixels: its top left corner and its size.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct WindowLayout {
    PixelRect picture;  // the image's picture in the window's pixels

    // Whether the picture is the image enlarged by a whole factor.
    bool WholeFactor() const;
    // The picture's width over the image's.
    double Scale() const;
    bool Contains(int wx, int wy) const;
    // The image pixel shown at the window's column `wx` (row `wy`), for a
    // position on the picture; positions off it give the nearest edge pixel.
    int ImageX(int wx) const;
    int ImageY(int wy) const;
    // The window's first column (row) that shows image column `ix` (row
    // `iy`); the image's width (height) gives the picture's right (bottom)
    // edge. So image pixel (ix, iy) covers the window's columns
    // WindowX(ix) .. WindowX(ix + 1) - 1.
    int WindowX(int ix) const;
    int WindowY(int iy) const;
    // The window's pixels that show the image's rectangle `r`.
    PixelRect WindowRect(const PixelRect& r) const;
};

// The layout in a window (or a full screen) of w x h pixels. A window
// smaller than the image shows the image's middle at its plain size.
WindowLayout LayoutFor(int w, int h);

// The size a window opens with on a display whose usable area is w x h:
// the largest of the 8:5 shape within 90 % of it (the window's frame and
// some desktop around it), at least the image's plain size. Both programs
// open their windows with it, so the main program's window takes the
// launcher's size and place.
struct WindowSize {
    int w = 0, h = 0;
    bool operator==(const WindowSize&) const = default;
};
WindowSize OpeningSize(int w, int h);

// Draws the image's rectangle `from` (image pixels, `image` a row of
// 640 pixels after another) into a window buffer of `size` as the layout
// places it; `pitch` is the buffer's pixels a row. What lies off the image
// or off the buffer is left out. Returns the window's rectangle drawn, clipped.
PixelRect DrawPicture(const uint32_t* image, const PixelRect& from, const WindowLayout& layout,
                      uint32_t* window, int pitch, WindowSize size);

}  // namespace kamix
