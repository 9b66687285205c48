// Where the 640 x 400 image of the screen sits in the window: enlarged by a
// whole factor, as large as the window holds, centred with black borders,
// so every pixel of the font stays square and sharp.
#pragma once

namespace kamix {

struct WindowLayout {
    int scale = 1;
    int x = 0, y = 0;  // the image's top left corner in the window
    bool Contains(int wx, int wy) const;
};

// The layout in a window (or full screen) of w x h pixels; the factor is at
// least 1, so a window smaller than the image shows its middle.
WindowLayout LayoutFor(int w, int h);

// The factor a window opens with on a display whose usable area is
// w x h: 2 where that fits, else 1. Both programs open their windows with
// it, so the main program's window takes the launcher's size and place.
int OpeningScale(int w, int h);

}  // namespace kamix
