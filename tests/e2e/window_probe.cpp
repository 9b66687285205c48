// The window of a real run, seen from the X server as a person sees it:
//
//   window_probe text WINDOW [PNG]   the screen read back from the window's
//                                    pixels: each 8 x 16 cell (enlarged as
//                                    the window shows it, each font pixel a
//                                    solid block) matched against the
//                                    console font's glyphs and the VGA
//                                    colours; 25 rows of UTF-8 on stdout, a
//                                    "?" for a cell that matches nothing.
//                                    With PNG, the picture is saved there.
//                                    A first line gives the window's size,
//                                    the picture's size and place in it,
//                                    its scale (whole or not) and whether
//                                    all around it is black.
//   window_probe close WINDOW        what a window manager's close button
//                                    sends: WM_DELETE_WINDOW.
//   window_probe frames SECONDS -- COMMAND...
//                                    runs COMMAND (no terminal) for SECONDS
//                                    and reports, for each top-level window
//                                    it drew, its geometry and when (in ms
//                                    from the start) it was created, mapped,
//                                    first and last drawn (XDamage: each
//                                    drawing that the server received since
//                                    the last one was seen is one frame),
//                                    and destroyed (-1: not yet).
//
// WINDOW is a window id as xdotool prints it. The display is $DISPLAY.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/window/console_font.h"
#include "platform/window/screen_image.h"
#include "platform/window/window_layout.h"

namespace {

using namespace kamix;

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * w + x]; }
};

Display* OpenDisplayOrDie() {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "window_probe: no display\n");
        std::exit(2);
    }
    return d;
}

Window WindowArg(const char* text) {
    return static_cast<Window>(std::strtoul(text, nullptr, 0));
}

std::optional<Image> Grab(Display* d, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a)) return std::nullopt;
    XImage* x = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width),
                          static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (x == nullptr) return std::nullopt;
    Image img{a.width, a.height, {}};
    img.rgb.resize(static_cast<size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int xx = 0; xx < a.width; ++xx) {
            const unsigned long p = XGetPixel(x, xx, y);
            auto channel = [&](unsigned long mask) {
                int shift = 0;
                while (mask != 0 && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<uint32_t>(((p >> shift) & mask) * 255 / (mask ? mask : 1));
            };
            img.rgb[static_cast<size_t>(y) * a.width + xx] =
                channel(x->red_mask) << 16 | channel(x->green_mask) << 8 | channel(x->blue_mask);
        }
    }
    XDestroyImage(x);
    return img;
}

// PNG: signature, IHDR, one zlib-compressed IDAT of RGB rows, IEND.
void WritePng(const Image& img, const char* path) {
    auto be32 = [](std::string& s, uint32_t v) {
        for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                              static_cast<uInt>(body.size()))));
    };
    std::string raw;
    for (int y = 0; y < img.h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < img.w; ++x) {
            const uint32_t p = img.At(x, y);
            raw += static_cast<char>(p >> 16);
            raw += static_cast<char>(p >> 8);
            raw += static_cast<char>(p);
        }
    }
    uLongf size = compressBound(raw.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    packed.resize(size);
    std::string ihdr;
    be32(ihdr, static_cast<uint32_t>(img.w));
    be32(ihdr, static_cast<uint32_t>(img.h));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
    std::string png = "\x89PNG\r\n\x1A\n";
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return;
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
}

// The cell reader: each glyph bitmap, and the colour numbers of the VGA.
class CellReader {
public:
    explicit CellReader(const ConsoleFont& font) : font_(font) {
        for (int g = 255; g >= 0; --g) byBitmap_[font.glyphs[g]] = g;  // the lowest code wins
    }

    // The character of the cell at (row, col) of the screen's image; '?'
    // when it matches nothing.
    std::string Read(const Image& img, const WindowLayout& l, int row, int col) const {
        int colours[kCellHeight][kCellWidth];
        std::vector<int> seen;
        for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                const int c =
                    ColourAt(img, l, (col - 1) * kCellWidth + x, (row - 1) * kCellHeight + y);
                if (c < 0) return "?";
                colours[y][x] = c;
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        }
        if (seen.size() == 1) return seen[0] >= 8 ? Glyph(219) : Glyph(' ');
        if (seen.size() != 2) return "?";
        std::optional<int> best;
        for (int on : {seen[0], seen[1]}) {
            const int off = on == seen[0] ? seen[1] : seen[0];
            if (off >= 8) continue;  // a background is one of the first eight colours
            ConsoleFont::Glyph bits{};
            for (int y = 0; y < kCellHeight; ++y) {
                for (int x = 0; x < kCellWidth; ++x) {
                    if (colours[y][x] == on) bits[y] |= static_cast<uint8_t>(0x80 >> x);
                }
            }
            const std::optional<int> g = Match(bits);
            if (g && (!best || *g < *best)) best = g;
        }
        return best ? Glyph(*best) : "?";
    }

private:
    static std::string Glyph(int code) {
        std::string s;
        AppendUtf8(s, code == 0 || code == 255 ? U' ' : Cp437Glyph(static_cast<uint8_t>(code)));
        return s;
    }

    // The glyph of exactly these bits, or one whose other rows match with
    // the caret's rows lit.
    std::optional<int> Match(const ConsoleFont::Glyph& bits) const {
        if (auto it = byBitmap_.find(bits); it != byBitmap_.end()) return it->second;
        for (int y = kCaretFirstRow; y <= kCaretLastRow; ++y) {
            if (bits[y] != 0xFF) return std::nullopt;
        }
        for (int g = 0; g < 256; ++g) {
            ConsoleFont::Glyph with = font_.glyphs[g];
            for (int y = kCaretFirstRow; y <= kCaretLastRow; ++y) with[y] = 0xFF;
            if (with == bits) return g;
        }
        return std::nullopt;
    }

    // The colour number of an image pixel: every window pixel of its block
    // (a whole factor's square, or between factors a block one pixel wider
    // or taller than some) must hold exactly that VGA colour, nothing blurred.
    static int ColourAt(const Image& img, const WindowLayout& l, int x, int y) {
        const int x0 = l.WindowX(x), x1 = l.WindowX(x + 1);
        const int y0 = l.WindowY(y), y1 = l.WindowY(y + 1);
        const uint32_t first = img.At(x0, y0);
        for (int wy = y0; wy < y1; ++wy) {
            for (int wx = x0; wx < x1; ++wx) {
                if (img.At(wx, wy) != first) return -1;
            }
        }
        for (int c = 0; c < 16; ++c) {
            if (kVgaPalette[c] == first) return c;
        }
        return -1;
    }

    const ConsoleFont& font_;
    std::map<ConsoleFont::Glyph, int> byBitmap_;
};

int Text(int argc, char** argv) {
    if (argc < 3) return 2;
    const auto font = LoadConsoleFont(kConsoleFontPath);
    if (!font) {
        std::fprintf(stderr, "window_probe: no font\n");
        return 2;
    }
    Display* d = OpenDisplayOrDie();
    const auto img = Grab(d, WindowArg(argv[2]));
    XCloseDisplay(d);
    if (!img) return 1;
    if (argc > 3) WritePng(*img, argv[3]);
    const WindowLayout layout = LayoutFor(img->w, img->h);
    if (img->w < kImageWidth || img->h < kImageHeight) return 1;
    bool blackBorders = true;
    for (int y = 0; y < img->h; ++y) {
        for (int x = 0; x < img->w; ++x) {
            if (!layout.Contains(x, y) && img->At(x, y) != 0) blackBorders = false;
        }
    }
    const PixelRect& p = layout.picture;
    std::printf("# %dx%d picture %dx%d+%d+%d scale %.4g, borders %s\n", img->w, img->h, p.w, p.h,
                p.x, p.y, layout.Scale(), blackBorders ? "black" : "not black");
    const CellReader reader(*font);
    for (int row = 1; row <= kRows; ++row) {
        std::string line;
        for (int col = 1; col <= kCols; ++col) line += reader.Read(*img, layout, row, col);
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

int Close(int argc, char** argv) {
    if (argc < 3) return 2;
    Display* d = OpenDisplayOrDie();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = WindowArg(argv[2]);
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}

constexpr double kSameFrameMs = 4;

double Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

int Frames(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) return 2;
    const double seconds = std::atof(argv[2]);
    Display* d = OpenDisplayOrDie();
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        std::fprintf(stderr, "window_probe: no DAMAGE extension\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    struct Seen {
        double created = -1, mapped = -1, first = -1, last = -1, destroyed = -1;
        int frames = 0;
        int x = 0, y = 0, w = 0, h = 0;
    };
    // A window id comes back when the next program gets the resources of
    // one that has ended: each creation is a window of its own.
    std::vector<Seen> seen;
    std::map<Window, size_t> current;
    auto of = [&](Window w) -> Seen* {
        const auto it = current.find(w);
        return it == current.end() ? nullptr : &seen[it->second];
    };
    const int fd = ConnectionNumber(d);
    while (Ms(start) < seconds * 1000) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            const double t = Ms(start);
            if (e.type == CreateNotify) {
                const XCreateWindowEvent& c = e.xcreatewindow;
                current[c.window] = seen.size();
                seen.push_back({t, -1, -1, -1, -1, 0, c.x, c.y, c.width, c.height});
                XDamageCreate(d, c.window, XDamageReportNonEmpty);
            } else if (e.type == MapNotify) {
                if (Seen* s = of(e.xmap.window); s && s->mapped < 0) s->mapped = t;
            } else if (e.type == DestroyNotify) {
                if (Seen* s = of(e.xdestroywindow.window)) s->destroyed = t;
                current.erase(e.xdestroywindow.window);
            } else if (e.type == damageEvent + XDamageNotify) {
                const auto* de = reinterpret_cast<XDamageNotifyEvent*>(&e);
                // The cells of one frame go as several images: what comes
                // within a few milliseconds of the last is the same frame.
                if (Seen* s = of(de->drawable)) {
                    if (s->first < 0) s->first = t;
                    if (s->frames == 0 || t - s->last > kSameFrameMs) ++s->frames;
                    s->last = t;
                }
                XDamageSubtract(d, de->damage, None, None);
            }
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, 20000};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    int n = 0;
    for (const Seen& s : seen) {
        if (s.frames == 0) continue;
        std::printf(
            "window %d: %dx%d+%d+%d created %.1f ms, mapped %.1f ms, first frame %.1f ms, "
            "last frame %.1f ms, %d frames, destroyed %.1f ms\n",
            ++n, s.w, s.h, s.x, s.y, s.created, s.mapped, s.first, s.last, s.frames, s.destroyed);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(d);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "text") return Text(argc, argv);
    if (verb == "close") return Close(argc, argv);
    if (verb == "frames") return Frames(argc, argv);
    std::fprintf(stderr,
                 "usage: window_probe text WINDOW [PNG] | close WINDOW | "
                 "frames SECONDS -- COMMAND...\n");
    return 2;
}
