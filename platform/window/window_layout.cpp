#include "platform/window/window_layout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/window/screen_image.h"

namespace kamix {
namespace {

constexpr int kOpeningPercent = 90;

int CeilDiv(int64_t num, int64_t den) {  // Pre: den > 0
    return static_cast<int>(num >= 0 ? (num + den - 1) / den : -((-num) / den));
}

// One axis of the picture: `image` pixels shown on `picture` window pixels.
// Window pixel p (from the picture's edge) shows the image pixel under its
// centre, floor((p + 1/2) * image / picture).
int ImageAt(int p, int image, int picture) {
    if (picture <= 0) return 0;  // no picture yet: nothing but its corner
    p = std::clamp(p, 0, picture - 1);
    return static_cast<int>((2 * int64_t{p} + 1) * image / (2 * int64_t{picture}));
}

// The first window pixel p with ImageAt(p) >= i: the smallest p with
// (2p + 1) * image >= 2 * i * picture.
int FirstAt(int i, int image, int picture) {
    return std::max(0, CeilDiv(2 * int64_t{i} * picture - image, 2 * int64_t{image}));
}

}  // namespace

bool WindowLayout::WholeFactor() const {
    return picture.w % kImageWidth == 0 && picture.h * kImageWidth == picture.w * kImageHeight;
}

double WindowLayout::Scale() const {
    return static_cast<double>(picture.w) / kImageWidth;
}

bool WindowLayout::Contains(int wx, int wy) const {
    return wx >= picture.x && wx < picture.x + picture.w && wy >= picture.y &&
           wy < picture.y + picture.h;
}

int WindowLayout::ImageX(int wx) const {
    return ImageAt(wx - picture.x, kImageWidth, picture.w);
}
int WindowLayout::ImageY(int wy) const {
    return ImageAt(wy - picture.y, kImageHeight, picture.h);
}
int WindowLayout::WindowX(int ix) const {
    return picture.x + FirstAt(ix, kImageWidth, picture.w);
}
int WindowLayout::WindowY(int iy) const {
    return picture.y + FirstAt(iy, kImageHeight, picture.h);
}

PixelRect WindowLayout::WindowRect(const PixelRect& r) const {
    const int x0 = WindowX(r.x), y0 = WindowY(r.y);
    return {x0, y0, WindowX(r.x + r.w) - x0, WindowY(r.y + r.h) - y0};
}

WindowLayout LayoutFor(int w, int h) {
    WindowLayout layout;
    PixelRect& p = layout.picture;
    if (w < kImageWidth || h < kImageHeight) {
        p.w = kImageWidth;
        p.h = kImageHeight;
    } else if (int64_t{w} * kImageHeight <= int64_t{h} * kImageWidth) {  // the width decides
        p.w = w;
        p.h = static_cast<int>((2 * int64_t{w} * kImageHeight + kImageWidth) / (2 * kImageWidth));
    } else {
        p.h = h;
        p.w = static_cast<int>((2 * int64_t{h} * kImageWidth + kImageHeight) / (2 * kImageHeight));
    }
    p.x = (w - p.w) / 2;
    p.y = (h - p.h) / 2;
    return layout;
}

WindowSize OpeningSize(int w, int h) {
    // 8:5 in whole steps: 8k x 5k pixels.
    constexpr int kStepW = 8, kStepH = 5;
    const int k = std::min(w * kOpeningPercent / 100 / kStepW, h * kOpeningPercent / 100 / kStepH);
    if (k * kStepW < kImageWidth) return {kImageWidth, kImageHeight};
    return {k * kStepW, k * kStepH};
}

PixelRect DrawPicture(const uint32_t* image, const PixelRect& from, const WindowLayout& layout,
                      uint32_t* window, int pitch, WindowSize size) {
    const int ix0 = std::max(from.x, 0), ix1 = std::min(from.x + from.w, kImageWidth);
    const int iy0 = std::max(from.y, 0), iy1 = std::min(from.y + from.h, kImageHeight);
    if (ix0 >= ix1 || iy0 >= iy1) return {};
    const PixelRect to = layout.WindowRect({ix0, iy0, ix1 - ix0, iy1 - iy0});
    const int x0 = std::max(to.x, 0), x1 = std::min(to.x + to.w, size.w);
    const int y0 = std::max(to.y, 0), y1 = std::min(to.y + to.h, size.h);
    if (x0 >= x1 || y0 >= y1) return {};
    std::vector<int> columns(static_cast<size_t>(x1 - x0));
    for (int wx = x0; wx < x1; ++wx) columns[wx - x0] = layout.ImageX(wx);
    int drawnRow = -1;  // the image row the last window row shows
    for (int wy = y0; wy < y1; ++wy) {
        uint32_t* out = window + static_cast<size_t>(wy) * pitch + x0;
        const int iy = layout.ImageY(wy);
        if (iy == drawnRow) {  // the row above shows the same image row
            std::memcpy(out, out - pitch, columns.size() * sizeof(uint32_t));
            continue;
        }
        const uint32_t* in = image + static_cast<size_t>(iy) * kImageWidth;
        for (size_t i = 0; i < columns.size(); ++i) out[i] = in[columns[i]];
        drawnRow = iy;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace kamix
