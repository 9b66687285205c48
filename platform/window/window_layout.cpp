#include "platform/window/window_layout.h"

#include <algorithm>

#include "platform/window/screen_image.h"

namespace kamix {
namespace {

constexpr int kOpeningScale = 2;

}  // namespace

bool WindowLayout::Contains(int wx, int wy) const {
    return wx >= x && wx < x + kImageWidth * scale && wy >= y && wy < y + kImageHeight * scale;
}

WindowLayout LayoutFor(int w, int h) {
    WindowLayout layout;
    layout.scale = std::max(1, std::min(w / kImageWidth, h / kImageHeight));
    layout.x = (w - kImageWidth * layout.scale) / 2;
    layout.y = (h - kImageHeight * layout.scale) / 2;
    return layout;
}

int OpeningScale(int w, int h) {
    return kImageWidth * kOpeningScale <= w && kImageHeight * kOpeningScale <= h ? kOpeningScale
                                                                                 : 1;
}

}  // namespace kamix
